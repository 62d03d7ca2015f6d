// Sanitizer builds only, never the game itself: keeps Mesa's GL driver loaded until the
// process exits. Mesa unloads its driver when the last GL context ends; LeakSanitizer then
// finds the allocations the driver still refers to unreachable and reports them as leaks whose
// frames lie in an unloaded module, which no suppression can name. One more reference to the
// driver, taken at start-up, keeps it mapped, so the leak check sees what the driver holds and
// sanitizer runs of the real renderer end clean. The same holds for EGL where the engine does
// not link it (SDL and GL ES opened on first use): SDL then opens and closes EGL with its video.
#include <dlfcn.h>

namespace {

[[maybe_unused]] void* const keptDriver = dlopen(GAME_MESA_DRIVER, RTLD_LAZY | RTLD_NODELETE);
#ifdef GAME_EGL_SONAME
[[maybe_unused]] void* const keptEgl = dlopen(GAME_EGL_SONAME, RTLD_LAZY | RTLD_NODELETE);
#endif

}  // namespace
