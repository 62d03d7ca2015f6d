// The focus wheels: sign-only blur steps on the picture's two properties, the clamp, each
// wheel's own axis, the wheel sounds, and the end once both done flags are set.
#include <gtest/gtest.h>

#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurCompletionManager.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurPuzzle.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/WheelRotationWithBlur.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/WheelRotationWithBlur2.h"
#include "tests/game/projector/ProjectorLevel.h"

namespace {

using engine::Vector2;
using projectortest::ProjectorLevel;

class Focus : public testing::Test {
 protected:
  Focus() : level("projector", "focus.scene.json") {
    level.RunFrames(1);
    level.Get<PuzzleManager>("puzzles").StartPuzzle(&level.Get<PuzzleSettings>("focusPuzzle"));
    level.RunFrames(1);
  }
  WheelRotationWithBlur& Wheel1() { return level.Get<WheelRotationWithBlur>("wheel1"); }
  WheelRotationWithBlur2& Wheel2() { return level.Get<WheelRotationWithBlur2>("wheel2"); }
  engine::Material& Picture() { return *Wheel1().blurMaterial.value; }

  // Presses on `wheel` and moves the pointer by `step` pixels a frame for `frames` frames.
  void Turn(const std::string& wheel, Vector2 step, int frames, bool release = true) {
    Vector2 at = level.PixelOf(wheel);
    level.Press(at);
    for (int i = 0; i < frames; ++i) level.MoveTo(at += step);
    if (release) level.Release();
  }

  ProjectorLevel level;
};

TEST_F(Focus, TheFirstFrameSetsBothAmountsToTheMostBlurred) {
  EXPECT_FLOAT_EQ(Picture().GetFloat("_BlurAmountX"), 0.1f);
  EXPECT_FLOAT_EQ(Picture().GetFloat("_BlurAmountY"), 0.1f);
  EXPECT_FLOAT_EQ(Wheel1().blurAmountY, 0.1f);
  EXPECT_FLOAT_EQ(Wheel2().blurAmountX, 0.1f);
}

TEST_F(Focus, TwoHundredStepsSharpenAWheelAndMovementBackNeverPassesTheMost) {
  // Two steps a frame while dragged (the frame step and the drag notification).
  Turn("wheel1", {0, -1}, 99, /*release=*/false);
  EXPECT_NEAR(Picture().GetFloat("_BlurAmountY"), 0.001f, 1e-5f);
  EXPECT_FALSE(Wheel1().XblurDone);
  level.MoveTo(level.inputState.PointerPosition() + Vector2{0, -1});
  EXPECT_EQ(Picture().GetFloat("_BlurAmountY"), 0.0f);
  EXPECT_TRUE(Wheel1().XblurDone);
  // Big and small movements alike are one step; back up the blur stops at 0.1.
  for (int i = 0; i < 150; ++i) level.MoveTo(level.inputState.PointerPosition() + Vector2{0, i % 2 ? 40.0f : 1.0f});
  level.Release();
  EXPECT_FLOAT_EQ(Picture().GetFloat("_BlurAmountY"), 0.1f);
  EXPECT_TRUE(Wheel1().XblurDone);                            // stays set
  EXPECT_FLOAT_EQ(Picture().GetFloat("_BlurAmountX"), 0.1f);  // wheel 2's amount untouched
  EXPECT_FALSE(level.Get<BlurPuzzle>("focusPuzzle").completed);
}

TEST_F(Focus, EachWheelIgnoresTheOtherAxis) {
  Turn("wheel1", {-3, 0}, 20);
  EXPECT_FLOAT_EQ(Wheel1().blurAmountY, 0.1f);
  Turn("wheel2", {0, -3}, 20);
  EXPECT_FLOAT_EQ(Wheel2().blurAmountX, 0.1f);
  Turn("wheel2", {2, 0}, 10);
  EXPECT_NEAR(Wheel2().blurAmountX, 0.09f, 1e-5f);
  EXPECT_NEAR(Picture().GetFloat("_BlurAmountX"), 0.09f, 1e-5f);
}

TEST_F(Focus, PressingAWheelUnmutesItsSoundAndReleasingMutesIt) {
  auto& sound = level.Get<engine::AudioSource>("wheel2");
  level.Press(level.PixelOf("wheel2"));
  EXPECT_FALSE(sound.mute);
  EXPECT_TRUE(Wheel2().isDragging);
  level.Release();
  EXPECT_TRUE(sound.mute);
  EXPECT_FALSE(Wheel2().isDragging);
}

TEST_F(Focus, ThePuzzleEndsOnceBothFlagsAreSetInEitherOrder) {
  Turn("wheel2", {1, 0}, 100);
  EXPECT_TRUE(Wheel2().YblurDone);
  Turn("wheel2", {-1, 0}, 30);  // blurred again: the flag stays
  EXPECT_FALSE(level.Get<BlurPuzzle>("focusPuzzle").completed);
  Turn("wheel1", {0, -1}, 100);
  EXPECT_TRUE(level.Get<BlurPuzzle>("focusPuzzle").completed);
  EXPECT_FALSE(level.Get<BlurCompletionManager>("focus").enabled());
  level.RunFrames(5);
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST_F(Focus, WheelTwoOnTheOtherAxisLogsAndNeverSharpensItsAmount) {
  Wheel2().axis = WheelRotationWithBlur2::RotationAxis::XAxis;
  Turn("wheel2", {0, -1}, 100);
  EXPECT_GE(level.LoggedCount("Moviendo rueda vertical"), 100);
  EXPECT_FLOAT_EQ(Picture().GetFloat("_BlurAmountX"), 0.1f);
  EXPECT_FALSE(Wheel2().YblurDone);
}

}  // namespace
