// Full-screen image passes: drawing one image into another through a material.
#pragma once

#include <span>

#include "engine/render/Material.h"
#include "engine/render/PixelRegion.h"
#include "engine/render/RenderTarget.h"

namespace engine {

/// Draws `source` into `destination` through every pass of `material`, in order, as one
/// full-screen triangle per pass: the shader reads `source` as "_MainTex" and gets uTexelSize
/// (1/width, 1/height, width, height of the source). No depth test; blending off unless a pass
/// asks for it. Needs a live context.
void Blit(const RenderTarget& source, RenderTarget& destination, Material& material);

/// As Blit, with the full-screen triangle scissored to `rects`: every pass of `material` draws
/// inside them only, and the rest of `destination` is left as it is.
void BlitInside(const RenderTarget& source, RenderTarget& destination, Material& material,
                std::span<const PixelRect> rects);

}  // namespace engine
