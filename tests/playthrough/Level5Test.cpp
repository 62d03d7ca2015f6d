// Level 5, the projector chapter, played through the real `game` executable with the scripted
// input of level5.input: the start dialogue, the refused screen, the projector mended (screws, a
// swipe to reach the back one, the parts dragged in, the mirror turned, the slide in), the focus
// wheels, the last dialogue, Credits and the Intro again. Checks the log, the --state dumps,
// the screenshots (960 x 540) and the --audio-out mix of the layered music.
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

// Moments of the run: the marks of level5.input where screenshots or states are taken, and frames at
// --dt 0.05.
constexpr const char* kRoomShot = "room";                // the room after the start dialogue
constexpr const char* kClosedShot = "closed";            // the projector stage, the cover on
constexpr const char* kOpenShot = "open";                // the cover off, the projector in its working pose
constexpr const char* kInsideLightShot = "insideLight";  // bulb and mirror in: the beam inside, not yet out of the lens
constexpr const char* kBeamOutShot = "beamOut";          // the mirror turned: the light comes out of the lens
constexpr const char* kBlurredShot = "blurred";          // the focus puzzle: the picture blurred along x and y
constexpr const char* kSharpShot = "sharp";              // both wheels turned: the picture sharp
constexpr const char* kCreditsShot = "credits";          // the first credits picture
constexpr const char* kIntroShot = "intro";              // the title screen again
constexpr int kLastFrame = 1020;
constexpr const char* kMended = "mended";  // back in the room, the projector mended
constexpr int kFocused = 716;              // the focus puzzle done, its dialogue showing

constexpr int kSampleRate = 48000;

// Contrast along one axis: how many neighbouring pixels differ in brightness by more than
// `step` (crisp edges; a blur spreads each edge into many small steps).
int Edges(const Image& image, Box box, bool alongX, double step = 24) {
  int edges = 0;
  for (int y = box.y0; y < box.y1 - 1; ++y)
    for (int x = box.x0; x < box.x1 - 1; ++x)
      edges += std::abs(image.Luma(x, y) - (alongX ? image.Luma(x + 1, y) : image.Luma(x, y + 1))) > step ? 1 : 0;
  return edges;
}

bool IsCoverTeal(Rgb p) { return p.r < 70 && p.g > 60 && p.b > 60 && std::abs(p.g - p.b) < 30 && p.g - p.r > 25; }
bool IsWarmLight(Rgb p) { return p.r > 170 && p.g > 150 && p.b < 170 && p.r - p.b > 40; }

// Places on the 960 x 540 screen.
constexpr Box kProjectorBody{300, 250, 660, 400};
constexpr Box kBeamOutOfLens{690, 240, 950, 320};
constexpr Box kInsideBeam{390, 320, 600, 360};
constexpr Box kPictureLeft{300, 75, 455, 335};  // the projected picture either side of the beam
constexpr Box kPictureRight{505, 75, 660, 335};
constexpr Box kScreenEdge{548, 70, 566, 260};  // the room's screen, left side: outlined when lit
constexpr Box kCreditsCentre{380, 140, 580, 340};
constexpr Box kStartButton{640, 340, 860, 420};
constexpr Rgb kCreditsFace{242, 217, 184};
constexpr Rgb kButtonGold{217, 164, 65};

class Level5Playthrough : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    outDir = MakeOutDir("level5");
    const std::string screenshots =
        ScreenshotArguments(outDir, {kRoomShot, kClosedShot, kOpenShot, kInsideLightShot, kBeamOutShot, kBlurredShot,
                                     kSharpShot, kCreditsShot, kIntroShot});
    fullRun =
        Run("--headless --render-only-captures", kLastFrame, "final",
            screenshots + " --log " + (outDir / "log.txt").string() + " --audio-out " + (outDir / "mix.wav").string());
    mendedRun = Run("--no-render", kMended, "mended", "");
    focusedRun = Run("--no-render", kFocused, "focused", "");
    creditsRun = Run("--no-render", kCreditsShot, "credits", "");
  }
  static void TearDownTestSuite() { RemoveOutDir(outDir); }

  static int Run(const std::string& mode, const Until& frames, const std::string& stateName, const std::string& extra) {
    return RunGame("--scene Level5 " + mode + " --mute --input " TEST_SOURCE_DIR "/playthrough/level5.input" + extra,
                   frames, outDir / (stateName + ".json"), outDir / (stateName + ".stderr"));
  }

  static json State(const std::string& name) { return ReadState(outDir / (name + ".json")); }
  // The component, or null json when it is missing.
  static const json& Component(const json& state, const std::string& path, const std::string& type) {
    static const json none;
    const json* component = gamerun::Component(state, path, type);
    return component ? *component : none;
  }
  static std::vector<std::string> LogTexts() { return gamerun::LogTexts(outDir / "log.txt"); }
  static Image Screenshot(const std::string& mark) { return LoadImage(ShotPath(outDir, mark)); }
  // The root mean square of the mix's samples, both channels, between two times (in 16-bit steps).
  static double MixLoudness(double from, double to) {
    const Wave channels[] = {ReadWave(outDir / "mix.wav", 0), ReadWave(outDir / "mix.wav", 1)};
    const auto first = static_cast<std::size_t>(from * kSampleRate);
    const auto last = static_cast<std::size_t>(to * kSampleRate);
    if (channels[0].samples.size() < last || channels[1].samples.size() < last) return -1;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i)
      for (const Wave& channel : channels) {
        const double sample = channel.samples[i] * 32768.0;
        sum += sample * sample;
      }
    return std::sqrt(sum / static_cast<double>((last - first) * 2));
  }

  static inline fs::path outDir;
  static inline int fullRun = -1, mendedRun = -1, focusedRun = -1, creditsRun = -1;
};

