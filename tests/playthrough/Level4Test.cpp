// Level4, the radio, played through the real `game` executable on the built content with the
// scripted input of level4.input: the start dialogue, the radio puzzle (a swipe to its back, the
// batteries, a swipe back, the screws, both speakers, the screws again, the cassette), the
// finish dialogue, the garden door and the load of the next scene. Checks the log, a --state
// dump, what the screenshots show at known places (960 x 540 pixels), and the --audio-out mix:
// each music layer joins in step with the base layer.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/playthrough/GameRunSupport.h"

namespace {

using namespace gamerun;

// The scene this level's end loads. The lead rewires the chapters' chain here.
constexpr const char* kNextScene = "Level5";

// Moments of the run: the marks of level4.input where screenshots or states are taken, and frames at
// --dt 0.05.
constexpr const char* kRoomShot = "room";                    // the living room before the start dialogue
constexpr const char* kRadioFrontShot = "radioFront";        // the radio puzzle, the radio's front
constexpr const char* kRadioBackShot = "radioBack";          // after the swipe: the radio's back
constexpr const char* kBatteriesInShot = "batteriesIn";      // three batteries in their slots, the fourth on its way
constexpr const char* kSpeakerPlacedShot = "speakerPlaced";  // the new speaker in, its grille back over it
constexpr const char* kCassetteInShot = "cassetteIn";        // the cassette in the deck
constexpr const char* kRoomAfterShot = "roomAfter";          // back in the room: the radio plays
constexpr int kAfterRadioState = 430;                        // the radio is repaired, the level goes on
constexpr int kLastFrame = 600;                              // the next scene has loaded

constexpr int kWidth = 960;
constexpr int kHeight = 540;

// Music timing of the run (seconds): the radio puzzle starts the layered music at 3.2 s, its
// layers start 2.4 s later; layer 0 opens with the fourth battery (9.3 s), layer 1 with the
// cassette (19.3 s).
constexpr double kLayersStart = 5.6;
constexpr double kLayer0Opens = 9.3;
constexpr double kLayer1Opens = 19.3;
constexpr double kHalfBeat = 0.3;  // 100 beats a minute

bool IsCreamy(Rgb p) { return p.r > 120 && p.g > 105 && p.b > 75 && p.r - p.b < 70 && p.r - p.b > 15; }
bool IsBatteryBlue(Rgb p) { return p.b > 90 && p.b > p.r + 50; }
bool IsDark(Rgb p) { return p.r + p.g + p.b < 120; }
bool IsLitYellow(Rgb p) { return p.r > 220 && p.g > 170 && p.b < 140; }
// The new speaker's paper cone as lit on the table.
bool IsSpeakerGrey(Rgb p) { return std::abs(p.r - 103) < 20 && std::abs(p.g - 93) < 20 && std::abs(p.b - 84) < 20; }

// Places on the 960 x 540 screen.
constexpr Box kGrille{320, 185, 430, 295};       // the speaker grille on the front (the compartment's side on the back)
constexpr Box kCompartment{330, 195, 450, 260};  // the battery slots, radio turned round
constexpr Box kSpeakerOnTable{135, 235, 220, 315};   // where the new speaker stands at first
constexpr Box kDeck{555, 210, 630, 255};             // the cassette deck's window
constexpr Box kCassetteOnTable{745, 292, 815, 332};  // where the cassette lies at first
constexpr Box kRoomDial{495, 175, 555, 188};         // the room radio's tuning dial

class Level4Playthrough : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    outDir = MakeOutDir("level4");
    const std::string extra = " --log " + (outDir / "log.txt").string() + " --audio-out " +
                              (outDir / "mix.wav").string() +
                              ScreenshotArguments(outDir, {kRoomShot, kRadioFrontShot, kRadioBackShot, kBatteriesInShot,
                                                           kSpeakerPlacedShot, kCassetteInShot, kRoomAfterShot});
    fullRun = Run("--headless --render-only-captures", kLastFrame, "final", extra);
    repairedRun = Run("--no-render --mute", kAfterRadioState, "repaired", "");
  }
  static void TearDownTestSuite() { RemoveOutDir(outDir); }

  static int Run(const std::string& mode, const Until& frames, const std::string& stateName, const std::string& extra) {
    return RunGame("--scene Level4 " + mode + " --input " TEST_SOURCE_DIR "/playthrough/level4.input" + extra, frames,
                   outDir / (stateName + ".json"), outDir / (stateName + ".stderr"));
  }

  static json State(const std::string& name) { return ReadState(outDir / (name + ".json")); }
  static const json* Field(const json& state, const std::string& id, const std::string& type,
                           const std::string& field) {
    for (const json& object : state["objects"])
      if (object["id"].is_string() && object["id"] == id)
        for (const json& component : object["components"])
          if (component["type"] == type && component.contains(field)) return &component[field];
    return nullptr;
  }

  static std::vector<std::string> LogLines(const char* level) { return LogTexts(outDir / "log.txt", level); }
  static int Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }

  static Image Screenshot(const std::string& mark) { return LoadImage(ShotPath(outDir, mark)); }

  /// How alike the mix and a stem are over `seconds` from `from`, the stem started at sample
  /// `start` of the mix: the normalised dot product, 0 for unrelated sound, 1 for the stem alone.
  static double Likeness(const Wave& mix, const Wave& stem, std::size_t start, double from, double seconds) {
    const std::size_t first = static_cast<std::size_t>(from * mix.rate);
    const std::size_t last = first + static_cast<std::size_t>(seconds * mix.rate);
    double both = 0, mixPower = 0, stemPower = 0;
    for (std::size_t i = first; i < last && i < mix.samples.size(); ++i) {
      const double x = mix.samples[i], y = stem.At(i + stem.samples.size() - start % stem.samples.size());
      both += x * y;
      mixPower += x * x;
      stemPower += y * y;
    }
    return both / std::sqrt(mixPower * stemPower + 1e-12);
  }

  static inline fs::path outDir;
  static inline int fullRun = -1, repairedRun = -1;
};

