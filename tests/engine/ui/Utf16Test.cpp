/*
 * Checks conversion between UTF-8 and UTF-16 and the helpers that cut and inspect UTF-16 by code
 * unit. Decoding is table driven: valid and invalid byte strings run through the same test, which
 * also holds the length function to the converted size. Broken input is never an error here; it
 * turns into U+FFFD in either direction. Many literals are split in two because a hex escape would
 * otherwise swallow a following letter such as "b" as another digit.
 */
#include "engine/ui/Utf16.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Decoding {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Utf8Decoding : public testing::TestWithParam<Decoding> {};

// The length is asked of the UTF-8 text but counts UTF-16 units, so "a" plus a four-byte character
// gives 3. It must agree for invalid input too.
TEST_P(Utf8Decoding, GivesUnitsAndLength) {
  const Decoding& c = GetParam();
  EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size());
}

// U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
// give DE00. The embedded NUL needs explicit lengths, since a plain literal would end at it.
INSTANTIATE_TEST_SUITE_P(Valid, Utf8Decoding,
                         testing::Values(Decoding{"Empty", "", u""}, Decoding{"Ascii", "Hi!", u"Hi!"},
                                         Decoding{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                                         Decoding{"TwoBytes", "\xC3\xA9", u"\u00E9"},
                                         Decoding{"ThreeBytes", "\xE2\x80\x99\xE2\x80\xA6", u"\u2019\u2026"},
                                         Decoding{"FourBytesBecomePair", "a\xF0\x9F\x98\x80", u"a\xD83D\xDE00"},
                                         Decoding{"LargestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"}),
                         [](const auto& info) { return info.param.name; });

// A cut-off but valid beginning becomes one replacement, as with E2 80 or F0 9F. Where the second
// byte is already impossible, each byte is replaced on its own: ED A0 80 gives three. A good byte
// after the damage is kept.
INSTANTIATE_TEST_SUITE_P(Invalid, Utf8Decoding,
                         testing::Values(Decoding{"StrayContinuation", "\x80", u"\uFFFD"},
                                         Decoding{"InvalidLeadByte",
                                                  "a\xFF"
                                                  "b",
                                                  u"a\uFFFDb"},
                                         Decoding{"TruncatedAtEnd", "a\xE2\x80", u"a\uFFFD"},
                                         Decoding{"TruncatedBeforeAscii",
                                                  "\xC3"
                                                  "A",
                                                  u"\uFFFDA"},
                                         Decoding{"Overlong", "\xC0\x80", u"\uFFFD\uFFFD"},
                                         Decoding{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                                         Decoding{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                                         Decoding{"AboveUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                         Decoding{"BrokenThirdByte",
                                                  "\xF0\x9F"
                                                  "A",
                                                  u"\uFFFDA"}),
                         [](const auto& info) { return info.param.name; });

TEST(Utf16ToUtf8, RoundTripsValidText) {
  const std::string text = "Caf\xC3\xA9 \xE2\x80\x9Cok\xE2\x80\x9D \xF0\x9F\x98\x80";
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
}

// EF BF BD is U+FFFD in UTF-8. Each half without a partner gives one, and a low half before a high
// one is no pair, so the last case gives two.
TEST(Utf16ToUtf8, UnpairedSurrogatesBecomeReplacement) {
  EXPECT_EQ(Utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(u"\xDE00"
                        "a"),
            "\xEF\xBF\xBD"
            "a");
  EXPECT_EQ(Utf16ToUtf8(u"a\xD83D"
                        "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf16ToUtf8(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // reversed pair
}

TEST(Utf16Substring, CutsExactUnitsAndClamps) {
  const std::u16string text =
      u"a\xD83D\xDE00"
      "b";  // a, one paired character, b
  // Offsets count units, so a cut may split a pair: the four units are a, D83D, DE00, b, and the
  // first two end in a lone high half.
  EXPECT_EQ(Utf16Substring(text, 0, 2), u"a\xD83D");
  EXPECT_EQ(Utf16ToUtf8(Utf16Substring(text, 0, 2)), "a\xEF\xBF\xBD");  // still valid UTF-8
  EXPECT_EQ(Utf16Substring(text, 2, 100),
            u"\xDE00"
            "b");
  // A start past the end gives an empty string, where the standard substr would throw.
  EXPECT_EQ(Utf16Substring(text, 9, 1), u"");
  EXPECT_EQ(Utf16Substring(text, 0, 4), text);
}

// Index 2 is a high half followed by "a", and index 4 a low half preceded by "a" at the very end.
// Index 3 is an ordinary letter and so is not unpaired either.
TEST(IsUnpairedSurrogateAt, TellsHalvesFromPairs) {
  const std::u16string text =
      u"\xD83D\xDE00\xD83D"
      "a\xDE00";
  EXPECT_FALSE(IsUnpairedSurrogateAt(text, 0));
  EXPECT_FALSE(IsUnpairedSurrogateAt(text, 1));
  EXPECT_TRUE(IsUnpairedSurrogateAt(text, 2));
  EXPECT_FALSE(IsUnpairedSurrogateAt(text, 3));
  EXPECT_TRUE(IsUnpairedSurrogateAt(text, 4));
}

}  // namespace
}  // namespace engine
