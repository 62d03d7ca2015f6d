/*
 * Checks a JSON parser that keeps the source position of each value and explains what it rejects.
 * Tables of broken texts run through JsonTextRejects, which expects one exact message and no
 * value. The other tests parse accepted texts, or texts with duplicate keys, and compare values,
 * key order and number kinds. The position tests look places up by JSON Pointer in the parse
 * result, and share the kScene text, whose layout fixes the expected lines and columns.
 */
#include "engine/base/JsonText.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::ElementsAre;

// Returns the message instead of a flag, so a failed comparison shows what the parser objected to.
std::string FirstProblem(std::string_view text) {
  ParsedJson parsed = ParseJsonText(text, "t.json");
  return parsed.problems.empty() ? "(no problem)" : parsed.problems.front().ToString();
}

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The text is a std::string and not a C string because one case contains a zero byte.
struct Broken {
  std::string text;
  std::string problem;  // exact first problem line
};

// GoogleTest would otherwise print the struct without a readable text. PrintToString quotes and
// escapes it, so control bytes show up in the output.
void PrintTo(const Broken& broken, std::ostream* out) { *out << testing::PrintToString(broken.text); }

class JsonTextRejects : public testing::TestWithParam<Broken> {};

// A syntax error ends the parse, so there is exactly one problem. Nothing half-built is handed out
// either: the value is null and the root has no place.
TEST_P(JsonTextRejects, WithExactLocatedMessage) {
  ParsedJson parsed = ParseJsonText(GetParam().text, "t.json");
  ASSERT_EQ(parsed.problems.size(), 1u);
  EXPECT_EQ(parsed.problems[0].ToString(), GetParam().problem);
  EXPECT_TRUE(parsed.value.is_null());
  EXPECT_FALSE(parsed.rootPlace.value.Known());
}

// A trailing comma is reported at the comma, not at the bracket: in {"a":1,} it is column 7. A
// carriage return with line feed counts as one line break, and a byte order mark takes no column,
// so its comma is at 3. The zero byte case passes length 5, since the literal would otherwise end
// at the zero. At the depth limit, the repeated six-character text opens 256 levels in 768
// columns, so the next bracket, at 769, is the first one too deep.
INSTANTIATE_TEST_SUITE_P(
    Structure, JsonTextRejects,
    testing::Values(Broken{"", "t.json:1:1: empty text; expected a JSON value"},
                    Broken{"  // only a comment\n", "t.json:2:1: empty text; expected a JSON value"},
                    Broken{R"({"a":1 "b":2})", "t.json:1:8: expected ',' or '}' after an object member"},
                    Broken{R"({"a":1)",
                           "t.json:1:7: unexpected end of text; expected ',' or '}' after an object member"},
                    Broken{R"({"a":1,})", "t.json:1:7: trailing comma before '}'; remove the comma"},
                    Broken{"[1,2, // last\n]", "t.json:1:5: trailing comma before ']'; remove the comma"},
                    Broken{"{\r\n\"a\":1,\r\n}", "t.json:2:6: trailing comma before '}'; remove the comma"},
                    Broken{"[1 2]", "t.json:1:4: expected ',' or ']' after an array element"},
                    Broken{"[1,", "t.json:1:4: unexpected end of text; expected a value or ']'"},
                    Broken{R"({"a" 1})", "t.json:1:6: expected ':' after the key \"a\""},
                    Broken{"{a:1}", "t.json:1:2: expected a string key or '}'"},
                    Broken{R"({"a":})", "t.json:1:6: unexpected '}'; expected a value"},
                    Broken{"{} x", "t.json:1:4: unexpected 'x' after the JSON value"},
                    Broken{"{}}", "t.json:1:3: unexpected '}' after the JSON value"},
                    Broken{"{\n  \"a\": [1,\n    2 3]}", "t.json:3:7: expected ',' or ']' after an array element"},
                    Broken{std::string("[1,\0]", 5), "t.json:1:4: unexpected byte 0x00; expected a value"},
                    Broken{"\x80", "t.json:1:1: unexpected byte 0x80; expected a value"},
                    Broken{"\xEF\xBB\xBF[1,]", "t.json:1:3: trailing comma before ']'; remove the comma"},
                    Broken{"tru", "t.json:1:1: unexpected word \"tru\"; expected a value (strings need double quotes)"},
                    Broken{"'a'", "t.json:1:1: strings use double quotes, not single quotes"},
                    Broken{"[1 /* open\n\n", "t.json:1:4: unterminated /* comment"},
                    Broken{"[1 / 2]", "t.json:1:4: unexpected '/'; comments start with // or /*"},
                    Broken{std::string(257, '['), "t.json:1:257: nesting deeper than 256 levels"},
                    Broken{Repeat("[{\"a\":", 128) + "[", "t.json:1:769: nesting deeper than 256 levels"}));

