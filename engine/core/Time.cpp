#include "engine/core/Time.h"

#include <cmath>

namespace engine {
namespace {
const Clock* currentClock = nullptr;
}

std::int64_t ToMicroseconds(double seconds) {
  if (!std::isfinite(seconds)) return seconds > 0 ? INT64_MAX / 4 : 0;
  const double micro = seconds * 1e6;
  if (micro > 9e15) return static_cast<std::int64_t>(9e15);
  if (micro < -9e15) return static_cast<std::int64_t>(-9e15);
  return std::llround(micro);
}

void Clock::Advance(double seconds) {
  ++frame;
  if (fixedFrameTime > 0) {
    const std::int64_t next = ToMicroseconds(fixedFrameTime * static_cast<double>(frame));
    frameTime = fixedFrameTime;
    microseconds = next;
  } else {
    const std::int64_t step = ToMicroseconds(seconds < 0 ? 0 : seconds);
    microseconds += step;
    frameTime = static_cast<double>(step) * 1e-6;
  }
}

double Time::Now() { return currentClock ? currentClock->Seconds() : 0.0; }
float Time::DeltaTime() { return currentClock ? static_cast<float>(currentClock->FrameTime()) : 0.0f; }
long long Time::FrameCount() { return currentClock ? currentClock->Frame() : 0; }
void Time::SetCurrent(const Clock* clock) { currentClock = clock; }
const Clock* Time::Current() { return currentClock; }

}  // namespace engine
