// The game's opening played through the real `game` executable, headless, with the scripted
// taps of playthrough.input: Intro, Level1 (every interactable, the exit control, both key
// puzzles, the refused and then the opened door) and the load of the next chapter; and the
// credits, where the last chapter leads, run from their start back to Intro. Checks the log,
// the --state dumps, the mix and what the screenshots show at known places (960 x 540 pixels).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/playthrough/GameRunSupport.h"

namespace {

using namespace gamerun;

// Moments of the playthrough: the marks of playthrough.input where screenshots or states are taken (and
// what each shows), and frames at --dt 0.05.
constexpr const char* kIntroShot = "intro";                  // the title screen
constexpr const char* kStartDialogueShot = "startDialogue";  // Mira's first phrase, written in full
constexpr const char* kRoomShot = "room";                    // the room, outlines on, door dark
constexpr const char* kCatDialogueShot = "catDialogue";      // Pepper's first phrase, her portrait
constexpr const char* kMusicBoxShot = "musicBox";            // the notes above the opened music box
constexpr const char* kTutorialShot = "tutorial";            // the tutorial overlay
constexpr const char* kClockFadingShot = "clockFading";  // fading to the clock: its dialogue and exit control held back
constexpr const char* kClockPuzzleShot = "clockPuzzle";  // the clock puzzle with the exit control
constexpr const char* kBrassKeyShot = "brassKey";        // the brass key on display, grown and turning
constexpr const char* kDrawerShot = "drawer";            // the drawer open, the silver key, the both-keys dialogue
constexpr const char* kLitDoorShot = "litDoor";          // back in the room, the door lit
constexpr int kInFinalDialogue = 900;                    // the door is open, the level has not ended yet
constexpr int kLevelEndsFrame = 935;                     // the door's last words close at 903; the end waits 1.6 s
constexpr int kLastFrame = kLevelEndsFrame + 20;
constexpr const char* kNextScene = "Level2";  // the chapter the attic leads to

// Moments of the credits run, from the credits' own first frame.
constexpr int kCreditsFirstShot = 25;  // the first credits picture
constexpr int kInCredits = 65;
constexpr int kCreditsSecondShot = 105;  // the second credits picture
constexpr int kCreditsEndFrame = 160;    // the credits show 4 s + 4 s
constexpr int kIntroAgainShot = 175;     // the title screen again
constexpr int kCreditsLastFrame = 185;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

// The mean red and blue of a box, for hues.
std::pair<double, double> MeanRedBlue(const Image& image, Box box) {
  double red = 0, blue = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) red += image.At(x, y).r, blue += image.At(x, y).b;
  const double n = (box.x1 - box.x0) * (box.y1 - box.y0);
  return {red / n, blue / n};
}

// Places on the 960 x 540 screen.
constexpr Box kDoorLeftEdge{760, 230, 784, 330};    // the room door's left side
constexpr Box kClockLeftEdge{62, 260, 80, 380};     // the room clock's left side
constexpr Box kWindowLeftEdge{400, 140, 420, 180};  // the round window's left rim, part of the room picture
constexpr Box kPanelBelowText{200, 470, 900, 515};  // the dialogue panel under its text lines
constexpr Box kTextFirstLine{175, 400, 900, 445};   // the dialogue text's first line
constexpr Box kPortrait{45, 405, 155, 515};         // the portrait, left in the panel
// The panel at the top of the screen, out of the way of the cat on the rug while she talks.
constexpr Box kTopTextFirstLine{175, 19, 900, 64};
constexpr Box kTopPortrait{45, 24, 155, 134};
constexpr Box kCatOnTheRug{540, 385, 650, 470};
constexpr Box kStartButton{640, 340, 860, 420};
constexpr Box kTitleText{60, 100, 440, 180};
constexpr Box kNotes{250, 110, 370, 180};
constexpr Box kTutorialClose{445, 410, 515, 480};
constexpr Box kExitControl{880, 25, 935, 80};
constexpr Box kDial{450, 100, 550, 200};
constexpr Box kDisplayKey{330, 190, 590, 350};
constexpr Box kSilverKey{420, 180, 540, 240};
constexpr Box kRoomDoor{790, 170, 890, 390};
constexpr Box kRug{330, 450, 630, 480};
constexpr Box kCreditsCentre{380, 140, 580, 340};
constexpr Box kCreditsCaption{100, 420, 860, 480};

