// Layer masks for collision queries: one bit per scene layer (0 to 31). The layer that ray casts
// skip by default is named here and nowhere else.
#pragma once

#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;

/// The layer named "IgnoreRays": left out of the default ray cast mask.
inline constexpr int kIgnoreRaysLayer = 2;

/// The mask holding only `layer` (0 to 31); 0 for a layer out of range.
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

/// Every layer but IgnoreRays.
inline constexpr LayerMask kDefaultRaycastMask = kAllLayers & ~LayerBit(kIgnoreRaysLayer);

}  // namespace engine
