// The game manager: the class-wide slot, tutorial overlay, camera short cuts and the end of a level.
#include <gtest/gtest.h>

#include "engine/core/ComponentType.h"
#include "engine/level/SceneLoader.h"
#include "engine/level/StateDump.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/CameraController.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "game/Shaders/SpriteOutlineFx/SpriteOutlineFx.h"
#include "tests/game/flow/FlowLevel.h"

namespace {

using flowtest::FlowLevel;

// No frame is run before the checks, so the slot and the five manager references must already be
// filled in when the level has been built.
TEST(GameManager, OnCreateTakesTheSlotAndFindsTheManagers) {
  FlowLevel level("level.scene.json");
  auto& manager = level.Get<GameManager>("game");
  EXPECT_EQ(GameManager::instance.Get(), &manager);
  EXPECT_EQ(manager.dialogueManager.Get(), &level.Get<DialogueManager>("dialogues"));
  EXPECT_EQ(manager.highlightManager.Get(), &level.Get<HighlightManager>("highlights"));
  EXPECT_EQ(manager.puzzleManager.Get(), &level.Get<PuzzleManager>("puzzles"));
  EXPECT_EQ(manager.audioManager.Get(), &level.Get<AudioManager>("audio"));
  EXPECT_EQ(manager.camManager.Get(), &level.Get<CameraController>("cam"));
}

TEST(GameManager, NextLevelTakesTheSlotOfTheDestroyedManager) {
  FlowLevel level("level.scene.json");
  level.Get<GameManager>("game").EndLevel();
  // EndLevel is called at time 0 with an end time of one second; the extra frame lets the load
  // take place. Afterwards the slot must hold the new scene's manager, not stay empty or keep
  // pointing at the old one.
  level.RunUntil(1.0 + flowtest::kFrame);
  ASSERT_EQ(level.loadedScenes, std::vector<std::string>{"next"});
  EXPECT_EQ(GameManager::instance.Get(), &level.Get<GameManager>("nextGame"));
}

TEST(GameManager, EndLevelFadesThenLoadsTheNextSceneAfterEndTime) {
  FlowLevel level("level.scene.json");
  level.RunFrames(1);
  level.Get<GameManager>("game").EndLevel();
  level.RunFrames(1);
  EXPECT_EQ(level.Get<engine::AnimationController>("fade").CurrentStateName(), "Covered");
  // EndLevel was called before the frame that has just run, so the countdown began one frame
  // earlier than the current time.
  const double started = level.Now() - flowtest::kFrame;
  // Stops one frame short of the full second, so that the single frame that follows decides
  // between not loaded and loaded.
  level.RunUntil(started + 1.0 - flowtest::kFrame);
  EXPECT_TRUE(level.loadedScenes.empty());
  level.RunFrames(1);
  EXPECT_EQ(level.loadedScenes, std::vector<std::string>{"next"});
}

// A sequence of calls and the state it must leave: whether the overlay has been used up, whether
// it is showing, and whether its object is active.
struct TutorialCase {
  const char* calls;  // S = ShowTutorial, E = ExitTutorial
  bool shown, showing, active;
};

class Tutorial : public testing::TestWithParam<TutorialCase> {};

// Showing uses up the overlay, leaving does not. In "SES" the second S finds tutorialShown already
// true and changes nothing, so the overlay stays closed. In "ES" the early exit leaves
// tutorialShown false, so the S that follows still opens it.
TEST_P(Tutorial, ShowsAtMostOncePerLevel) {
  FlowLevel level("level.scene.json");
  auto& manager = level.Get<GameManager>("game");
  // One call for each character; anything other than S counts as ExitTutorial.
  for (const char* call = GetParam().calls; *call; ++call)
    *call == 'S' ? manager.ShowTutorial() : manager.ExitTutorial();
  EXPECT_EQ(manager.tutorialShown, GetParam().shown);
  EXPECT_EQ(manager.tutorialShowing, GetParam().showing);
  EXPECT_EQ(level.Object("tutorial").activeSelf(), GetParam().active);
}

INSTANTIATE_TEST_SUITE_P(Calls, Tutorial,
                         testing::Values(TutorialCase{"S", true, true, true}, TutorialCase{"SE", true, false, false},
                                         TutorialCase{"SES", true, false, false},
                                         TutorialCase{"E", false, false, false}, TutorialCase{"ES", true, true, true}));

TEST(GameManager, MoveCameraByNumberGoesToRoomViewWhenNegative) {
  FlowLevel level("level.scene.json");
  auto& manager = level.Get<GameManager>("game");
  manager.MoveCamera(0);
  level.RunUntil(1.6);
  EXPECT_FLOAT_EQ(level.Object("cam").transform().position().x, 20);
  // The second move starts at 1.6, so its jump is due at 3.1 and can be seen at 3.2. Moving to x
  // 20 first matters because the camera also starts at x 0, where a return that did nothing would
  // go unnoticed.
  manager.MoveCamera(-1);
  level.RunUntil(3.2);
  EXPECT_FLOAT_EQ(level.Object("cam").transform().position().x, 0);
}

TEST(GameManager, ButtonsMoveTheCameraToANamedLocation) {
  FlowLevel level("level.scene.json");
  auto& manager = level.Get<GameManager>("game");
  // The operation is looked up by name and called with a JSON argument, the form in which a
  // button's onTap entry in a scene file gives it. Renaming the operation would break such
  // entries, and this lookup would then yield null.
  const engine::OperationInfo* moveTo = manager.type().FindOperation("MoveCameraTo");
  ASSERT_NE(moveTo, nullptr);
  moveTo->call(manager, engine::Json("@p2"));
  level.RunUntil(1.6);
  const engine::Vector3 at = level.Object("cam").transform().position();
  EXPECT_FLOAT_EQ(at.x, 60);
  EXPECT_FLOAT_EQ(at.z, -7);
  // An unknown location is reported within the call itself, as no frame runs before the error is
  // read.
  moveTo->call(manager, engine::Json("@nowhere"));
  ASSERT_EQ(level.Errors().size(), 1u);
  EXPECT_EQ(level.Errors()[0],
            "Game (@game) \u203a GameManager.MoveCameraTo: no camera location at \"@nowhere\"; the camera stays");

  // The checker names a button whose location is no object of the scene.
  std::string text = gametest::ReadText(level.content / "level.scene.json");
  // The 12 characters replaced are exactly the opening of the objects array. The new text opens
  // the array again, adds a canvas with a button that names @p9, and ends in a comma so that the
  // scene's own objects follow it. If the fixture spelled the opening differently, find would
  // return npos and replace would throw.
  text.replace(text.find("\"objects\": ["), 12,
               R"("objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [{"name": "Go", "id": "go",
                   "components": [{"type": "UIRect"}, {"type": "ImageElement"}, {"type": "ButtonElement", "onTap": [
                   {"target": "@game:GameManager", "operation": "MoveCameraTo", "argument": "@p9"}]}]}]},)");
  // The edited text is loaded apart from the running level but with the same asset store, so the
  // scene's asset paths resolve as before. The problems are joined because the expected line may
  // be one among several.
  const auto result = engine::LoadSceneText(text, "level.scene.json", "L", &level.store);
  std::string problems;
  for (const auto& problem : result.problems) problems += problem.ToString() + "\n";
  EXPECT_NE(problems.find("GameManager.MoveCameraTo: Go (@go)'s button names \"@p9\", no object of this scene"),
            std::string::npos)
      << problems;
}

