// The dialogue manager: typewriter timing and voice sounds, presses that complete, advance
// and close, portraits, end actions, dialogues started by an end action, and the data checks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/level/SceneLoader.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf16.h"
#include "game/Scripts/CameraController.h"
#include "game/Scripts/Dialogues/DialogueManager.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "game/Shaders/SpriteOutlineFx/SpriteOutlineFx.h"
#include "tests/game/GameLevel.h"

namespace {

// Runs one frame on construction, so each test starts with components that have had their first
// frame and with no dialogue open.
struct DialogueLevel : gametest::GameLevel {
  DialogueLevel() : GameLevel("dialogue", "dialogue.scene.json") { RunFrames(1); }
  DialogueManager& manager() { return Get<DialogueManager>("dialogues"); }
  // Goes through GameManager, as the game's own triggers do, and hands over the path together with
  // the loaded data.
  void Start(const std::string& name) {
    GameManager::instance->TriggerDialogue(
        {"dialogues/" + name + ".dialogue.json", Asset<DialogueData>("dialogues/" + name + ".dialogue.json")});
  }
  std::string Shown() { return Get<engine::TextElement>("text").text; }
  std::string Portrait() { return Get<engine::ImageElement>("portrait").sprite.path; }
  /// Runs until the phrase on screen is fully written (at most `seconds`).
  void RunUntilWritten(double seconds = 5) {
    // The limit is on the level's clock. Running out of time is not reported here: the loop just
    // ends, and the caller's next check on the text fails.
    const double until = Now() + seconds;
    while (!manager().dialogueFinishedWriting && Now() < until) RunFrames(1);
  }
};

TEST(DialogueManager, WritesOneUnitAtATimeWithAVoiceSoundForEach) {
  DialogueLevel level;
  // Taken before the start because the first unit is written inside the call itself.
  const double started = level.Now();
  level.Start("two");
  EXPECT_TRUE(level.manager().dialogueEnabled);
  EXPECT_TRUE(level.Object("panel").activeSelf());
  EXPECT_EQ(level.Shown(), "H");  // the first unit is written at once
  EXPECT_EQ(level.Portrait(), "art/face.png");
  // The outline effect is switched off while a dialogue shows; the end action cases check when it
  // comes back.
  EXPECT_FALSE(level.Get<SpriteOutlineFx>("cam").enabled());
  std::string previous = level.Shown();
  while (!level.manager().dialogueFinishedWriting && level.Now() < started + 5) {
    level.RunFrames(1);
    const std::string now = level.Shown();
    // A wait between units can span several frames, and frames that add nothing are skipped.
    if (now == previous) continue;
    EXPECT_EQ(now.substr(0, previous.size()), previous);  // always a growing prefix
    // One unit per change, so no frame may write two at once.
    EXPECT_EQ(engine::Utf16Length(now), engine::Utf16Length(previous) + 1);
    previous = now;
  }
  EXPECT_EQ(level.Shown(), "Hi, you.");
  EXPECT_EQ(level.manager().charCount, 8);
  EXPECT_EQ(level.manager().currentChar, 8);
  // Eight units at 0.1 s give or take 0.1 s: between 7 x 0 and 8 x 0.19 seconds.
  EXPECT_LE(level.Now() - started, 8 * 0.19 + 0.02);
  // Gives the last unit's sound time to be counted before the total is read.
  level.RunFrames(2);
  EXPECT_EQ(level.VoiceSounds(), 8);  // spaces and punctuation too
  // One second divided by the fixture's 10 characters per second.
  EXPECT_FLOAT_EQ(level.manager().charTiming, 0.1f);
}

TEST(DialogueManager, PressesCompleteThenAdvanceThenClose) {
  DialogueLevel level;
  level.Start("two");
  level.RunFrames(1);
  // The phrase is still being written, so this press fills it in and stays on phrase 0.
  level.Tap();
  EXPECT_EQ(level.Shown(), "Hi, you.");  // completed, not advanced
  EXPECT_TRUE(level.manager().dialogueFinishedWriting);
  EXPECT_EQ(level.manager().dialogueIndex, 0);
  // Taken after the completing press. If the typewriter's pending step were still alive, it would
  // add to this count during the frames below.
  const int voices = level.VoiceSounds();
  level.RunFrames(30);
  EXPECT_EQ(level.VoiceSounds(), voices);  // the pending step was stopped

  level.Tap();
  EXPECT_EQ(level.manager().dialogueIndex, 1);
  // The press that advances also writes the first unit of the next phrase at once, just as the
  // start does.
  EXPECT_EQ(level.Shown(), "B");
  EXPECT_EQ(level.Portrait(), "art/other.png");
  level.RunUntilWritten();
  EXPECT_EQ(level.Shown(), "Bye!");

  // Starts as true, so the check below also fails if the event is never raised. Listeners must
  // find the manager already closed.
  bool enabledWhenRaised = true;
  level.manager().OnDialogueFinished.AddListener([&] { enabledWhenRaised = level.manager().dialogueEnabled; });
  level.Tap();
  EXPECT_FALSE(enabledWhenRaised);
  EXPECT_FALSE(level.manager().dialogueEnabled);
  // The data is released on closing, and the text is emptied so that no old phrase can show when
  // the panel next opens.
  EXPECT_FALSE(level.manager().dialogueData);
  EXPECT_FALSE(level.Object("panel").activeSelf());
  EXPECT_EQ(level.Shown(), "");
  EXPECT_FALSE(level.Logged("highlights"));  // this dialogue does not ask for them
}

TEST(DialogueManager, ThePressThatClosesADialogueNeverReachesTheRoom) {
  DialogueLevel level;
  level.Start("highlights");
  level.RunUntilWritten();
  // The press lands on the lamp while the dialogue is waiting to close. The dialogue takes it, and
  // the lamp must not react to the same press.
  level.TapObject("lamp");
  EXPECT_FALSE(level.manager().dialogueEnabled);
  // A few more frames, so a reaction that came late would be seen as well.
  level.RunFrames(3);
  EXPECT_FALSE(level.Logged("Lamp"));
  EXPECT_FALSE(level.Object("lit").activeSelf());
  level.TapObject("lamp");  // the next one does
  level.RunFrames(2);
  EXPECT_TRUE(level.Object("lit").activeSelf());
}

TEST(DialogueManager, APressOnAPanelThatTakesTapsStillAdvances) {
  DialogueLevel level;
  // Makes the panel and the portrait take presses for themselves. The dialogue must still advance,
  // so it cannot depend on presses the UI leaves over.
  level.Get<engine::ImageElement>("panel").blocksTaps = true;
  level.Get<engine::ImageElement>("portrait").blocksTaps = true;
  level.Start("two");
  const std::optional<engine::Vector2> centre = engine::LocateUIObject(level.world, level.Object("text"));
  ASSERT_TRUE(centre);
  // Checks the premise first: if the UI did not consume a press at this point, the taps below
  // would prove nothing.
  ASSERT_TRUE(engine::HitTestUI(*level.world.scene(), *centre).consumed);
  // The first tap completes the phrase being written and the second moves to the next one.
  level.Tap(*centre);
  EXPECT_TRUE(level.manager().dialogueFinishedWriting);
  level.Tap(*centre);
  EXPECT_EQ(level.manager().dialogueIndex, 1);
}

TEST(DialogueManager, APressWhileIdleChangesNothingVisible) {
  DialogueLevel level;
  // No dialogue is open, so there is no data behind the manager. The press must neither show the
  // panel nor write an error.
  level.Tap();
  EXPECT_FALSE(level.Object("panel").activeSelf());
  EXPECT_FALSE(level.manager().dialogueEnabled);
  EXPECT_TRUE(level.Errors().empty());
}

TEST(DialogueManager, CountsUtf16Units) {
  DialogueLevel level;
  level.Start("wide");
  EXPECT_EQ(level.manager().charCount, 3);  // é is one unit, the emoji two
  level.RunUntilWritten();
  // The emoji takes two steps of the typewriter, one for each half of its surrogate pair, and has
  // to come out whole at the end.
  EXPECT_EQ(level.Shown(), "é😀");
  level.RunFrames(2);
  // The sounds follow the units and not the visible characters: three sounds for two characters.
  EXPECT_EQ(level.VoiceSounds(), 3);
}

// End actions, run once the dialogue has closed.
struct EndAction {
  // The name Start turns into a file path under dialogues.
  const char* dialogue;
  const char* log;  // a line the action writes ("" for none)
  float cameraX;    // where the camera is 1.6 s after the close
  // Whether the outline effect is on again right after the close.
  bool outlineOn;
  const char* nextScene;  // loaded 1 s after the close ("" for none)
};
class EndActions : public testing::TestWithParam<EndAction> {};

TEST_P(EndActions, RunWhenTheDialogueCloses) {
  DialogueLevel level;
  // The camera starts at x = 20, so 20 afterwards means the action left it alone, while 0 and 40
  // can only come from a move.
  level.Object("cam").transform().SetPosition({20, 0, -10});
  level.Start(GetParam().dialogue);
  level.RunUntilWritten();
  level.Tap();
  EXPECT_FALSE(level.manager().dialogueEnabled);
  // An empty string stands for no expected line and skips the check.
  if (*GetParam().log) {
    EXPECT_TRUE(level.Logged(GetParam().log));
  }
  // Read before the wait, so the outline has to be back as part of the close and not some time
  // later.
  EXPECT_EQ(level.Get<SpriteOutlineFx>("cam").enabled(), GetParam().outlineOn);
  // Long enough for the scene load 1 s after the close and for a camera move to finish, since the
  // position is compared exactly.
  level.RunUntil(level.Now() + 1.6);
  if (*GetParam().nextScene) {
    ASSERT_EQ(level.loadedScenes.size(), 1u);
    EXPECT_EQ(level.loadedScenes[0], GetParam().nextScene);
    // A case that loads a scene ends here, and its cameraX is not compared.
    return;
  }
  EXPECT_TRUE(level.loadedScenes.empty());
  EXPECT_FLOAT_EQ(level.Object("cam").transform().position().x, GetParam().cameraX);
}

// The room and second cases write no line and are known by the camera's x, 0 and 40. The
// unassigned case reports its missing trigger and still gets the outline back, so an action that
// cannot run does not hold up the rest of the close.
INSTANTIATE_TEST_SUITE_P(DialogueManager, EndActions,
                         testing::Values(EndAction{"highlights", "highlights", 20, true, ""},
                                         EndAction{"puzzle", "Started puzzle", 20, false, ""},
                                         EndAction{"room", "", 0, false, ""}, EndAction{"second", "", 40, false, ""},
                                         EndAction{"end", "", 20, false, "Next"},
                                         EndAction{"unassigned", "Dialogue trigger not assigned", 20, true, ""}));

TEST(DialogueManager, ADialogueStartedByAnEndActionKeepsItsDataAndCloses) {
  DialogueLevel level;
  level.Start("nested");  // opens puzzle 1, whose start dialogue shows at once
  level.RunUntilWritten();
  level.Tap();
  EXPECT_TRUE(level.Logged("Started puzzle"));
  // The outer dialogue's close starts the inner one, so the outer data has to be cleared before
  // the end action runs. Cleared afterwards, it would take the inner dialogue's data with it.
  ASSERT_TRUE(level.manager().dialogueData);
  EXPECT_EQ(level.manager().dialogueData.path, "dialogues/inner.dialogue.json");
  EXPECT_TRUE(level.manager().dialogueEnabled);
  // The closing dialogue asked for highlights, but another dialogue shows now: they wait.
  EXPECT_FALSE(level.Logged("highlights"));
  // The outline stays off as well, because the inner dialogue is still on screen.
  EXPECT_FALSE(level.Get<SpriteOutlineFx>("cam").enabled());

  // The inner dialogue has two phrases: this press moves to the second and the next one closes it.
  level.RunUntilWritten();
  level.Tap();
  // Looks at the first unit only, since the typewriter has just begun this phrase.
  EXPECT_EQ(level.Shown().substr(0, 1), "O");
  level.RunUntilWritten();
  level.Tap();
  EXPECT_FALSE(level.manager().dialogueEnabled);
  EXPECT_FALSE(level.Object("panel").activeSelf());
  EXPECT_FALSE(level.Logged("highlights"));  // the inner dialogue's own flag is false
}

TEST(DialogueManager, AFastTypewriterNeverStalls) {
  DialogueLevel level;
  level.manager().charTiming = 0.05f;  // 20 characters per second: some waits are zero or less
  level.Start("two");
  // A tighter limit than the default 5 s, so a typewriter that stopped on a wait below zero leaves
  // the text short and fails the next check.
  level.RunUntilWritten(2);
  EXPECT_EQ(level.Shown(), "Hi, you.");
  // Allows the constructor's one frame and six frames for each of the eight units, 49 in all.
  EXPECT_LE(level.Frame(), 1 + 8 * 6);
}

// Limits the checker rejects in content, met at run time (data made in code, fields changed
// before creation): one error line, and the dialogue neither hangs nor crashes.
TEST(DialogueManager, RunTimeLimitsWriteOneErrorLineAndGoOn) {
  // Builds the data in memory and so passes by the loader, which would reject it. This is how the
  // manager comes to meet a dialogue with no phrases or an empty one.
  const auto made = [](std::vector<std::string> texts) {
    auto data = std::make_shared<DialogueData>();
    for (std::string& text : texts) data->phrases.push_back({std::move(text), {}});
    return engine::Asset<DialogueData>{"dialogues/made.dialogue.json", data};
  };
  {
    DialogueLevel level;  // no voice clips
    level.manager().clipList.clear();
    // Called again so that the manager works from the changed field; its first call ran while the
    // level was being set up.
    level.manager().OnCreate();
    level.Start("two");
    level.RunUntilWritten();
    EXPECT_EQ(level.Shown(), "Hi, you.");
    EXPECT_EQ(level.VoiceSounds(), 0);
    // One error for the whole dialogue, although eight units were written without a sound.
    ASSERT_EQ(level.Errors().size(), 1u);
    EXPECT_NE(level.Errors()[0].find("DialogueManager.clipList: no voice clips"), std::string::npos);
  }
  {
    DialogueLevel level;  // no characters per second: one a second
    level.manager().charPerSec = 0;
    level.manager().OnCreate();
    // Zero is treated as 1 character per second, which gives a wait of 1 s and avoids a division
    // by zero.
    EXPECT_FLOAT_EQ(level.manager().charTiming, 1.0f);
    level.Start("two");
    // The first unit appears at once, the second after about 1 s and the third not before about 2
    // s, so 1.2 s must show exactly two.
    level.RunUntil(level.Now() + 1.2);
    EXPECT_EQ(engine::Utf16Length(level.Shown()), 2u);
    ASSERT_EQ(level.Errors().size(), 1u);
    EXPECT_NE(level.Errors()[0].find("DialogueManager.charPerSec: 0 is below 1"), std::string::npos);
  }
  {
    DialogueLevel level;  // no phrases: nothing shows
    GameManager::instance->TriggerDialogue(made({}));
    // The dialogue is refused before anything opens, so there is no empty panel waiting for a
    // press.
    EXPECT_FALSE(level.manager().dialogueEnabled);
    EXPECT_FALSE(level.Object("panel").activeSelf());
    EXPECT_EQ(level.Errors(),
              std::vector<std::string>{"Dialogues (@dialogues) \u203a DialogueManager.dialogueData: "
                                       "\"dialogues/made.dialogue.json\" has no phrases; nothing shown"});
  }
  {
    DialogueLevel level;  // an empty phrase counts as written; the next press moves on
    GameManager::instance->TriggerDialogue(made({"", "B"}));
    // With nothing to type, the phrase is finished from the start. A manager that waited for a
    // last unit would hang here.
    EXPECT_TRUE(level.manager().dialogueFinishedWriting);
    EXPECT_EQ(level.VoiceSounds(), 0);
    level.RunFrames(1);
    level.Tap();
    EXPECT_EQ(level.Shown(), "B");
    ASSERT_EQ(level.Errors().size(), 1u);
    EXPECT_NE(level.Errors()[0].find("phrase 0 has no text"), std::string::npos);
  }
}

// Content the checker rejects, each with a located message.
struct Broken {
  // A content path in the asset cases. The ManagerFieldsRejected cases use it for the JSON text
  // that replaces the manager's fields.
  const char* file;
  // Part of the first problem's text.
  const char* message;
};
class DialogueAssetsRejected : public testing::TestWithParam<Broken> {};

TEST_P(DialogueAssetsRejected, WithALocatedMessage) {
  DialogueLevel level;
  std::vector<engine::Problem> problems;
  // Rejected data gives a null result and the reasons go into `problems`, so the caller never sees
  // a half-filled dialogue.
  EXPECT_EQ(level.store.Get<DialogueData>(GetParam().file, &problems), nullptr);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].ToString().find(GetParam().message), std::string::npos) << problems[0].ToString();
  // A line above 0 means the message points at a place inside the file.
  EXPECT_GT(problems[0].line, 0);
}

