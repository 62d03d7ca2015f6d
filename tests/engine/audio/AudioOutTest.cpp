// The game's own run (RunGame, as the `game` executable calls it) writing its mix with
// --audio-out: the file holds exactly the frames simulated, and sources started together
// start on the same sample; without the file nothing is mixed, yet the run is the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/app/GameMain.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "engine/base/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A 0.1 s constant on one channel.
std::vector<std::uint8_t> ToneWav(int channel) {
  std::vector<float> samples(4800 * 2, 0.0f);
  for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += 2) samples[i] = 0.5f;
  return EncodeWav16(samples);
}

fs::path MakeOutputContent(const std::string& name, const char* scene = "two_sources") {
  const fs::path root = fs::temp_directory_path() / ("engine_audio_out_" + name) / "content";
  fs::remove_all(root.parent_path());
  fs::create_directories(root / "scenes");
  fs::copy_file(fs::path(TEST_SOURCE_DIR "/fixtures/audio") / (std::string(scene) + ".scene.json"),
                root / "scenes/Intro.scene.json");
  WriteBytes(root / "sounds/left.wav", ToneWav(0));
  WriteBytes(root / "sounds/right.wav", ToneWav(1));
  return root;
}

// Logs every start and end of its source's playback, and plays it again `replays` times, two
// frames after it ended: what the game sees of the mix.
class PlaybackProbe : public Component {
 public:
  Ref<AudioSource> source;
  int replays = 0;
  bool playing = false;
  int endedFrames = 0;
  static constexpr auto fields =
      Fields(Required("source", &PlaybackProbe::source), Designer("replays", &PlaybackProbe::replays),
             Runtime("playing", &PlaybackProbe::playing), Runtime("endedFrames", &PlaybackProbe::endedFrames));

  void OnFrame() override {
    const bool now = source->IsPlaying();
    if (now != playing) Log::Info(object().Label() + (now ? " plays" : " ended"));
    playing = now;
    if (playing) return;
    if (++endedFrames == 2 && replays > 0) {
      --replays;
      endedFrames = 0;
      source->Play();
    }
  }
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RunGameWith(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "game");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return RunGame(static_cast<int>(argv.size()), argv.data(),
                 {.registerComponents = [] { ComponentRegistry::Register<PlaybackProbe>("PlaybackProbe"); }});
}

std::int64_t FirstSound(const AudioClip& clip, int channel) {
  for (std::int64_t frame = 0; frame < clip.FrameCount(); ++frame)
    if (clip.samples[static_cast<std::size_t>(frame * 2 + channel)] != 0.0f) return frame;
  return -1;
}

struct OutputLength {
  const char* dt;
  const char* frames;
  std::int64_t samples;
};

TEST(AudioOut, WritesExactlyTheFramesSimulatedWithBothSourcesFromSampleZero) {
  const fs::path content = MakeOutputContent("lengths");
  for (const OutputLength& length :
       {OutputLength{"0.02", "10", 9600}, OutputLength{"0.015", "7", 5040}, OutputLength{"0.02", "1", 960}}) {
    SCOPED_TRACE(std::string(length.dt) + " x " + length.frames);
    const std::string wav = (content.parent_path() / "out.wav").string();
    ASSERT_EQ(RunGameWith({"--content", content.string(), "--no-render", "--dt", length.dt, "--frames", length.frames,
                           "--audio-out", wav}),
              0);
    AudioClipLoad written = LoadAudioClipFile(wav);
    ASSERT_TRUE(written.clip) << written.error;
    EXPECT_EQ(written.clip->FrameCount(), length.samples);
    EXPECT_EQ(FirstSound(*written.clip, 0), 0);
    EXPECT_EQ(FirstSound(*written.clip, 1), 0);
    EXPECT_NEAR(written.clip->samples[0], 0.5f, 1e-3f);
    EXPECT_NEAR(written.clip->samples[1], 0.25f, 1e-3f);  // the right source plays at volume 0.5
  }
}

TEST(AudioOut, MutedAndSilentRunsNeedNoDeviceAndAnUnwritableFileFailsToStart) {
  const fs::path content = MakeOutputContent("outputs");
  EXPECT_EQ(RunGameWith({"--content", content.string(), "--no-render", "--dt", "0.02", "--frames", "3", "--mute"}), 0);
  EXPECT_EQ(RunGameWith({"--content", content.string(), "--no-render", "--frames", "2"}), 0);
  EXPECT_EQ(RunGameWith({"--content", content.string(), "--no-render", "--frames", "2", "--audio-out",
                         (content / "no/such/folder/out.wav").string()}),
            2);
}

// Without --audio-out nothing listens and nothing is mixed, but the clips end on the same frames:
// the log and the state dump match the mixed run byte for byte.
TEST(AudioOut, ARunWithoutMixingEndsEveryClipWhereTheMixedRunDoes) {
  const fs::path content = MakeOutputContent("unmixed", "loop_and_one_shot");
  const fs::path folder = content.parent_path();
  const auto run = [&](const std::string& name, std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"--content",
                                          content.string(),
                                          "--no-render",
                                          "--dt",
                                          "0.015",
                                          "--frames",
                                          "30",
                                          "--log",
                                          (folder / (name + ".log")).string(),
                                          "--state",
                                          (folder / (name + ".json")).string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    ASSERT_EQ(RunGameWith(arguments), 0);
  };
  run("mixed", {"--audio-out", (folder / "out.wav").string()});
  run("unmixed", {});
  run("muted", {"--mute"});
  const std::string log = ReadText(folder / "mixed.log");
  // The 0.1 s one-shot, started at 0.015 s and replayed at 0.15 s, is seen ended on the first
  // frame after each end; the loop never ends.
  EXPECT_THAT(log, testing::HasSubstr("8\t0.120\tinfo\tShot (@shot) ended"));
  EXPECT_THAT(log, testing::HasSubstr("17\t0.255\tinfo\tShot (@shot) ended"));
  EXPECT_THAT(log, testing::Not(testing::HasSubstr("Loop (@loop) ended")));
  for (const char* name : {"unmixed", "muted"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadText(folder / (std::string(name) + ".log")), log);
    EXPECT_EQ(ReadText(folder / (std::string(name) + ".json")), ReadText(folder / "mixed.json"));
  }
}

}  // namespace
}  // namespace engine