constexpr Rgb kPanelDark{31, 23, 38};
constexpr Rgb kTextCream{247, 237, 212};
constexpr Rgb kMiraSkin{241, 199, 160};
constexpr Rgb kCatFur{43, 43, 51};
constexpr Rgb kButtonGold{217, 164, 65};
constexpr Rgb kTitleCream{245, 232, 199};
constexpr Rgb kNoteYellow{255, 224, 130};
constexpr Rgb kCloseRed{140, 59, 59};
constexpr Rgb kDialCream{150, 143, 127};
constexpr Rgb kBrass{111, 84, 35};
constexpr Rgb kSilver{205, 213, 226};
constexpr Rgb kCreditsFace{242, 217, 184};
constexpr Rgb kCreditsBlue{63, 107, 143};

class Playthrough : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    outDir = MakeOutDir("playthrough");
    const std::string script = " --input " TEST_SOURCE_DIR "/playthrough/playthrough.input";
    fullRun = Run("--headless --render-only-captures" + script +
                      Captures<std::string>(kLevel, {kIntroShot, kStartDialogueShot, kRoomShot, kCatDialogueShot,
                                                     kMusicBoxShot, kTutorialShot, kClockFadingShot, kClockPuzzleShot,
                                                     kBrassKeyShot, kDrawerShot, kLitDoorShot}),
                  kLastFrame, "final");
    levelRun = Run("--no-render" + script, kInFinalDialogue, "level");
    const std::string credits = " --scene Credits";
    creditsFullRun = Run("--headless --render-only-captures" + credits +
                             Captures<int>(kCredits, {kCreditsFirstShot, kCreditsSecondShot, kIntroAgainShot}),
                         kCreditsLastFrame, "creditsEnd");
    creditsRun = Run("--no-render" + credits, kInCredits, "credits");
  }
  static void TearDownTestSuite() { RemoveOutDir(outDir); }

  // The two headless runs: the opening (Intro, Level1) and the credits.
  enum RunName { kLevel, kCredits };
  static std::string Prefix(RunName run) { return run == kLevel ? "level" : "credits"; }
  // The screenshot, log and mix arguments of a run.
  template <class Moment>
  static std::string Captures(RunName run, const std::vector<Moment>& shots) {
    return ScreenshotArguments(outDir, shots, Prefix(run) + "_") + " --log " +
           (outDir / (Prefix(run) + "_log.txt")).string() + " --audio-out " +
           (outDir / (Prefix(run) + "_mix.wav")).string();
  }

  // Runs the game to `frames`, writing the state dump `stateName`.json.
  static int Run(const std::string& arguments, const Until& frames, const std::string& stateName) {
    return RunGame(arguments + " --mute", frames, outDir / (stateName + ".json"), outDir / (stateName + ".stderr"));
  }

  static json State(const std::string& name) { return ReadState(outDir / (name + ".json")); }

  // The TEXT column of every log line of a run, in order.
  static std::vector<std::string> LogTexts(RunName run = kLevel) {
    return gamerun::LogTexts(outDir / (Prefix(run) + "_log.txt"));
  }

  // The left channel of a run's mix (16-bit stereo at 48000 frames a second).
  static std::vector<float> Mix(RunName run) { return ReadWave(outDir / (Prefix(run) + "_mix.wav")).samples; }

  // A screenshot of a mark of the opening's script, or of a frame of the credits.
  static Image Screenshot(const std::string& mark) { return LoadImage(ShotPath(outDir, mark, Prefix(kLevel) + "_")); }
  static Image Screenshot(int frame, RunName run) { return LoadImage(ShotPath(outDir, frame, Prefix(run) + "_")); }

  static inline fs::path outDir;
  static inline int fullRun = -1, levelRun = -1, creditsFullRun = -1, creditsRun = -1;
};

TEST_F(Playthrough, RunsCleanly) {
  EXPECT_EQ(fullRun, 0);
  EXPECT_EQ(levelRun, 0);
  EXPECT_EQ(creditsFullRun, 0);
  EXPECT_EQ(creditsRun, 0);
  for (RunName run : {kLevel, kCredits}) {
    EXPECT_THAT(ReadText(outDir / (Prefix(run) + "_log.txt")), testing::Not(testing::HasSubstr("\terror\t")))
        << Prefix(run);
  }
}

TEST_F(Playthrough, VisitsIntroAndLevel1ThenTheNextChapter) {
  EXPECT_EQ(State("level")["scene"], "Level1");
  const json final = State("final");
  EXPECT_EQ(final["scene"], kNextScene);
  EXPECT_EQ(final["frame"], kLastFrame);
}