// An unterminated string is reported at its opening quote, while a bad character, escape or byte
// is reported where it starts. For a broken multi-byte sequence that is the lead byte: E2 82 lacks
// its third byte and is reported as 0xE2 at column 2. The literal with \xFF is split in two
// because a hex escape would take the following b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Strings, JsonTextRejects,
    testing::Values(Broken{R"(["abc)", "t.json:1:2: unterminated string"},
                    Broken{"[\"abc\\", "t.json:1:2: unterminated string"},
                    Broken{"\"a\nb\"", "t.json:1:3: line break in string; close the string or write \\n"},
                    Broken{"\"\x01\"", "t.json:1:2: control character 0x01 in string; write it as an escape"},
                    Broken{R"("\q")", "t.json:1:2: invalid escape '\\q' in string; write '\\\\' for a backslash"},
                    Broken{R"("\u12G4")", "t.json:1:2: expected 4 hex digits after \\u"},
                    Broken{R"("\u12)", "t.json:1:2: expected 4 hex digits after \\u"},
                    Broken{R"("\uD800")",
                           "t.json:1:2: unpaired surrogate in \\u escape (a high surrogate needs a low one after it)"},
                    Broken{R"("\uD800\u0041")",
                           "t.json:1:2: unpaired surrogate in \\u escape (a high surrogate needs a low one after it)"},
                    Broken{R"("\uDC00")",
                           "t.json:1:2: unpaired surrogate in \\u escape (a low surrogate needs a high one before it)"},
                    Broken{"\"a\xFF"
                           "b\"",
                           "t.json:1:3: invalid UTF-8 in string (byte 0xFF)"},
                    Broken{"\"\xC0\xAF\"", "t.json:1:2: invalid UTF-8 in string (byte 0xC0)"},          // overlong
                    Broken{"\"\xED\xA0\x80\"", "t.json:1:2: invalid UTF-8 in string (byte 0xED)"},      // surrogate
                    Broken{"\"\xF4\x90\x80\x80\"", "t.json:1:2: invalid UTF-8 in string (byte 0xF4)"},  // > U+10FFFF
                    Broken{"\"\xE2\x82\"", "t.json:1:2: invalid UTF-8 in string (byte 0xE2)"}));        // truncated

// A missing digit is reported where it should stand, so "1e+" gives column 4, just past its end.
// Leading zeros, range errors and the non-JSON words are reported at the start of the number,
// which for -Infinity is the minus sign.
INSTANTIATE_TEST_SUITE_P(Numbers, JsonTextRejects,
                         testing::Values(Broken{"NaN", "t.json:1:1: NaN is not a JSON number"},
                                         Broken{"[Infinity]", "t.json:1:2: Infinity is not a JSON number"},
                                         Broken{"[-Infinity]", "t.json:1:2: Infinity is not a JSON number"},
                                         Broken{"01", "t.json:1:1: numbers may not have leading zeros"},
                                         Broken{"-", "t.json:1:2: expected a digit after '-'"},
                                         Broken{"1.", "t.json:1:3: expected a digit after the decimal point"},
                                         Broken{"1e+", "t.json:1:4: expected a digit in the exponent"},
                                         Broken{"[1e400]", "t.json:1:2: number too large or too small for a double"},
                                         Broken{"+1", "t.json:1:1: unexpected '+'; expected a value"}));

TEST(JsonText, DuplicateKeysAreReportedAndTheFirstKept) {
  ParsedJson parsed = ParseJsonText("{\"name\": {\"x\": 1},\n \"name\": {\"y\": 2}, \"b\": 3}", "t.json");
  ASSERT_EQ(parsed.problems.size(), 1u);
  EXPECT_EQ(parsed.problems[0].ToString(), "t.json:2:2: duplicate key \"name\" (first at 1:2); remove one of them");
  EXPECT_EQ(parsed.value, nlohmann::ordered_json::parse(R"({"name": {"x": 1}, "b": 3})"));
  EXPECT_EQ(parsed.PositionOf("/name"), (SourcePosition{1, 10}));
  EXPECT_FALSE(parsed.FindPosition("/name/y"));
}

