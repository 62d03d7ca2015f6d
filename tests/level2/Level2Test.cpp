// Level2, the kitchen, played through the real `game` executable on the built content with the
// scripted taps, rubs and stirs of level2.input: the start dialogue, the recipe card wiped
// clean, the titaina cooked (ingredients, tuna, three turns of the spoon, three shakes of
// salt), grandma shown, the lunch table, and the load of the next chapter. A second run plays
// the kitchen twice in one process (the level's next scene pointed back at itself), as the
// game does when it comes round again, and a short run with sound checks that a piece of
// furniture and a level UI button answer their taps. Screenshots are 960 x 540, rows from the top.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/playthrough/GameRunSupport.h"

namespace {

using namespace gamerun;

// The scene the level's final dialogue loads: the next chapter once the chain is wired.
constexpr const char* kNextScene = "Level3";

// Moments of the run: the marks of level2.input where screenshots or states are taken (and what each
// shows), and frames at --dt 0.05.
constexpr const char* kRoomShot = "room";              // the room after the start dialogue, no grandma yet
constexpr const char* kHalfRubbedShot = "halfRubbed";  // the card: the lower rows rubbed clean, the top still dusty
constexpr const char* kCleanCardShot = "cleanCard";    // the card clean all over
constexpr const char* kStirredShot = "stirred";        // the stirred pot, the spoon gone, the shaker coming in
constexpr const char* kGrandmaShot = "grandma";        // back in the room: grandma is there, the table lit
constexpr const char* kLunchShot = "lunch";            // the lunch served on the table
constexpr const char* kBeforeLoad = "beforeLoad";      // the last frame before the next scene loads
constexpr int kLastFrame = 790;                        // the next scene is in place
constexpr int kRecipeBoxTap = 60;                      // the recipe box tapped in the room
constexpr int kTutorialCloseTap = 70;                  // the help overlay's close button tapped
constexpr int kTapsHeard = 80;                         // the end of the run with sound

// The card's cream paper (warm) and the flour dust over it (grey).
bool IsPaper(Rgb p) { return p.r > 150 && p.r - p.b > 15; }
bool IsDust(Rgb p) { return p.r < 145 && p.r - p.b < 25 && std::abs(p.r - p.g) < 12; }
bool IsStew(Rgb p) { return p.r > 150 && p.g > 50 && p.g < 130 && p.b < 60; }
bool IsGrandmaDress(Rgb p) { return p.b > 130 && p.b - p.r > 45 && p.g < 130; }

constexpr Box kCardLowerRows{310, 285, 650, 360};
constexpr Box kCardTopRows{310, 140, 650, 185};
constexpr Box kPot{400, 205, 560, 340};
constexpr Box kGrandma{220, 340, 300, 480};
constexpr Box kLunchPot{440, 250, 520, 310};

class Level2 : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    outDir = MakeOutDir("level2");
    const std::string shots = ScreenshotArguments(
        outDir, {kRoomShot, kHalfRubbedShot, kCleanCardShot, kStirredShot, kGrandmaShot, kLunchShot});
    // Only the screenshots' frames are drawn.
    shotRun = Run(TEST_BINARY_DIR "/content", "--headless --render-only-captures --mute", kLastFrame, Script(), "shots",
                  shots);
    playRun = Run(TEST_BINARY_DIR "/content", "--no-render --mute", kLastFrame, Script(), "play", "");
    beforeLoadRun = Run(TEST_BINARY_DIR "/content", "--no-render --mute", kBeforeLoad, Script(), "beforeLoad", "");
    tapsRun = Run(TEST_BINARY_DIR "/content", "--no-render", kTapsHeard, Script(), "taps",
                  " --audio-out " + (outDir / "taps.wav").string());
    // Two plays in one run: the level leads back to itself and the script plays again once the
    // level has loaded for the second time.
    const fs::path content = outDir / "content";
    fs::copy(TEST_BINARY_DIR "/content", content, fs::copy_options::recursive);
    const fs::path scene = content / "scenes/Level2.scene.json";
    std::string text = ReadText(scene);
    text = std::regex_replace(text, std::regex("\"nextSceneName\": \"[A-Za-z0-9]+\""), "\"nextSceneName\": \"Level2\"");
    std::ofstream(scene) << text;
    const fs::path twice = outDir / "twice.input";
    std::ofstream(twice) << ReadText(Script()) << SecondPlay();
    twiceRun =
        Run(content.string(), "--no-render --mute", kBeforeLoad + std::string("Again"), twice.string(), "twice", "");
  }
  static void TearDownTestSuite() { RemoveOutDir(outDir); }

  static std::string Script() { return TEST_SOURCE_DIR "/level2/level2.input"; }
  // The script again, its marks renamed: it waits for the start dialogue of the level loaded anew.
  static std::string SecondPlay() {
    return std::regex_replace(ReadText(Script()), std::regex("( mark [A-Za-z0-9_-]+)"), "$1Again");
  }
  static int Run(const std::string& content, const std::string& mode, const Until& frames, const std::string& script,
                 const std::string& name, const std::string& extra) {
    return RunGame(
        "--scene Level2 " + mode + " --input " + script + " --log " + (outDir / (name + ".log")).string() + extra,
        frames, outDir / (name + ".json"), "/dev/null", content);
  }
  static json State(const std::string& name) { return ReadState(outDir / (name + ".json")); }
  static std::vector<std::string> LogTexts(const std::string& name) {
    return gamerun::LogTexts(outDir / (name + ".log"));
  }
  static Image Screenshot(const std::string& mark) { return LoadImage(ShotPath(outDir, mark)); }

  // The left channel of a run's mix.
  static std::vector<float> Mix(const std::string& name) { return ReadWave(outDir / (name + ".wav")).samples; }

  static inline fs::path outDir;
  static inline int shotRun = -1, playRun = -1, beforeLoadRun = -1, tapsRun = -1, twiceRun = -1;
};

