// A font asset (*.ttf under content/): the TrueType file's bytes, checked once on load, and
// glyph atlases baked from them on demand, one per pixel size, each with the texture the UI
// draws its glyphs from. Text elements name fonts by path ("fonts/DejaVuSans.ttf") and find
// them through the AssetStore.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AssetStore.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontAtlas.h"

namespace engine {

class Font {
 public:
  /// A font from its file bytes; nullptr with `error` set when they are not a usable font.
  static std::shared_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes, std::string& error);

  /// The asset path it was loaded from, or empty.
  std::string name;

  /// The atlas baked at `pixelSize` pixels per em, clamped to 4..512 and rounded to whole
  /// pixels; baked on first use.
  FontAtlas& AtlasAt(float pixelSize);

  /// The texture of that atlas: white texels whose alpha is the glyph coverage, rows flipped
  /// so that texel row 0 is the atlas's last row (texture v = 1 - atlas v). Brought up to
  /// date with the atlas's glyphs on each call; replaced by a new texture when the atlas grows.
  const std::shared_ptr<Texture>& TextureAt(float pixelSize);

  /// The whole pixel size AtlasAt bakes for a requested size.
  static int BakedSize(float pixelSize);

 private:
  struct Baked {
    FontAtlas atlas;
    std::shared_ptr<Texture> texture;
    int textureRevision = -1;
  };
  Baked& BakedAt(float pixelSize);

  std::vector<std::uint8_t> bytes;
  std::map<int, std::unique_ptr<Baked>> baked;
};

template <>
struct AssetTraits<Font> {
  static std::shared_ptr<Font> Load(const AssetSource& source, std::vector<Problem>& problems);
};

}  // namespace engine
