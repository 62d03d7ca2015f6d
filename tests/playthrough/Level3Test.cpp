// Level3, the workshop, played through the real `game` executable with the scripted taps of
// level3.input: the start dialogue, the sign's clue, the chest (1 9 4 7), the levers panel
// (1 3 2), the turning box, the clockwork bird and the load of the next scene. Checks the log,
// the --state dumps, what the screenshots show (960 x 540 pixels), the switch from the counters'
// wildtrack to the plain music in an --audio-out capture, and the K shortcut behind
// --dev-shortcuts.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/playthrough/GameRunSupport.h"

namespace {

using namespace gamerun;

// The scene the workshop's last dialogue loads: the chapter after this one.
constexpr const char* kNextScene = "Level4";

// Moments of the run: the marks of level3.input where screenshots or states are taken, and frames at
// --dt 0.05.
constexpr const char* kChestClosedShot = "chestClosed";  // the padlock at 0 0 0 0
constexpr const char* kChestOpenShot = "chestOpen";      // 1 9 4 7: the lid up, grandpa's note and the cog
constexpr const char* kTwoLeversShot = "twoLevers";      // levers 1 and 3 up, the button white
constexpr const char* kLeversReadyShot = "leversReady";  // levers 1, 3 and 2 up, the button red
constexpr const char* kBoxUnsolvedShot = "boxUnsolved";  // the three drums showing their patterns
constexpr const char* kBoxSolvedShot = "boxSolved";      // the bird picture whole
constexpr const char* kRoomShot = "room";                // the room after the start dialogue, the bird dim
constexpr const char* kBirdLitShot = "birdLit";          // back in the room with the three parts, the bird lit
constexpr int kLeversSolved = 400;                       // the button pressed in the right order
constexpr int kInFinalDialogue = 830;                    // the bird sang; its dialogue shows
constexpr int kLastFrame = 900;                          // the next scene is in place
constexpr double kFrameTime = 0.05;

bool IsRed(Rgb p) { return p.r > 140 && p.g < 70 && p.b < 70; }
bool IsLining(Rgb p) { return Near(p, {140, 46, 41}, 20); }  // the lid's red cloth, lit
bool IsMoon(Rgb p) { return Near(p, {178, 168, 143}, 20); }  // the picture's pale moon, lit
bool IsBrass(Rgb p) { return p.r > 150 && p.g > 100 && p.b < 90 && p.r - p.b > 90; }

// Places on the 960 x 540 screen.
constexpr Box kNoteDigits{340, 210, 420, 245};  // "1 3 2" on the note inside the chest lid
constexpr Box kLidLining{450, 195, 620, 245};   // the open lid's red lining above the padlock
constexpr Box kCheckButton{650, 270, 740, 345};
constexpr int kLeverX[] = {247, 352, 458, 563};  // the levers' knobs, left to right
constexpr int kKnobUpY = 195, kKnobDownY = 380;  // top rows of the knobs' places, up and down
constexpr Box kMoon{500, 160, 565, 215};         // the moon in the top drum's band of the picture
constexpr Box kBirdBody{420, 240, 530, 320};     // the bird's body in the middle drum's band
constexpr Box kRoomBird{410, 270, 490, 340};     // the clockwork bird on the room's workbench

Box KnobPlace(int lever, int top) { return {kLeverX[lever] - 25, top, kLeverX[lever] + 25, top + 45}; }

class Level3Playthrough : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    outDir = MakeOutDir("level3");
    const std::string screenshots =
        ScreenshotArguments(outDir, {kRoomShot, kBirdLitShot, kChestClosedShot, kChestOpenShot, kTwoLeversShot,
                                     kLeversReadyShot, kBoxUnsolvedShot, kBoxSolvedShot});
    shotsRun = Run("--headless --render-only-captures --mute", kLastFrame, script, "shots", screenshots);
    fullRun = Run("--no-render", kLastFrame, script, "final",
                  " --log " + (outDir / "log.txt").string() + " --audio-out " + (outDir / "audio.wav").string());
    dialogueRun = Run("--no-render --mute", kInFinalDialogue, script, "dialogue", "");

