// The sound rig as level content: what the checker refuses, and the layered music through the
// game's own run (RunGame with --audio-out), where the written mix shows the layers in step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AudioLevel.h"
#include "engine/app/GameMain.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/LayeredMusicController.h"

namespace audiotest {
namespace {

using testing::HasSubstr;

// Changes the first match only. A missing match fails the test, so an edit to the fixture cannot
// quietly leave a case running on an unbroken scene.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this function
  // returns a string. The guard below is therefore needed.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// One edit to the fixture and the problem it must cause. The text in `from` has to match the
// fixture character for character, spaces included.
struct BrokenRig {
  const char* field;  ///< Names the case (and its content folder).
  const char* from;
  const char* to;
  const char* message;
};

class RigRejects : public testing::TestWithParam<BrokenRig> {};

TEST_P(RigRejects, WithALocatedLine) {
  // No session is made here, so the component types are registered by hand before the scene text
  // is parsed.
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  engine::AssetStore store(MakeContent("rig_rejects_" + std::string(GetParam().field)).string());
  const std::string text = Replace(ReadFixture("audio.scene.json"), GetParam().from, GetParam().to);
  engine::SceneLoadResult result = engine::LoadSceneText(text, "audio.scene.json", "Audio", &store);
  // The folder goes before the first ASSERT, which would leave the test early and skip the
  // cleanup. The store's root is the content folder, so its parent is the folder made for this
  // case.
  std::error_code ignored;
  fs::remove_all(fs::path(store.root()).parent_path(), ignored);
  // Exactly one problem: the broken field must not set off further messages about the objects that
  // use it.
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_THAT(result.problems[0].ToString(), HasSubstr(GetParam().message));
}

// The first case keeps the reference but strips the AudioSource from its target; the others delete
// a field. Each deletion takes one comma with it so the JSON stays valid: the stinger is the last
// key of its entry, so its pattern has the comma in front.
INSTANTIATE_TEST_SUITE_P(
    Content, RigRejects,
    testing::Values(
        BrokenRig{"sfxSourceTemplate", R"("components": [ { "type": "AudioSource", "volume": 0.8 } ])",
                  R"("components": [])",
                  "Audio (@audio) › AudioManager.sfxSourceTemplate: the template object has no AudioSource; add one"},
        BrokenRig{"mController", R"("mController": "@music:MusicController",)", "", "AudioManager.mController"},
        BrokenRig{"loop2", R"("loop2": "@loop2:AudioSource",)", "", "MusicController.loop2"},
        BrokenRig{"stinger", R"(, "stinger": "@stingerB:AudioSource")", "", "stinger"}),
    [](const auto& info) { return std::string(info.param.field); });

// A holder of a list that is handed to PlaySFXShuffle, as the puzzles declare theirs.
class ShuffleHolder : public engine::Component {
 public:
  std::vector<AudioManager::Clip> clips;
  // Uses the manager's own limits for the list, so the checker's minimum and the one under test
  // are the same constant.
  static constexpr auto fields =
      engine::Fields(engine::Designer("clips", &ShuffleHolder::clips, AudioManager::shuffleListLimits));
};

TEST(AudioRig, TheCheckerWantsTwoClipsInAShuffleList) {
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  engine::ComponentRegistry::Register<ShuffleHolder>("ShuffleHolder");
  engine::AssetStore store(MakeContent("rig_shuffle").string());
  // Puts the holder in front of the fixture's objects, which is why its text ends in a comma. The
  // clip list arrives as raw JSON, so each call can vary its length.
  const auto load = [&](const std::string& clips) {
    const std::string holder =
        R"({ "name": "Holder", "id": "holder", "components": [ { "type": "ShuffleHolder", "clips": )" + clips +
        " } ] },";
    return engine::LoadSceneText(
        Replace(ReadFixture("audio.scene.json"), R"("objects": [)", R"("objects": [ )" + holder), "audio.scene.json",
        "Audio", &store);
  };
  EXPECT_TRUE(load(R"(["sounds/sfx.wav", "sounds/sfx_b.wav"])").problems.empty());
  // Kept by value so the temporary folder can be removed before the result is examined.
  const engine::SceneLoadResult one = load(R"(["sounds/sfx.wav"])");
  std::error_code ignored;
  fs::remove_all(fs::path(store.root()).parent_path(), ignored);
  ASSERT_EQ(one.problems.size(), 1u);
  EXPECT_THAT(one.problems[0].ToString(),
              HasSubstr("Holder (@holder) › ShuffleHolder.clips: must hold at least 2 elements"));
}

// Switches to the layered music on its first frame and opens layer 0 at `openAt` seconds.
class LayeredMusicDriver : public engine::Component {
 public:
  engine::Ref<AudioManager> manager;
  // Counted from the driver's first frame and not from the start of the music, which comes later.
  float openAt = 0;
  static constexpr auto fields = engine::Fields(engine::Required("manager", &LayeredMusicDriver::manager),
                                                engine::Designer("openAt", &LayeredMusicDriver::openAt));
  void OnFirstFrame() override {
    manager->SwitchMusicWithLayeredMusic();
    // The first frame runs at 0.02 s, so with openAt at 1.0 the layer opens at 1.02 s.
    CallLater(&LayeredMusicDriver::Open, openAt);
  }
  void Open() { manager->layerMController->EnableLayer(0); }
};

TEST(AudioRig, LayersStartOnOneSampleAndAnOpenedLayerJoinsInStepInTheWrittenMix) {
  const fs::path content = MakeContent("rig_audio_out");
  std::string scene = ReadFixture("audio.scene.json");
  scene = Replace(scene, R"("objects": [)",
                  R"("objects": [ { "name": "Driver", "components": [ { "type": "LayeredMusicDriver",
                       "manager": "@audio:AudioManager", "openAt": 1.0 } ] },)");
  fs::create_directories(content / "scenes");
  // The arguments name no scene, so the edited fixture is stored as Intro for the run to find. The
  // temporary stream closes at the end of this statement, which puts the text on disk before the
  // game starts.
  std::ofstream(content / "scenes/Intro.scene.json") << scene;
  const std::string wav = (content.parent_path() / "out.wav").string();
  // 100 frames of 0.02 s give 2 s of sound, enough for the opening at 1.02 s and the 0.1 s
  // compared after it. The strings own the characters argv points to, so the vector must stay
  // unchanged until RunGame returns.
  std::vector<std::string> arguments = {
      "game", "--content", content.string(), "--no-render", "--dt", "0.02", "--frames", "100", "--audio-out", wav};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // The driver exists only in this test, so it is registered together with the game's own
  // components.
  const int status = engine::RunGame(static_cast<int>(argv.size()), argv.data(), {.registerComponents = [] {
                                       RegisterGameComponents();
                                       engine::ComponentRegistry::Register<LayeredMusicDriver>("LayeredMusicDriver");
                                     }});
  ASSERT_EQ(status, 0);

  engine::AudioClipLoad written = engine::LoadAudioClipFile(wav);
  std::error_code ignored;
  fs::remove_all(content.parent_path(), ignored);
  ASSERT_TRUE(written.clip) << written.error;
  // Turns a sample of the written file back into its ramp position, with -1 for silence, as
  // AudioLevel::RampAt does for captured sound.
  const auto ramp = [&](std::int64_t frame, int channel) {
    return std::llround(written.clip->samples[static_cast<std::size_t>(frame * 2 + channel)] * 32767.0f) - 1;
  };
  // The switch runs on frame 1 (clock 0.02 s); the layers start 0.5 s later, at 0.52 s.
  const std::int64_t layersStart = 24960;
  // At 48000 frames per second, 0.52 s is frame 24960. The frame before must be silent and this
  // one must hold position 0, so a start even one sample off fails.
  EXPECT_EQ(ramp(layersStart - 1, 0), -1);
  EXPECT_EQ(ramp(layersStart, 0), 0);
  // Layer 0 opens at 1.02 s, 24000 frames into the music, and plays the same frame as the base.
  const std::int64_t opened = 48960;
  // Layer 0 has been running since the common start but is muted, so its channel is silent up to
  // the frame of the opening.
  EXPECT_EQ(ramp(opened - 1, 1), -1);
  // Both channels pass through the same rounding, so they are compared exactly. The positions run
  // from 24000 to below 28800 and so stay clear of the ramp's wrap at 30000.
  for (std::int64_t frame = opened; frame < opened + 4800; ++frame) ASSERT_EQ(ramp(frame, 1), ramp(frame, 0)) << frame;
  EXPECT_NEAR(ramp(opened, 1), 24000, 3);  // two 16-bit round trips scale large values slightly
}

}  // namespace
}  // namespace audiotest
