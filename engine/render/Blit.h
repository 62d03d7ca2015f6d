// Full-screen image passes: drawing one image into another through a material.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/PixelRegion.h"
#include "engine/render/RenderTarget.h"

namespace engine {

/// Draws `source` into `destination` through every pass of `material`, in order, as one
/// full-screen triangle per pass: the shader reads `source` as "_MainTex" and gets uTexelSize
/// (1/width, 1/height, width, height of the source). No depth test; blending off unless a pass
/// asks for it. Needs a live context.
void Blit(const RenderTarget& source, RenderTarget& destination, Material& material);

/// As Blit, with the full-screen triangle scissored: every pass of `material` inside the
/// rectangles of `split.inside` only, and `source` copied with alpha 1 into `split.outside`
/// (through a shader that reads it exactly as image shaders do, so pixels match theirs).
void BlitSplit(const RenderTarget& source, RenderTarget& destination, Material& material, const RegionSplit& split);

}  // namespace engine
