// A glyph atlas: one TrueType font rasterised at one pixel size into an 8-bit coverage bitmap
// (one byte per texel, 0 = empty, 255 = covered), with each glyph's metrics and texture
// rectangle. The renderer uploads Pixels() as a single-channel texture and re-uploads it when
// Revision() changes, since glyphs not baked up front are added on first use.
//
// Units: atlas pixels at the baked size; text drawn at another size scales them (TextLayout).
// Texture coordinates: u grows with columns, v with rows, and row 0 is the first row of
// Pixels() (the first row a GL upload receives, v = 0).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/space/Math.h"
#include "engine/ui/FontFile.h"

struct stbtt_fontinfo;

namespace engine {

/// One baked glyph. Positions are atlas pixels relative to the pen on the baseline, y up.
struct Glyph {
  int glyphIndex = 0;          // the font's glyph number; 0 is the missing-glyph box
  float advance = 0;           // pen movement after this glyph
  Vector2 bearing{0, 0};       // from the pen to the bottom-left corner of the glyph's box
  Vector2 size{0, 0};          // the box; zero for blank glyphs such as the space
  Vector2 uvBottomLeft{0, 0};  // texture coordinates of the box's bottom-left corner
  Vector2 uvTopRight{0, 0};    // texture coordinates of the box's top-right corner
  int texelX = 0, texelY = 0;  // the box's top-left texel in Pixels()
};

/// Vertical metrics in atlas pixels: ascent above the baseline (positive), descent below it
/// (negative), and the distance between baselines of consecutive lines.
struct FontMetrics {
  float pixelSize = 0;  // the em square in pixels: the size the atlas was baked at
  float ascent = 0;
  float descent = 0;
  float lineHeight = 0;  // ascent - descent + the font's line gap
};

class FontAtlas {
 public:
  /// Code points baked up front: printable ASCII, Latin-1, ‘ ’ “ ” – — … and U+FFFD.
  static std::span<const char32_t> PrebakedCodePoints();

  /// Loads a TrueType font from its file bytes and bakes PrebakedCodePoints() at `pixelSize`
  /// pixels per em (usually 32 to 96). Malformed bytes or a bad size give no atlas and set
  /// `error` to the reason.
  static std::optional<FontAtlas> Bake(std::vector<std::uint8_t> fontBytes, float pixelSize, std::string& error);

  FontAtlas(FontAtlas&&) noexcept;
  FontAtlas& operator=(FontAtlas&&) noexcept;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;
  ~FontAtlas();

  /// The glyph for a code point, rasterised now if it is not in the atlas yet. A code point
  /// the font lacks, or whose outline is malformed, gets the missing-glyph box; when the atlas
  /// is full (4096 rows) a new glyph keeps its advance and draws nothing.
  const Glyph& GlyphFor(char32_t codePoint);

  /// The glyph if already baked, else nullptr; never rasterises.
  const Glyph* FindGlyph(char32_t codePoint) const;

  /// Extra pen movement between two glyphs (atlas pixels, usually negative or 0).
  float Kerning(const Glyph& left, const Glyph& right) const;

  const FontMetrics& Metrics() const { return fontMetrics; }
  int Width() const { return atlasWidth; }
  int Height() const { return atlasHeight; }
  /// Width() x Height() coverage bytes, row by row from row 0.
  std::span<const std::uint8_t> Pixels() const { return atlasPixels; }
  /// Increases whenever Pixels() or its size changes.
  int Revision() const { return pixelsRevision; }

 private:
  FontAtlas();
  Glyph Rasterise(int glyphIndex);
  bool Reserve(int width, int height, int& x, int& y);
  void UpdateTextureCoordinates(Glyph& glyph) const;

  std::vector<std::uint8_t> fontData;  // owned; fontInfo and fontFile point into it
  std::unique_ptr<stbtt_fontinfo> fontInfo;
  std::optional<FontFile> fontFile;
  float unitScale = 1;  // atlas pixels per font unit
  FontMetrics fontMetrics;
  std::unordered_map<char32_t, Glyph> bakedGlyphs;
  Glyph missingGlyph;
  std::vector<std::uint8_t> atlasPixels;
  int atlasWidth = 0, atlasHeight = 0;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  int pixelsRevision = 0;
};

}  // namespace engine
