/*
 * Writes the requested screenshots as their frames finish and reports those that never came. Wants
 * and FrameDone share the test in Due, so they agree within a frame as long as the clock and the
 * fed marks stay the same. Missed is meant for after the run.
 */
#include "engine/app/ScreenshotSystem.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool ScreenshotSystem::Due(const Screenshot& shot, long long frame) const {
  // A mark takes precedence over the frame number; with no markFed callback, a shot with a mark is
  // never due.
  if (shot.mark.empty()) return shot.frame == frame;
  return markFed && markFed(shot.mark);
}

bool ScreenshotSystem::Wants(World& world) const {
  const long long frame = world.clock().Frame();
  return std::any_of(shots.begin(), shots.end(), [&](const Screenshot& shot) { return Due(shot, frame); });
}

void ScreenshotSystem::FrameDone(World& world) {
  const long long frame = world.clock().Frame();
  for (std::size_t i = 0; i < shots.size(); ++i) {
    if (!Due(shots[i], frame)) continue;
    // Set even if the write then fails: that case shows in ok, and Missed doesn't report it as a
    // mark never reached.
    written[i] = true;
    if (context.WritePng(shots[i].file)) continue;
    Log::Error("cannot write the screenshot " + shots[i].file);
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
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const Screenshot& shot = shots[i];
    if (!shot.mark.empty() && !written[i])
      missed.push_back("no screenshot " + shot.file + ": the run ended after frame " + std::to_string(lastFrame) +
                       " before the input script's mark " + shot.mark);
    // With a last frame of 100, a shot for frame 120 is missed and one for 100 is not.
    if (shot.mark.empty() && shot.frame > lastFrame)
      missed.push_back("no screenshot " + shot.file + ": the run ended after frame " + std::to_string(lastFrame) +
                       ", before frame " + std::to_string(shot.frame));
  }
  return missed;
}

}  // namespace engine
