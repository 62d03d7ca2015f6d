// The frame loop in a browser: the page's animation frames step the run, one pass each, since
// a page whose code never returns to the browser freezes. For the page's own tests it also tells
// the frame number, where an object is on the screen, and the exit status, and can hold the run
// at a frame, so that a tap from outside lands on the frame it is meant for.
#ifdef __EMSCRIPTEN__

#include <cstdio>
#include <string>

#include <emscripten.h>

#include "engine/app/ScriptedInputSystem.h"
#include "engine/app/SteppedRun.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::unique_ptr<SteppedRun> current;
long long lastFrameAllowed = -1;  // -1: none; else the run holds after this frame
int exitStatus = -1;              // -1 while running

void StepFromAnimationFrame(void*) {
  if (!current) return;
  if (lastFrameAllowed >= 0 && current->GameWorld().clock().Frame() >= lastFrameAllowed) return;
  if (current->StepFrame()) return;
  exitStatus = current->Finish();
  emscripten_cancel_main_loop();
  current.reset();
  std::fprintf(stderr, "game: the run ended with status %d\n", exitStatus);
}

}  // namespace

void StepInBrowser(std::unique_ptr<SteppedRun> run) {
  current = std::move(run);
  emscripten_set_main_loop_arg(StepFromAnimationFrame, nullptr, 0, false);  // 0: at the display's rate
}

}  // namespace engine

extern "C" {

/// The number of the last frame run; -1 once the run is over.
EMSCRIPTEN_KEEPALIVE double GameFrame() {
  return engine::current ? static_cast<double>(engine::current->GameWorld().clock().Frame()) : -1;
}

/// Holds the run after `frame` (it then pumps no events and runs nothing); -1 lets it run on.
EMSCRIPTEN_KEEPALIVE void GameHoldAfterFrame(double frame) { engine::lastFrameAllowed = static_cast<long long>(frame); }

/// The exit status of the run once it is over; -1 while it runs.
EMSCRIPTEN_KEEPALIVE int GameExitStatus() { return engine::exitStatus; }

/// The name of the scene that runs ("" between runs).
EMSCRIPTEN_KEEPALIVE const char* GameSceneName() {
  const engine::Scene* scene = engine::current ? engine::current->GameWorld().scene() : nullptr;
  return scene ? scene->name().c_str() : "";
}

/// Where "@id" is on the screen now, as input scripts locate it ("X Y" in game pixels, origin
/// bottom-left), or "" when it is not there.
EMSCRIPTEN_KEEPALIVE const char* GameLocate(const char* id) {
  static std::string text;
  text.clear();
  if (!engine::current) return text.c_str();
  if (std::optional<engine::Vector2> point = engine::LocateOnScreen(engine::current->GameWorld(), id)) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f %.3f", point->x, point->y);
    text = buffer;
  }
  return text.c_str();
}
}

#endif
