// The rotate-box: held presses on the box turn it by quarter turns at its angular speed, a
// sound starts each turn, and the solved test reads every section's yaw after each turn.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/space/Euler.h"
#include "engine/space/Rotation.h"
#include "game/Scripts/Puzzles/RotateBox/RotateOnTouch.h"
#include "tests/game/workshop/WorkshopLevel.h"

namespace {

using workshoptest::WorkshopLevel;

// Loads the fixture, opens its puzzle and waits, at most 50 frames, for the effects to end, so a
// turn sound heard later comes from a turn and not from the opening.
struct BoxLevel : WorkshopLevel {
  BoxLevel() : WorkshopLevel("rotatebox.scene.json") {
    OpenPuzzle();
    RunUntilQuiet();
  }
  RotateOnTouch& box() { return Get<RotateOnTouch>("box"); }
  engine::Vector2 ScreenOf(const std::string& id) {
    const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(Object(id).transform().position());
    return {p.x, p.y};
  }
  // The button stays down through every RunFrames until Release, so one Hold can drive several
  // turns.
  void Hold(engine::Vector2 at) { inputState.PressButton(at); }
  void Release() { inputState.ReleaseButton(); }
  // The tests rely on yaw reading from 0 up to 360: a quarter turn on from 270 is expected as 0.
  float Yaw(const std::string& id) { return engine::EulerFromQuaternion(Object(id).transform().rotation()).y; }
  // Either clip counts, because the turn sound is shuffled between them.
  bool TurnSounding() { return Sounding("turnA") || Sounding("turnB"); }
};

TEST(RotateBox, AHeldPressTurnsQuarterAfterQuarterWithASoundAtEachStart) {
  BoxLevel level;
  // A solved puzzle disables the box, which would stop the later turns. The one section left is an
  // object that does not turn with the box, so its 45 degrees fail the check after each turn.
  level.box().sections.clear();
  level.box().sections.push_back(engine::Ref<engine::SceneObject>(&level.Object("free")));
  level.Object("free").transform().SetRotation(engine::QuaternionFromEuler({0, 45, 0}));  // never solved
  level.Hold(level.ScreenOf("box"));
  level.RunFrames(1);
  EXPECT_TRUE(level.box().isRotating);
  EXPECT_TRUE(level.TurnSounding());
  // 90 degrees at 200 degrees a second and 0.02 s a frame: 4 degrees a frame, 23 frames.
  level.RunFrames(21);
  EXPECT_TRUE(level.box().isRotating);
  EXPECT_NEAR(level.Yaw("box"), 180 + 88, 0.01);
  // The 23rd step would reach 92 degrees; the turn must stop at 90, so the yaw is exactly 180 +
  // 90.
  level.RunFrames(1);
  EXPECT_FALSE(level.box().isRotating);
  EXPECT_FLOAT_EQ(level.Yaw("box"), 270);
  // The first turn's sound has to be over, or TurnSounding below could pass without a second one.
  // A 0.3 s clip lasts about 15 frames of 0.02 s, less than the turn's 23.
  level.RunUntilQuiet();
  level.RunFrames(1);  // held on: the next turn starts in the first frame after the last ended
  EXPECT_TRUE(level.box().isRotating);
  EXPECT_TRUE(level.TurnSounding());
  level.Release();
  level.RunFrames(30);  // a released button lets the running turn finish, exactly
  EXPECT_FALSE(level.box().isRotating);
  EXPECT_FLOAT_EQ(level.Yaw("box"), 0);
  // With the button up, another 30 frames, more than a whole turn, must leave the yaw alone.
  level.RunFrames(30);
  EXPECT_FLOAT_EQ(level.Yaw("box"), 0);
}

TEST(RotateBox, TheBoxSolvedByTwoTurnsEndsThePuzzleOnceEvenIfTurnedOn) {
  BoxLevel level;
  level.Hold(level.ScreenOf("box"));
  level.RunFrames(23);
  EXPECT_FALSE(level.Logged("Finished puzzle"));  // the lid reads 270
  // The button is still held, so a second turn takes the box from 270 to 0; 24 frames leave one to
  // spare over the 23 it needs.
  level.RunFrames(24);
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_FALSE(level.Get<PuzzleManager>("puzzles").currentPuzzle);
  EXPECT_FALSE(level.box().enabled());  // the manager closed the puzzle at once

  // Still turning (as while a display object shows): four more turns come back to solved.
  level.box().SetEnabled(true);
  // Four quarters make a full circle, so the sections pass the check again, yet the count must
  // stay at 1.
  level.RunFrames(4 * 24);
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(RotateBox, APressSlidingOntoTheBoxStartsATurnAndOneOffItDoesNot) {
  BoxLevel level;
  level.Hold({2, 2});
  level.RunFrames(3);
  EXPECT_FALSE(level.box().isRotating);
  // The button went down away from the box and is not pressed anew, so being held over the box is
  // enough to start a turn.
  level.inputState.MovePointer(level.ScreenOf("box"));
  level.RunFrames(1);
  EXPECT_TRUE(level.box().isRotating);
}

TEST(RotateBox, ATurnKeepsTheOtherTwoAnglesOfATiltedBox) {
  BoxLevel level;
  level.Object("box").transform().SetRotation(engine::QuaternionFromEuler({20, 180, 0}));
  level.Hold(level.ScreenOf("box"));
  level.RunFrames(1);
  // Released after one frame, the press yields a single turn: yaw 180 becomes 270 while the 20
  // degree tilt stays.
  level.Release();
  level.RunFrames(40);
  const engine::Vector3 euler = engine::EulerFromQuaternion(level.Object("box").transform().rotation());
  EXPECT_NEAR(euler.x, 20, 1e-3);
  EXPECT_NEAR(euler.y, 270, 1e-3);
  EXPECT_NEAR(euler.z, 0, 1e-3);
}

struct YawCase {
  float yaw;
  bool solved;
};

class RotateBoxSolvedYaw : public testing::TestWithParam<YawCase> {};

TEST_P(RotateBoxSolvedYaw, OnlyReadingsFromZeroToATenthPass) {
  BoxLevel level;
  level.box().sections = {engine::Ref<engine::SceneObject>(&level.Object("free"))};
  // The turn only triggers the check; this object keeps the yaw set here, so the parameter is what
  // gets read.
  level.Object("free").transform().SetRotation(engine::QuaternionFromEuler({0, GetParam().yaw, 0}));
  level.Hold(level.ScreenOf("box"));
  level.RunFrames(1);
  level.Release();
  level.RunFrames(30);
  EXPECT_EQ(level.Logged("Finished puzzle"), GetParam().solved) << GetParam().yaw;
}

// 359.95 lies just 0.05 from a full circle but fails: the reading is compared as it stands, not as
// a distance from zero.
INSTANTIATE_TEST_SUITE_P(Limits, RotateBoxSolvedYaw,
                         testing::Values(YawCase{0, true}, YawCase{0.05f, true}, YawCase{0.09f, true},
                                         YawCase{0.12f, false}, YawCase{359.95f, false}, YawCase{359.0f, false},
                                         YawCase{90, false}));

TEST(RotateBox, WithNoSectionsTheFirstFinishedTurnEndsThePuzzle) {
  BoxLevel level;
  level.box().sections.clear();
  level.Hold(level.ScreenOf("box"));
  // An empty list has no section to fail, but the end still waits for the turn to finish: not at
  // 88 degrees, only on frame 23.
  level.RunFrames(22);
  EXPECT_FALSE(level.Logged("Finished puzzle"));
  level.RunFrames(1);
  EXPECT_TRUE(level.Logged("Finished puzzle"));
}

TEST(RotateBox, TheCheckerWantsTwoTurnSounds) {
  WorkshopLevel level("empty.scene.json");
  const auto result = engine::LoadSceneText(
      R"({"objects":[{"name":"Box","components":[{"type":"RotateOnTouch","rotateSounds":["sounds/turnA.wav"]}]}]})",
      "t.scene.json", "T", &level.store);
  // ASSERT leaves the test on a wrong count, so problems[0] below is never read from an empty
  // list.
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(
      result.problems[0].ToString().find("RotateOnTouch.rotateSounds: a shuffled turn sound needs at least 2 clips"),
      std::string::npos)
      << result.problems[0].ToString();
}

}  // namespace

TEST(RotateBoxPieces, TheBoxEndsOnceWhicheverPieceSolvesItAndTurnsAfterwardsRaiseNothing) {
  WorkshopLevel level("rotatepieces.scene.json");
  level.OpenPuzzle();
  const auto screenOf = [&](const std::string& id) {
    const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(level.Object(id).transform().position());
    return engine::Vector2(p.x, p.y);
  };
  // One frame of press starts a turn and the 30 after release let it finish, so each call is one
  // quarter turn.
  const auto turnOnce = [&](const std::string& id) {
    level.inputState.PressButton(screenOf(id));
    level.RunFrames(1);
    level.inputState.ReleaseButton();
    level.RunFrames(30);
  };
  turnOnce("box");
  EXPECT_FALSE(level.Logged("Finished puzzle"));
  turnOnce("drum2");  // the piece that is not the puzzle script solves it
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  for (int i = 0; i < 4; ++i) turnOnce("drum2");  // back at solved: not a second end
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}
