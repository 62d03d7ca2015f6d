// Interactable objects: the delay before an interaction, one-use kinds, effects.
#include <gtest/gtest.h>

#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/InteractableObject.h"
#include "tests/game/flow/FlowLevel.h"

namespace {

using flowtest::FlowLevel;

TEST(Interactable, PuzzleObjectRunsAfterItsWaitThenSwitchesItselfOff) {
  FlowLevel level("level.scene.json");
  auto& door = level.Get<InteractableObject>("door");
  door.Interact();
  level.RunUntil(0.48);
  EXPECT_FALSE(level.Logged("StartPuzzle DoorPuzzle"));
  level.RunUntil(0.5);
  EXPECT_TRUE(level.Logged("StartPuzzle DoorPuzzle"));
  EXPECT_FALSE(door.isEnabled);
  EXPECT_FALSE(door.enabled());
  door.Interact();
  level.RunUntil(1.5);
  EXPECT_EQ(level.LoggedCount("StartPuzzle DoorPuzzle"), 1);
}

TEST(Interactable, SecondTapDuringTheWaitRunsTheInteractionTwice) {
  FlowLevel level("level.scene.json");
  auto& door = level.Get<InteractableObject>("door");
  door.Interact();
  level.RunUntil(0.2);
  door.Interact();
  level.RunUntil(1);
  EXPECT_EQ(level.LoggedCount("StartPuzzle DoorPuzzle"), 2);
}

TEST(Interactable, HandedBackObjectCanBeUsedAgain) {
  FlowLevel level("level.scene.json");
  auto& door = level.Get<InteractableObject>("door");
  door.Interact();
  level.RunUntil(0.6);
  door.isEnabled = true;  // what leaving the puzzle does
  door.Interact();
  level.RunUntil(1.2);
  EXPECT_EQ(level.LoggedCount("StartPuzzle DoorPuzzle"), 2);
}

TEST(Interactable, TapsAreIgnoredWhileDisabledOrDuringADialogue) {
  FlowLevel level("level.scene.json");
  level.Get<InteractableObject>("shut").Interact();
  level.Get<DialogueManager>("dialogues").dialogueEnabled = true;
  level.Get<InteractableObject>("lamp").Interact();
  level.RunFrames(5);
  EXPECT_FALSE(level.Logged("Final"));
  EXPECT_FALSE(level.Object("shown").activeSelf());
}

TEST(Interactable, EffectIsRepeatableAndAnObjectInBothListsEndsInactive) {
  FlowLevel level("level.scene.json");
  auto& lamp = level.Get<InteractableObject>("lamp");
  for (int tap = 0; tap < 3; ++tap) {
    lamp.Interact();
    level.RunFrames(2);
  }
  EXPECT_TRUE(level.Object("shown").activeSelf());
  EXPECT_FALSE(level.Object("hidden").activeSelf());
  EXPECT_FALSE(level.Object("both").activeSelf());
  EXPECT_TRUE(lamp.isEnabled);
  EXPECT_TRUE(lamp.enabled());
}

TEST(Interactable, FinalPuzzleObjectStaysReady) {
  FlowLevel level("level.scene.json");
  auto& plain = level.Get<InteractableObject>("plain");
  plain.Interact();
  level.RunFrames(2);
  plain.Interact();
  level.RunFrames(2);
  EXPECT_EQ(level.LoggedCount("Final"), 2);
  EXPECT_TRUE(plain.isEnabled);
}

TEST(Interactable, KindOutsideTheEnumerationOnlyLogs) {
  FlowLevel level("level.scene.json");
  auto& lamp = level.Get<InteractableObject>("lamp");
  lamp.kind = static_cast<InteractionKind>(7);
  lamp.ExecuteInteraction();
  EXPECT_TRUE(level.Logged("Type not selected"));
  EXPECT_FALSE(level.Object("shown").activeSelf());
}

TEST(Interactable, CheckerRejectsAPuzzleObjectWithoutPuzzle) {
  auto result = engine::LoadSceneText(
      R"({"objects":[{"name":"a","components":[{"type":"InteractableObject","kind":"TriggerPuzzle"}]}]})", "t.scene.json",
      "T", nullptr);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].ToString().find("InteractableObject.puzzle"), std::string::npos)
      << result.problems[0].ToString();
}

}  // namespace
