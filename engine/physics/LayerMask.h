// Layer masks for collision queries: one bit per scene layer (0 to 31). The layer numbers and the
// default ray cast mask come from engine/core/Layers.h, the one place that names them.
#pragma once

#include <cstdint>

#include "engine/core/Layers.h"

namespace engine {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = Layers::kCount;

/// The mask holding only `layer` (0 to 31); 0 for a layer out of range.
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

/// Every layer but IgnoreRays.
inline constexpr LayerMask kDefaultRaycastMask = Layers::kDefaultRaycastMask;

}  // namespace engine
