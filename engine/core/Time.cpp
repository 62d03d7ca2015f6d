/*
 * Advances scene time in whole microseconds and reads it for the current world, giving 0 where
 * there is no clock.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

std::int64_t ToMicroseconds(double seconds) {
  // NaN and minus infinity give 0; plus infinity gives a huge value that still leaves room to add
  // the clock's time.
  if (!std::isfinite(seconds)) return seconds > 0 ? INT64_MAX / 4 : 0;
  const double micro = seconds * 1e6;
  if (micro > 9e15) return static_cast<std::int64_t>(9e15);
  if (micro < -9e15) return static_cast<std::int64_t>(-9e15);
  return std::llround(micro);
}

void Clock::Advance(double seconds) {
  ++frame;
  if (fixedFrameTime > 0) {
    // Multiplying by the frame number stops rounding from adding up: at 1/60 s, frame 3 is 50000,
    // not three times 16667.
    const std::int64_t next = ToMicroseconds(fixedFrameTime * static_cast<double>(frame));
    frameTime = fixedFrameTime;
    microseconds = next;
  } else {
    const std::int64_t step = ToMicroseconds(seconds < 0 ? 0 : seconds);
    microseconds += step;
    frameTime = static_cast<double>(step) * 1e-6;
  }
}

double Time::Now() {
  const Clock* clock = Current();
  return clock ? clock->Seconds() : 0.0;
}
double Time::FrameSeconds() {
  const Clock* clock = Current();
  return clock ? clock->FrameTime() : 0.0;
}
long long Time::FrameCount() {
  const Clock* clock = Current();
  return clock ? clock->Frame() : 0;
}

}  // namespace engine
