// Seeded uniform random integers, reproducible on every platform (--seed).
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  /// Reseeds the game's random source.
  static void Seed(std::uint64_t seed);
  /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// A uniform float in [0, 1).
  static float Value();
};

}  // namespace engine
