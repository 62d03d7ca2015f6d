/*
 * Exercises the glyph atlas baked from a TrueType file: its metrics and prebaked characters,
 * glyphs added later, kerning, and the errors given for input it cannot use. Most tests start from
 * BakeDejaVu and then look up glyphs, reading the coverage pixels through PeakCoverage where the
 * picture itself matters. The rejection tests call Bake directly, since they need its empty result
 * and its error text. The last test overwrites bytes in chosen tables of a real font and lays out
 * text with whatever still bakes.
 */
#include "engine/ui/FontAtlas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string_view>

#include "TestFont.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

using testing::HasSubstr;

FontAtlas BakeDejaVu(float pixelSize) {
  std::string error;
  std::optional<FontAtlas> atlas = FontAtlas::Bake(testing_font::ReadFontBytes(), pixelSize, error);
  // An exception is used because ASSERT macros return without a value and so work only in void
  // functions; the test that called this fails with the reason.
  if (!atlas) throw std::runtime_error("could not bake the test font: " + error);
  return std::move(*atlas);
}

// The most covered texel inside a glyph's box, read through its texture coordinates.
int PeakCoverage(const FontAtlas& atlas, const Glyph& glyph) {
  // A coordinate times the atlas size should be a whole texel edge but may come out as 36.9999;
  // adding a half before truncating gives 37, not 36.
  const int x0 = int(glyph.uvBottomLeft.x * atlas.Width() + 0.5f);
  const int x1 = int(glyph.uvTopRight.x * atlas.Width() + 0.5f);
  // Rows are stored from the top down, so the glyph's top edge has the smaller row and starts the
  // loop.
  const int y0 = int(glyph.uvTopRight.y * atlas.Height() + 0.5f);
  const int y1 = int(glyph.uvBottomLeft.y * atlas.Height() + 0.5f);
  int peak = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) peak = std::max<int>(peak, atlas.Pixels()[y * atlas.Width() + x]);
  return peak;
}

TEST(FontAtlas, BakesTheUsualCharactersWithMetrics) {
  FontAtlas atlas = BakeDejaVu(32);
  const FontMetrics& metrics = atlas.Metrics();
  EXPECT_FLOAT_EQ(metrics.pixelSize, 32);
  EXPECT_GT(metrics.ascent, 20);
  EXPECT_LT(metrics.descent, -4);
  // Descent is negative below the baseline, so subtracting it adds its depth to the ascent.
  EXPECT_GE(metrics.lineHeight, metrics.ascent - metrics.descent);
  ASSERT_EQ(atlas.Pixels().size(), std::size_t(atlas.Width()) * atlas.Height());
  for (char32_t codePoint : FontAtlas::PrebakedCodePoints()) {
    const Glyph* glyph = atlas.FindGlyph(codePoint);
    ASSERT_NE(glyph, nullptr) << std::hex << unsigned(codePoint);
    EXPECT_NE(glyph->glyphIndex, 0) << std::hex << unsigned(codePoint);
    EXPECT_GT(glyph->advance, 0) << std::hex << unsigned(codePoint);
    // The space and the no-break space have an advance but no outline, so their boxes may be
    // empty.
    if (codePoint != ' ' && codePoint != 0xA0) {
      EXPECT_GT(glyph->size.x, 0) << std::hex << unsigned(codePoint);
    }
  }
  const Glyph& a = *atlas.FindGlyph('A');
  EXPECT_GT(a.size.x, 10);
  EXPECT_NEAR(a.bearing.y, 0, 1);  // sits on the baseline
  EXPECT_GT(PeakCoverage(atlas, a), 200);
  const Glyph& g = *atlas.FindGlyph('g');
  EXPECT_LT(g.bearing.y, -3);  // descends below it
  const Glyph& space = *atlas.FindGlyph(' ');
  EXPECT_EQ(space.size.x, 0);
  EXPECT_GT(space.advance, 0);
}