TEST(JsonText, DuplicateKeysInLargeObjectsAreFound) {
  std::string text = "{";
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The loop leaves a comma at the end, so this continues the same object. Two keys repeat and k40
  // is new, which makes 40 + 1 = 41 members, and k3 keeps its first value, 3.
  text += "\"k3\":0, \"k39\":0, \"k40\":40}";
  ParsedJson parsed = ParseJsonText(text, "t.json");
  ASSERT_EQ(parsed.problems.size(), 2u);
  EXPECT_THAT(parsed.problems[0].message, testing::StartsWith("duplicate key \"k3\""));
  EXPECT_THAT(parsed.problems[1].message, testing::StartsWith("duplicate key \"k39\""));
  EXPECT_EQ(parsed.value.size(), 41u);
  EXPECT_EQ(parsed.value["k3"], 3);
}

TEST(JsonText, KeepsKeyOrderAndParsesEveryKind) {
  ParsedJson parsed =
      ParseJsonText(R"({"z": [true, false, null], "a": {"": -1.5}, "m": "s", "e": [], "o": {}})", "t.json");
  ASSERT_TRUE(parsed.Ok());
  std::vector<std::string> keys;
  for (const auto& member : parsed.value.items()) keys.push_back(member.key());
  // The keys are not in alphabetical order, so an object type that sorts its keys would fail here.
  EXPECT_THAT(keys, ElementsAre("z", "a", "m", "e", "o"));
  EXPECT_EQ(parsed.value.dump(), R"({"z":[true,false,null],"a":{"":-1.5},"m":"s","e":[],"o":{}})");
}

TEST(JsonText, CommentsMayStandWhereverWhitespaceMay) {
  ParsedJson parsed = ParseJsonText("/*a*/{/*b*/\"k\"/*c*/:/*d*/[/*e*/1/*f*/,//g\n2 /* * / */]/*h*/}//end", "t.json");
  ASSERT_TRUE(parsed.Ok()) << parsed.problems[0].ToString();
  EXPECT_EQ(parsed.value.dump(), R"({"k":[1,2]})");
  EXPECT_EQ(parsed.PositionOf("/k/1"), (SourcePosition{2, 1}));
}

