// Level 5, the projector chapter, played through the real `game` executable with the scripted
// input of level5.input: the start dialogue, the refused screen, the projector mended (screws, a
// swipe to reach the back one, the parts dragged in, the mirror turned, the slide in), the focus
// wheels, the last dialogue, Credits and the Intro again. Checks the log, the --state dumps,
// the screenshots (960 x 540) and the --audio-out mix of the layered music.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Moments of the run (frames at --dt 0.05).
constexpr int kRoomShot = 75;          // the room after the start dialogue
constexpr int kClosedShot = 148;       // the projector stage, the cover on
constexpr int kOpenShot = 290;         // the cover off, the projector in its working pose
constexpr int kInsideLightShot = 318;  // bulb and mirror in: the beam inside, not yet out of the lens
constexpr int kBeamOutShot = 345;      // the mirror turned: the light comes out of the lens
constexpr int kBlurredShot = 499;      // the focus puzzle: the picture blurred along x and y
constexpr int kSharpShot = 715;        // both wheels turned: the picture sharp
constexpr int kCreditsShot = 820;      // the first credits picture
constexpr int kIntroShot = 1010;       // the title screen again
constexpr int kLastFrame = 1020;
constexpr int kMended = 420;   // back in the room, the projector mended
constexpr int kFocused = 716;  // the focus puzzle done, its dialogue showing

constexpr int kSampleRate = 48000;

struct Rgb {
  int r, g, b;
};

struct Image {
  int width = 0, height = 0;
  std::shared_ptr<unsigned char> pixels;
  // Row 0 is the top of the screen.
  Rgb At(int x, int y) const {
    const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
  }
  double Luma(int x, int y) const {
    const Rgb p = At(x, y);
    return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
  }
};

struct Box {
  int x0, y0, x1, y1;  // pixels, top-left origin, end exclusive
};

template <class Predicate>
int Count(const Image& image, Box box, Predicate matches) {
  int count = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) count += matches(image.At(x, y)) ? 1 : 0;
  return count;
}

// Contrast along one axis: how many neighbouring pixels differ in brightness by more than
// `step` (crisp edges; a blur spreads each edge into many small steps).
int Edges(const Image& image, Box box, bool alongX, double step = 24) {
  int edges = 0;
  for (int y = box.y0; y < box.y1 - 1; ++y)
    for (int x = box.x0; x < box.x1 - 1; ++x)
      edges += std::abs(image.Luma(x, y) - (alongX ? image.Luma(x + 1, y) : image.Luma(x, y + 1))) > step ? 1 : 0;
  return edges;
}

bool IsCoverTeal(Rgb p) {
  return p.r < 70 && p.g > 60 && p.b > 60 && std::abs(p.g - p.b) < 30 && p.g - p.r > 25;
}
bool IsWarmLight(Rgb p) {
  return p.r > 170 && p.g > 150 && p.b < 170 && p.r - p.b > 40;
}
bool IsOutlineGold(Rgb p) {
  return p.r > 200 && p.g > 160 && p.b < 150 && p.r - p.b > 80;
}
bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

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
    outDir = fs::temp_directory_path() / ("level5-" + std::to_string(::getpid()));
    fs::create_directories(outDir);
    std::string screenshots;
    for (int frame : {kRoomShot, kClosedShot, kOpenShot, kInsideLightShot, kBeamOutShot, kBlurredShot, kSharpShot,
                      kCreditsShot, kIntroShot})
      screenshots += " --screenshot " + Shot(frame).string() + "@" + std::to_string(frame);
    fullRun =
        Run("--headless", kLastFrame, "final",
            screenshots + " --log " + (outDir / "log.txt").string() + " --audio-out " + (outDir / "mix.wav").string());
    mendedRun = Run("--no-render", kMended, "mended", "");
    focusedRun = Run("--no-render", kFocused, "focused", "");
    creditsRun = Run("--no-render", kCreditsShot, "credits", "");
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(outDir, ignored);
  }

  static fs::path Shot(int frame) { return outDir / ("frame" + std::to_string(frame) + ".png"); }

  static int Run(const std::string& mode, int frames, const std::string& stateName, const std::string& extra) {
    const std::string command =
        std::string(TEST_BINARY_DIR "/game") + " --content " TEST_BINARY_DIR "/content " + "--scene Level5 " + mode +
        " --size 960x540 --dt 0.05 --seed 7 --mute --frames " + std::to_string(frames) +
        " --input " TEST_SOURCE_DIR "/playthrough/level5.input --state " + (outDir / (stateName + ".json")).string() +
        extra + " 2>" + (outDir / (stateName + ".stderr")).string();
    return std::system(command.c_str());
  }

  static json State(const std::string& name) {
    std::ifstream file(outDir / (name + ".json"));
    return json::parse(file, nullptr, false);
  }
  static const json* Object(const json& state, const std::string& path) {
    for (const json& object : state["objects"])
      if (object["path"] == path) return &object;
    return nullptr;
  }
  static const json& Component(const json& state, const std::string& path, const std::string& type) {
    static const json none;
    const json* object = Object(state, path);
    if (!object) return none;
    for (const json& component : (*object)["components"])
      if (component["type"] == type) return component;
    return none;
  }
  static std::vector<std::string> LogTexts() {
    std::ifstream file(outDir / "log.txt");
    std::vector<std::string> texts;
    for (std::string line; std::getline(file, line);) {
      std::size_t tab = 0;
      for (int field = 0; field < 3 && tab != std::string::npos; ++field) tab = line.find('\t', tab + 1);
      if (tab != std::string::npos) texts.push_back(line.substr(tab + 1));
    }
    return texts;
  }
  static Image Screenshot(int frame) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(Shot(frame).c_str(), &image.width, &image.height, &channels, 3);
    if (data) image.pixels.reset(data, stbi_image_free);
    return image;
  }
  // The root mean square of the mix's samples between two times (the WAV's data after its header).
  static double MixLoudness(double from, double to) {
    std::ifstream file(outDir / "mix.wav", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t header = 44;
    const auto first = header + static_cast<std::size_t>(from * kSampleRate) * 4;
    const auto last = header + static_cast<std::size_t>(to * kSampleRate) * 4;
    if (bytes.size() < last) return -1;
    double sum = 0;
    for (std::size_t at = first; at < last; at += 2) {
      std::int16_t sample;
      std::memcpy(&sample, bytes.data() + at, 2);
      sum += static_cast<double>(sample) * sample;
    }
    return std::sqrt(sum / static_cast<double>((last - first) / 2));
  }

  static inline fs::path outDir;
  static inline int fullRun = -1, mendedRun = -1, focusedRun = -1, creditsRun = -1;
};

TEST_F(Level5Playthrough, RunsCleanlyFromTheStartDialogueThroughCreditsToTheIntro) {
  EXPECT_EQ(fullRun, 0);
  EXPECT_EQ(mendedRun, 0);
  EXPECT_EQ(focusedRun, 0);
  EXPECT_EQ(creditsRun, 0);
  std::ifstream log(outDir / "log.txt");
  std::stringstream all;
  all << log.rdbuf();
  EXPECT_THAT(all.str(), testing::Not(testing::HasSubstr("\terror\t")));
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
  std::size_t next = 0;
  for (const std::string& text : texts)
    if (next < expected.size() && text == expected[next]) ++next;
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
