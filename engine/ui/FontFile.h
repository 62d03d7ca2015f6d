// A bounds-checked reader of the TrueType tables the font atlas relies on. The rasteriser
// (stb_truetype) trusts its input, so a font is first checked here: the table directory, the
// fixed-size tables, the glyph locations, and, glyph by glyph before rasterising, the outline's
// structure. Code points are mapped to glyphs and kerning pairs are read here too, with every
// read inside the file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

class FontFile {
 public:
  /// Checks `bytes` (a single TrueType font, not a collection, not CFF outlines). On a problem,
  /// returns nothing and sets `error` to what is wrong. `bytes` must outlive the result.
  static std::optional<FontFile> Parse(std::span<const std::uint8_t> bytes, std::string& error);

  /// The glyph for a code point from the Unicode character map; 0 (the missing-glyph box) when
  /// the font has none.
  int GlyphIndex(char32_t codePoint) const;

  /// Horizontal kerning between two glyphs from the `kern` table, in font units (0 if none).
  int KerningUnits(int leftGlyph, int rightGlyph) const;

  /// True when glyph `glyph`'s outline lies inside the file and is well formed, composite parts
  /// included (at most 8 levels deep and 1024 parts in all), so that it is safe to rasterise.
  bool GlyphIsSound(int glyph) const;

  int GlyphCount() const { return glyphCount; }
  int UnitsPerEm() const { return unitsPerEm; }

 private:
  struct Table {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };

  std::uint32_t U16(std::uint64_t at) const;
  std::uint32_t U32(std::uint64_t at) const;
  bool Inside(std::uint64_t at, std::uint64_t length, const Table& table) const;
  bool FindTable(const char* tag, Table& table) const;
  std::string CheckTables();
  std::string CheckCharacterMap();
  bool GlyphRange(int glyph, std::uint32_t& start, std::uint32_t& end) const;
  bool SimpleGlyphIsSound(std::uint32_t start, std::uint32_t end, int contours) const;
  bool CompositeGlyphIsSound(std::uint32_t start, std::uint32_t end, int depth, int& budget) const;
  bool GlyphIsSoundAt(int glyph, int depth, int& budget) const;
  int GlyphFromFormat4(char32_t codePoint) const;
  int GlyphFromFormat12(char32_t codePoint) const;

  std::span<const std::uint8_t> data;
  Table headTable, hheaTable, hmtxTable, maxpTable, locaTable, glyfTable, cmapTable, kernTable;
  Table unicodeMap;  // the chosen cmap subtable, bounds as declared by it
  int unicodeMapFormat = 0;
  int glyphCount = 0;
  int unitsPerEm = 0;
  bool longLocations = false;
};

}  // namespace engine
