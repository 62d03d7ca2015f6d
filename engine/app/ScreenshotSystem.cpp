#include "engine/app/ScreenshotSystem.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void ScreenshotSystem::FrameDone(World& world) {
  const long long frame = world.clock().Frame();
  for (const Screenshot& shot : shots) {
    if (shot.frame != frame) continue;
    if (context.WritePng(shot.file)) continue;
    Log::Error("cannot write the screenshot " + shot.file);
    ok = false;
  }
}

long long ScreenshotSystem::LastFrame() const {
  long long last = 0;
  for (const Screenshot& shot : shots) last = std::max(last, shot.frame);
  return last;
}

std::vector<std::string> ScreenshotSystem::Missed(long long lastFrame) const {
  std::vector<std::string> missed;
  for (const Screenshot& shot : shots)
    if (shot.frame > lastFrame)
      missed.push_back("no screenshot " + shot.file + ": the run ended after frame " + std::to_string(lastFrame) +
                       ", before frame " + std::to_string(shot.frame));
  return missed;
}

}  // namespace engine
