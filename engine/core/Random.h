// Seeded uniform random integers, reproducible on every platform (--seed).
#pragma once

#include <cstdint>

namespace engine {

/// One random sequence: SplitMix64, small, fast and the same on every platform (unlike the
/// standard distributions).
class RandomSource {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ull;

  explicit RandomSource(std::uint64_t seed = kDefaultSeed) : state(seed) {}
  /// Restarts the sequence from `seed`.
  void Seed(std::uint64_t seed) { state = seed; }
  /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// A uniform float in [0, 1).
  float Value();

 private:
  std::uint64_t Next();
  std::uint64_t state;
};

/// The game's random source: the current world's (a process-wide one outside a world).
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
