// The padlocked chest: wheels turned by their tap areas, the click per turn, the combination
// check, a solved padlock that turns no more, and the checker's limits.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/space/Euler.h"
#include "engine/space/Rotation.h"
#include "game/Scripts/Puzzles/Chest/Chest.h"
#include "game/Scripts/Puzzles/Chest/Wheel.h"
#include "tests/game/workshop/WorkshopLevel.h"

namespace {

using workshoptest::WorkshopLevel;

// Plays the padlock with simulated taps in a level whose puzzle the constructor has already
// opened, and reads back digits, rotations, sounds and log lines. A tap area turns its own wheel
// one digit, and the press that completes the combination also completes the Chest. Where a later
// check depends on sound, the tests first run until the level is quiet, so an earlier click cannot
// satisfy or spoil it. The checker cases leave that scene aside and load small JSON texts,
// expecting a problem that names the faulty field.
struct ChestLevel : WorkshopLevel {
  ChestLevel() : WorkshopLevel("chest.scene.json") { OpenPuzzle(); }
  Wheel& wheel(int i) { return Get<Wheel>("wheel" + std::to_string(i)); }
  Chest& chest() { return Get<Chest>("chest"); }
  bool Clicking() { return Sounding("clickA") || Sounding("clickB"); }
};

// Two new levels per digit keep turns from adding up between rounds. Digit 3 takes three taps up
// or 10 - 3 = 7 taps down, and both must show 108 degrees; for digit 0 the remainder makes it no
// taps either way.
TEST(ChestWheels, EveryDigitIsReachedUpOrDownWithTheMatchingOrientation) {
  for (int digit = 0; digit < 10; ++digit) {
    ChestLevel up;
    for (int i = 0; i < digit; ++i) up.TapObject("up1");
    ChestLevel down;
    for (int i = 0; i < (10 - digit) % 10; ++i) down.TapObject("down1");
    const engine::Quaternion shows = engine::QuaternionFromEuler({36.0f * digit, 0, 0});
    for (ChestLevel* level : {&up, &down}) {
      EXPECT_EQ(level->wheel(1).currentNumber, digit);
      // Compares orientations rather than Euler angles, with a small tolerance for the rounding of
      // up to nine turns.
      EXPECT_LT(engine::AngleBetween(level->Object("wheel1").transform().rotation(), shows), 0.01f) << digit;
      EXPECT_FALSE(level->chest().completed);
    }
  }
}

TEST(ChestWheels, WrapAroundBothWaysWithAClickPerTurn) {
  ChestLevel level;
  // Only the digit field is set here, so this half checks the count from 9 to 0 and not the
  // wheel's orientation.
  level.wheel(1).currentNumber = 9;
  level.TapObject("up1");
  EXPECT_EQ(level.wheel(1).currentNumber, 0);
  EXPECT_TRUE(level.Clicking());
  level.RunUntilQuiet();
  level.TapObject("down2");
  EXPECT_EQ(level.wheel(2).currentNumber, 9);
  EXPECT_TRUE(level.Clicking());
  // One step below 0 is digit 9, read back as 9 * 36 = 324 degrees and not as -36.
  EXPECT_FLOAT_EQ(engine::EulerFromQuaternion(level.Object("wheel2").transform().rotation()).x, 324.0f);
  EXPECT_EQ(level.wheel(0).currentNumber, 0);  // only the wheel that owns the tap area turns
  EXPECT_EQ(level.wheel(3).currentNumber, 0);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(ChestWheels, PressesOnTheChestOrEmptySpaceChangeNothing) {
  ChestLevel level;
  level.RunUntilQuiet();
  level.TapObject("chest");
  level.Tap({2, 2});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(level.wheel(i).currentNumber, 0);
  EXPECT_TRUE(level.Effects().empty());
}

TEST(ChestPadlock, ThePressThatSetsTheLastWheelClicksAndOpensTheChestThenNothingTurns) {
  ChestLevel level;
  level.TapObject("up0");  // 1 0 0 0: three of four match
  EXPECT_FALSE(level.chest().completed);
  // Lets the first press's click end, so the click expected below can only come from the press
  // that opens the chest.
  level.RunUntilQuiet();
  level.TapObject("down3");  // 1 0 0 9
  EXPECT_TRUE(level.chest().completed);
  EXPECT_TRUE(level.Clicking());
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_FALSE(level.Get<PuzzleManager>("puzzles").currentPuzzle);  // closed at once (no display object)

  level.RunUntilQuiet();
  // The exact comparison further down works because a solved padlock must leave the rotation
  // untouched, not merely close.
  const engine::Quaternion before = level.Object("wheel0").transform().rotation();
  level.TapObject("up0");
  level.TapObject("down3");
  EXPECT_EQ(level.wheel(0).currentNumber, 1);
  EXPECT_EQ(level.wheel(3).currentNumber, 9);
  EXPECT_EQ(level.Object("wheel0").transform().rotation(), before);
  EXPECT_TRUE(level.Effects().empty());
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(ChestPadlock, ALongerSequenceOpensOnExactlyFourMatches) {
  ChestLevel level;
  // Set after loading, so the checker's rule on wheel and digit counts does not apply. One tap
  // gives 1 0 0 0, four matches; the fifth digit has no wheel to match it.
  level.chest().sequence = {1, 0, 0, 0, 5};
  level.TapObject("up0");
  EXPECT_TRUE(level.chest().completed);
}

struct Broken {
  // Starts with a comma when not empty, because it is pasted straight after the type inside the
  // JSON object.
  const char* chest;  // the Chest component's fields after its type
  const char* wheel;  // the first wheel's fields after its type
  const char* message;
};

class ChestCheckerRejects : public testing::TestWithParam<Broken> {};

TEST_P(ChestCheckerRejects, WithALocatedLine) {
  WorkshopLevel level("empty.scene.json");
  // W1 is valid in every case, so a wheel fault can only come from W0, whose fields the case
  // supplies.
  const std::string text = std::string(R"({"objects":[
    {"name":"Up","id":"up"},{"name":"Down","id":"down"},
    {"name":"W0","id":"w0","components":[{"type":"Wheel")") +
                           GetParam().wheel + R"(}]},
    {"name":"W1","id":"w1","components":[{"type":"Wheel","chest":"@chest:Chest","colliderUp":"@up","colliderDown":"@down"}]},
    {"name":"Chest","id":"chest","components":[{"type":"Chest")" +
                           GetParam().chest + R"(}]}]})";
  const auto result = engine::LoadSceneText(text, "t.scene.json", "T", &level.store);
  ASSERT_FALSE(result.problems.empty());
  // All problems are joined before the search, because a case may raise more than the one it
  // names: the one without Wheel.chest also lacks the Chest's sounds.
  std::string all;
  for (const auto& problem : result.problems) all += problem.ToString() + "\n";
  EXPECT_THAT(all, testing::HasSubstr(GetParam().message));
  EXPECT_THAT(all, testing::HasSubstr("t.scene.json:"));
}

constexpr const char* kWheelOk = R"(,"chest":"@chest:Chest","colliderUp":"@up","colliderDown":"@down")";
// Valid sounds without wheels or sequence, for cases where only the wheel is at fault.
constexpr const char* kSounds = R"(,"wheelSounds":["sounds/clickA.wav","sounds/clickB.wav"])";

// Indices in the messages count from zero: in the sequence 1, 10 the faulty digit is sequence[1].
INSTANTIATE_TEST_SUITE_P(
    Limits, ChestCheckerRejects,
    testing::Values(
        Broken{
            R"(,"padlockWheels":["@w0:Wheel","@w1:Wheel"],"sequence":[1,2,3,4],"wheelSounds":["sounds/clickA.wav","sounds/clickB.wav"])",
            kWheelOk, "Chest.padlockWheels: 2 wheels for a 4-digit sequence"},
        Broken{
            R"(,"padlockWheels":["@w0:Wheel","@w1:Wheel"],"sequence":[1,10],"wheelSounds":["sounds/clickA.wav","sounds/clickB.wav"])",
            kWheelOk, "Chest.sequence[1]: digit 10 is not on a wheel"},
        Broken{
            R"(,"padlockWheels":["@w0:Wheel","@w1:Wheel"],"sequence":[1,-1],"wheelSounds":["sounds/clickA.wav","sounds/clickB.wav"])",
            kWheelOk, "Chest.sequence[1]: digit -1"},
        Broken{R"(,"padlockWheels":["@w0:Wheel","@w1:Wheel"],"sequence":[1,2],"wheelSounds":["sounds/clickA.wav"])",
               kWheelOk, "Chest.wheelSounds: a shuffled click needs at least 2 clips"},
        Broken{R"(,"padlockWheels":["@w0:Wheel","@w1:Wheel"],"sequence":[1,2])", kWheelOk, "Chest.wheelSounds"},
        Broken{R"(,"padlockWheels":["@w0:Wheel","@w1:Wheel"],"sequence":[1,2])",
               R"(,"colliderUp":"@up","colliderDown":"@down")", "Wheel.chest"},
        Broken{kSounds, R"(,"chest":"@chest:Chest","colliderDown":"@down")", "Wheel.colliderUp"},
        Broken{kSounds, R"(,"chest":"@chest:Chest","colliderUp":"@up")", "Wheel.colliderDown"},
        Broken{kSounds, R"(,"chest":"@chest:Chest","colliderUp":"@up","colliderDown":"@down","currentNumber":12)",
               "Wheel.currentNumber"}));

}  // namespace
