/*
 * Checks how text becomes lines and glyph quads: where lines break, how the block is aligned in
 * its rectangle, and how the result scales with the font size. The fixture bakes one atlas per
 * test suite, and its helpers lay text out with that atlas, so expected values are taken from
 * measured widths and font metrics and not written as pixel numbers. The wrapping and alignment
 * cases derive from the same fixture and add a parameter. The last tests tie quads back to UTF-16
 * units, including characters made of two.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestFont.h"
#include "engine/ui/Utf16.h"

namespace engine {
namespace {

// Text laid out at this size has a scale of 1, so widths can be compared directly with glyph
// advances.
constexpr float kAtlasSize = 32;
// Wide enough that none of the texts measured here wraps.
constexpr ScreenRect kWide{{0, 0}, {100000, 1000}};

// The atlas is static because baking is slow next to a layout. Tests of a suite share it, so a
// glyph added by one stays for the next. Each derived suite runs the set-up and tear-down for
// itself.
class TextLayoutTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    atlas = FontAtlas::Bake(testing_font::ReadFontBytes(), kAtlasSize, error);
    ASSERT_TRUE(atlas) << error;
  }
  static void TearDownTestSuite() { atlas.reset(); }

  static TextLayoutResult Layout(std::u16string_view text, const ScreenRect& rect, float fontSize = kAtlasSize,
                                 TextAlignment alignment = TextAlignment::UpperLeft) {
    return LayoutText(text, rect, fontSize, alignment, *atlas);
  }
  // The width of a text laid out on one line, in pixels at the atlas size.
  static float Width(std::u16string_view text) { return Layout(text, kWide).lines.at(0).width; }

  static std::vector<std::string> LineTexts(std::u16string_view text, float width) {
    std::vector<std::string> texts;
    // endUnit is one past the line's last unit, so the difference is the length to cut out.
    for (const TextLine& line : Layout(text, {{0, 0}, {width, 1000}}).lines)
      texts.push_back(Utf16ToUtf8(text.substr(line.firstUnit, line.endUnit - line.firstUnit)));
    return texts;
  }

  static inline std::optional<FontAtlas> atlas;
};

// The width is given by a sample text and not in pixels, which keeps the cases independent of the
// font's exact advances.
struct Wrapping {
  const char* name;
  std::u16string text;
  std::u16string widthOf;  // the rectangle is as wide as this text on one line ...
  float extra;             // ... plus this many pixels
  std::vector<std::string> lines;
};

class TextWrapping : public TextLayoutTest, public testing::WithParamInterface<Wrapping> {};

TEST_P(TextWrapping, BreaksLines) {
  const Wrapping& c = GetParam();
  // Empty text has no lines, so Width would throw at lines.at(0); such cases use the extra pixels
  // alone.
  const float width = (c.widthOf.empty() ? 0 : Width(c.widthOf)) + c.extra;
  EXPECT_EQ(LineTexts(c.text, width), c.lines);
}

// Spaces at a wrap belong to neither line, yet trailing spaces stay on their line and may hang
// over the edge without wrapping. A word too long for a line is split between characters, with at
// least one on each line so that zero width still moves forward. A carriage return followed by a
// line feed counts as one break. The extra 0.01 in FitsExactly leaves room for float rounding.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapping,
    testing::Values(Wrapping{"FitsExactly", u"hello world", u"hello world", 0.01f, {"hello world"}},
                    Wrapping{"WrapsAtTheSpace", u"hello world", u"hello world", -1, {"hello", "world"}},
                    Wrapping{"WrapsAtTheLastSpaceThatFits", u"aaa bbb ccc", u"aaa bbb", 1, {"aaa bbb", "ccc"}},
                    Wrapping{"DropsSpacesAtTheWrap", u"hello    world", u"world", 1, {"hello", "world"}},
                    Wrapping{"TrailingSpacesDoNotWrap", u"hello   ", u"hello", 0.5f, {"hello   "}},
                    Wrapping{"LongWordBreaksBetweenCharacters", u"abcdefgh", u"abcd", 0.5f, {"abcd", "efgh"}},
                    Wrapping{"LongWordAfterShortOne", u"hi abcdefgh", u"abcd", 0.5f, {"hi", "abcd", "efgh"}},
                    Wrapping{"ZeroWidthTakesOneCharacterPerLine", u"ab c", u"", 0, {"a", "b", "c"}},
                    Wrapping{"NewlinesBreak", u"one\ntwo", u"", 1000, {"one", "two"}},
                    Wrapping{"WindowsAndOldMacNewlines", u"a\r\nb\rc", u"", 1000, {"a", "b", "c"}},
                    Wrapping{"TrailingNewlineMakesAnEmptyLine", u"a\n", u"", 1000, {"a", ""}},
                    Wrapping{"OnlyNewlines", u"\n\n", u"", 1000, {"", "", ""}},
                    Wrapping{"NewlinesAndWrapping", u"aaa bbb\nccc", u"bbb", 1, {"aaa", "bbb", "ccc"}},
                    Wrapping{
                        "NoBreakAtNonBreakingSpace", u"x aaa\u00A0bbb", u"aaa\u00A0bbb", 1, {"x", "aaa\u00A0bbb"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TextLayoutTest, EmptyTextHasNothing) {
  const TextLayoutResult result = Layout(u"", {{0, 0}, {100, 100}});
  EXPECT_TRUE(result.quads.empty());
  // Empty text has no line at all, unlike a lone newline, which separates two empty ones.
  EXPECT_EQ(result.lineCount, 0);
  EXPECT_FALSE(result.overflows);
}

struct Aligned {
  TextAlignment alignment;
  float column;  // 0 left, 0.5 centre, 1 right
  int row;       // 0 upper, 1 middle, 2 lower
};

class TextAlignmentCase : public TextLayoutTest, public testing::WithParamInterface<Aligned> {};

TEST_P(TextAlignmentCase, PlacesTheBlock) {
  const ScreenRect rect{{100, 100}, {900, 400}};
  const FontMetrics& metrics = atlas->Metrics();
  const TextLayoutResult result = Layout(u"Hi there", rect, kAtlasSize, GetParam().alignment);
  ASSERT_EQ(result.lineCount, 1);
  const TextLine& line = result.lines[0];
  EXPECT_FLOAT_EQ(line.x, std::round(100 + (800 - line.width) * GetParam().column));
  const float blockHeight = metrics.ascent - metrics.descent;
  // The baseline lies one ascent below the top of the block, which is at 400 for upper and half a
  // block above the centre at 250 for middle. For lower, subtracting the negative descent lifts
  // the baseline so that descenders end at 100.
  const float expectedBaseline[] = {400 - metrics.ascent, 250 + blockHeight / 2 - metrics.ascent,
                                    100 - metrics.descent};
  EXPECT_FLOAT_EQ(line.baseline, std::round(expectedBaseline[GetParam().row]));
  // Names must survive the round trip, as scenes store the alignment by name.
  EXPECT_EQ(TextAlignmentFromName(NameOf(GetParam().alignment)), GetParam().alignment);
}

INSTANTIATE_TEST_SUITE_P(
    All, TextAlignmentCase,
    testing::Values(Aligned{TextAlignment::UpperLeft, 0, 0}, Aligned{TextAlignment::UpperCenter, 0.5f, 0},
                    Aligned{TextAlignment::UpperRight, 1, 0}, Aligned{TextAlignment::MiddleLeft, 0, 1},
                    Aligned{TextAlignment::MiddleCenter, 0.5f, 1}, Aligned{TextAlignment::MiddleRight, 1, 1},
                    Aligned{TextAlignment::LowerLeft, 0, 2}, Aligned{TextAlignment::LowerCenter, 0.5f, 2},
                    Aligned{TextAlignment::LowerRight, 1, 2}),
    [](const auto& info) { return std::string(NameOf(info.param.alignment)); });

TEST_F(TextLayoutTest, AlignmentNamesAreExact) {
  EXPECT_EQ(TextAlignmentFromName("MiddleCenter"), TextAlignment::MiddleCenter);
  EXPECT_FALSE(TextAlignmentFromName("middlecenter"));
  EXPECT_FALSE(TextAlignmentFromName("Center"));
}

TEST_F(TextLayoutTest, CentresEachLineOnItsOwn) {
  const TextLayoutResult result =
      Layout(u"a\nlonger line", {{0, 0}, {1000, 500}}, kAtlasSize, TextAlignment::UpperCenter);
  ASSERT_EQ(result.lineCount, 2);
  // Rounding the start to a whole pixel can move the centre by up to half a pixel.
  for (const TextLine& line : result.lines) EXPECT_NEAR(line.x + line.width / 2, 500, 0.5f);
  // Both baselines are rounded, so their distance may be off by up to one pixel.
  EXPECT_NEAR(result.lines[0].baseline - result.lines[1].baseline, atlas->Metrics().lineHeight, 1);
}

TEST_F(TextLayoutTest, OverflowingTextIsLaidOutWhole) {
  const ScreenRect rect{{0, 100}, {1000, 140}};  // shorter than one line
  const TextLayoutResult upper = Layout(u"one\ntwo\nthree", rect);
  EXPECT_TRUE(upper.overflows);
  ASSERT_EQ(upper.lineCount, 3);
  EXPECT_FLOAT_EQ(upper.lines[0].baseline, std::round(140 - atlas->Metrics().ascent));
  EXPECT_LT(upper.lines[2].baseline, rect.min.y);
  // Three, three and five letters: newlines make no quads, and lines outside the rectangle are
  // kept.
  EXPECT_EQ(upper.quads.size(), 11u);
  const TextLayoutResult middle = Layout(u"one\ntwo\nthree", rect, kAtlasSize, TextAlignment::MiddleLeft);
  // The middle of the block stays at the middle of the rectangle, so the excess is shared between
  // top and bottom.
  EXPECT_GT(middle.lines[0].baseline, rect.max.y);  // spills over both edges
  EXPECT_LT(middle.lines[2].baseline, rect.min.y);
  EXPECT_FALSE(Layout(u"one", {{0, 0}, {1000, 500}}).overflows);
}

TEST_F(TextLayoutTest, ScalesFromTheAtlasSize) {
  const ScreenRect rect{{0, 0}, {5000, 500}};
  const TextLayoutResult small = Layout(u"AVo", rect, kAtlasSize);
  const TextLayoutResult large = Layout(u"AVo", rect, kAtlasSize * 2);
  EXPECT_FLOAT_EQ(large.lines[0].width, small.lines[0].width * 2);
  ASSERT_EQ(large.quads.size(), 3u);
  const Glyph& a = *atlas->FindGlyph('A');
  // The quad doubles while its texture coordinates stay the same: the atlas glyph is stretched and
  // not baked again.
  EXPECT_FLOAT_EQ(large.quads[0].rect.Size().x, a.size.x * 2);
  EXPECT_EQ(large.quads[0].uvBottomLeft, a.uvBottomLeft);
  EXPECT_EQ(large.quads[0].uvTopRight, a.uvTopRight);
  // A font size of zero gives no quads.
  EXPECT_TRUE(Layout(u"AVo", rect, 0).quads.empty());
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
  // Without kerning the width would be the sum of the two advances.
  EXPECT_LT(Width(u"AV"), atlas->FindGlyph('A')->advance + atlas->FindGlyph('V')->advance - 0.5f);
}

TEST_F(TextLayoutTest, QuadsNameTheirTextUnits) {
  const std::u16string text = u"a b\U0001F600c";
  const TextLayoutResult result = Layout(text, kWide);
  // The units are a at 0, the space at 1, b at 2, the emoji at 3 and 4, and c at 5, so the last
  // quad names unit 5 though it is the fourth.
  ASSERT_EQ(result.quads.size(), 4u);  // the space draws nothing; the pair is one character
  EXPECT_EQ(result.quads[0].unit, 0u);
  EXPECT_EQ(result.quads[1].unit, 2u);
  EXPECT_EQ(result.quads[2].unit, 3u);
  EXPECT_EQ(result.quads[3].unit, 5u);
}

TEST_F(TextLayoutTest, HalfARevealedPairDrawsNothing) {
  const std::u16string text = u"ab\U0001F600";
  // A cut after three units falls between the halves of the emoji. The lone half must add neither
  // a quad nor any width, or text revealed unit by unit would flash a missing-glyph box.
  const TextLayoutResult partial = Layout(Utf16Substring(text, 0, 3), kWide);
  EXPECT_EQ(partial.quads.size(), 2u);
  EXPECT_FLOAT_EQ(partial.lines[0].width, Width(u"ab"));
  EXPECT_EQ(Layout(text, kWide).quads.size(), 3u);
}

}  // namespace
}  // namespace engine
