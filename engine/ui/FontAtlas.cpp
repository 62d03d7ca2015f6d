/*
 * Rasterises glyphs of one font at one size into a shared coverage bitmap and remembers where each
 * landed. Bake checks the bytes, sets up the metrics and an empty bitmap, then draws the missing
 * glyph and the common characters; GlyphFor adds others later by the same route. Rasterise
 * measures a glyph, asks Reserve for room, draws, and raises the revision so that users of the
 * bitmap know to copy it again. Growing the bitmap changes the texture coordinates of glyphs
 * already placed, so Reserve recomputes them.
 */
#include "engine/ui/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int kPadding = 1;          // empty texels around each glyph, against filtering bleed
constexpr int kMaxAtlasSize = 4096;  // texels, in each direction
constexpr float kMinPixelSize = 4, kMaxPixelSize = 512;

constexpr auto MakePrebaked() {
  // 95 + 96 + 8 = 199 entries. The size must match the loops below: too small fails to compile,
  // too large leaves zero code points at the end.
  std::array<char32_t, (0x7E - 0x20 + 1) + (0xFF - 0xA0 + 1) + 8> codePoints{};
  std::size_t next = 0;
  for (char32_t c = 0x20; c <= 0x7E; ++c) codePoints[next++] = c;
  for (char32_t c = 0xA0; c <= 0xFF; ++c) codePoints[next++] = c;
  for (char32_t c : {0x2018, 0x2019, 0x201C, 0x201D, 0x2013, 0x2014, 0x2026, 0xFFFD}) codePoints[next++] = c;
  return codePoints;
}
constexpr auto kPrebaked = MakePrebaked();

// The rasteriser sizes a glyph's bitmap from the box in the glyph's header and asserts that
// the outline stays inside it; a damaged font can break that, so the outline is measured first.
bool OutlineInsideItsBox(const stbtt_fontinfo& info, int glyphIndex) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!stbtt_GetGlyphBox(&info, glyphIndex, &x0, &y0, &x1, &y1)) return true;  // no outline
  stbtt_vertex* vertices = nullptr;
  const int count = stbtt_GetGlyphShape(&info, glyphIndex, &vertices);
  bool inside = x0 <= x1 && y0 <= y1;
  for (int i = 0; i < count && inside; ++i) {
    const stbtt_vertex& v = vertices[i];
    // A curve never leaves the hull of its end and control points, so testing those points is
    // enough to bound the whole outline.
    inside = v.x >= x0 && v.x <= x1 && v.y >= y0 && v.y <= y1;
    if (v.type == STBTT_vcurve || v.type == STBTT_vcubic)
      inside = inside && v.cx >= x0 && v.cx <= x1 && v.cy >= y0 && v.cy <= y1;
    if (v.type == STBTT_vcubic) inside = inside && v.cx1 >= x0 && v.cx1 <= x1 && v.cy1 >= y0 && v.cy1 <= y1;
  }
  stbtt_FreeShape(&info, vertices);
  return inside;
}

int NextPowerOfTwo(int value) {
  int power = 1;
  while (power < value) power *= 2;
  return power;
}

}  // namespace

std::span<const char32_t> FontAtlas::PrebakedCodePoints() { return kPrebaked; }

// The header only declares stbtt_fontinfo, so the members that create or destroy it have to be
// defined here, where the type is complete.
FontAtlas::FontAtlas() : fontInfo(std::make_unique<stbtt_fontinfo>()) {}
// Moving a vector hands over its heap buffer, so the pointers that fontInfo and fontFile hold into
// fontData stay valid. A plain member copy would leave them pointing into the source's buffer.
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;
FontAtlas::~FontAtlas() = default;

std::optional<FontAtlas> FontAtlas::Bake(std::vector<std::uint8_t> fontBytes, float pixelSize, std::string& error) {
  if (!(pixelSize >= kMinPixelSize && pixelSize <= kMaxPixelSize)) {
    error = "font size " + std::to_string(pixelSize) + " is outside 4..512 pixels";
    return std::nullopt;
  }
  FontAtlas atlas;
  // The bytes must reach their final owner before parsing, because both parsers keep pointing into
  // them.
  atlas.fontData = std::move(fontBytes);
  atlas.fontFile = FontFile::Parse(atlas.fontData, error);
  if (!atlas.fontFile) return std::nullopt;
  if (!stbtt_InitFont(atlas.fontInfo.get(), atlas.fontData.data(), 0)) {
    error = "the font could not be opened";
    return std::nullopt;
  }
  atlas.unitScale = stbtt_ScaleForMappingEmToPixels(atlas.fontInfo.get(), pixelSize);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(atlas.fontInfo.get(), &ascent, &descent, &lineGap);
  atlas.fontMetrics = {pixelSize, ascent * atlas.unitScale, descent * atlas.unitScale,
                       (ascent - descent + lineGap) * atlas.unitScale};
  // Wide enough that the prebaked set fills a roughly square area.
  const float cell = pixelSize * 1.2f + 2 * kPadding;
  // At 32 pixels a cell is 40.4 texels and the square root of 199 is about 14.1, so the side is
  // 570 and the width becomes 1024.
  const int side = int(std::ceil(std::sqrt(float(kPrebaked.size())) * cell));
  atlas.atlasWidth = std::clamp(NextPowerOfTwo(side), 64, kMaxAtlasSize);
  atlas.atlasHeight = 64;
  atlas.atlasPixels.assign(std::size_t(atlas.atlasWidth) * atlas.atlasHeight, 0);
  atlas.shelfX = atlas.shelfY = kPadding;
  // This must come before the loop, since GlyphFor copies missingGlyph for each character the font
  // lacks.
  atlas.missingGlyph = atlas.Rasterise(0);
  for (char32_t codePoint : kPrebaked) atlas.GlyphFor(codePoint);
  return atlas;
}

