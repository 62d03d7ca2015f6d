/*
 * Generates repeatable numbers by stepping and mixing a 64-bit state, then shaping the result into
 * an integer range or a fraction. The static Random calls use the current world's source, or a
 * process-wide one when there is no world.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {
namespace {

RandomSource& CurrentSource() {
  static RandomSource outsideAnyWorld;
  World* world = World::Current();
  return world ? world->random() : outsideAnyWorld;
}

}  // namespace

std::uint64_t RandomSource::Next() {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening first avoids overflow, since a range from a large negative to a large positive int
  // exceeds int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // The limit is a multiple of span. For span 10, UINT64_MAX % 10 is 5, so the top six draws are
  // rejected.
  std::uint64_t draw;
  do draw = Next();
  while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

// The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24 and never rounds
// up to 1.
float RandomSource::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

void Random::Seed(std::uint64_t seed) { CurrentSource().Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return CurrentSource().Range(minInclusive, maxExclusive); }
float Random::Value() { return CurrentSource().Value(); }

}  // namespace engine
