/*
 * Turns a texel rectangle, pivot and scale into the four corners and four texture coordinates of a
 * quad. Both arrays are filled in the same order, so an index names the same corner in each.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit)
    : Sprite(texture,
             SpriteRect{0, 0, texture ? static_cast<float>(texture->Width()) : 1.0f,
                        texture ? static_cast<float>(texture->Height()) : 1.0f},
             Vector2(0.5f), pixelsPerUnit) {}

// A null texture becomes the shared white one, and a scale that is zero, negative or NaN becomes
// 100, so Size() has a positive divisor.
Sprite::Sprite(std::shared_ptr<Texture> texture, SpriteRect rect, Vector2 pivot, float pixelsPerUnit)
    : texture(texture ? std::move(texture) : WhiteTexture()),
      rect(rect),
      pivot(pivot),
      pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

void Sprite::LocalCorners(Vector3 corners[4]) const {
  const Vector2 size = Size();
  // For size (1, 0.5) and pivot (0.5, 0.5), low is (-0.5, -0.25) and high is (0.5, 0.25).
  const Vector2 low = -pivot * size, high = low + size;
  corners[0] = {low.x, low.y, 0};
  corners[1] = {high.x, low.y, 0};
  corners[2] = {high.x, high.y, 0};
  corners[3] = {low.x, high.y, 0};
}

void Sprite::TexCoords(Vector2 texCoords[4]) const {
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  const Vector2 low(rect.x / w, rect.y / h), high((rect.x + rect.width) / w, (rect.y + rect.height) / h);
  texCoords[0] = {low.x, low.y};
  texCoords[1] = {high.x, low.y};
  texCoords[2] = {high.x, high.y};
  texCoords[3] = {low.x, high.y};
}

}  // namespace engine