INSTANTIATE_TEST_SUITE_P(DialogueData, DialogueAssetsRejected,
                         testing::Values(Broken{"broken/empty.dialogue.json", "phrases"},
                                         Broken{"broken/blank.dialogue.json", "dialogue"},
                                         Broken{"broken/trigger.dialogue.json", "expected one of NoTrigger"}));

class ManagerFieldsRejected : public testing::TestWithParam<Broken> {};

TEST_P(ManagerFieldsRejected, WithALocatedMessage) {
  DialogueLevel level;
  std::string scene = gametest::ReadText(level.content / "dialogue.scene.json");
  // Must match the scene file exactly. Otherwise find returns npos and replace throws
  // std::out_of_range, which fails the test.
  const std::string from = "\"charPerSec\": 10, \"clipList\": [\"sounds/voice.wav\", \"sounds/voice2.wav\"]";
  // Replaces both fields together, so a case can also leave one out: the second gives no
  // charPerSec and the third no clipList.
  scene.replace(scene.find(from), from.size(), GetParam().file);
  auto result = engine::LoadSceneText(scene, "dialogue.scene.json", "T", &level.store);
  ASSERT_FALSE(result.problems.empty());
  // Only the first problem is compared, so a case may cause more than one.
  EXPECT_NE(result.problems[0].ToString().find(GetParam().message), std::string::npos) << result.problems[0].ToString();
}

