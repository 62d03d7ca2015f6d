// A sprite: a rectangle of a texture (the whole texture by default) with a pivot and a scale in
// pixels per world unit. A 100 x 50 pixel sprite at 100 pixels per unit is 1 x 0.5 units.
#pragma once

#include "engine/base/Asset.h"
#include "engine/base/Problem.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/space/Math.h"

namespace engine {

struct SpriteRect {
  float x = 0, y = 0, width = 0, height = 0;  // texels, origin at the texture's bottom-left
};

class Sprite {
 public:
  /// The whole of `texture`, pivot at the centre.
  explicit Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
  /// A rectangle of `texture`; `pivot` is 0..1 across the rectangle ((0.5, 0.5) is the centre).
  Sprite(std::shared_ptr<Texture> texture, SpriteRect rect, Vector2 pivot, float pixelsPerUnit = 100);

  /// The asset path it was made from, or empty.
  std::string name;
  [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  [[nodiscard]] const SpriteRect& Rect() const { return rect; }
  [[nodiscard]] Vector2 Pivot() const { return pivot; }
  [[nodiscard]] float PixelsPerUnit() const { return pixelsPerUnit; }
  /// Size in world units (local, before the object's scale).
  [[nodiscard]] Vector2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  /// The local corners (bottom-left, bottom-right, top-right, top-left), z = 0, pivot at the origin.
  void LocalCorners(Vector3 corners[4]) const;
  /// The texture coordinates matching LocalCorners.
  void TexCoords(Vector2 texCoords[4]) const;

 private:
  std::shared_ptr<Texture> texture;
  SpriteRect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
};

/// A PNG path loads as a sprite of the whole texture, pivot at the centre, 100 pixels per unit.
template <>
struct AssetTraits<Sprite> {
  static std::shared_ptr<Sprite> Load(const AssetSource& source, std::vector<Problem>& problems);
};

}  // namespace engine