TEST_F(Level5Playthrough, RunsCleanlyFromTheStartDialogueThroughCreditsToTheIntro) {
  EXPECT_EQ(fullRun, 0);
  EXPECT_EQ(mendedRun, 0);
  EXPECT_EQ(focusedRun, 0);
  EXPECT_EQ(creditsRun, 0);
  EXPECT_THAT(ReadText(outDir / "log.txt"), testing::Not(testing::HasSubstr("\terror\t")));
  EXPECT_EQ(State("mended")["scene"], "Level5");
  EXPECT_EQ(State("credits")["scene"], "Credits");
  EXPECT_EQ(State("final")["scene"], "Intro");
  EXPECT_EQ(State("final")["frame"], kLastFrame);
}

TEST_F(Level5Playthrough, LogsEveryStepOfTheChapterInOrder) {
  const std::vector<std::string> expected = {"Screen",           "Final",           "Key objects not collected.",
                                             "Slide Projector",  "Started puzzle",  "level5_screw1",
                                             "level5_screw2",    "level5_screw1",   "Lightbulb inserted.",
                                             "Mirror inserted.", "Finished puzzle", "Obtainedlevel5_WorkingProjector",
                                             "Screen",           "Final",           "Started puzzle",
                                             "Finished puzzle"};
  const std::vector<std::string> texts = LogTexts();
  const std::size_t next = StepsInOrder(texts, expected);
  EXPECT_EQ(next, expected.size()) << "missing from the log, in order: \""
                                   << expected[std::min(next, expected.size() - 1)] << "\"";
  // Three screws, three screw sounds: the tap during the first removal started nothing.
  EXPECT_EQ(
      std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("level5_screw", 0) == 0; }),
      3);
}

TEST_F(Level5Playthrough, TheProjectorIsMendedAndClosedWithTheSlideIn) {
  const json mended = State("mended");
  const json& screws = Component(mended, "ScrewManager", "ScrewManager");
  ASSERT_FALSE(screws.is_null());
  EXPECT_EQ(screws["ablemove"], true);
  EXPECT_EQ(screws["TapaCerrada"], true);
  EXPECT_EQ(screws["isScrewMoving"], false);
  EXPECT_EQ(screws["screwsRemaining"], 3);
  EXPECT_EQ(screws["objectsInserted"], 1);  // the slide, after the closing
  EXPECT_EQ(Component(mended, "Projector", "RadioMove")["enabled"], false);
  const json& rotation = (*Object(mended, "Projector"))["rotation"];
  EXPECT_NEAR(rotation[0].get<double>(), 325, 0.01);
  EXPECT_NEAR(rotation[1].get<double>(), 347, 0.01);
  EXPECT_NEAR(rotation[2].get<double>(), 10, 0.01);
  for (const auto& [path, flag] :
       {std::pair{"Projector/Insides/LightObject", "lightInserted"},
        std::pair{"Projector/Insides/Mirror", "mirrorInserted"}, std::pair{"Projector/Insides/Lens", "lensInserted"},
        std::pair{"Projector/Insides/SM_Projector_Film_01", "filmInserted"}})
    EXPECT_EQ(Component(mended, path, "SnapToPositionWithDragging")[flag], true) << path;
  EXPECT_EQ(Component(mended, "MirrorRotator", "MirrorRotator")["LightRecieved"], true);
  EXPECT_EQ(Component(mended, "Beam", "LineDrawing")["points"].size(), 2u);
  for (const char* back : {"Projector/Cover", "Projector/Wheel1", "Projector/Wheel2", "Projector/ScrewBack"})
    EXPECT_EQ((*Object(mended, back))["activeInHierarchy"], true) << back;
  EXPECT_EQ(Component(mended, "Game/Puzzles", "PuzzleManager")["collectedKeyObjects"],
            json::array({"keys/level5_WorkingProjector.key.json"}));
  EXPECT_EQ(Component(mended, "Screen", "InteractableObject")["isEnabled"], true);
  EXPECT_EQ((*Object(mended, "Slide Projector"))["activeInHierarchy"], false);
  EXPECT_EQ((*Object(mended, "ProjectorDone"))["activeInHierarchy"], true);
  EXPECT_EQ((*Object(mended, "Standing Lamp/LampOn"))["activeInHierarchy"], true);
  EXPECT_EQ((*Object(mended, "Standing Lamp/LampOff"))["activeInHierarchy"], false);
}