// The result is cached even when it is the missing glyph, so a code point is looked up in the font
// once. Map nodes do not move on rehash, so the returned reference outlives later insertions,
// though its texture coordinates change when the atlas grows.
const Glyph& FontAtlas::GlyphFor(char32_t codePoint) {
  if (auto found = bakedGlyphs.find(codePoint); found != bakedGlyphs.end()) return found->second;
  const int glyphIndex = fontFile->GlyphIndex(codePoint);
  const bool usable = glyphIndex != 0 && fontFile->GlyphIsSound(glyphIndex);
  return bakedGlyphs.emplace(codePoint, usable ? Rasterise(glyphIndex) : missingGlyph).first->second;
}

const Glyph* FontAtlas::FindGlyph(char32_t codePoint) const {
  auto found = bakedGlyphs.find(codePoint);
  return found == bakedGlyphs.end() ? nullptr : &found->second;
}

float FontAtlas::Kerning(const Glyph& left, const Glyph& right) const {
  return fontFile->KerningUnits(left.glyphIndex, right.glyphIndex) * unitScale;
}

// Rasterises a glyph already checked by FontFile (glyph 0 is checked here).
Glyph FontAtlas::Rasterise(int glyphIndex) {
  Glyph glyph;
  glyph.glyphIndex = glyphIndex;
  if (!fontFile->GlyphIsSound(glyphIndex) || !OutlineInsideItsBox(*fontInfo, glyphIndex)) return glyph;
  int advance = 0, leftBearing = 0;
  stbtt_GetGlyphHMetrics(fontInfo.get(), glyphIndex, &advance, &leftBearing);
  // Set before the box is examined, so a blank, oversized or unplaced glyph still moves the pen.
  glyph.advance = advance * unitScale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y down from the baseline
  stbtt_GetGlyphBitmapBox(fontInfo.get(), glyphIndex, unitScale, unitScale, &x0, &y0, &x1, &y1);
  const int width = x1 - x0, height = y1 - y0;
  const int limit = int(fontMetrics.pixelSize * 4) + 8;  // a sane box is at most a few ems
  if (width <= 0 || height <= 0 || width > limit || height > limit) return glyph;
  int x = 0, y = 0;
  if (!Reserve(width, height, x, y)) return glyph;
  stbtt_MakeGlyphBitmap(fontInfo.get(), atlasPixels.data() + std::size_t(y) * atlasWidth + x, width, height, atlasWidth,
                        unitScale, unitScale, glyphIndex);
  // Flips to y up: a box reaching 3 pixels below the baseline has y1 = 3, giving a bearing of -3.
  glyph.bearing = {float(x0), float(-y1)};
  glyph.size = {float(width), float(height)};
  glyph.texelX = x, glyph.texelY = y;
  // This has to follow Reserve, which may have changed the height that the coordinates are divided
  // by.
  UpdateTextureCoordinates(glyph);
  ++pixelsRevision;
  return glyph;
}

// Shelf packing: glyphs fill rows left to right; the bitmap doubles its height when full.
bool FontAtlas::Reserve(int width, int height, int& x, int& y) {
  if (width + 2 * kPadding > atlasWidth) return false;
  // A full shelf is closed and the next starts below its tallest glyph.
  if (shelfX + width + kPadding > atlasWidth) {
    shelfY += shelfHeight + kPadding;
    shelfX = kPadding, shelfHeight = 0;
  }
  while (shelfY + height + kPadding > atlasHeight) {
    if (atlasHeight * 2 > kMaxAtlasSize) return false;
    atlasHeight *= 2;
    // The width never changes, so added rows go at the end and existing texels keep their place.
    // Only v shifts: an edge at row 32 goes from 0.5 to 0.25 when the height grows from 64 to 128.
    atlasPixels.resize(std::size_t(atlasWidth) * atlasHeight, 0);
    for (auto& entry : bakedGlyphs) UpdateTextureCoordinates(entry.second);
    UpdateTextureCoordinates(missingGlyph);
  }
  x = shelfX, y = shelfY;
  shelfX += width + kPadding;
  shelfHeight = std::max(shelfHeight, height);
  return true;
}

void FontAtlas::UpdateTextureCoordinates(Glyph& glyph) const {
  if (glyph.size.x <= 0) return;
  const Vector2 texels{float(atlasWidth), float(atlasHeight)};
  const Vector2 topLeft{float(glyph.texelX), float(glyph.texelY)};
  // Rows count downwards, so the bottom edge has the larger v.
  glyph.uvBottomLeft = Vector2(topLeft.x, topLeft.y + glyph.size.y) / texels;
  glyph.uvTopRight = Vector2(topLeft.x + glyph.size.x, topLeft.y) / texels;
}

}  // namespace engine