TEST_F(Playthrough, CreditsLeadBackToIntro) {
  EXPECT_EQ(State("credits")["scene"], "Credits");
  EXPECT_NE(Component(State("credits"), "Credits", "UICredits"), nullptr);
  const json end = State("creditsEnd");
  EXPECT_EQ(end["scene"], "Intro");
  EXPECT_EQ(end["frame"], kCreditsLastFrame);
  EXPECT_NE(Component(end, "Intro", "UIIntro"), nullptr);
}

TEST_F(Playthrough, LogsEveryStepOfTheLevelInOrder) {
  // The tapped objects, the refused door, the clock left and reopened, both awards, the door.
  const std::vector<std::string> expected = {"Pepper",
                                             "Photo",
                                             "Music Box",
                                             "Old Door",
                                             "Final",
                                             "Key objects not collected.",
                                             "Grandfather Clock",
                                             "Started puzzle",
                                             "highlights",  // the exit control hands the clock back
                                             "Grandfather Clock",
                                             "Started puzzle",
                                             "Finished puzzle",
                                             "ObtainedBrassKey",
                                             "Showing object",
                                             "Finished showing object",
                                             "Dresser",
                                             "Started puzzle",
                                             "Finished puzzle",
                                             "ObtainedSilverKey",
                                             "Old Door",
                                             "Final",
                                             "Started puzzle",
                                             "Finished puzzle"};
  const std::vector<std::string> texts = LogTexts();
  const std::size_t next = StepsInOrder(texts, expected);
  EXPECT_EQ(next, expected.size()) << "missing from the log, in order: \""
                                   << expected[std::min(next, expected.size() - 1)] << "\"";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Key objects not collected."), 1);
}

TEST_F(Playthrough, HoldsBothKeysAndOpensTheDoorBeforeTheLevelEnds) {
  const json level = State("level");
  const json* puzzles = Component(level, "Game/Puzzles", "PuzzleManager");
  ASSERT_NE(puzzles, nullptr);
  EXPECT_EQ((*puzzles)["collectedKeyObjects"], json::array({"keys/BrassKey.key.json", "keys/SilverKey.key.json"}));
  EXPECT_EQ((*puzzles)["currentPuzzle"], nullptr);

  const json* door = Component(level, "Old Door", "InteractableObject");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ((*door)["isEnabled"], true);
  EXPECT_EQ((*Component(level, "Old Door", "SpriteRenderer"))["material"], "materials/sprite_glow.material.json");
  EXPECT_EQ((*Component(level, "DoorPuzzle", "PuzzleSettings"))["isEnabled"], true);
  EXPECT_EQ((*Component(level, "DresserPuzzle", "PuzzleSettings"))["dialogueAtFinish"],
            "dialogues/both_keys_dresser.dialogue.json");

  // The puzzles' openers left the room; their plain copies and the opened props show.
  for (const char* gone : {"Grandfather Clock", "Dresser", "Old Door", "LevelUI/ExitButton", "Door3D/DoorClosed"})
    EXPECT_EQ((*Object(level, gone))["activeInHierarchy"], false) << gone;
  for (const char* shown : {"ClockDone", "DresserDone", "Dresser3D/DrawerOpen", "Door3D/DoorOpened", "NoteA", "NoteB"})
    EXPECT_EQ((*Object(level, shown))["activeInHierarchy"], true) << shown;
  // The room shows what the player changed: the dresser with the drawer the knock opened.
  EXPECT_EQ((*Component(level, "DresserDone", "SpriteRenderer"))["sprite"], "art/level1/dresser_open.png");

  const json* game = Component(level, "Game", "GameManager");
  EXPECT_EQ((*game)["tutorialShown"], true);
  EXPECT_EQ((*game)["tutorialShowing"], false);
  EXPECT_EQ((*Component(level, "Game/Dialogues", "DialogueManager"))["dialogueEnabled"],
            true);  // the door's last words
}

TEST_F(Playthrough, TitleScreenAtTheStartAndAtTheEnd) {
  for (const Image& shot : {Screenshot(kIntroShot), Screenshot(kIntroAgainShot, kCredits)}) {
    ASSERT_EQ(shot.width, kWidth);
    EXPECT_GT(CountNear(shot, kStartButton, kButtonGold, 30), 6000);
    EXPECT_GT(CountNear(shot, kTitleText, kTitleCream, 40), 1500);
  }
}