TEST(FontAtlas, AddsCharactersOnDemandAndKeepsOldOnesWhenGrowing) {
  FontAtlas atlas = BakeDejaVu(64);
  // A copy, because the comparison further down needs the coordinates as they were before the
  // atlas grew.
  const Glyph before = *atlas.FindGlyph('A');
  const int height = atlas.Height(), revision = atlas.Revision();
  // FindGlyph only looks a character up, while GlyphFor adds it when absent and so raises the
  // revision.
  EXPECT_EQ(atlas.FindGlyph(U'\u03A9'), nullptr);
  EXPECT_NE(atlas.GlyphFor(U'\u03A9').glyphIndex, 0);
  EXPECT_GT(atlas.Revision(), revision);
  for (char32_t c = 0x391; c < 0x4FF; ++c) atlas.GlyphFor(c);  // Greek and Cyrillic
  ASSERT_GT(atlas.Height(), height);
  const Glyph& after = *atlas.FindGlyph('A');
  EXPECT_EQ(after.texelY, before.texelY);
  // Growing keeps a glyph's texels in place but changes the height its coordinates are divided by.
  // Row 128 would be 0.5 of a height of 256 and 0.25 of 512, so only the product with the matching
  // height can be compared.
  EXPECT_FLOAT_EQ(after.uvBottomLeft.y * atlas.Height(), before.uvBottomLeft.y * height);
  EXPECT_GT(PeakCoverage(atlas, after), 200);
  EXPECT_GT(PeakCoverage(atlas, atlas.GlyphFor(U'\u0416')), 200);
}

TEST(FontAtlas, MissingCharactersGetTheMissingGlyphBox) {
  FontAtlas atlas = BakeDejaVu(32);
  const Glyph& missing = atlas.GlyphFor(U'\U0010FFFD');
  // Glyph index 0 is the font's own picture for characters it does not have.
  EXPECT_EQ(missing.glyphIndex, 0);
  EXPECT_GT(missing.advance, 0);
}

TEST(FontAtlas, KernsPairsFromTheFont) {
  FontAtlas atlas = BakeDejaVu(32);
  EXPECT_LT(atlas.Kerning(atlas.GlyphFor('A'), atlas.GlyphFor('V')), -0.5f);
  EXPECT_EQ(atlas.Kerning(atlas.GlyphFor('o'), atlas.GlyphFor('o')), 0);
}

TEST(FontAtlas, RejectsBadSizes) {
  std::string error;
  EXPECT_FALSE(FontAtlas::Bake(testing_font::ReadFontBytes(), 0, error));
  EXPECT_THAT(error, HasSubstr("font size"));
  EXPECT_FALSE(FontAtlas::Bake(testing_font::ReadFontBytes(), 1e9f, error));
}

// One unusable input and a part of the error it must give. The bytes are a std::string so that
// they can hold zeros.
struct BadFont {
  const char* name;
  std::string bytes;
  const char* message;
};

class FontAtlasRejects : public testing::TestWithParam<BadFont> {};

TEST_P(FontAtlasRejects, WithAReason) {
  std::string error;
  const std::string& bytes = GetParam().bytes;
  EXPECT_FALSE(FontAtlas::Bake({bytes.begin(), bytes.end()}, 32, error));
  EXPECT_THAT(error, HasSubstr(GetParam().message));
}

// The binary cases pass their length of 12, since a string built from the literal alone would end
// at its first zero byte. In DirectoryPastEnd, bytes 4 and 5 give a count of 32 tables, which
// needs 12 + 32 * 16 = 524 bytes of directory where only 12 exist.
INSTANTIATE_TEST_SUITE_P(
    Bytes, FontAtlasRejects,
    testing::Values(BadFont{"Empty", "", "too short"},
                    BadFont{"Text", "hello, this is not a font", "not a TrueType font"},
                    BadFont{"Collection", std::string("ttcf\0\1\0\0\0\0\0\1", 12), "collections"},
                    BadFont{"Cff", std::string("OTTO\0\0\0\0\0\0\0\0", 12), "CFF"},
                    BadFont{"DirectoryPastEnd", std::string("\0\1\0\0\0\x20\0\0\0\0\0\0", 12), "directory"},
                    BadFont{"NoTables", std::string("\0\1\0\0\0\0\0\0\0\0\0\0", 12), "missing table"}),
    [](const auto& info) { return info.param.name; });

