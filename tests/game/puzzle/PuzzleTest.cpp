// Opening, finishing, closing and leaving puzzles; key objects, the final puzzle, the
// dialogue switcher, the tap-or-wait puzzle and the display object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/UIComponents.h"
#include "game/Scripts/CameraController.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/FreeRotate.h"
#include "game/Scripts/InteractableObject.h"
#include "game/Scripts/Puzzles/InteractPuzzle.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "tests/game/GameLevel.h"

namespace {

using gametest::GameLevel;

// The puzzle fixture with one frame already run when a test body begins. The accessors look
// components up by scene id on each call, so they hold no state of their own.
struct PuzzleLevel : GameLevel {
  PuzzleLevel() : GameLevel("puzzle", "puzzle.scene.json") { RunFrames(1); }
  PuzzleManager& manager() { return Get<PuzzleManager>("puzzles"); }
  DialogueManager& dialogues() { return Get<DialogueManager>("dialogues"); }
  PuzzleSettings& settings(const std::string& id) { return Get<PuzzleSettings>(id); }
  // Reads the dialogue manager's data, not the screen: during a camera fade it already gives the
  // new path while the panel is still hidden. With no dialogue set it gives an empty string.
  std::string ShownDialogue() { return dialogues().dialogueData ? dialogues().dialogueData.path : ""; }
  engine::Vector3 CameraPosition() { return Object("cam").transform().position(); }
  /// Opens a puzzle as its interactable object would, and has it end at once.
  void Solve(const std::string& settingsId) {
    // Goes straight to the manager and the script without running a frame, so neither a tap nor a
    // timer plays a part. The puzzle can still be the current one afterwards, for instance while
    // its display object shows; callers that need none open reset currentPuzzle.
    manager().StartPuzzle(&settings(settingsId));
    settings(settingsId).puzzleScript->EndPuzzle();
  }
};

// Follows one puzzle through its whole life: opened by a tap, ended by its 1 s timer, its display
// object shown for 2 s, then closed with the camera sent back to the room.
TEST(PuzzleFlow, WaitingPuzzleEndsByItselfShowsItsDisplayObjectAndReturns) {
  PuzzleLevel level;
  level.TapObject("waitOpener");  // interaction runs the frame after the tap
  // The later times are measured from this log entry, so the test stops here if the puzzle did not
  // open.
  const double opened = level.LoggedAt("Started puzzle");
  ASSERT_GE(opened, 0);
  EXPECT_TRUE(level.Get<InteractPuzzle>("waitPuzzle").enabled());
  EXPECT_TRUE(level.Object("waitProps").activeSelf());
  EXPECT_EQ(level.ShownDialogue(), "dialogues/start.dialogue.json");
  EXPECT_FALSE(level.Get<InteractableObject>("waitOpener").isEnabled);

  // 1.1 s lies past the end at 1 s but well before the display object goes at 3 s, so the checks
  // below see the state in between.
  level.RunUntil(opened + 1.1);  // the timer counts from the opening
  const double finished = level.LoggedAt("Finished puzzle");
  // The tight tolerance shows a timer that starts with the opening itself; one starting a frame
  // later would miss it.
  EXPECT_NEAR(finished - opened, 1.0, 1e-9);
  EXPECT_TRUE(level.Logged("Obtainedred"));
  EXPECT_TRUE(level.Get<InteractPuzzle>("waitPuzzle").completed);
  EXPECT_TRUE(level.Object("shown").activeSelf());
  EXPECT_FALSE(level.Object("hidden").activeSelf());
  ASSERT_TRUE(level.Object("display").activeSelf());
  const engine::Vector3 shownAt = level.Object("display").transform().position();
  EXPECT_FLOAT_EQ(shownAt.x, 20);
  // The camera location is at z = -10, and -10 + 1 gives -9.
  EXPECT_FLOAT_EQ(shownAt.z, -9);  // one unit in front of the camera location, world +z
  // Ending is not closing: the puzzle stays the current one until its display object has been
  // shown.
  EXPECT_EQ(level.manager().currentPuzzle.Get(), &level.settings("waitSettings"));

  // Just past the 2 s of display, when the return closes the puzzle: no current puzzle, script
  // disabled, opener inactive and the finish dialogue shown.
  level.RunUntil(finished + 2.01);
  EXPECT_DOUBLE_EQ(level.LoggedAt("Finished showing object") - level.LoggedAt("Showing object"), 2.0);
  EXPECT_FALSE(level.Object("display").activeSelf());
  EXPECT_FALSE(level.manager().currentPuzzle);
  EXPECT_FALSE(level.Get<InteractPuzzle>("waitPuzzle").enabled());
  EXPECT_FALSE(level.Object("waitOpener").activeSelf());
  EXPECT_TRUE(level.Object("waitProps").activeSelf());  // stays after a close
  EXPECT_EQ(level.ShownDialogue(), "dialogues/finish.dialogue.json");
  // The camera jumps 1.5 s after it is sent off, so 1.6 s is enough to find it back at x = 0.
  level.RunUntil(level.Now() + 1.6);
  EXPECT_FLOAT_EQ(level.CameraPosition().x, 0);  // back in the room view
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

// Separates the state of the level from what the screen shows. Dialogue and control are active at
// once, but their rectangles stay hidden until the camera jumps 1.5 s later, both on the way in
// and on the way back.
TEST(PuzzleFlow, DialoguesAndControlsOfAPlaceShowOnceTheCameraIsThere) {
  PuzzleLevel level;
  // Set before the tap, because opening the puzzle is what activates this control.
  level.settings("waitSettings").enableAtStart = &level.Object("exit");
  level.TapObject("waitOpener");
  const double opened = level.LoggedAt("Started puzzle");
  const engine::UIRect& panel = level.Get<engine::UIRect>("panel");
  const engine::UIRect& exit = level.Get<engine::UIRect>("exit");
  // The level's state is as ever (the dialogue shows, the control is active); the screen
  // keeps both back while the fade covers the room, and the voice is silent meanwhile.
  EXPECT_TRUE(level.dialogues().dialogueEnabled);
  EXPECT_TRUE(level.Object("exit").activeSelf());
  EXPECT_TRUE(panel.HiddenNow());
  EXPECT_TRUE(exit.HiddenNow());
  // 1.48 s and 1.5 s bracket the jump: the panel must still be hidden at the first and visible at
  // the second.
  level.RunUntil(opened + 1.48);
  EXPECT_TRUE(panel.HiddenNow());
  EXPECT_EQ(level.VoiceSounds(), 0);
  level.RunUntil(opened + 1.5);  // the camera jumps
  EXPECT_FLOAT_EQ(level.CameraPosition().x, 20);
  EXPECT_FALSE(panel.HiddenNow());
  EXPECT_FALSE(exit.HiddenNow());

  // The finish dialogue starts as the camera leaves for the room: it shows there.
  level.dialogues().FinishDialogue();
  // The extra 0.001 s takes the run past the moment at 3 s when the display ends and the finish
  // dialogue starts. The camera is then still at the puzzle, so the panel is hidden again.
  level.RunUntil(opened + 3.001);  // ended at 1 s, shown for 2 s
  ASSERT_EQ(level.ShownDialogue(), "dialogues/finish.dialogue.json");
  EXPECT_TRUE(panel.HiddenNow());
  // The way back takes the same 1.5 s, which puts the jump about 4.5 s after the opening.
  level.RunUntil(level.LoggedAt("Finished showing object") + 1.5);
  EXPECT_FLOAT_EQ(level.CameraPosition().x, 0);
  EXPECT_FALSE(panel.HiddenNow());
}

// A return time of 0 means that no return takes place, not an immediate one: the object stays and
// the puzzle remains the current one.
TEST(PuzzleFlow, DisplayObjectWithoutReturnTimeStaysAndThePuzzleStaysOpen) {
  PuzzleLevel level;
  level.settings("waitSettings").timeToReturnAfterObject = 0;
  level.Solve("waitSettings");
  level.RunFrames(200);
  EXPECT_TRUE(level.Object("display").activeSelf());
  EXPECT_FALSE(level.Logged("Finished showing object"));
  EXPECT_EQ(level.manager().currentPuzzle.Get(), &level.settings("waitSettings"));
}

// One press must not both open and end a puzzle. The opening tap and the frames after it leave the
// puzzle running; a separate tap ends it.
TEST(PuzzleFlow, TapPuzzleEndsOnTheNextPressNotOnTheOneThatOpenedIt) {
  PuzzleLevel level;
  level.TapObject("tapOpener");
  // The interaction runs the frame after the tap; the further frames would reveal an end caused by
  // the opening press.
  level.RunFrames(3);
  EXPECT_EQ(level.LoggedCount("Started puzzle"), 1);
  EXPECT_FALSE(level.Logged("Finished puzzle"));
  level.Tap();
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_TRUE(level.Logged("Obtainedblue"));
  // The close is in the same frame: the finish dialogue shows, and the press that ended the
  // puzzle did not also complete its first phrase.
  EXPECT_FALSE(level.manager().currentPuzzle);
  EXPECT_EQ(level.ShownDialogue(), "dialogues/other.dialogue.json");
  EXPECT_FALSE(level.dialogues().dialogueFinishedWriting);
  EXPECT_FALSE(level.Object("tapOpener").activeSelf());
  // 3 s is twice the 1.5 s that a camera move takes, so a move back to x = 0 would have shown by
  // now. The camera instead arrives at the puzzle's own place, x = 40.
  level.RunUntil(level.Now() + 3);
  EXPECT_FLOAT_EQ(level.CameraPosition().x, 40);  // closing does not move the camera back
}

TEST(PuzzleFlow, TapPuzzleLeavesThePressesOfItsStartDialogueAlone) {
  PuzzleLevel level;
  // Borrows the waiting puzzle's start dialogue, so that this puzzle opens with a phrase that
  // takes presses first.
  level.settings("tapSettings").dialogueAtStart = level.settings("waitSettings").dialogueAtStart;
  level.TapObject("tapOpener");
  level.RunFrames(3);
  ASSERT_EQ(level.ShownDialogue(), "dialogues/start.dialogue.json");
  level.Tap();  // completes the phrase
  EXPECT_TRUE(level.dialogues().dialogueFinishedWriting);
  level.Tap();  // closes the dialogue
  EXPECT_FALSE(level.dialogues().dialogueEnabled);
  // The press that closes the dialogue must not reach the puzzle in the same frame, even though
  // the dialogue is already off when that frame ends.
  EXPECT_FALSE(level.Logged("Finished puzzle"));
  level.Tap();  // the first press that no dialogue takes
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_EQ(level.ShownDialogue(), "dialogues/other.dialogue.json");
}

// A second StartPuzzle on an open puzzle is logged again but leaves the running timer alone. The
// end comes 1 s after the first opening; a restarted timer would put it at 1.5 s.
TEST(PuzzleFlow, WaitingPuzzleOpenedTwiceCountsFromTheFirstOpening) {
  PuzzleLevel level;
  level.manager().StartPuzzle(&level.settings("waitSettings"));
  // No frame has run since StartPuzzle, so this is exactly the opening time.
  const double first = level.Now();
  level.RunUntil(first + 0.5);
  level.manager().StartPuzzle(&level.settings("waitSettings"));  // not left in between
  // Runs past both 1 s and 1.5 s, so that a second timer would show up as a second "Finished
  // puzzle".
  level.RunUntil(first + 2);
  EXPECT_EQ(level.LoggedCount("Started puzzle"), 2);
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_NEAR(level.LoggedAt("Finished puzzle") - first, 1.0, 1e-9);
}

// While the display object shows, the puzzle is ended but not closed, and its script still takes
// taps. A second tap therefore repeats the end, the award log and the display, but the key object
// is held once.
TEST(PuzzleFlow, TapPuzzleEndsAgainWhileItsDisplayObjectShows) {
  PuzzleLevel level;
  // Gives the tap puzzle a display object and a return time, which keep it open after its end;
  // without them it closes in the same frame.
  level.settings("tapSettings").object3D = &level.Object("display");
  level.settings("tapSettings").timeToReturnAfterObject = 1;
  level.TapObject("tapOpener");
  level.RunFrames(3);
  level.Tap();
  level.RunFrames(10);
  level.Tap();  // the script is still enabled: a second end, a second display and return
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 2);
  EXPECT_EQ(level.LoggedCount("Obtainedblue"), 2);
  EXPECT_EQ(level.manager().collectedKeyObjects.size(), 1u);
  EXPECT_EQ(level.LoggedCount("Showing object"), 2);
  // 1.1 s from the second tap covers both returns, as the first was started ten frames earlier.
  // The first closes the puzzle and the second has nothing left to close.
  level.RunUntil(level.Now() + 1.1);
  EXPECT_EQ(level.LoggedCount("Finished showing object"), 2);
  EXPECT_FALSE(level.manager().currentPuzzle);
  EXPECT_FALSE(level.Get<InteractPuzzle>("tapPuzzle").enabled());
  EXPECT_FALSE(level.Object("display").activeSelf());
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();  // the second close finds no puzzle
}

// Leaving differs from finishing: the opener is enabled again, the props go off and the timer
// stops. A later opening starts from the beginning, with its dialogue and a full second on the
// timer.
TEST(PuzzleFlow, ExitPuzzleHandsTheOpenerBackAndStopsTheWaitingTimer) {
  PuzzleLevel level;
  level.TapObject("waitOpener");
  // Half of the 1 s timer has run when the puzzle is left.
  level.RunUntil(level.Now() + 0.5);
  level.manager().ExitPuzzleFromUI("");  // the level UI's exit control
  EXPECT_FALSE(level.manager().currentPuzzle);
  EXPECT_FALSE(level.Get<InteractPuzzle>("waitPuzzle").enabled());
  // Props go off when a puzzle is left, while a finished one keeps them.
  EXPECT_FALSE(level.Object("waitProps").activeSelf());
  EXPECT_TRUE(level.Get<InteractableObject>("waitOpener").isEnabled);
  EXPECT_TRUE(level.Object("waitOpener").activeSelf());
  // The old timer had 0.5 s to go, so 2 s would show an end that was not stopped. It also gives
  // the camera time to be back at x = 0.
  level.RunUntil(level.Now() + 2);
  EXPECT_FALSE(level.Logged("Finished puzzle"));
  EXPECT_FALSE(level.Object("shown").activeSelf());
  EXPECT_FLOAT_EQ(level.CameraPosition().x, 0);

  // Closes the dialogue of the first opening, so that the check after the second tap proves it is
  // shown anew.
  level.dialogues().FinishDialogue();
  level.TapObject("waitOpener");
  EXPECT_EQ(level.LoggedCount("Started puzzle"), 2);
  EXPECT_FALSE(level.Get<InteractPuzzle>("waitPuzzle").completed);
  EXPECT_EQ(level.ShownDialogue(), "dialogues/start.dialogue.json");
  const double reopened = level.Now();
  level.RunUntil(reopened + 1.05);
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  // A full second from the reopening, not the 0.5 s that were left of the first timer.
  EXPECT_NEAR(level.LoggedAt("Finished puzzle") - reopened, 1.0, 1e-9);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(PuzzleFlow, ExitPuzzleByIdHandsBackTheNamedObject) {
  PuzzleLevel level;
  level.manager().StartPuzzle(&level.settings("tapSettings"));
  // StartPuzzle was called directly here, so the opener is switched off by hand to make its
  // handing back visible.
  level.Get<InteractableObject>("tapOpener").isEnabled = false;
  level.manager().ExitPuzzleFromUI("@tapOpener");
  EXPECT_TRUE(level.Get<InteractableObject>("tapOpener").isEnabled);
  EXPECT_FALSE(level.manager().currentPuzzle);
  EXPECT_TRUE(level.Errors().empty());

  // An id naming no interactable object: one error line, and the puzzle is still left.
  level.manager().StartPuzzle(&level.settings("tapSettings"));
  level.manager().ExitPuzzleFromUI("@nothing");
  EXPECT_FALSE(level.manager().currentPuzzle);
  EXPECT_FALSE(level.Get<InteractPuzzle>("tapPuzzle").enabled());
  // Errors add up over the test and are not cleared in between: one after the unknown id, two
  // after the exit with no puzzle open.
  ASSERT_EQ(level.Errors().size(), 1u);
  EXPECT_EQ(level.Errors()[0],
            "Puzzles (@puzzles) \u203a PuzzleManager.ExitPuzzle: no InteractableObject at \"@nothing\" to hand back");
  // With no puzzle open there is nothing to leave: one line naming the current puzzle.
  level.manager().ExitPuzzle(&level.Get<InteractableObject>("tapOpener"));
  ASSERT_EQ(level.Errors().size(), 2u);
  EXPECT_EQ(level.Errors()[1], "Puzzles (@puzzles) \u203a PuzzleManager.currentPuzzle: reference is empty");
}

// Numbers count from 0, so the two puzzles of the fixture are 0 and 1. Number 2 gives one error
// and leaves no puzzle current; number 1 then opens normally.
TEST(PuzzleFlow, PuzzlesOpenByNumberAndANumberOutsideTheListOpensNothing) {
  PuzzleLevel level;
  level.manager().StartPuzzle(2);
  EXPECT_FALSE(level.manager().currentPuzzle);
  ASSERT_EQ(level.Errors().size(), 1u);
  EXPECT_NE(level.Errors()[0].find("no puzzle number 2"), std::string::npos);
  level.manager().StartPuzzle(1);
  EXPECT_EQ(level.manager().currentPuzzle.Get(), &level.settings("tapSettings"));
  EXPECT_TRUE(level.Logged("Started puzzle"));
}

// The end is still logged, but with no current puzzle there is no award, and one error reports the
// lack.
TEST(PuzzleFlow, EndWithoutACurrentPuzzleOnlyReports) {
  PuzzleLevel level;
  level.Get<InteractPuzzle>("tapPuzzle").EndPuzzle();
  EXPECT_TRUE(level.Logged("Finished puzzle"));
  EXPECT_FALSE(level.Logged("Obtainedblue"));
  EXPECT_EQ(level.Errors().size(), 1u);
}

// Key objects: distinct awards counted once; the final puzzle opens only at the exact count.
struct Awards {
  // Written to keyObjectsToCollect before anything is solved, as the count is compared with it at
  // the awards.
  int target;
  std::vector<std::string> solved;  // settings ids, in order
  // Distinct key objects held at the end; solving the same settings twice adds one.
  int held;
  // Whether the awards enabled both the final settings and the final opener.
  bool unlocked;
  // Kept apart from unlocked, because StartFinalPuzzle makes its own comparison of the count: with
  // a target of 0 and nothing solved it opens although no award has unlocked it.
  bool finalOpens;
};
class KeyObjects : public testing::TestWithParam<Awards> {};

// Solves the listed puzzles, checks what the awards unlocked, then asks for the final puzzle
// directly, so that its own check on the count is tested even where the opener is disabled.
TEST_P(KeyObjects, CountDistinctAwardsAndUnlockAtTheTarget) {
  PuzzleLevel level;
  level.manager().keyObjectsToCollect = GetParam().target;
  for (const std::string& id : GetParam().solved) level.Solve(id);
  // Solved puzzles can leave a current puzzle and a finish dialogue behind; both are cleared so
  // that the checks below see what StartFinalPuzzle does.
  level.manager().currentPuzzle.Reset();
  level.dialogues().FinishDialogue();
  EXPECT_EQ(static_cast<int>(level.manager().collectedKeyObjects.size()), GetParam().held);
  EXPECT_EQ(level.settings("finalSettings").isEnabled, GetParam().unlocked);
  EXPECT_EQ(level.Get<InteractableObject>("finalOpener").isEnabled, GetParam().unlocked);

  // The solves logged "Started puzzle" too, which would make the check below true in the cases
  // where the final puzzle stays shut.
  level.log.Clear();
  level.manager().StartFinalPuzzle();
  EXPECT_TRUE(level.Logged("Final"));
  EXPECT_EQ(level.Logged("Started puzzle"), GetParam().finalOpens);
  EXPECT_EQ(level.Logged("Key objects not collected."), !GetParam().finalOpens);
  EXPECT_EQ(level.ShownDialogue(), GetParam().finalOpens ? "" : "dialogues/locked.dialogue.json");
}

// The target has to be met exactly. With a target of 2, red twice holds 1 and stays locked, while
// red and blue hold 2 and unlock. With a target of 0, holding nothing opens the final puzzle, but
// holding 1 is already past the target and does not.
INSTANTIATE_TEST_SUITE_P(PuzzleManager, KeyObjects,
                         testing::Values(Awards{2, {"redSettings"}, 1, false, false},
                                         Awards{2, {"redSettings", "redSettings"}, 1, false, false},
                                         Awards{2, {"redSettings", "tapSettings"}, 2, true, true},
                                         Awards{0, {}, 0, false, true}, Awards{0, {"redSettings"}, 1, false, false}));

// The two awards enable finalOpener, so here the final puzzle is opened by a tap, as in play.
TEST(PuzzleFlow, TheFinalPuzzleOpensWithoutItsStartDialogueOrProps) {
  PuzzleLevel level;
  level.Solve("redSettings");
  level.Solve("tapSettings");
  // Closes the finish dialogues of the solves; otherwise the check for no dialogue after the
  // opening would see theirs.
  level.dialogues().FinishDialogue();
  level.RunFrames(1);
  level.TapObject("finalOpener");
  EXPECT_EQ(level.manager().currentPuzzle.Get(), &level.settings("finalSettings"));
  EXPECT_TRUE(level.Get<InteractPuzzle>("finalPuzzle").enabled());
  EXPECT_EQ(level.ShownDialogue(), "");
  level.RunUntil(level.Now() + 1.6);
  EXPECT_FLOAT_EQ(level.CameraPosition().x, 60);
}

// Dialogue switcher rules: [blue] -> other, then [red, blue] -> switched, both on tapSettings.
struct Switch {
  // Solved in this order, which must not affect the result.
  std::vector<std::string> solved;
  // The path tapSettings must hold as its finish dialogue after the solves.
  const char* finishDialogue;
};
class SwitcherRules : public testing::TestWithParam<Switch> {};

// The rules work on awards, not on openings, and change the finish dialogue stored in the
// settings; a start dialogue is left as it was.
TEST_P(SwitcherRules, ReplaceFinishDialoguesOnceAllTheirKeysAreHeld) {
  PuzzleLevel level;
  // This puzzle awards red when it ends. Were the award given at the opening, the case that solves
  // tapSettings alone would hold red and blue and end with the switched dialogue instead of the
  // other one.
  level.manager().StartPuzzle(&level.settings("waitSettings"));  // not finished: no award
  level.manager().currentPuzzle.Reset();
  for (const std::string& id : GetParam().solved) level.Solve(id);
  EXPECT_EQ(level.settings("tapSettings").dialogueAtFinish.path, GetParam().finishDialogue);
  EXPECT_EQ(level.settings("waitSettings").dialogueAtStart.path, "dialogues/start.dialogue.json");
}

// Red alone completes neither rule and the fixture's dialogue stays. Blue alone completes the
// first. With both held the two rules match, and the second one's dialogue stands in either order.
INSTANTIATE_TEST_SUITE_P(DialogueSwitcher, SwitcherRules,
                         testing::Values(Switch{{}, "dialogues/finish.dialogue.json"},
                                         Switch{{"redSettings"}, "dialogues/finish.dialogue.json"},
                                         Switch{{"tapSettings"}, "dialogues/other.dialogue.json"},
                                         Switch{{"redSettings", "tapSettings"}, "dialogues/switched.dialogue.json"},
                                         Switch{{"tapSettings", "redSettings"}, "dialogues/switched.dialogue.json"}));

// Content the puzzle code relies on is rejected when the level loads (and so by --check).
struct Broken {
  // Goes between the brackets of the "objects" list, so it may hold several objects separated by
  // commas.
  const char* objects;  // the scene's "objects" list
  // Matched as a part of the joined lines, so a case may bring further problems besides this one.
  const char* problem;  // expected in the problem lines
};
/// Problem lines of a scene made of `objects`, loaded over the puzzle fixture's content.
std::string LoadProblems(const std::string& objects) {
  // The loader needs the component types registered before it reads a scene. This runs on every
  // call, so registering must bear repeating.
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  // Kept as a local until the end, because the files written below and the asset store both use
  // its folder.
  const gametest::ContentFolder folder("puzzle");
  const std::filesystem::path& content = folder.root;
  // Holds two faults, a text where object_ID needs an integer and an unknown field, which are
  // expected at columns 16 and 31. Each of these temporary streams closes at the end of its
  // statement, so the file is complete before the store reads it.
  std::ofstream(content / "keys/bad.key.json") << R"({ "object_ID": "one", "name": "x" })";
  // Asks for puzzle number 2, one past the end of a list of two.
  std::ofstream(content / "dialogues/open2.dialogue.json")
      << R"({ "phrases": [ { "dialogue": "On." } ], "triggerEvent": "TriggerPuzzle", "PuzzleID": 2 })";
  // Asks for camera position 1, one past the end of a list of one.
  std::ofstream(content / "dialogues/look1.dialogue.json")
      << R"({ "phrases": [ { "dialogue": "There." } ], "triggerEvent": "TriggerCamMovement", "camPuzzlePosition": 1 })";
  engine::AssetStore store(content.string());
  auto result = engine::LoadSceneText(R"({"objects":[)" + objects + "]}", "t.scene.json", "T", &store);
  std::string all;
  for (const auto& problem : result.problems) all += problem.ToString() + "\n";
  return all;
}

// The counterpart to the rejected cases: with the switcher on the manager's object and the final
// puzzle's highlight on an object with an InteractableObject, no problem is left. A check that
// became too strict would fail here.
TEST(PuzzleContent, AManagerWithItsSwitcherAndFinalPuzzleLoadsCleanly) {
  EXPECT_EQ(
      LoadProblems(
          R"({"name":"M","id":"m","components":[{"type":"PuzzleManager","finalPuzzle":"@f:PuzzleSettings"},{"type":"DialogueSwitcher"}]},
                   {"name":"Opener","id":"o","components":[{"type":"SpriteRenderer"},{"type":"HighlightIdentifier"},
                     {"type":"InteractableObject","kind":"TriggerFinalPuzzle"}]},
                   {"name":"F","id":"f","components":[{"type":"InteractPuzzle","enabled":false},
                     {"type":"PuzzleSettings","puzzleScript":"@f:InteractPuzzle","cameraLocation":"@f","higlightID":"@o:HighlightIdentifier"}]})"),
      "");
}

class PuzzleContentRejected : public testing::TestWithParam<Broken> {};

// Prints the whole list of problems on failure, since a reworded message and a missing one look
// alike otherwise.
TEST_P(PuzzleContentRejected, WithALocatedLine) {
  const std::string all = LoadProblems(GetParam().objects);
  EXPECT_NE(all.find(GetParam().problem), std::string::npos) << all;
}

// Cases for missing references come first, then the rules that tie the manager, its switcher and
// the final puzzle's opener together, then faults in key files. The last two follow a dialogue's
// end action to the list it indexes: numbers start at 0, so number 2 is refused by a list of 2.
INSTANTIATE_TEST_SUITE_P(
    Puzzles, PuzzleContentRejected,
    testing::Values(
        Broken{R"({"name":"S","id":"s","components":[{"type":"PuzzleSettings","cameraLocation":"@s"}]})",
               "t.scene.json:1:48: S (@s) › PuzzleSettings.puzzleScript: missing required reference"},
        Broken{
            R"({"name":"S","id":"s","components":[{"type":"InteractPuzzle"},{"type":"PuzzleSettings","puzzleScript":"@s:InteractPuzzle"}]})",
            "S (@s) › PuzzleSettings.cameraLocation: missing required reference"},
        Broken{
            R"({"name":"M","components":[{"type":"PuzzleManager","puzzles":["@s:PuzzleSettings"]},{"type":"DialogueSwitcher"}]})",
            "M › PuzzleManager.finalPuzzle: missing required reference"},
        Broken{
            R"({"name":"M","id":"m","components":[{"type":"PuzzleManager","finalPuzzle":"@m:PuzzleSettings","puzzles":[null]},
                  {"type":"DialogueSwitcher"},{"type":"InteractPuzzle"},
                  {"type":"PuzzleSettings","puzzleScript":"@m:InteractPuzzle","cameraLocation":"@m"}]})",
            "M (@m) › PuzzleManager.puzzles[0]: a puzzle number must name a PuzzleSettings"},
        Broken{R"({"name":"M","id":"m","components":[{"type":"PuzzleManager","finalPuzzle":"@m:PuzzleSettings"},
                  {"type":"DialogueSwitcher"},{"type":"InteractPuzzle"},
                  {"type":"PuzzleSettings","puzzleScript":"@m:InteractPuzzle","cameraLocation":"@m"}]})",
               "M (@m) › PuzzleManager.finalPuzzle: the final puzzle's settings must name its higlightID"},
        Broken{R"({"name":"M","id":"m","components":[{"type":"PuzzleManager","finalPuzzle":"@m:PuzzleSettings"},
                  {"type":"DialogueSwitcher"},{"type":"InteractPuzzle"},{"type":"SpriteRenderer"},{"type":"HighlightIdentifier"},
                  {"type":"PuzzleSettings","puzzleScript":"@m:InteractPuzzle","cameraLocation":"@m","higlightID":"@m:HighlightIdentifier"}]})",
               "M (@m) › PuzzleManager.finalPuzzle: the final puzzle's higlightID must be on an object with an "
               "InteractableObject"},
        Broken{
            R"({"name":"M","id":"m","components":[{"type":"PuzzleManager","finalPuzzle":"@f:PuzzleSettings"}]},
                  {"name":"Opener","id":"o","components":[{"type":"SpriteRenderer"},{"type":"HighlightIdentifier"},{"type":"InteractableObject","kind":"TriggerFinalPuzzle"}]},
                  {"name":"F","id":"f","components":[{"type":"InteractPuzzle"},
                    {"type":"PuzzleSettings","puzzleScript":"@f:InteractPuzzle","cameraLocation":"@f","higlightID":"@o:HighlightIdentifier"}]})",
            "M (@m) › PuzzleManager.dialogueSwitcher: the puzzle manager's object must also carry a DialogueSwitcher"},
        Broken{
            R"({"name":"D","components":[{"type":"DialogueSwitcher","switchDialogues":[{"keyObjects":["keys/red.key.json"]}]}]})",
            "D › DialogueSwitcher.switchDialogues[0].puzzleToSwitch: missing required reference"},
        Broken{R"({"name":"S","id":"s","components":[{"type":"InteractPuzzle"},
                  {"type":"PuzzleSettings","puzzleScript":"@s:InteractPuzzle","cameraLocation":"@s","objectToObtain":"keys/bad.key.json"}]})",
               "bad.key.json:1:16: object_ID: expected an integer"},
        Broken{R"({"name":"S","id":"s","components":[{"type":"InteractPuzzle"},
                  {"type":"PuzzleSettings","puzzleScript":"@s:InteractPuzzle","cameraLocation":"@s","objectToObtain":"keys/bad.key.json"}]})",
               "bad.key.json:1:31: name: unknown field \"name\""},
        // End actions that address the level by number: a puzzle of `puzzles`, a camera position.
        Broken{
            R"({"name":"M","id":"m","components":[{"type":"PuzzleManager","finalPuzzle":"@f:PuzzleSettings","puzzles":["@f:PuzzleSettings","@f:PuzzleSettings"]},
                  {"type":"DialogueSwitcher"}]},
                  {"name":"Opener","id":"o","components":[{"type":"SpriteRenderer"},{"type":"HighlightIdentifier"},
                    {"type":"InteractableObject","kind":"TriggerDialogue","dialogue":"dialogues/open2.dialogue.json"}]},
                  {"name":"F","id":"f","components":[{"type":"InteractPuzzle"},
                    {"type":"PuzzleSettings","puzzleScript":"@f:InteractPuzzle","cameraLocation":"@f","higlightID":"@o:HighlightIdentifier"}]})",
            "M (@m) › PuzzleManager.puzzles: dialogue \"dialogues/open2.dialogue.json\" (Opener (@o) › "
            "InteractableObject.dialogue) "
            "opens puzzle number 2, but the list holds 2"},
        Broken{R"({"name":"C","id":"c","components":[{"type":"SpriteOutlineFx","shader":"shaders/passthrough.glsl"},
                  {"type":"CameraController","gamePos":"@c","puzzlePos":["@c"],"fadeAnimController":"@c:AnimationController"},
                  {"type":"AnimationController","controller":"controllers/fade.controller.json"},
                  {"type":"GameManager","startDialogue":"dialogues/look1.dialogue.json"}]})",
               "C (@c) › CameraController.puzzlePos: dialogue \"dialogues/look1.dialogue.json\" (C (@c) › "
               "GameManager.startDialogue) "
               "moves the camera to puzzle position 1, but there are 1"}));