TEST_F(Playthrough, DialoguePanelShowsTextAndPortraitAndHidesTheOutline) {
  const Image mira = Screenshot(kStartDialogueShot);
  ASSERT_EQ(mira.width, kWidth);
  const Box panel = kPanelBelowText;
  EXPECT_GT(CountNear(mira, panel, kPanelDark, 14), (panel.x1 - panel.x0) * (panel.y1 - panel.y0) * 9 / 10);
  EXPECT_GT(CountNear(mira, kTextFirstLine, kTextCream, 40), 1500);  // a line of 52-pixel letters
  EXPECT_GT(CountNear(mira, kPortrait, kMiraSkin, 25), 2000);
  EXPECT_EQ(Count(mira, kDoorLeftEdge, IsOutlineGold), 0);

  const Image pepper = Screenshot(kCatDialogueShot);
  EXPECT_GT(CountNear(pepper, kTopTextFirstLine, kTextCream, 40), 800);
  EXPECT_GT(CountNear(pepper, kTopPortrait, kCatFur, 20), 2000);
  EXPECT_LT(CountNear(pepper, kTopPortrait, kMiraSkin, 25), 200);
  EXPECT_GT(CountNear(pepper, kCatOnTheRug, kCatFur, 20), 2000);  // the speaker stays in view
  // The panel is opaque: nothing of the room shows through it.
  EXPECT_EQ(CountNear(mira, panel, kPanelDark, 14), (panel.x1 - panel.x0) * (panel.y1 - panel.y0));
}

TEST_F(Playthrough, RoomShowsOutlinesAndTheEffectAndTheTutorial) {
  const Image room = Screenshot(kRoomShot);
  ASSERT_EQ(room.width, kWidth);
  EXPECT_GT(Count(room, kDoorLeftEdge, IsOutlineGold), 10);
  EXPECT_GT(Count(room, kClockLeftEdge, IsOutlineGold), 40);
  EXPECT_EQ(Count(room, kWindowLeftEdge, IsOutlineGold), 0);  // only usable sprites are outlined
  EXPECT_EQ(CountNear(room, kNotes, kNoteYellow, 30), 0);

  EXPECT_GT(CountNear(Screenshot(kMusicBoxShot), kNotes, kNoteYellow, 30), 300);

  const Image tutorial = Screenshot(kTutorialShot);
  EXPECT_GT(CountNear(tutorial, kTutorialClose, kCloseRed, 25), 1500);
  EXPECT_LT(MeanBrightness(tutorial, kRug), MeanBrightness(room, kRug) * 0.65);  // the overlay dims the room
}

TEST_F(Playthrough, PuzzleViewsShowTheirPropsWithoutOutlines) {
  const Image clock = Screenshot(kClockPuzzleShot);
  ASSERT_EQ(clock.width, kWidth);
  EXPECT_GT(CountNear(clock, kDial, kDialCream, 25), 4000);
  EXPECT_GT(CountNear(clock, kExitControl, kCloseRed, 25), 1000);

  const Image key = Screenshot(kBrassKeyShot);
  EXPECT_GT(CountNear(key, kDisplayKey, kBrass, 30), 1500);
  EXPECT_EQ(CountNear(key, kExitControl, kCloseRed, 25), 0);  // hidden once the puzzle is done

  const Image drawer = Screenshot(kDrawerShot);
  EXPECT_GT(CountNear(drawer, kSilverKey, kSilver, 35), 100);
  EXPECT_GT(CountNear(drawer, kPanelBelowText, kPanelDark, 14), 20000);
}

TEST_F(Playthrough, APuzzlesDialogueAndExitControlWaitForTheCameraToArrive) {
  const Image fading = Screenshot(kClockFadingShot);
  ASSERT_EQ(fading.width, kWidth);
  const Box panel = kPanelBelowText;
  EXPECT_LT(CountNear(fading, panel, kPanelDark, 14), (panel.x1 - panel.x0) * (panel.y1 - panel.y0) / 10);
  EXPECT_EQ(CountNear(fading, kExitControl, kCloseRed, 25), 0);
  EXPECT_GT(CountNear(Screenshot(kClockPuzzleShot), kExitControl, kCloseRed, 25), 1000);
}

