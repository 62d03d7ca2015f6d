// Where a drawn frame's alpha can differ from its background alpha. Sprites whose shader
// declares `#pragma frame-alpha A` (room scenery) leave alpha A where they draw; the background
// alpha is that of a sprite covering the whole view with an opaque texture, else the clear
// colour's. Every other item may leave any alpha inside its screen bounds, and so may a
// frame-alpha sprite of another alpha.
#pragma once

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PixelRegion.h"

namespace engine {

/// At most this many rectangles: nearby ones are merged into their bounds.
inline constexpr std::size_t kMaxAlphaRegionRects = 8;

/// Sets `region` to rectangles of a width x height frame that hold every pixel whose alpha,
/// after `list` is drawn, can differ from the frame's background alpha. `spriteDefault` is the
/// material of sprites that name none. Conservative: an item it cannot bound (crossing the
/// camera's plane) is the whole frame.
void FrameAlphaRegion(const DrawList& list, int width, int height, const Material* spriteDefault,
                      std::vector<PixelRect>& region);

}  // namespace engine
