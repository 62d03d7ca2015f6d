// gl-floor: the GL driver's share of a headless start, alone. It makes the engine's headless
// render context (SDL's offscreen video, a hidden window, an OpenGL ES 3.0 context and the frame's
// render target), clears the frame and reads one pixel back (the driver's first draw), then tears
// it down: what is left of a headless run's first frame above this is the engine's and the game's.
// bench/startup times it as "GL floor".
#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/Gl.h"
#include "engine/render/RenderContext.h"

int main() {
  std::string error;
  std::unique_ptr<engine::RenderContext> context = engine::RenderContext::CreateHeadless(1280, 720, error);
  if (!context) {
    std::fprintf(stderr, "gl-floor: %s\n", error.c_str());
    return 2;
  }
  context->Frame().Bind();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  return 0;
}
