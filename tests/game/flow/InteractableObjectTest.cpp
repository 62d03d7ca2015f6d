// Interactable objects: the delay before an interaction, one-use kinds, effects.
#include <gtest/gtest.h>

#include "engine/app/EngineComponents.h"
#include "engine/camera/Camera.h"
#include "engine/ui/UIComponents.h"
#include "game/GameComponents.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/InteractableObject.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "tests/game/flow/FlowLevel.h"

namespace {

using flowtest::FlowLevel;

// The door waits half a second between tap and puzzle, and both marks are cleared when the puzzle
// opens. The later Interact is refused because isEnabled is false; running on to 1.5 leaves more
// than a full wait for a wrongly accepted tap to show up as a second log line.
TEST(Interactable, PuzzleObjectRunsAfterItsWaitThenSwitchesItselfOff) {
  FlowLevel level("level.scene.json");
  auto& door = level.Get<InteractableObject>("door");
  door.Interact();
  level.RunUntil(0.48);
  EXPECT_FALSE(level.Logged("Started puzzle"));
  level.RunUntil(0.5);
  EXPECT_TRUE(level.Logged("Started puzzle"));
  EXPECT_FALSE(door.isEnabled);
  EXPECT_FALSE(door.enabled());
  door.Interact();
  level.RunUntil(1.5);
  EXPECT_EQ(level.LoggedCount("Started puzzle"), 1);
}

TEST(Interactable, SecondTapDuringTheWaitRunsTheInteractionTwice) {
  FlowLevel level("level.scene.json");
  auto& door = level.Get<InteractableObject>("door");
  door.Interact();
  level.RunUntil(0.2);
  // The door is marked as used when its interaction runs, not when it is tapped, so at 0.2 it
  // still accepts. The two waits run side by side and end at 0.5 and 0.7, and the second one is
  // not dropped although the first has used the door by then.
  door.Interact();
  level.RunUntil(1);
  EXPECT_EQ(level.LoggedCount("Started puzzle"), 2);
}

TEST(Interactable, HandedBackObjectCanBeUsedAgain) {
  FlowLevel level("level.scene.json");
  auto& door = level.Get<InteractableObject>("door");
  door.Interact();
  level.RunUntil(0.6);
  // Leaving the puzzle with the door as argument sets isEnabled again. The next tap comes at 0.6
  // and its wait ends at 1.1, just inside the run to 1.2.
  level.Get<PuzzleManager>("puzzles").ExitPuzzle(door);
  EXPECT_TRUE(door.isEnabled);
  EXPECT_FALSE(door.enabled());  // the used mark stays; only isEnabled gates taps
  door.Interact();
  level.RunUntil(1.2);
  EXPECT_EQ(level.LoggedCount("Started puzzle"), 2);
}

// Two separate reasons to refuse a tap: the first object has isEnabled off, the lamp is ready but
// a dialogue is showing. The order matters, as the first call is made before the flag is set and
// so tests isEnabled alone.
TEST(Interactable, TapsAreIgnoredWhileDisabledOrDuringADialogue) {
  FlowLevel level("level.scene.json");
  level.Get<InteractableObject>("shut").Interact();
  level.Get<DialogueManager>("dialogues").dialogueEnabled = true;
  level.Get<InteractableObject>("lamp").Interact();
  level.RunFrames(5);
  EXPECT_FALSE(level.Logged("Final"));
  EXPECT_FALSE(level.Object("shown").activeSelf());
}

TEST(Interactable, ATapSoundAnswersEveryAcceptedTapOfAnyKind) {
  FlowLevel level("level.scene.json");
  level.RunFrames(1);                                  // the sound pool exists from the audio manager's first frame
  auto& door = level.Get<InteractableObject>("door");  // opens a puzzle
  // The door borrows the lamp's sound, so that an object whose kind is not an effect has something
  // to play.
  door.tapSound = level.Get<InteractableObject>("lamp").sfx;
  auto& audio = level.Get<AudioManager>("audio");
  // A playing sound takes one source out of the free list and gives it back when it ends, so the
  // length of the list tells how many sounds are playing.
  const std::size_t freeBefore = audio.freeAudioSources.size();
  door.Interact();
  EXPECT_EQ(audio.freeAudioSources.size(), freeBefore - 1);  // at the tap, before the wait
  level.RunUntil(1);  // the sound has ended; the door has opened its puzzle and is used
  ASSERT_EQ(audio.freeAudioSources.size(), freeBefore);
  door.Interact();  // not accepted: silent
  EXPECT_EQ(audio.freeAudioSources.size(), freeBefore);
}

TEST(Interactable, TheDialoguePanelKeepsOutOfTheWayOfTheObjectThatSpeaks) {
  FlowLevel level("level.scene.json");
  auto& panel = level.Get<engine::UIRect>("panel");  // a strip along the bottom of the screen
  // Both anchors sit on the lower edge, the pivot is at the bottom and the height is 300, so the
  // panel covers the lowest 300 units at full width. The talker stands behind it, which is what
  // forces the panel to move.
  panel.anchorMin = {0, 0};
  panel.anchorMax = {1, 0};
  panel.pivot = {0.5f, 0};
  panel.size = {0, 300};
  level.Get<InteractableObject>("talker").Interact();  // low on the screen, under the strip
  level.RunFrames(30);
  auto& dialogues = level.Get<DialogueManager>("dialogues");
  ASSERT_TRUE(dialogues.dialogueEnabled);
  const engine::Vector2 screen = engine::Camera::ScreenSize();
  EXPECT_TRUE(panel.mirroredVertically);
  // The rectangle's w is its height, so y + w is the upper edge, and that has to meet the top of
  // the screen.
  EXPECT_FLOAT_EQ(panel.ScreenRect().y + panel.ScreenRect().w, screen.y);  // along the top instead
  dialogues.FinishDialogue();

  // A dialogue nobody in the room speaks shows at the panel's own place.
  level.Get<GameManager>("game").TriggerDialogue(level.Get<InteractableObject>("talker").dialogue);
  EXPECT_FALSE(panel.mirroredVertically);
  EXPECT_FLOAT_EQ(panel.ScreenRect().y, 0);
}

// An effect has no used mark: three taps two frames apart are all accepted, and each takes a
// source of its own because the earlier sounds are still playing. The object named both is in the
// list to show and the list to hide; it ends inactive because hiding comes after showing.
TEST(Interactable, EffectIsRepeatableAndAnObjectInBothListsEndsInactive) {
  FlowLevel level("level.scene.json");
  level.RunFrames(1);  // the sound pool exists from the audio manager's first frame
  auto& lamp = level.Get<InteractableObject>("lamp");
  auto& audio = level.Get<AudioManager>("audio");
  const std::size_t freeBefore = audio.freeAudioSources.size();
  for (int tap = 0; tap < 3; ++tap) {
    lamp.Interact();
    level.RunFrames(2);
  }
  EXPECT_EQ(audio.freeAudioSources.size(), freeBefore - 3);  // three sounds playing
  EXPECT_TRUE(level.Object("shown").activeSelf());
  EXPECT_FALSE(level.Object("hidden").activeSelf());
  EXPECT_FALSE(level.Object("both").activeSelf());
  EXPECT_TRUE(lamp.isEnabled);
  EXPECT_TRUE(lamp.enabled());
}

TEST(Interactable, EffectWithADestroyedListEntryWritesOneErrorAndAppliesTheRest) {
  FlowLevel level("level.scene.json");
  level.world.scene()->Destroy(level.Object("hidden"));
  // The frame lets the destruction take effect, so the list entry is an empty reference by the
  // time of the tap.
  level.RunFrames(1);
  level.Get<InteractableObject>("lamp").Interact();
  level.RunFrames(1);
  EXPECT_EQ(level.Errors(),
            std::vector<std::string>{"Lamp (@lamp) › InteractableObject.gameobjectsToDisable[0]: reference is empty"});
  // The empty entry is the first of the list to disable, so finding the object in both lists
  // inactive proves that the entries after the gap are still handled.
  EXPECT_TRUE(level.Object("shown").activeSelf());
  EXPECT_FALSE(level.Object("both").activeSelf());
}

// A dialogue object follows the same course as a puzzle object: nothing at 0.48, the dialogue at
// 0.5, then both marks off. The path check makes sure that the object's own dialogue is the one
// shown, and the log line that the highlights went dark with it.
TEST(Interactable, DialogueObjectStartsItsDialogueAfterItsWaitAndThenIgnoresTaps) {
  FlowLevel level("level.scene.json");
  auto& talker = level.Get<InteractableObject>("talker");
  auto& dialogues = level.Get<DialogueManager>("dialogues");
  talker.Interact();
  level.RunUntil(0.48);
  EXPECT_FALSE(dialogues.dialogueEnabled);
  level.RunUntil(0.5);
  EXPECT_TRUE(dialogues.dialogueEnabled);
  EXPECT_EQ(dialogues.dialogueData.path, "dialogues/hello.dialogue.json");
  EXPECT_TRUE(level.Logged("no highlights"));
  EXPECT_FALSE(talker.isEnabled);
  EXPECT_FALSE(talker.enabled());
}

// Unlike the puzzle and dialogue kinds, this one is not used up: two taps give two log lines and
// isEnabled stays true. Interact is called directly, so the check for a tag in the tap dispatch
// plays no part here.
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

// A kind given as a number is taken as it stands, even with no enumerator for it, while an unknown
// name is rejected, as the Teleport row further down shows. At run time such an object falls
// through to a log line, with no effect and no used mark.
TEST(Interactable, KindOutsideTheEnumerationLoadsAndOnlyLogs) {
  FlowLevel level("level.scene.json");
  auto loaded = engine::LoadSceneText(
      R"({"objects":[{"name":"a","components":[{"type":"InteractableObject","isEnabled":true,"kind":7}]}]})",
      "t.scene.json", "T", &level.store);
  ASSERT_TRUE(loaded.problems.empty());
  const auto* loadedKind = loaded.scene->FindObject("a")->GetComponent<InteractableObject>();
  EXPECT_EQ(static_cast<int>(loadedKind->kind), 7);
  auto& lamp = level.Get<InteractableObject>("lamp");
  lamp.kind = static_cast<InteractionKind>(7);
  lamp.Interact();
  level.RunFrames(2);
  EXPECT_EQ(level.LoggedCount("Type not selected"), 1);
  EXPECT_FALSE(level.Object("shown").activeSelf());
  EXPECT_TRUE(lamp.isEnabled);
}

// A small scene with one mistake in it and a piece of the message that must point to it.
struct Broken {
  const char* json;
  const char* message;
};

class CheckerRejects : public testing::TestWithParam<Broken> {};

TEST_P(CheckerRejects, WithALocatedLine) {
  // No level is built here, so the component types have to be registered by hand before a scene
  // can name them.
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  const gametest::ContentFolder folder("flow");
  engine::AssetStore store(folder.root.string());
  auto result = engine::LoadSceneText(GetParam().json, "t.scene.json", "T", &store);
  ASSERT_FALSE(result.problems.empty());
  std::string all;
  for (const auto& problem : result.problems) all += problem.ToString() + "\n";
  // The message is searched for in the joined problems, so a row may give part of a line and other
  // problems may stand beside it. All of them are printed on failure.
  EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

// Each scene carries what its component needs apart from the one thing under test. In the
// puzzlePos row the list is ["@c", null], and the message says entry 1 because entries count from
// zero. In the last row the group has a renderer of its own, so the complaint is about the bare
// child alone.
INSTANTIATE_TEST_SUITE_P(
    Flow, CheckerRejects,
    testing::Values(
        Broken{R"({"objects":[{"name":"a","components":[{"type":"InteractableObject","kind":"TriggerPuzzle"}]}]})",
               "a › InteractableObject.puzzle: a TriggerPuzzle object must name its PuzzleSettings"},
        Broken{R"({"objects":[{"name":"a","components":[{"type":"InteractableObject","kind":"Teleport"}]}]})",
               "InteractableObject.kind: expected one of TriggerPuzzle"},
        Broken{R"({"objects":[{"name":"c","id":"c","components":[{"type":"CameraController","gamePos":"@c",
                 "fadeAnimController":"@c:AnimationController"},
                 {"type":"AnimationController","controller":"controllers/fade.controller.json"}]}]})",
               "CameraController.outlineFx: the camera's object carries no SpriteOutlineFx"},
        Broken{
            R"({"objects":[{"name":"c","id":"c","components":[{"type":"SpriteOutlineFx","shader":"shaders/passthrough.glsl"},
                 {"type":"CameraController","gamePos":"@c","puzzlePos":["@c",null],"fadeAnimController":"@c:AnimationController"},
                 {"type":"AnimationController","controller":"controllers/fade.controller.json"}]}]})",
            "CameraController.puzzlePos: entry 1 names no camera location"},
        Broken{R"({"objects":[{"name":"i","components":[{"type":"UIIntro","sceneName":""}]}]})", "UIIntro.sceneName"},
        Broken{R"({"objects":[{"name":"h","components":[{"type":"HighlightIdentifier"}]}]})",
               "h › HighlightIdentifier.spriteRenderer: the object carries no SpriteRenderer"},
        Broken{
            R"({"objects":[{"name":"g","components":[{"type":"SpriteRenderer","enabled":false},{"type":"HighlightIdentifier"}],
                 "children":[{"name":"bare"}]}]})",
            "HighlightIdentifier.renderers: child bare of this group carries no SpriteRenderer"}));

}  // namespace