TEST_F(Level5Playthrough, TheFocusWheelsEndTheFinalPuzzle) {
  const json focused = State("focused");
  EXPECT_EQ(Component(focused, "FocusProjector/FocusWheel1", "WheelRotationWithBlur")["XblurDone"], true);
  EXPECT_EQ(Component(focused, "FocusProjector/FocusWheel2", "WheelRotationWithBlur2")["YblurDone"], true);
  EXPECT_EQ(Component(focused, "FocusPuzzle", "BlurPuzzle")["completed"], true);
  EXPECT_EQ(Component(focused, "FocusCompletion", "BlurCompletionManager")["enabled"], false);
  EXPECT_EQ((*Object(focused, "ScreenPicture"))["activeInHierarchy"], true);
  EXPECT_EQ(Component(focused, "Game/Dialogues", "DialogueManager")["dialogueEnabled"], true);
}

TEST_F(Level5Playthrough, TheCoverComesOffAndTheBeamIsDrawn) {
  const Image closed = Screenshot(kClosedShot);
  const Image open = Screenshot(kOpenShot);
  ASSERT_EQ(closed.width, 960);
  EXPECT_GT(Count(closed, kProjectorBody, IsCoverTeal), 15000);
  EXPECT_LT(Count(open, kProjectorBody, IsCoverTeal), 2000);

  const Image inside = Screenshot(kInsideLightShot);
  const Image out = Screenshot(kBeamOutShot);
  EXPECT_EQ(Count(open, kInsideBeam, IsWarmLight), 0);
  EXPECT_GT(Count(inside, kInsideBeam, IsWarmLight), 1500);
  EXPECT_LT(Count(inside, kBeamOutOfLens, IsWarmLight), 100);
  EXPECT_GT(Count(out, kBeamOutOfLens, IsWarmLight), 3000);
}

TEST_F(Level5Playthrough, ThePictureIsBlurredAlongBothAxesThenSharp) {
  const Image blurred = Screenshot(kBlurredShot);
  const Image sharp = Screenshot(kSharpShot);
  ASSERT_EQ(blurred.width, 960);
  for (const Box& box : {kPictureLeft, kPictureRight})
    for (bool alongX : {true, false}) {
      const int before = Edges(blurred, box, alongX);
      const int after = Edges(sharp, box, alongX);
      EXPECT_GT(after, 300) << (alongX ? "along x" : "along y") << " " << box.x0;
      EXPECT_GT(after, before * 5) << (alongX ? "along x" : "along y") << " " << box.x0;
    }
}

TEST_F(Level5Playthrough, TheRoomTheCreditsAndTheTitle) {
  const Image room = Screenshot(kRoomShot);
  ASSERT_EQ(room.width, 960);
  EXPECT_GT(Count(room, kScreenEdge, IsOutlineGold), 40);  // interactable sprites are outlined
  EXPECT_GT(Count(Screenshot(kCreditsShot), kCreditsCentre, [](Rgb p) { return Near(p, kCreditsFace, 20); }), 10000);
  EXPECT_GT(Count(Screenshot(kIntroShot), kStartButton, [](Rgb p) { return Near(p, kButtonGold, 30); }), 6000);
}

TEST_F(Level5Playthrough, TheLayeredMusicJoinsLayerByLayerAndTheStingerCrownsIt) {
  // The projector puzzle switches to the layered music at 4.2 s; its base plays from 8.2 s.
  const double baseOnly = MixLoudness(13.0, 14.9);      // the cover off, nothing inserted yet
  const double threeLayers = MixLoudness(17.6, 18.5);   // bulb, mirror and lens in
  const double finalStinger = MixLoudness(18.7, 19.5);  // the slide in
  ASSERT_GT(baseOnly, 0);
  EXPECT_GT(threeLayers, baseOnly * 1.3);
  EXPECT_GT(finalStinger, threeLayers * 1.3);
}

}  // namespace