TEST_F(Level2, RunsCleanlyToTheNextScene) {
  EXPECT_EQ(shotRun, 0);
  EXPECT_EQ(playRun, 0);
  EXPECT_EQ(beforeLoadRun, 0);
  for (const char* name : {"shots", "play", "twice"})
    EXPECT_THAT(ReadText(outDir / (std::string(name) + ".log")), testing::Not(testing::HasSubstr("\terror\t"))) << name;
  EXPECT_EQ(State("beforeLoad")["scene"], "Level2");
  EXPECT_EQ(State("play")["scene"], kNextScene);
}

TEST_F(Level2, LogsEveryStepOfTheChapterInOrder) {
  const std::vector<std::string> expected = {"Recipe Box",
                                             "Started puzzle",
                                             "Finished puzzle",
                                             "ObtainedLevel2RecipeCard",
                                             "Stove",
                                             "Started puzzle",
                                             "Completed a circle. Total: 1",
                                             "Completed a circle. Total: 2",
                                             "Completed a circle. Total: 3",
                                             "Stirred",
                                             "Cheff Kiss muach",
                                             "Finished puzzle",
                                             "ObtainedLevel2Titaina",
                                             "Dining Table",
                                             "Final",
                                             "Started puzzle",
                                             "Finished puzzle"};
  const std::vector<std::string> log = LogTexts("play");
  auto at = log.begin();
  for (const std::string& step : expected) {
    at = std::find(at, log.end(), step);
    ASSERT_NE(at, log.end()) << "missing, or out of order: " << step;
    ++at;
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "Cheff Kiss muach"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Key objects not collected."), 0);
}

TEST_F(Level2, TheKitchenEndsWithGrandmaShownAndBothKeyObjects) {
  const json state = State("beforeLoad");
  const json* puzzles = Component(state, "Game/Puzzles", "PuzzleManager");
  ASSERT_NE(puzzles, nullptr);
  EXPECT_EQ((*puzzles)["collectedKeyObjects"],
            json::array({"keys/Level2RecipeCard.key.json", "keys/Level2Titaina.key.json"}));
  const json* kitchen = Component(state, "KitchenPuzzle", "Titaina");
  ASSERT_NE(kitchen, nullptr);
  EXPECT_EQ((*kitchen)["finished"], true);
  const json* salt = Component(state, "KitchenStage/Salt", "Sal");
  ASSERT_NE(salt, nullptr);
  EXPECT_EQ((*salt)["sacudidas"], 3);
  const json* card = Component(state, "CardPuzzle", "Cleaning");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ((*card)["Terminado"], true);
  for (const json& object : state["objects"]) {
    if (object["path"] == "Yaya") {
      EXPECT_EQ(object["active"], true);
    }
    EXPECT_NE(object["path"], "KitchenStage/Spoon");  // removed by the salt once stirred
  }
}

TEST_F(Level2, ScreenshotsShowTheDustWipedThePotStirredAndGrandma) {
  const Image halfRubbed = Screenshot(kHalfRubbedShot);
  const Image clean = Screenshot(kCleanCardShot);
  const Image stirred = Screenshot(kStirredShot);
  const Image room = Screenshot(kRoomShot);
  const Image grandma = Screenshot(kGrandmaShot);
  const Image lunch = Screenshot(kLunchShot);
  for (const Image* image : {&halfRubbed, &clean, &stirred, &room, &grandma, &lunch})
    ASSERT_EQ(image->width, 960) << "a screenshot is missing";

  EXPECT_GT(Share(halfRubbed, kCardLowerRows, IsPaper), 0.6);  // rubbed: the paper shows
  EXPECT_GT(Share(halfRubbed, kCardTopRows, IsDust), 0.6);     // not yet: the dust
  EXPECT_GT(Share(clean, kCardTopRows, IsPaper), 0.6);
  EXPECT_GT(Share(stirred, kPot, IsStew), 0.3);
  EXPECT_LT(Share(room, kGrandma, IsGrandmaDress), 0.05);
  EXPECT_GT(Share(grandma, kGrandma, IsGrandmaDress), 0.2);
  EXPECT_GT(Share(lunch, kLunchPot, IsStew), 0.5);
}

TEST_F(Level2, ASecondPlayOfTheKitchenInTheSameRunIsSolvedAlike) {
  EXPECT_EQ(twiceRun, 0);
  const std::vector<std::string> log = LogTexts("twice");
  for (const char* step : {"ObtainedLevel2RecipeCard", "Stirred", "Cheff Kiss muach", "ObtainedLevel2Titaina", "Final"})
    EXPECT_EQ(std::count(log.begin(), log.end(), step), 2) << step;
  const json state = State("twice");
  EXPECT_EQ(state["scene"], "Level2");
  const json* kitchen = Component(state, "KitchenPuzzle", "Titaina");
  ASSERT_NE(kitchen, nullptr);
  EXPECT_EQ((*kitchen)["finished"], true);
}

TEST_F(Level2, TheRecipeBoxAndTheHelpsCloseButtonAnswerTheirTapsWithASound) {
  ASSERT_EQ(tapsRun, 0);
  const std::vector<float> mix = Mix("taps");
  ASSERT_GT(mix.size(), static_cast<std::size_t>((kTapsHeard - 1) * 0.05 * 48000));
  // The quarter second before each tap holds only the music (and the knock's second hit is over
  // by the close's tap); the tap's sound stands well above it in the tenth of a second after.
  for (int tap : {kRecipeBoxTap, kTutorialCloseTap}) {
    const double at = tap * 0.05;
    EXPECT_GT(Peak(mix, at, at + 0.1), 2.5 * Peak(mix, at - 0.25, at - 0.01)) << "frame " << tap;
  }
}

}  // namespace
