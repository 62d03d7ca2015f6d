// The synthesiser: renders a score to interleaved stereo float samples at 48000 Hz.
#pragma once

#include <vector>

#include "Recipe.h"

namespace soundgen {

inline constexpr int kFrameRate = 48000;

/// Frames of the rendered score: round(length * rate), or up to the last release's end.
long long ScoreFrames(const Score& score);

/// Renders every note of `score`, left/right interleaved, samples not yet clamped.
std::vector<float> Render(const Score& score);

}  // namespace soundgen
