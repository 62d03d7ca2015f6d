// The camera controller: tap dispatch, camera moves behind the fade, the outline switch.
#include <gtest/gtest.h>

#include "game/Scripts/CameraController.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/InteractableObject.h"
#include "game/Shaders/SpriteOutlineFx/SpriteOutlineFx.h"
#include "tests/game/flow/FlowLevel.h"

namespace {

using flowtest::FlowLevel;

// One row of the dispatch table: a press at a world point and what the level must show a few
// frames later. The name and the effect are separate fields because a tap can reach an object
// without changing the lists: the row at {0, 3} expects "Shut" in the log while the shown object
// stays inactive.
struct TapCase {
  const char* name;
  engine::Vector2 point;
  bool dialogueShowing;
  const char* nameLogged;  // nullptr: no line with a tapped object's name
  bool effectRuns;         // the lamp's effect (shown/hidden lists)
};

class TapDispatch : public testing::TestWithParam<TapCase> {};

TEST_P(TapDispatch, ReachesOnlyInteractableObjectsOutsideDialogues) {
  const TapCase& tap = GetParam();
  FlowLevel level("level.scene.json");
  level.RunFrames(1);
  // The flag is written directly and no dialogue is started, so the dialogue row depends on the
  // flag and not on text being written.
  level.Get<DialogueManager>("dialogues").dialogueEnabled = tap.dialogueShowing;
  level.PressOverWorld(tap.point);
  level.RunFrames(3);
  // All five names are checked, so a tap that reaches the wrong object fails as well. With a null
  // nameLogged the && stops before a std::string is built from the null pointer, and each name is
  // then expected to be absent.
  for (const char* name : {"Lamp", "Door", "Talker", "Shut", "Plain"})
    EXPECT_EQ(level.Logged(name), tap.nameLogged && std::string(tap.nameLogged) == name) << name;
  EXPECT_EQ(level.Object("shown").activeSelf(), tap.effectRuns);
  EXPECT_FALSE(level.Logged("Final"));  // the disabled final-puzzle object and untagged object never interact
  EXPECT_TRUE(level.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Taps, TapDispatch,
                         testing::Values(TapCase{"OnEffectObject", {-3, 0}, false, "Lamp", true},
                                         TapCase{"DuringDialogue", {-3, 0}, true, nullptr, false},
                                         TapCase{"OnDisabledObject", {0, 3}, false, "Shut", false},
                                         TapCase{"OnUntaggedCollider", {0, -3}, false, nullptr, false},
                                         TapCase{"OnEmptySpace", {-3, 3}, false, nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TapDispatch, PressThatClosesADialogueNeverReachesTheRoom) {
  FlowLevel level("level.scene.json");
  auto& manager = level.Get<GameManager>("game");
  auto& dialogues = level.Get<DialogueManager>("dialogues");
  manager.TriggerDialogue(
      {"dialogues/hello.dialogue.json", level.store.Get<DialogueData>("dialogues/hello.dialogue.json")});
  level.RunUntil(0.5);  // "Hi" is written
  ASSERT_TRUE(dialogues.dialogueFinishedWriting);
  // This press lands on the lamp but is spent on closing the dialogue. The same press repeated
  // below does reach the lamp, which proves that the point was a valid target all along.
  level.PressOverWorld({-3, 0});
  level.RunFrames(3);
  EXPECT_FALSE(dialogues.dialogueEnabled);
  EXPECT_FALSE(level.Logged("Lamp"));
  EXPECT_FALSE(level.Object("shown").activeSelf());
  level.PressOverWorld({-3, 0});
  level.RunFrames(3);
  EXPECT_TRUE(level.Logged("Lamp"));
  EXPECT_TRUE(level.Object("shown").activeSelf());
}

// Times count from the call at 0: the fade plays in the first frame, the camera is still at x 0 at
// 1.48, it stands at the new place at 1.5, and the listeners are called once at 3.0. Index 2 is
// the last of the three positions.
TEST(CameraMove, FadesThenJumpsAtOnePointFiveAndSignalsAtThree) {
  FlowLevel level("level.scene.json");
  auto& controller = level.Get<CameraController>("cam");
  int signals = 0;
  double signalledAt = -1;
  controller.OnCameraMoved.AddListener([&] { ++signals, signalledAt = level.Now(); });
  controller.FadeToTransition(2);
  level.RunFrames(1);
  EXPECT_EQ(level.Get<engine::AnimationController>("fade").CurrentStateName(), "Covered");
  level.RunUntil(1.48);
  EXPECT_FLOAT_EQ(level.Object("cam").transform().position().x, 0);
  level.RunUntil(1.5);
  const engine::Vector3 at = level.Object("cam").transform().position();
  EXPECT_FLOAT_EQ(at.x, 60);
  EXPECT_FLOAT_EQ(at.y, 5);
  EXPECT_FLOAT_EQ(at.z, -7);
  level.RunUntil(3.1);
  EXPECT_EQ(signals, 1);
  EXPECT_NEAR(signalledAt, 3.0, 1e-6);
}

// The first move is due to jump at 1.5 and the second, asked for at 0.5, at 2.0. At 1.6 just the
// first jump has happened, yet the camera is at 40, the place of index 1, so a jump uses the
// newest target and not the one it was asked for. Neither move is cancelled: their signals fall at
// 3.0 and 3.5, hence two by 3.6.
TEST(CameraMove, SecondMoveDuringTheFadeRedirectsBothJumps) {
  FlowLevel level("level.scene.json");
  auto& controller = level.Get<CameraController>("cam");
  int signals = 0;
  controller.OnCameraMoved.AddListener([&] { ++signals; });
  controller.FadeToTransition(0);
  level.RunUntil(0.5);
  controller.FadeToTransition(1);
  level.RunUntil(1.6);
  EXPECT_FLOAT_EQ(level.Object("cam").transform().position().x, 40);
  level.RunUntil(3.6);
  EXPECT_EQ(signals, 2);
}

TEST(CameraMove, IndexOutsidePuzzlePositionsWritesOneErrorAndStaysPut) {
  FlowLevel level("level.scene.json");
  level.Get<CameraController>("cam").FadeToTransition(3);
  // Running past 1.5 covers the moment of the jump, so a bad index must neither move the camera
  // then nor add a second error line.
  level.RunUntil(2);
  EXPECT_FLOAT_EQ(level.Object("cam").transform().position().x, 0);
  ASSERT_EQ(level.Errors().size(), 1u);
  EXPECT_EQ(level.Errors()[0], "Main Camera (@cam) › CameraController.puzzlePos: no puzzle position 3 (there are 3)");
}

TEST(OutlineSwitch, OnAndOffNeedNoCheckOfTheCurrentState) {
  FlowLevel level("level.scene.json");
  auto& controller = level.Get<CameraController>("cam");
  auto& outline = level.Get<SpriteOutlineFx>("cam");
  // The controller's reference has to lead to the effect on the camera's own object, otherwise the
  // switches below would act on something else.
  EXPECT_EQ(controller.outlineFx.Get(), &outline);
  controller.TurnOnOutlineFX();
  controller.TurnOnOutlineFX();
  EXPECT_TRUE(outline.enabled());
  controller.TurnOffOutlineFX();
  controller.TurnOffOutlineFX();
  EXPECT_FALSE(outline.enabled());
}

TEST(OutlineEffect, SetsDistanceAndColourOnItsOwnMaterialEachPass) {
  FlowLevel level("level.scene.json");
  auto& outline = level.Get<SpriteOutlineFx>("cam");
  ASSERT_TRUE(outline.PrepareMaterial());
  auto* material = outline._material.get();
  EXPECT_FLOAT_EQ(material->GetFloat("_Distance"), 3);
  EXPECT_EQ(material->GetColor("_Color"), engine::Color(0, 1, 0, 1));
  EXPECT_TRUE(outline._material.path.empty());
  // A changed distance reaches the material at the next PrepareMaterial. The pointer comparison
  // shows that the second pass writes into the existing material instead of making another one.
  outline.SetSampleDistance(5);
  ASSERT_TRUE(outline.PrepareMaterial());
  EXPECT_EQ(outline._material.get(), material);
  EXPECT_FLOAT_EQ(material->GetFloat("_Distance"), 5);
}

}  // namespace
