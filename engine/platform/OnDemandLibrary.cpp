#include "engine/platform/OnDemandLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "game: %s\n", what);
  std::fflush(stderr);
  std::_Exit(127);
}

}  // namespace

// Opened into the global scope, as a library linked at start-up is, and never closed: the
// libraries these open (GL drivers, audio back ends) keep state to the end of the process.
OnDemandLibrary::OnDemandLibrary(const char* soname) : handle(dlopen(soname, RTLD_NOW | RTLD_GLOBAL)) {
  if (handle == nullptr) Fail(dlerror());
}

void* OnDemandLibrary::Function(const char* name) const {
  dlerror();
  void* function = dlsym(handle, name);
  if (function == nullptr) {
    const char* error = dlerror();
    Fail(error ? error : name);
  }
  return function;
}

// Function-local statics: opened once, on first use, safely from any thread.
const OnDemandLibrary& Sdl() {
  static const OnDemandLibrary library(GAME_SDL_SONAME);
  return library;
}

const OnDemandLibrary& Gles() {
  static const OnDemandLibrary library(GAME_GLES_SONAME);
  return library;
}

}  // namespace engine
