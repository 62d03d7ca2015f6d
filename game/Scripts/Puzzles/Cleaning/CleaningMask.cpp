/*
 * Paints discs into the mask and tells whether the whole mask has become opaque black.
 */
#include "game/Scripts/Puzzles/Cleaning/CleaningMask.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace cleaning {

void PaintDisc(engine::Texture& mask, engine::Vector2 uv, int radius, engine::Color color) {
  const int width = mask.Width();
  const int height = mask.Height();
  const int cx = static_cast<int>(uv.x * static_cast<float>(width));
  const int cy = static_cast<int>(uv.y * static_cast<float>(height));
  // Tests each offset in the square around the centre: radius 2 visits 25 offsets and paints the
  // 13 whose squares add up to at most 4.
  for (int i = -radius; i <= radius; ++i)
    for (int j = -radius; j <= radius; ++j)
      if (i * i + j * j <= radius * radius)
        mask.SetPixel(std::clamp(cx + i, 0, width - 1), std::clamp(cy + j, 0, height - 1), color);
}

bool IsFullyBlack(const engine::Texture& mask) {
  constexpr float kTolerance = 1e-10f;
  const std::vector<engine::Color> texels = mask.GetPixels();
  for (const engine::Color& texel : texels) {
    const float distance = texel.x * texel.x + texel.y * texel.y + texel.z * texel.z + (texel.w - 1) * (texel.w - 1);
    // Written as a negated less-than so that a NaN channel counts as not black.
    if (!(distance < kTolerance)) {
      engine::Log::Info("no black");
      return false;
    }
  }
  return true;
}

}  // namespace cleaning
