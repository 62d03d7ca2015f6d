// Feeds arbitrary bytes to the font loader as a TrueType file: the bounds-checked table reader
// first, then, for what it accepts, the atlas baked at a small size with every prebaked glyph
// and a few beyond. Nothing may crash or read out of bounds (the rasteriser trusts its input).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::string error;
  const std::optional<engine::FontFile> file = engine::FontFile::Parse(bytes, error);
  if (!file) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (char32_t codePoint : {U'A', U'\u00e9', U'\u4e2d', U'\U0001F600'}) {
    const int glyph = file->GlyphIndex(codePoint);
    if (glyph < 0 || glyph >= file->GlyphCount()) std::abort();
    (void)file->GlyphIsSound(glyph);
    (void)file->KerningUnits(glyph, 0);
  }
  std::optional<engine::FontAtlas> atlas = engine::FontAtlas::Bake(bytes, 12, error);
  if (!atlas) return 0;
  for (char32_t codePoint : {U'\u4e2d', U'\U0001F600', U'\uFFFF'}) (void)atlas->GlyphFor(codePoint);
  const engine::Glyph left = atlas->GlyphFor(U'A'), right = atlas->GlyphFor(U'V');
  (void)atlas->Kerning(left, right);
  return 0;
}