    // The levers puzzle opened, then K released instead of any lever: with and without the switch.
    const fs::path shortcut = outDir / "shortcut.input";
    // K is released on the frame the first lever would be tapped on.
    const std::string text = ReadText(script);
    const std::size_t lever = text.rfind('\n', text.find("tap @lever1")) + 1;
    std::ofstream(shortcut) << text.substr(0, lever) << text.substr(lever, text.find(' ', lever) - lever)
                            << " key-release K\n";
    shortcutRun = Run("--no-render --mute --dev-shortcuts", 380, shortcut, "shortcut",
                      " --log " + (outDir / "shortcut.txt").string());
    noShortcutRun =
        Run("--no-render --mute", 380, shortcut, "noshortcut", " --log " + (outDir / "noshortcut.txt").string());
  }
  static void TearDownTestSuite() { RemoveOutDir(outDir); }

  static int Run(const std::string& mode, const Until& frames, const fs::path& input, const std::string& stateName,
                 const std::string& extra) {
    return RunGame("--scene Level3 " + mode + " --input " + input.string() + extra, frames,
                   outDir / (stateName + ".json"), outDir / (stateName + ".stderr"));
  }

  static json State(const std::string& name) { return ReadState(outDir / (name + ".json")); }

  // The TEXT column of every log line, in order.
  static std::vector<std::string> LogTexts(const std::string& file) { return gamerun::LogTexts(outDir / file); }

  static Image Screenshot(const std::string& mark) { return LoadImage(ShotPath(outDir, mark)); }

  // The left channel of the --audio-out capture (16-bit stereo at 48000 Hz), from 0 to 1.
  static std::vector<float> CapturedLeft() { return ReadWave(outDir / "audio.wav").samples; }

  // The amplitude of the `hz` component of the capture between two moments (Goertzel).
  static double Tone(const std::vector<float>& left, double from, double to, double hz) {
    const auto first = static_cast<std::size_t>(from * 48000), last = static_cast<std::size_t>(to * 48000);
    if (last > left.size() || first >= last) return -1;
    const double coefficient = 2 * std::cos(2 * M_PI * hz / 48000);
    double s1 = 0, s2 = 0;
    for (std::size_t i = first; i < last; ++i) {
      const double s0 = left[i] + coefficient * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2)) / static_cast<double>(last - first);
  }

  static inline fs::path outDir;
  static inline const fs::path script = TEST_SOURCE_DIR "/playthrough/level3.input";
  static inline int shotsRun = -1, fullRun = -1, dialogueRun = -1, shortcutRun = -1, noShortcutRun = -1;
};

TEST_F(Level3Playthrough, RunsCleanlyAndEndsInTheNextScene) {
  EXPECT_EQ(shotsRun, 0);
  EXPECT_EQ(fullRun, 0);
  EXPECT_EQ(dialogueRun, 0);
  for (const char* run : {"shots", "final", "dialogue"})
    EXPECT_THAT(ReadText(outDir / (std::string(run) + ".stderr")), testing::Not(testing::HasSubstr("\terror\t")))
        << run;
  EXPECT_EQ(State("dialogue")["scene"], "Level3");
  EXPECT_EQ(State("final")["scene"], kNextScene);
}

TEST_F(Level3Playthrough, LogsEveryStepOfTheLevelInOrder) {
  const std::vector<std::string> expected = {"Workshop Sign",      "Old Chest",
                                             "Started puzzle",     "Finished puzzle",
                                             "Obtainedlevel3_Cog", "Power Panel",
                                             "Started puzzle",     "Correct sequence! Puzzle solved.",
                                             "Finished puzzle",    "Obtainedlevel3_Spring",
                                             "Puzzle Box",         "Started puzzle",
                                             "Finished puzzle",    "Obtainedlevel3_WindingKey",
                                             "Clockwork Bird",     "Final",
                                             "Started puzzle",     "Finished puzzle"};
  const std::vector<std::string> texts = LogTexts("log.txt");
  const std::size_t next = StepsInOrder(texts, expected);
  EXPECT_EQ(next, expected.size()) << "missing from the log, in order: \""
                                   << expected[std::min(next, expected.size() - 1)] << "\"";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Finished puzzle"), 4);
}

TEST_F(Level3Playthrough, HoldsTheThreePartsAndEverySolvedPuzzleBeforeTheLevelEnds) {
  const json state = State("dialogue");
  const json* puzzles = Component(state, "Game/Puzzles", "PuzzleManager");
  ASSERT_NE(puzzles, nullptr);
  EXPECT_EQ((*puzzles)["collectedKeyObjects"], json::array({"keys/level3_Cog.key.json", "keys/level3_Spring.key.json",
                                                            "keys/level3_WindingKey.key.json"}));
  const int combination[] = {1, 9, 4, 7};
  for (int i = 0; i < 4; ++i) {
    const json* wheel = Component(state, "Wheel" + std::to_string(i), "Wheel");
    ASSERT_NE(wheel, nullptr) << i;
    EXPECT_EQ((*wheel)["currentNumber"], combination[i]) << i;
  }
  const json* button = Component(state, "CheckButton", "Levers");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ((*button)["completed"], true);
  EXPECT_EQ((*button)["correctSequence"], json::array({1, 3, 2}));
  for (const char* lever : {"Lever1", "Lever2", "Lever3"})
    EXPECT_EQ((*Component(state, lever, "Levers"))["isOn"], true);
  EXPECT_EQ((*Component(state, "Lever4", "Levers"))["isOn"], false);
  for (const char* drum : {"Drum1", "Drum2", "Drum3"}) {
    const json* object = Object(state, drum);
    ASSERT_NE(object, nullptr);
    EXPECT_NEAR((*object)["rotation"][1].get<double>(), 0.0, 0.1) << drum;
  }
  for (const char* shown : {"ChestDone", "PanelDone", "PuzzleBoxDone", "LampsOn", "WindingKey"})
    EXPECT_EQ((*Object(state, shown))["activeInHierarchy"], true) << shown;
  for (const char* gone : {"Old Chest", "Power Panel", "Puzzle Box", "LidClosed"})
    EXPECT_EQ((*Object(state, gone))["activeInHierarchy"], false) << gone;
}