TEST_F(Level4Playthrough, RunsFromItsStartDialogueToTheNextSceneWithoutErrors) {
  EXPECT_EQ(fullRun, 0);
  EXPECT_EQ(repairedRun, 0);
  const std::vector<std::string> all = LogLines(nullptr);
  EXPECT_EQ(Count(all, "Started puzzle"), 2);
  EXPECT_EQ(Count(all, "Finished puzzle"), 2);
  EXPECT_EQ(Count(all, "Obtainedlevel4_Song"), 1);
  EXPECT_EQ(Count(all, "Hit correct object and not moving"), 4);
  EXPECT_EQ(Count(all, "Pulsado"), 1);
  EXPECT_EQ(Count(all, "Final"), 1);
  EXPECT_EQ(Count(all, "Key objects not collected."), 0);
  const std::vector<std::string> errors = LogLines("error");
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(State("final")["scene"], kNextScene);
}

TEST_F(Level4Playthrough, TheRepairedRadioHoldsEverySubTasksFlag) {
  const json state = State("repaired");
  ASSERT_EQ(state["scene"], "Level4");
  EXPECT_EQ(*Field(state, "batteryCover", "TapaPilasRadio", "PilasInserted"), true);
  EXPECT_EQ(*Field(state, "workingSpeaker", "FunctioningSpeaker", "Tapado"), true);
  EXPECT_EQ(*Field(state, "speakerCovers", "CoverManager", "screwsRemoved"), 4);
  EXPECT_EQ(*Field(state, "eject", "CasetteDoor", "Terminado"), true);
  EXPECT_EQ(*Field(state, "radioPuzzle", "Radio", "completed"), true);
  EXPECT_EQ(*Field(state, "audio", "AudioManager", "normalMusicRunning"), true);    // switched back 2 s after the end
  for (const json& object : state["objects"]) EXPECT_NE(object["id"], "battery1");  // removed
}

