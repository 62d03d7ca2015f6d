// Keeps a real-time loop from running frames faster than a chosen interval. A window normally
// waits for the display in Present, but not every driver does (a virtual display, vsync turned
// off), and a loop that never waits takes every core it can get. The pacer keeps a schedule of
// frame starts one interval apart, so that the average rate is exact; a loop that falls a whole
// interval behind starts a new schedule instead of running frames back to back to catch up.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  /// `intervalSeconds` <= 0: no pacing (NextStart returns the time it is given).
  explicit FramePacer(double intervalSeconds)
      : interval(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(intervalSeconds))) {}

  /// When the next frame may start, given that the last one ended at `frameEnd`.
  [[nodiscard]] Clock::time_point NextStart(Clock::time_point frameEnd) {
    if (interval <= Clock::duration::zero()) return frameEnd;
    if (!started || frameEnd - next > interval) next = frameEnd;
    started = true;
    next += interval;
    return next;
  }

 private:
  Clock::duration interval;
  Clock::time_point next{};
  bool started = false;
};

}  // namespace engine