TEST_F(Level3Playthrough, TheChestOpensOnItsCombinationAndShowsTheLeversClue) {
  const Image closed = Screenshot(kChestClosedShot);
  const Image open = Screenshot(kChestOpenShot);
  ASSERT_EQ(open.width, 960);
  EXPECT_EQ(Count(closed, kNoteDigits, IsRed), 0);
  EXPECT_GT(Count(open, kNoteDigits, IsRed), 150);
  EXPECT_LT(Count(closed, kLidLining, IsLining), 50);
  EXPECT_GT(Count(open, kLidLining, IsLining), 2000);
}

TEST_F(Level3Playthrough, ThreeLeversGoUpAndTheButtonLightsRed) {
  const Image two = Screenshot(kTwoLeversShot);
  const Image three = Screenshot(kLeversReadyShot);
  ASSERT_EQ(three.width, 960);
  EXPECT_LT(Count(two, kCheckButton, IsRed), 100);
  EXPECT_GT(Count(three, kCheckButton, IsRed), 2500);
  for (int lever : {0, 1, 2}) {
    EXPECT_GT(Count(three, KnobPlace(lever, kKnobUpY), IsRed), 300) << lever;
    EXPECT_LT(Count(three, KnobPlace(lever, kKnobDownY), IsRed), 50) << lever;
  }
  EXPECT_LT(Count(three, KnobPlace(3, kKnobUpY), IsRed), 50);
  EXPECT_GT(Count(three, KnobPlace(3, kKnobDownY), IsRed), 300);
  EXPECT_LT(Count(two, KnobPlace(1, kKnobUpY), IsRed), 50);  // lever 2 still down
}

TEST_F(Level3Playthrough, TheBoxPictureComesTogetherWhenSolved) {
  const Image before = Screenshot(kBoxUnsolvedShot);
  const Image solved = Screenshot(kBoxSolvedShot);
  ASSERT_EQ(solved.width, 960);
  EXPECT_LT(Count(before, kMoon, IsMoon), 50);
  EXPECT_GT(Count(solved, kMoon, IsMoon), 1500);
  EXPECT_LT(Count(before, kBirdBody, IsBrass), 300);
  EXPECT_GT(Count(solved, kBirdBody, IsBrass), 3000);
}

TEST_F(Level3Playthrough, TheBirdLightsUpInTheRoomOnceTheThreePartsAreFound) {
  const Image dim = Screenshot(kRoomShot);
  const Image lit = Screenshot(kBirdLitShot);
  ASSERT_EQ(lit.width, 960);
  EXPECT_GT(MeanBrightness(lit, kRoomBird), MeanBrightness(dim, kRoomBird) + 50);
}

TEST_F(Level3Playthrough, TheCountersWildtrackGivesWayToThePlainMusicTwoSecondsAfterTheLevers) {
  const std::vector<float> left = CapturedLeft();
  const double solved = kLeversSolved * kFrameTime;
  // The counters' motor whine (1500 Hz) sounds while the puzzle is open and up to 2 s after it;
  // the plain music's low G (98 Hz) starts then; the room's 60 Hz hum was replaced at the opening.
  const double whineBefore = Tone(left, solved + 0.5, solved + 1.8, 1500),
               whineAfter = Tone(left, solved + 2.3, solved + 3.8, 1500);
  const double musicBefore = Tone(left, solved + 0.5, solved + 1.8, 98),
               musicAfter = Tone(left, solved + 2.3, solved + 3.8, 98);
  EXPECT_GT(whineBefore, 0.005);
  EXPECT_LT(whineAfter, whineBefore / 20);
  EXPECT_GT(musicAfter, 0.02);
  EXPECT_LT(musicBefore, musicAfter / 20);
  EXPECT_GT(Tone(left, 5, 6, 60), 0.005);                        // the room's hum before the levers
  EXPECT_LT(Tone(left, solved - 1.5, solved - 0.2, 60), 0.001);  // the counters in its place
}

TEST_F(Level3Playthrough, TheKShortcutEndsTheLeversOnlyWithDevelopmentShortcuts) {
  EXPECT_EQ(shortcutRun, 0);
  EXPECT_EQ(noShortcutRun, 0);
  const auto with = LogTexts("shortcut.txt"), without = LogTexts("noshortcut.txt");
  const auto finished = [](const std::vector<std::string>& texts) {
    return std::count(texts.begin(), texts.end(), "Finished puzzle");
  };
  EXPECT_EQ(finished(with), 2);  // the chest, then the levers by the shortcut (once for five components)
  EXPECT_EQ(finished(without), 1);
  EXPECT_EQ(std::count(with.begin(), with.end(), "Correct sequence! Puzzle solved."), 0);
  EXPECT_EQ(std::count(with.begin(), with.end(), "Obtainedlevel3_Spring"), 1);
}

}  // namespace
