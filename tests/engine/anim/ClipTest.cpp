/*
 * Checks the value a track gives at a time, how playback time is folded into a clip's length, and
 * which JSON clips are read or refused. The sampling tests build their tracks and clips in code.
 * The reading tests pass JSON through test::ParseClip, which yields a clip or nothing and adds its
 * complaints to a list of problems. Two tables of cases drive parameterised tests, so a new case
 * needs only a new row.
 */
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimTestAssets.h"
#include "engine/anim/Clip.h"

namespace engine {
namespace {

// The first key sits at 1.0 rather than 0, so that a time before the keys can be tested. x and y
// rise by different amounts, so swapped components would show up.
ClipTrack TwoKeyTrack(Interpolation interpolation) {
  ClipTrack track;
  track.interpolation = interpolation;
  track.keys = {{1.0, Vector4(0, 10, 0, 0)}, {3.0, Vector4(2, 20, 0, 0)}};
  return track;
}

struct SampleCase {
  Interpolation interpolation;
  double time;
  Vector4 expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SampleCase. Without it a case would be printed as raw bytes.
void PrintTo(const SampleCase& sample, std::ostream* out) {
  *out << (sample.interpolation == Interpolation::Linear ? "linear at " : "step at ") << sample.time;
}

class TrackEvaluates : public testing::TestWithParam<SampleCase> {};

TEST_P(TrackEvaluates, AtTime) {
  const SampleCase& sample = GetParam();
  const Vector4 value = TwoKeyTrack(sample.interpolation).Evaluate(sample.time);
  EXPECT_FLOAT_EQ(value.x, sample.expected.x) << "at " << sample.time;
  EXPECT_FLOAT_EQ(value.y, sample.expected.y) << "at " << sample.time;
}

// At 1.5 the linear track is a quarter of the way from 1.0 to 3.0, so x is 0 + 0.25 * 2 = 0.5 and
// y is 10 + 0.25 * 10 = 12.5. Outside the keys the nearest key's value holds. A step track keeps
// the first value at 2.999 and takes the second at exactly 3.0.
INSTANTIATE_TEST_SUITE_P(LinearAndStep, TrackEvaluates,
                         testing::Values(SampleCase{Interpolation::Linear, 0.0, {0, 10, 0, 0}},  // before the first key
                                         SampleCase{Interpolation::Linear, 1.0, {0, 10, 0, 0}},
                                         SampleCase{Interpolation::Linear, 1.5, {0.5f, 12.5f, 0, 0}},
                                         SampleCase{Interpolation::Linear, 3.0, {2, 20, 0, 0}},
                                         SampleCase{Interpolation::Linear, 9.0, {2, 20, 0, 0}},  // after the last key
                                         SampleCase{Interpolation::Step, 0.0, {0, 10, 0, 0}},
                                         SampleCase{Interpolation::Step, 2.999, {0, 10, 0, 0}},
                                         SampleCase{Interpolation::Step, 3.0, {2, 20, 0, 0}},
                                         SampleCase{Interpolation::Step, 9.0, {2, 20, 0, 0}}));

// With a length of 2, looping time is the remainder: 2.5 gives 0.5, and 4.0 gives 0.0, not 2.0.
// Without looping the time is clamped to 0 to 2, which turns 2.5 into 2.0 and -1 into 0.
TEST(ClipLocalTime, LoopingWrapsAndOneShotHoldsAtTheEnd) {
  Clip clip;
  clip.length = 2;
  EXPECT_DOUBLE_EQ(clip.LocalTime(0.5, true), 0.5);
  EXPECT_DOUBLE_EQ(clip.LocalTime(2.5, true), 0.5);
  EXPECT_DOUBLE_EQ(clip.LocalTime(4.0, true), 0.0);
  EXPECT_DOUBLE_EQ(clip.LocalTime(2.5, false), 2.0);
  EXPECT_DOUBLE_EQ(clip.LocalTime(-1, false), 0.0);
}

TEST(ParseClip, ReadsEveryPropertyKindAndDefaults) {
  std::vector<std::string> problems;
  const auto clip = test::ParseClip(nlohmann::json::parse(R"({
    "length": 2, "loop": true,
    "tracks": [
      { "property": "position", "keys": [ { "time": 0, "value": [1, 2, 3] } ] },
      { "path": "Lid/Handle", "property": "rotation", "interpolation": "step",
        "keys": [ { "time": 0, "value": [0, 90, 0] }, { "time": 2, "value": [0, 180, 0] } ] },
      { "path": "Glow", "property": "active", "keys": [ { "time": 0, "value": false }, { "time": 1, "value": true } ] },
      { "path": "Button", "property": "material:_Color", "keys": [ { "time": 0.5, "value": [1, 0, 0, 1] } ] }
    ] })"),
                                    problems);
  ASSERT_TRUE(clip) << test::Joined(problems);
  EXPECT_DOUBLE_EQ(clip->length, 2);
  EXPECT_TRUE(clip->loop);
  ASSERT_EQ(clip->tracks.size(), 4u);
  EXPECT_EQ(clip->tracks[0].target, (AnimTarget{"", AnimProperty::Position, ""}));
  EXPECT_EQ(clip->tracks[0].interpolation, Interpolation::Linear);
  EXPECT_EQ(clip->tracks[1].interpolation, Interpolation::Step);
  EXPECT_EQ(clip->tracks[2].interpolation, Interpolation::Step);  // active flags never blend
  // A flag is kept in x as 0 or 1. Its keys are false at 0 and true at 1, so a blending track
  // would give 0.9 here.
  EXPECT_EQ(clip->tracks[2].Evaluate(0.9).x, 0.0f);
  EXPECT_EQ(clip->tracks[2].Evaluate(1.0).x, 1.0f);
  // The text after the colon in material:_Color becomes the last part of the target.
  EXPECT_EQ(clip->tracks[3].target, (AnimTarget{"Button", AnimProperty::MaterialColor, "_Color"}));
}

// The json text has to be well-formed, because nlohmann::json::parse throws on a syntax error
// before ParseClip is reached. The faults under test lie in the contents.
struct BrokenClip {
  const char* json;
  const char* message;
};

// Names the case by its message (test names must not change from run to run).
void PrintTo(const BrokenClip& broken, std::ostream* out) { *out << broken.message; }

class ParseClipRejects : public testing::TestWithParam<BrokenClip> {};

// One matching entry among the problems is enough, so further complaints do not fail a case, but a
// refusal for a different reason does.
TEST_P(ParseClipRejects, WithLocatedMessage) {
  std::vector<std::string> problems;
  EXPECT_FALSE(test::ParseClip(nlohmann::json::parse(GetParam().json), problems));
  EXPECT_THAT(problems, testing::Contains(testing::HasSubstr(GetParam().message))) << test::Joined(problems);
}

// A macro and not a constant, because the compiler joins only neighbouring string literals. It
// supplies a valid keys field, and the literal that follows it closes the track, the list and the
// clip.
#define KEYS0 R"("keys": [ { "time": 0, "value": [0, 0, 0] } ])"

// Indices in the locations count from 0: tracks[0].keys[0].value[1] is the second number of the
// first key. Key times must lie within the clip and rise strictly, so 0.5 twice is refused. 1e39
// fits a double but exceeds the largest float, about 3.4e38. Two tracks may not share both path
// and property.
INSTANTIATE_TEST_SUITE_P(
    Formats, ParseClipRejects,
    testing::Values(
        BrokenClip{R"([1, 2])", "a clip is an object with fields"},
        BrokenClip{R"({"tracks": []})", "length: missing required field"},
        BrokenClip{R"({"length": 0, "tracks": []})", "length: must be more than 0 seconds"},
        BrokenClip{R"({"length": "1", "tracks": []})", "length: expected a number"},
        BrokenClip{R"({"length": 1, "tracks": [], "speed": 2})", "speed: unknown field \"speed\""},
        BrokenClip{R"({"length": 1, "loop": 1, "tracks": []})", "loop: expected true or false"},
        BrokenClip{R"({"length": 1})", "tracks: missing required field"},
        BrokenClip{R"({"length": 1, "tracks": {}})", "tracks: expected a list"},
        BrokenClip{R"({"length": 1, "tracks": [ 3 ]})", "tracks[0]: expected an object with fields"},
        BrokenClip{R"({"length": 1, "tracks": [ { "property": 3, )" KEYS0 "} ]}",
                   "tracks[0].property: expected a string"},
        BrokenClip{R"({"length": 1, "tracks": [ { "property": "size", )" KEYS0 "} ]}",
                   "tracks[0].property: unknown property \"size\""},
        BrokenClip{R"({"length": 1, "tracks": [ { "property": "material:", )" KEYS0 "} ]}",
                   "tracks[0].property: unknown property \"material:\""},
        BrokenClip{R"({"length": 1, "tracks": [ { "path": "../Up", "property": "scale", )" KEYS0 "} ]}",
                   "tracks[0].path: \"../Up\" is not"},
        BrokenClip{R"({"length": 1, "tracks": [ { "path": "A//B", "property": "scale", )" KEYS0 "} ]}",
                   "tracks[0].path: \"A//B\" is not"},
        BrokenClip{R"({"length": 1, "tracks": [ { "property": "scale", "interpolation": "cubic", )" KEYS0 "} ]}",
                   "tracks[0].interpolation: unknown interpolation \"cubic\""},
        BrokenClip{R"({"length": 1, "tracks": [ { "property": "active", "interpolation": "linear",
                   "keys": [ { "time": 0, "value": true } ] } ]})",
                   "tracks[0].interpolation: an active flag cannot blend"},
        BrokenClip{R"({"length": 1, "tracks": [ { "property": "scale", "keys": [] } ]})",
                   "tracks[0].keys: needs at least one key"},
        BrokenClip{R"({"length": 1, "tracks": [ { "property": "scale", "keys": [ { "value": [1, 1, 1] } ] } ]})",
                   "tracks[0].keys[0].time: missing"},
        BrokenClip{
            R"({"length": 1, "tracks": [ { "property": "scale", "keys": [ { "time": 2, "value": [1, 1, 1] } ] } ]})",
            "tracks[0].keys[0].time: outside the clip (0 to 1 s)"},
        BrokenClip{R"({"length": 1, "tracks": [ { "property": "scale",
                   "keys": [ { "time": 0.5, "value": [1, 1, 1] }, { "time": 0.5, "value": [2, 2, 2] } ] } ]})",
                   "tracks[0].keys[1].time: not after the previous key's time"},
        BrokenClip{
            R"({"length": 1, "tracks": [ { "property": "color", "keys": [ { "time": 0, "value": [1, 1, 1] } ] } ]})",
            "tracks[0].keys[0].value: expected 4 numbers"},
        BrokenClip{
            R"({"length": 1, "tracks": [ { "property": "position", "keys": [ { "time": 0, "value": [1, "x", 1] } ] } ]})",
            "tracks[0].keys[0].value[1]: expected a number"},
        BrokenClip{
            R"({"length": 1, "tracks": [ { "property": "position", "keys": [ { "time": 0, "value": [1, 1e39, 1] } ] } ]})",
            "tracks[0].keys[0].value[1]: 1e+39 is out of the range of a float"},
        BrokenClip{R"({"length": 1, "tracks": [ { "property": "active", "keys": [ { "time": 0, "value": 1 } ] } ]})",
                   "tracks[0].keys[0].value: expected true or false"},
        BrokenClip{R"({"length": 1, "tracks": [ { "property": "scale", )" KEYS0 "}, { \"property\": \"scale\", " KEYS0
                   "} ]}",
                   "tracks[1]: a second track for \"\" scale"}));

// The exact count works both ways: a reader that stopped early would report fewer than four
// problems, and one that complained twice about a field would report more.
TEST(ParseClip, ReportsEveryProblemNotJustTheFirst) {
  std::vector<std::string> problems;
  EXPECT_FALSE(
      test::ParseClip(nlohmann::json::parse(R"({"length": -1, "loop": "no", "tracks": 3, "extra": 0})"), problems));
  // length, loop, tracks (not a list) and extra; a track's keys would wait for a good length
  EXPECT_EQ(problems.size(), 4u) << test::Joined(problems);
}

}  // namespace
}  // namespace engine