TEST(FontAtlas, TruncatedFontsAreRejected) {
  const std::vector<std::uint8_t> font = testing_font::ReadFontBytes();
  // Twelve bytes leave just the header with its table count; the longer cuts keep more of the
  // file, up to half of it.
  for (std::size_t length : {std::size_t(12), std::size_t(100), std::size_t(400), font.size() / 2}) {
    std::string error;
    EXPECT_FALSE(FontAtlas::Bake({font.begin(), font.begin() + length}, 32, error)) << length;
    EXPECT_FALSE(error.empty());
  }
}

struct TableRange {
  std::uint32_t offset, length;
};

// Reads a big-endian number, the byte order of TrueType files: 00 00 01 2C gives 300. There is no
// bounds check, so at + 3 must lie inside the bytes.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
         bytes[at + 3];
}

// Where the tables the reader checks lie, so that damage lands where it matters.
std::vector<TableRange> CheckedTables(const std::vector<std::uint8_t>& font) {
  // The first range is the header and the table directory. The table count is in bytes 4 and 5, so
  // 10 tables would give 12 + 160 = 172 bytes. The loop below uses this length as its end.
  std::vector<TableRange> tables{{0, 12 + 16 * (std::uint32_t(font[4]) << 8 | font[5])}};
  for (std::size_t entry = 12; entry < tables[0].length; entry += 16) {
    const std::string_view tag(reinterpret_cast<const char*>(&font[entry]), 4);
    // A directory entry is 16 bytes: the tag, a checksum, the offset at 8 and the length at 12.
    // Capping the length at 4096 keeps the hits near the start of long tables.
    if (tag == "cmap" || tag == "head" || tag == "hhea" || tag == "maxp" || tag == "loca" || tag == "kern" ||
        tag == "hmtx")
      tables.push_back({ReadU32(font, entry + 8), std::min<std::uint32_t>(ReadU32(font, entry + 12), 4096)});
    // This length is fixed and not read from the directory, so the range may reach past the end of
    // the file; the test checks each position before it writes.
    if (tag == "glyf") tables.push_back({ReadU32(font, entry + 8), 200000});  // the Latin outlines
  }
  return tables;
}

// Damaged fonts either fail to load or bake and lay out text; they never crash or hang.
TEST(FontAtlas, SurvivesDamagedTables) {
  const std::vector<std::uint8_t> font = testing_font::ReadFontBytes();
  const std::vector<TableRange> tables = CheckedTables(font);
  // The fixed seed makes every run damage the same bytes, so a failing trial can be repeated.
  std::mt19937 random(1234);
  int loaded = 0;
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<std::uint8_t> damaged = font;
    // One to four bytes are overwritten in each trial, each in a table picked anew.
    for (int hit = 0, hits = 1 + int(random() % 4); hit < hits; ++hit) {
      const TableRange& table = tables[random() % tables.size()];
      const std::size_t at = table.offset + random() % table.length;
      if (at < damaged.size()) damaged[at] = std::uint8_t(random());
    }
    std::string error;
    std::optional<FontAtlas> atlas = FontAtlas::Bake(std::move(damaged), 24, error);
    if (!atlas) continue;
    ++loaded;
    // The Cyrillic letter and the emoji may have to be added after the bake, which reads the
    // damaged outlines again during layout.
    LayoutText(u"The quick brown fox \u2014 jumps\nover \u0416 \U0001F600", {{0, 0}, {300, 200}}, 24,
               TextAlignment::MiddleCenter, *atlas);
  }
  EXPECT_GT(loaded, 50);  // most damage leaves a loadable font, so the rasteriser is exercised
}

}  // namespace
}  // namespace engine