TEST_F(Level4Playthrough, TheScreenshotsShowEachStepOfTheRepair) {
  const Image front = Screenshot(kRadioFrontShot), back = Screenshot(kRadioBackShot);
  const Image batteries = Screenshot(kBatteriesInShot), speaker = Screenshot(kSpeakerPlacedShot);
  const Image cassette = Screenshot(kCassetteInShot), room = Screenshot(kRoomShot),
              roomAfter = Screenshot(kRoomAfterShot);
  for (const Image* image : {&front, &back, &batteries, &speaker, &cassette, &room, &roomAfter}) {
    ASSERT_EQ(image->width, kWidth);
    ASSERT_EQ(image->height, kHeight);
  }
  // The swipe shows the radio's back: the grille's place is the dark back panel.
  EXPECT_GT(Share(front, kGrille, IsCreamy), 0.8);
  EXPECT_LT(Share(back, kGrille, IsCreamy), 0.05);
  EXPECT_LT(Share(back, kCompartment, IsBatteryBlue), 0.02);
  // Batteries in their slots.
  EXPECT_GT(Share(batteries, kCompartment, IsBatteryBlue), 0.15);
  // The new speaker has left the table and its grille is back over it.
  EXPECT_GT(Share(front, kSpeakerOnTable, IsSpeakerGrey), 0.5);
  EXPECT_LT(Share(speaker, kSpeakerOnTable, IsSpeakerGrey), 0.05);
  EXPECT_GT(Share(speaker, kGrille, IsCreamy), 0.8);
  // The cassette has gone from the table into the deck.
  EXPECT_GT(Share(front, kDeck, IsDark), 0.9);
  EXPECT_GT(Share(cassette, kDeck, IsCreamy), 0.3);
  EXPECT_GT(Share(front, kCassetteOnTable, IsCreamy), 0.5);
  EXPECT_LT(Share(cassette, kCassetteOnTable, IsCreamy), 0.05);
  // In the room, the mended radio's dial glows.
  EXPECT_LT(Share(room, kRoomDial, IsLitYellow), 0.05);
  EXPECT_GT(Share(roomAfter, kRoomDial, IsLitYellow), 0.5);
}

TEST_F(Level4Playthrough, EachMusicLayerJoinsInStepWithTheBaseLayer) {
  const Wave mix = ReadWave(outDir / "mix.wav");
  const fs::path sounds = fs::path(TEST_BINARY_DIR) / "content/sounds";
  const Wave base = ReadWave(sounds / "level4_layer_base.wav");
  const Wave layers[] = {ReadWave(sounds / "level4_layer0.wav"), ReadWave(sounds / "level4_layer1.wav")};
  ASSERT_EQ(mix.rate, 48000);
  ASSERT_FALSE(base.samples.empty());
  ASSERT_EQ(layers[0].samples.size(), base.samples.size());  // the stems loop together
  ASSERT_EQ(layers[1].samples.size(), base.samples.size());
  // Where the base layer starts in the mix: the best match within a frame of the expected time.
  std::size_t start = 0;
  double best = -1;
  for (double at = kLayersStart - 0.05; at <= kLayersStart + 0.05; at += 1.0 / 960) {
    const auto candidate = static_cast<std::size_t>(at * mix.rate);
    const double likeness = Likeness(mix, base, candidate, kLayersStart + 1, 0.5);
    if (likeness > best) best = likeness, start = candidate;
  }
  EXPECT_GT(best, 0.5);
  const double opens[] = {kLayer0Opens, kLayer1Opens};
  for (int layer = 0; layer < 2; ++layer) {
    SCOPED_TRACE("layer " + std::to_string(layer));
    const double before = Likeness(mix, layers[layer], start, opens[layer] - 0.8, 0.5);
    const double after = Likeness(mix, layers[layer], start, opens[layer] + 0.5, 0.5);
    const auto offBeat = start + static_cast<std::size_t>(kHalfBeat * mix.rate);
    const double afterOffBeat = Likeness(mix, layers[layer], offBeat, opens[layer] + 0.5, 0.5);
    EXPECT_LT(std::abs(before), 0.1);      // muted until it opens
    EXPECT_GT(after, 0.2);                 // audible once open ...
    EXPECT_GT(after, afterOffBeat + 0.1);  // ... and on the base layer's beat, not half a beat off
  }
}

}  // namespace