TEST(GameManager, StartDialogueShowsOneFrameAfterTheStartWithZeroStartTime) {
  FlowLevel level("level.scene.json");
  auto& manager = level.Get<GameManager>("game");
  // The dialogue has to be set before the first frame, since the manager starts it from there.
  // Even with a start time of zero the first frame leaves it closed and the second one shows it.
  // The log line shows that starting a dialogue also turns the highlights off.
  manager.startDialogue.value = level.store.Get<DialogueData>("dialogues/hello.dialogue.json");
  manager.startDialogue.path = "dialogues/hello.dialogue.json";
  level.RunFrames(1);
  EXPECT_FALSE(level.Get<DialogueManager>("dialogues").dialogueEnabled);
  level.RunFrames(1);
  EXPECT_TRUE(level.Get<DialogueManager>("dialogues").dialogueEnabled);
  EXPECT_TRUE(level.Logged("no highlights"));
}

// The counterpart to the test above: five frames are more than the two a start dialogue needs, so
// a dialogue opened by mistake would show here. The outline effect stays on as well.
TEST(GameManager, LevelWithoutStartDialogueStartsSilently) {
  FlowLevel level("level.scene.json");
  level.RunFrames(5);
  EXPECT_FALSE(level.Get<DialogueManager>("dialogues").dialogueEnabled);
  EXPECT_FALSE(level.Logged("no highlights"));
  EXPECT_TRUE(level.Get<SpriteOutlineFx>("cam").enabled());
  EXPECT_TRUE(level.Errors().empty());
}

TEST(GameManager, EmptyDialogueIsIgnoredAndHighlightsStayAsTheyAre) {
  FlowLevel level("level.scene.json");
  // An empty reference must be turned away before the highlights are switched off, which is why
  // their log line has to be absent too. It counts as nothing to say and not as an error, unlike
  // an empty manager reference.
  level.Get<GameManager>("game").TriggerDialogue({});
  EXPECT_FALSE(level.Get<DialogueManager>("dialogues").dialogueEnabled);
  EXPECT_FALSE(level.Logged("no highlights"));
  EXPECT_TRUE(level.Errors().empty());
}

TEST(GameManager, MissingManagerWritesOneErrorLine) {
  FlowLevel level("level.scene.json");
  auto& manager = level.Get<GameManager>("game");
  // Emptying the reference after the level is built stands for a scene without a camera
  // controller. The move is dropped with a line that names the object, the component and the
  // field.
  manager.camManager.Reset();
  manager.MoveCamera(0);
  ASSERT_EQ(level.Errors().size(), 1u);
  EXPECT_EQ(level.Errors()[0], "Game (@game) › GameManager.camManager: reference is empty");
}

}  // namespace

namespace {

// The dump writes references as "@id:Component" and an event as its number of listeners. The slot
// belongs to the class and not to one object, yet it must appear in the dump too. On failure the
// first 2000 characters are printed to keep the output readable.
TEST(GameManager, StateDumpShowsTheClassWideSlotAndTheManagers) {
  flowtest::FlowLevel level("level.scene.json");
  const engine::Json state = engine::DumpSceneState(*level.world.scene());
  const std::string text = state.dump();
  EXPECT_NE(text.find(R"("instance":"@game:GameManager")"), std::string::npos) << text.substr(0, 2000);
  EXPECT_NE(text.find(R"("camManager":"@cam:CameraController")"), std::string::npos);
  EXPECT_NE(text.find(R"("OnCameraMoved":{"listeners":0})"), std::string::npos);
}

}  // namespace
