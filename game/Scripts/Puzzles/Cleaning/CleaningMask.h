// The cleaning puzzle's work on its mask texture: brush discs painted texel by texel, and the
// scan for a mask painted opaque black all over. Kept apart from the component so that the
// benchmarks time exactly what a painting frame and a release do.
#pragma once

#include "engine/render/Texture.h"
#include "engine/space/Math.h"

namespace cleaning {

/// The brush radius in texels for a brush diameter: `brushSize` / 2, rounded down.
constexpr int BrushRadius(int brushSize) { return brushSize / 2; }

/// Paints the disc of radius `radius` around the texel under texture coordinate `uv` with
/// `color`; offsets beyond the texture land on its edge column or row. Writes the CPU copy only.
void PaintDisc(engine::Texture& mask, engine::Vector2 uv, int radius, engine::Color color);

/// True when every texel reads as opaque black; otherwise logs "no black" at the first other one.
bool IsFullyBlack(const engine::Texture& mask);

}  // namespace cleaning
