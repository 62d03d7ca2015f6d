/*
 * Turns font file bytes into glyph atlases and the textures that show them. Load reads the file
 * and hands it to FromBytes, which refuses unusable bytes; after that AtlasAt and TextureAt both
 * go through BakedAt, so they share one cached entry per whole pixel size. TextureAt compares the
 * atlas's revision with the one it last copied, so glyphs have to be in the atlas before its
 * texture is asked for.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/base/FileRead.h"
#include "engine/base/ResourceLimits.h"

namespace engine {

std::shared_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string& error) {
  // Baking the smallest atlas checks the file whole (tables, glyph zero) once, here.
  std::optional<FontAtlas> probe = FontAtlas::Bake(bytes, 4, error);
  if (!probe) return nullptr;
  auto font = std::make_shared<Font>();
  // Bake was given a copy, so the original bytes are still whole here and can be kept for baking
  // other sizes.
  font->bytes = std::move(bytes);
  return font;
}

int Font::BakedSize(float pixelSize) {
  if (!(pixelSize >= 4)) return 4;  // NaN too
  // Capping before rounding keeps huge or infinite sizes within int. 31.5 becomes 32 and 600
  // becomes 512.
  return int(std::lround(std::min(pixelSize, 512.0f)));
}

Font::Baked& Font::BakedAt(float pixelSize) {
  const int size = BakedSize(pixelSize);
  auto found = baked.find(size);
  if (found != baked.end()) return *found->second;
  std::string error;
  std::optional<FontAtlas> atlas = FontAtlas::Bake(bytes, float(size), error);
  // FromBytes has baked these bytes already, so only an engine fault could fail here.
  if (!atlas) throw std::runtime_error("font " + name + ": " + error);
  // The null texture makes the first TextureAt call create one.
  auto entry = std::make_unique<Baked>(Baked{std::move(*atlas), nullptr, -1});
  return *baked.emplace(size, std::move(entry)).first->second;
}

FontAtlas& Font::AtlasAt(float pixelSize) { return BakedAt(pixelSize).atlas; }

const std::shared_ptr<Texture>& Font::TextureAt(float pixelSize) {
  Baked& entry = BakedAt(pixelSize);
  const FontAtlas& atlas = entry.atlas;
  if (entry.texture && entry.textureRevision == atlas.Revision()) return entry.texture;
  const int width = atlas.Width(), height = atlas.Height();
  // A caller that copied the old pointer keeps the old texture, so it must ask again after the
  // atlas grows.
  if (!entry.texture || entry.texture->Width() != width || entry.texture->Height() != height) {
    entry.texture = std::make_shared<Texture>(width, height);
    entry.texture->name = name + "@" + std::to_string(BakedSize(pixelSize));
  }
  Image& image = entry.texture->CpuImage();
  const std::span<const std::uint8_t> coverage = atlas.Pixels();
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* from = coverage.data() + std::size_t(row) * width;
    // Rows are written bottom up: with a height of 64, atlas row 0 lands in texel row 63.
    std::uint8_t* to = image.pixels.data() + std::size_t(height - 1 - row) * width * 4;
    for (int x = 0; x < width; ++x, to += 4) to[0] = to[1] = to[2] = 255, to[3] = from[x];
  }
  entry.texture->Apply();
  entry.textureRevision = atlas.Revision();
  return entry.texture;
}

std::shared_ptr<Font> AssetTraits<Font>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  // Named as the other asset kinds name their files.
  const std::string shown = source.store ? AssetStore::ShownPath(source.path) : source.path;
  std::vector<std::uint8_t> bytes;
  if (const FileRead read = ReadWholeFile(source.fullPath, bytes, limits::kContentFileBytes); !read.Ok()) {
    problems.push_back({shown, 0, 0,
                        read.status == FileRead::Status::TooLarge
                            ? "larger than " + std::to_string(limits::kContentFileBytes) + " bytes"
                            : "cannot read the font file"});
    return nullptr;
  }
  std::string error;
  std::shared_ptr<Font> font = Font::FromBytes(std::move(bytes), error);
  if (!font) {
    problems.push_back({shown, 0, 0, "not a usable TrueType font: " + error});
    return nullptr;
  }
  // BakedAt's error text and the texture names use this, as in "fonts/a.ttf@32".
  font->name = source.path;
  return font;
}

}  // namespace engine
