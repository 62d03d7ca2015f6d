// The one sample format the engine mixes and plays: 48000 frames a second, two channels
// (left, right) interleaved, 32-bit float samples in [-1, 1]. Clips are converted to it once,
// at load, so mixing never resamples.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr int kAudioFrameRate = 48000;  ///< Frames per second.
inline constexpr int kAudioChannels = 2;       ///< Interleaved left, right.

/// The output frame at which `seconds` of clock time falls: round(seconds * rate).
[[nodiscard]] inline std::int64_t AudioFrameAt(double seconds) { return std::llround(seconds * kAudioFrameRate); }

}  // namespace engine