TEST(JsonText, DecodesEscapes) {
  ParsedJson parsed =
      ParseJsonText(R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20AC\uD83D\uDE00", "\u0000", "é€😀"])", "t.json");
  ASSERT_TRUE(parsed.Ok()) << parsed.problems[0].ToString();
  EXPECT_EQ(parsed.value[0], "\"\\/\b\f\n\r\t");
  // The last two escapes form one surrogate pair: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, which
  // takes four bytes in UTF-8, not three for each half.
  EXPECT_EQ(parsed.value[1], "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // Compared as a std::string of length 1, since a C string literal would end at the zero byte and
  // compare as empty.
  EXPECT_EQ(parsed.value[2].get<std::string>(), std::string(1, '\0'));
  EXPECT_EQ(parsed.value[3], "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

// The third number is one more than INT64_MAX, so it becomes a double, which can hold 2^63
// exactly. A fraction or exponent makes a float even when the value is whole, as in 1.5e2 = 150.
// The last number, 1e-320, is below the normal range of a double but must be kept as a subnormal
// instead of being rejected or turned into zero.
TEST(JsonText, IntegersThatFitInt64StayIntegers) {
  ParsedJson parsed = ParseJsonText(
      "[9223372036854775807, -9223372036854775808, 9223372036854775808, -0, 15, 1.5e2, 1E2, 1e-320]", "t.json");
  ASSERT_TRUE(parsed.Ok()) << parsed.problems[0].ToString();
  const auto& v = parsed.value;
  EXPECT_TRUE(v[0].is_number_integer());
  EXPECT_EQ(v[0].get<std::int64_t>(), INT64_MAX);
  EXPECT_EQ(v[1].get<std::int64_t>(), INT64_MIN);
  EXPECT_TRUE(v[2].is_number_float());
  EXPECT_DOUBLE_EQ(v[2].get<double>(), 9223372036854775808.0);
  EXPECT_TRUE(v[3].is_number_integer());
  EXPECT_EQ(v[4], 15);
  EXPECT_TRUE(v[5].is_number_float());
  EXPECT_EQ(v[5].get<double>(), 150.0);
  EXPECT_TRUE(v[6].is_number_float());
  EXPECT_GT(v[7].get<double>(), 0.0);
}

// The exact limit must pass; the table above covers one level more.
TEST(JsonText, AcceptsDeepNestingUpToTheLimit) {
  std::string text = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_EQ(FirstProblem(text), "(no problem)");
}

// The lines and columns expected below depend on this exact layout, so a changed indent or an
// added line shifts them. The text starts right after the raw string's parenthesis, which puts the
// root at 1:1.
constexpr const char* kScene = R"({
  // The room.
  "objects": [
    { "name": "Main Camera", "components": [] },
    { "name": "Chest", "id": "chest",
      "components": [
        { "type": "Chest" },
        { "type": "Path", "points": [[0, 0], [1, 2]] }
      ] }
  ],
  "a/b~c": "é", "after": 1
})";

// PositionOf gives the start of the value, not of its key: for "/objects", two spaces, the nine
// characters of the quoted key, a colon and a space put the bracket at column 14. Columns count
// bytes, so the two-byte é moves the value of "after" from 26 to 27.
TEST(JsonText, FindsThePlaceOfNestedValues) {
  ParsedJson parsed = ParseJsonText(kScene, "t.json");
  ASSERT_TRUE(parsed.Ok()) << parsed.problems[0].ToString();
  EXPECT_EQ(parsed.PositionOf(""), (SourcePosition{1, 1}));
  EXPECT_EQ(parsed.PositionOf("/objects"), (SourcePosition{3, 14}));
  EXPECT_EQ(parsed.PositionOf("/objects/1"), (SourcePosition{5, 5}));
  EXPECT_EQ(parsed.PositionOf("/objects/1/id"), (SourcePosition{5, 30}));
  EXPECT_EQ(parsed.PositionOf("/objects/1/components/1/points"), (SourcePosition{8, 37}));
  EXPECT_EQ(parsed.PositionOf("/objects/1/components/1/points/1/1"), (SourcePosition{8, 50}));
  EXPECT_EQ(parsed.PositionOf(JsonPointerChild("", "a/b~c")), (SourcePosition{11, 12}));
  EXPECT_EQ(parsed.PositionOf("/after"), (SourcePosition{11, 27}));  // é is two bytes
}

// FindPosition finds nothing for a missing value, while PositionOf falls back to the nearest
// parent that exists, so a message about a missing field still points somewhere useful.
// "/objects/7" and "/objects/01" both give the array's place, since an index may not have a
// leading zero. An array element has no key, so KeyPositionOf gives the place of the element
// itself.
TEST(JsonText, KeysAndMissingValuesHaveAPlaceToo) {
  ParsedJson parsed = ParseJsonText(kScene, "t.json");
  EXPECT_EQ(parsed.KeyPositionOf("/objects/1/id"), (SourcePosition{5, 24}));
  EXPECT_EQ(parsed.KeyPositionOf("/objects/1"), (SourcePosition{5, 5}));  // array element
  EXPECT_FALSE(parsed.FindPosition("/objects/1/missing"));
  EXPECT_EQ(parsed.PositionOf("/objects/1/missing/deeper"), (SourcePosition{5, 5}));
  EXPECT_EQ(parsed.PositionOf("/objects/7"), (SourcePosition{3, 14}));
  EXPECT_EQ(parsed.PositionOf("/objects/01"), (SourcePosition{3, 14}));
  EXPECT_EQ(parsed.PositionOf("/objects/1/name/0"), (SourcePosition{5, 15}));  // into a string
  EXPECT_EQ(parsed.PositionOf("/a~2"), (SourcePosition{1, 1}));                // bad escape
  EXPECT_EQ(parsed.ProblemAtKey("/objects/1/id", "unknown field \"id\"").ToString(),
            "t.json:5:24: unknown field \"id\"");
  EXPECT_EQ(parsed.ProblemAt("/objects/1/components/1/points", "expected 4 integers").ToString(),
            "t.json:8:37: expected 4 integers");
}

// The 1 was read before the error, yet it has no place, because a failed parse keeps none. The
// problem then prints with the file name alone, without a made-up line and column.
TEST(JsonText, NothingHasAPlaceAfterASyntaxError) {
  ParsedJson parsed = ParseJsonText("[1,", "t.json");
  EXPECT_FALSE(parsed.PositionOf("/0").Known());
  EXPECT_EQ(parsed.ProblemAt("/0", "x").ToString(), "t.json: x");
}

// The order of escaping matters: if the slash became "~1" before tildes were escaped, it would end
// up as "~01". An array index is appended as plain digits.
TEST(JsonPointerChild, EscapesTildeAndSlash) {
  EXPECT_EQ(JsonPointerChild("/objects", 3), "/objects/3");
  EXPECT_EQ(JsonPointerChild("", "a/b~c"), "/a~1b~0c");
}

}  // namespace
}  // namespace engine