INSTANTIATE_TEST_SUITE_P(DialogueManager, ManagerFieldsRejected,
                         testing::Values(Broken{"\"charPerSec\": 0, \"clipList\": [\"sounds/voice.wav\"]",
                                                "DialogueManager.charPerSec"},
                                         Broken{"\"clipList\": []", "DialogueManager.clipList"},
                                         Broken{"\"charPerSec\": 6", "DialogueManager.clipList"}));

TEST(DialogueManager, TheCheckerWantsAnAudioSourceBesideTheManager) {
  DialogueLevel level;
  std::string scene = gametest::ReadText(level.content / "dialogue.scene.json");
  // Takes the AudioSource off the manager's object. The first match is the one replaced, so that
  // object must stay the first in the scene whose components begin this way.
  const std::string from = "\"components\": [ { \"type\": \"AudioSource\" },";
  scene.replace(scene.find(from), from.size(), "\"components\": [");
  auto result = engine::LoadSceneText(scene, "dialogue.scene.json", "T", &level.store);
  // The missing source must be the only complaint, which shows that the rest of the scene still
  // loads as before.
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].ToString().find("Dialogues (@dialogues) \u203a DialogueManager.audioSrc: the manager's "
                                               "object carries no AudioSource"),
            std::string::npos)
      << result.problems[0].ToString();
}

}  // namespace