TEST(FreeRotate, GrowsInHalfASecondAndTurnsAboutItsOwnAxis) {
  PuzzleLevel level;
  // With 0.1 s frames and 0.5 s of growth, one frame adds 0.1 / 0.5 = 0.2 to the scale.
  level.world.clock().SetFixedFrameTime(0.1);
  // The growth starts with the activation, so the first frame below already gives 0.2.
  level.Object("display").SetActive(true);
  std::vector<float> scales;
  // Full size is reached on the fifth frame; the two extra frames show that the scale stops at 1.
  for (int i = 0; i < 7; ++i) {
    level.world.RunFrame(0.1);
    scales.push_back(level.Object("display").transform().localScale().x);
  }
  const std::vector<float> expected{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-5) << "frame " << i;
  EXPECT_FALSE(level.Get<FreeRotate>("display").isScaling);
  for (int i = 0; i < 3; ++i) level.world.RunFrame(0.1);
  // 7 + 3 frames of 0.1 s make one second, which adds 90 degrees to the 30 the object starts with.
  // The turn therefore also runs while the object is growing.
  EXPECT_NEAR(level.Object("display").transform().localEulerAngles().y, 30 + 90, 1e-3);  // one second

  // Hiding and showing the object would start the growth again if it were tied to each activation;
  // the scale would then be 0.2 after one frame instead of 1.
  level.Object("display").SetActive(false);
  level.Object("display").SetActive(true);
  level.world.RunFrame(0.1);
  EXPECT_FLOAT_EQ(level.Object("display").transform().localScale().y, 1.0f);  // grows only once
}

}  // namespace