TEST_F(Playthrough, MusicPlaysOnTheTitleAndCreditsAndFadesOutBeforeEachSceneChange) {
  auto seconds = [](int frame) { return frame * 0.05; };
  const std::vector<float> level = Mix(kLevel);
  const std::vector<float> credits = Mix(kCredits);
  ASSERT_GT(level.size(), static_cast<std::size_t>(seconds(kLastFrame - 1) * 48000));
  ASSERT_GT(credits.size(), static_cast<std::size_t>(seconds(kCreditsLastFrame - 1) * 48000));
  EXPECT_GT(Peak(level, 0.1, seconds(9)), 0.02);  // the title music before the start tap
  EXPECT_GT(Peak(credits, 1, 2), 0.02);           // the credits' music
  // No sound stops in one sample at a load: the mix has faded out just before each one.
  for (const auto& [mix, loadFrame] : {std::pair{&level, kLevelEndsFrame}, std::pair{&credits, kCreditsEndFrame}}) {
    const double load = seconds(loadFrame);
    EXPECT_LT(Peak(*mix, load - 0.03, load), 0.05 * Peak(*mix, load - 3, load - 2)) << loadFrame;
  }
}

TEST_F(Playthrough, DoorIsLitOnceBothKeysAreIn) {
  const double dark = MeanBrightness(Screenshot(kRoomShot), kRoomDoor);
  const double lit = MeanBrightness(Screenshot(kLitDoorShot), kRoomDoor);
  EXPECT_LT(dark, 40);
  EXPECT_GT(lit, dark + 60);
  // The glow brightens the door's own colours; it does not tint them orange.
  const auto [darkRed, darkBlue] = MeanRedBlue(Screenshot(kRoomShot), kRoomDoor);
  const auto [litRed, litBlue] = MeanRedBlue(Screenshot(kLitDoorShot), kRoomDoor);
  EXPECT_LE(litRed / litBlue, darkRed / darkBlue);
}

TEST_F(Playthrough, CreditsShowBothPicturesWithCaptions) {
  const Image first = Screenshot(kCreditsFirstShot, kCredits);
  const Image second = Screenshot(kCreditsSecondShot, kCredits);
  ASSERT_EQ(first.width, kWidth);
  EXPECT_GT(CountNear(first, kCreditsCentre, kCreditsFace, 20), 10000);
  EXPECT_GT(CountNear(second, kCreditsCentre, kCreditsBlue, 20), 10000);
  EXPECT_GT(CountNear(first, kCreditsCaption, kTitleCream, 40), 1000);
  EXPECT_GT(CountNear(second, kCreditsCaption, kTitleCream, 40), 1000);
}

}  // namespace

// Drawing only the frames that screenshots take changes nothing else: the log (frames and clock
// included), the state dump and the pictures are those of a run that draws every frame.
TEST(RenderOnlyCaptures, LeavesTheLogTheStateAndTheScreenshotsAsDrawingEveryFrame) {
  constexpr int kFrames = 112;  // into Pepper's dialogue, past the room's outlines
  const fs::path dir = MakeOutDir("render-only-captures");
  auto run = [&](const std::string& name, const std::string& mode) {
    const std::string arguments = mode + " --mute --input " TEST_SOURCE_DIR "/playthrough/playthrough.input --log " +
                                  (dir / (name + ".log")).string() +
                                  ScreenshotArguments(dir, std::vector<std::string>{kRoomShot, kCatDialogueShot}, name);
    return RunGame(arguments, kFrames, dir / (name + ".json"), dir / (name + ".stderr"));
  };
  ASSERT_EQ(run("every", "--headless"), 0);
  ASSERT_EQ(run("captures", "--headless --render-only-captures"), 0);
  EXPECT_EQ(ReadText(dir / "every.log"), ReadText(dir / "captures.log"));
  EXPECT_FALSE(ReadText(dir / "every.log").empty());
  EXPECT_EQ(ReadText(dir / "every.json"), ReadText(dir / "captures.json"));
  for (const char* mark : {kRoomShot, kCatDialogueShot}) {
    const Image every = LoadImage(ShotPath(dir, mark, "every")), captures = LoadImage(ShotPath(dir, mark, "captures"));
    ASSERT_EQ(every.width, kWidth) << mark;
    ASSERT_EQ(captures.width, kWidth) << mark;
    const std::size_t bytes = static_cast<std::size_t>(kWidth) * kHeight * 3;
    EXPECT_TRUE(std::equal(every.pixels.get(), every.pixels.get() + bytes, captures.pixels.get())) << mark;
  }
  RemoveOutDir(dir);
}
