// The scene clock: frame count, time since start and the current frame's duration.
// Time is kept in integer microseconds so that fixed-frame-time runs land every wait on
// the same frame on every machine.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
 public:
  /// Starts frame `frame + 1`, advancing by `seconds` (the frame time).
  void Advance(double seconds);
  /// Sets a fixed frame time: the time of frame n is then exactly n times it.
  void SetFixedFrameTime(double seconds) { fixedFrameTime = seconds; }
  double FixedFrameTime() const { return fixedFrameTime; }

  long long Frame() const { return frame; }
  std::int64_t Microseconds() const { return microseconds; }
  double Seconds() const { return static_cast<double>(microseconds) / 1e6; }
  /// The duration of the current frame, in seconds.
  double FrameTime() const { return frameTime; }

 private:
  long long frame = 0;
  std::int64_t microseconds = 0;
  double frameTime = 0;
  double fixedFrameTime = 0;
};

/// Converts seconds to whole microseconds, rounding to nearest.
std::int64_t ToMicroseconds(double seconds);

/// Read access to the current world's clock, for components (like a global time service).
class Time {
 public:
  /// Seconds since the game started, at the start of this frame.
  static double Now();
  /// The current frame's duration in seconds.
  static float DeltaTime() { return current ? static_cast<float>(current->FrameTime()) : 0.0f; }
  /// The current frame's duration in seconds, unrounded (0 outside a world).
  static double FrameSeconds();
  /// The current frame number (frames count from 1; 0 while the first scene loads).
  static long long FrameCount();
  /// The current world's clock (nullptr outside a world: the calls above then read 0).
  static const Clock* Current() { return current; }

 private:
  friend class World;  // sets the clock as it makes a world current
  static inline const Clock* current = nullptr;
};

}  // namespace engine
