// AudioSource components playing through the AudioSystem in a running World: every rendered
// frame is captured, and clips are written by the test so each output sample tells which clip
// (left or right channel) and which clip frame it came from.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/EngineComponents.h"
#include "engine/app/Session.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/base/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/level/ContentChecker.h"
#include "engine/level/SceneLoader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Passed as both the session's fixed frame time and the step given to StepFrame, so frame n ends
// with the clock at n * 0.02 s.
constexpr double kDt = 0.02;
constexpr std::int64_t kFrameSamples = 960;  // output frames per 0.02 s frame
// The values 1 to 16000 fit in a signed 16-bit sample, and the clip lasts more than 16 frames of
// 960, longer than these tests run it, so the ramp neither ends nor wraps on its own.
constexpr int kRampFrames = 16000;

// Keeps the whole output of a run in memory as interleaved left and right samples, so the test can
// look up a sample by its absolute output frame afterwards.
class CaptureOutput final : public AudioOutput {
 public:
  void Write(const float* samples, int frameCount) override {
    // frameCount counts stereo frames, not floats, so the end pointer lies frameCount *
    // kAudioChannels floats on.
    captured.insert(captured.end(), samples, samples + static_cast<std::ptrdiff_t>(frameCount) * kAudioChannels);
  }
  std::vector<float> captured;
};

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A constant on one channel: `left` picks the channel.
std::vector<std::uint8_t> ToneWav(bool left, int frames) {
  std::vector<float> samples(static_cast<std::size_t>(frames) * 2, 0.0f);
  for (int i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i) * 2 + (left ? 0 : 1)] = 0.25f;
  return EncodeWav16(samples);
}

// Left channel counts clip frames: frame p holds the 16-bit value p + 1.
std::vector<std::uint8_t> RampWav() {
  std::vector<float> samples(static_cast<std::size_t>(kRampFrames) * 2, 0.0f);
  // Starting at 1 rather than 0 keeps the first clip frame distinct from silence, which is what
  // lets RampAt return -1 for a zero sample.
  for (int p = 0; p < kRampFrames; ++p) samples[static_cast<std::size_t>(p) * 2] = static_cast<float>(p + 1) / 32767.0f;
  return EncodeWav16(samples);
}

// Builds a content folder under the system's temporary directory. Each test passes its own name,
// so tests do not share a folder.
fs::path MakeContent(const std::string& name) {
  const fs::path root = fs::temp_directory_path() / ("engine_audio_" + name);
  // Files left by an earlier run would otherwise stay in the folder, and the content check below
  // counts the problems it finds there.
  fs::remove_all(root);
  WriteFile(root / "sounds/left.wav", ToneWav(true, 4800));    // 0.1 s
  WriteFile(root / "sounds/right.wav", ToneWav(false, 4800));  // 0.1 s
  WriteFile(root / "sounds/ramp.wav", RampWav());
  return root;
}

// Builds the JSON of one object with a single AudioSource, using `id` as name and id alike.
// `extra` is pasted in right after the clip value, so it has to begin with a comma when it is not
// empty.
std::string SourceObject(const std::string& id, const std::string& clip, const std::string& extra = "") {
  return R"({ "name": ")" + id + R"(", "id": ")" + id +
         R"(", "components": [ { "type": "AudioSource", "clip": "sounds/)" + clip + R"(.wav")" + extra + " } ] }";
}

// Runs a session on a freshly written content folder and keeps a view of its output. The tests
// load a scene, step frames with Run, change the sources between steps, and then check the
// captured samples by output frame.
struct AudioWorld {
  // Members are initialised in declaration order, not in the order written here: Start needs the
  // finished store and sets `capture`, and `world` refers into the session. Were `capture`
  // declared after the session, its nullptr initialiser would wipe out the pointer Start had
  // stored.
  explicit AudioWorld(const std::string& name)
      : store(MakeContent(name).string()), session(Start(store, capture)), world(session->world()) {}

  // Static because it runs while the object is still being built; it works only on the two members
  // passed in.
  static std::unique_ptr<Session> Start(AssetStore& store, CaptureOutput*& capture) {
    RegisterEngineComponents();
    auto output = std::make_unique<CaptureOutput>();
    // The pointer has to be taken before the move below, which leaves `output` empty. The
    // session's side owns the object from then on, and `capture` only observes it.
    capture = output.get();
    std::vector<std::string> problems;
    return Session::Create({.assets = &store, .fixedFrameTime = kDt, .audioOutput = std::move(output)}, problems);
  }

  void Load(const std::vector<std::string>& objects) {
    std::string text = R"({ "objects": [)";
    // The comma goes before each object but the first, so one object or none still gives valid
    // JSON.
    for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? "," : "") + objects[i];
    text += "] }";
    SceneLoadResult result = LoadSceneText(text, "t.scene.json", "T", &store);
    // A failed ASSERT returns from Load only, not from the calling test. front() is evaluated just
    // when the assertion fails, so it is not called on an empty list.
    ASSERT_TRUE(result.problems.empty()) << result.problems.front().ToString();
    world.SetScene(std::move(result.scene));
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) session->StepFrame(kDt);
  }
  // The id must belong to the scene loaded at the moment, since the result is dereferenced without
  // a check.
  SceneObject& Object(const std::string& id) { return *world.scene()->FindById(id); }
  AudioSource& Source(const std::string& id) { return *Object(id).GetComponent<AudioSource>(); }

  // at() throws when the frame lies past the captured output, so a test that looks beyond the
  // frames it ran fails instead of reading stray memory.
  float Left(std::int64_t frame) const { return capture->captured.at(static_cast<std::size_t>(frame) * 2); }
  float Right(std::int64_t frame) const { return capture->captured.at(static_cast<std::size_t>(frame) * 2 + 1); }
  std::int64_t Frames() const { return static_cast<std::int64_t>(capture->captured.size()) / 2; }
  /// The ramp clip frame heard at output `frame`, or -1 for silence.
  std::int64_t RampAt(std::int64_t frame) const { return std::llround(Left(frame) * 32768.0f) - 1; }
  // Returns the first output frame with a nonzero sample on the chosen channel, or -1 if there is
  // none. The tone clips use one channel each, so the channel tells which clip is heard.
  std::int64_t FirstSound(bool left) const {
    for (std::int64_t f = 0; f < Frames(); ++f)
      if ((left ? Left(f) : Right(f)) != 0.0f) return f;
    return -1;
  }
  // Checks both channels over the half-open range from `from` up to but not including `to`, so
  // neighbouring ranges can share a boundary.
  bool SilentBetween(std::int64_t from, std::int64_t to) const {
    for (std::int64_t f = from; f < to; ++f)
      if (Left(f) != 0.0f || Right(f) != 0.0f) return false;
    return true;
  }

  AssetStore store;
  CaptureOutput* capture = nullptr;  // before the session, which sets it
  std::unique_ptr<Session> session;
  World& world;
};

// Plays one source from the physics step and another from OnFrame of the same frame.
class StartsTwoSources : public Component {
 public:
  // The two pointers are not listed as fields: the test sets them after adding the component, and
  // both must be set before the clock reaches 0.06 s.
  static constexpr auto fields = Fields();
  AudioSource* fromPhysics = nullptr;
  AudioSource* fromFrame = nullptr;
  void OnPhysicsStep() override {
    // The clock is compared in whole microseconds, which avoids rounding trouble with 3 * 0.02 as
    // a double.
    if (World::Current()->clock().Microseconds() == 60000) fromPhysics->Play();
  }
  void OnFrame() override {
    if (World::Current()->clock().Microseconds() == 60000) fromFrame->Play();
  }
};

// Both calls come in frame 3, one in the physics step and one in OnFrame, yet both clips must
// begin at output frame 0.06 * 48000 = 2880. A source that started at the next block or at its own
// call time would break the match.
TEST(AudioSource, SourcesStartedInOneFrameStartOnTheFramesClockSample) {
  AudioWorld run("same_frame");
  run.Load({SourceObject("left", "left"), SourceObject("right", "right")});
  auto& starter = run.Object("left").AddComponent<StartsTwoSources>();
  starter.fromPhysics = &run.Source("left");
  starter.fromFrame = &run.Source("right");
  run.Run(6);
  EXPECT_EQ(run.Frames(), 6 * kFrameSamples);
  EXPECT_EQ(run.FirstSound(true), 3 * kFrameSamples);  // the clock of frame 3 reads 0.06 s
  EXPECT_EQ(run.FirstSound(false), 3 * kFrameSamples);
}

TEST(AudioSource, PlayOnCreateStartsAtTheClockOfTheSceneLoad) {
  AudioWorld run("scene_load");
  run.Load({SourceObject("ramp", "ramp", R"(, "playOnCreate": true, "loop": true)"), SourceObject("idle", "right")});
  // The idle source holds a voice too, though nothing has played it.
  EXPECT_EQ(run.session->audio().mixer().VoiceCount(), 2);
  // The scene name is ignored, so whatever is requested yields this one scene with a single
  // playing source.
  run.world.SetSceneSource([&run](const std::string&) {
    return LoadSceneText("{\"objects\": [" + SourceObject("next", "right", R"(, "playOnCreate": true)") + "]}",
                         "n.scene.json", "N", &run.store)
        .scene;
  });
  run.Run(2);
  run.world.RequestSceneLoad("N");  // loads at the end of frame 3, whose clock reads 0.06 s
  run.Run(4);
  EXPECT_EQ(run.RampAt(0), 0);
  // Output frame 2879 is the last one before the switch and still carries ramp frame 2879, so the
  // old scene is heard right up to the load, with no gap before frame 2880.
  EXPECT_EQ(run.RampAt(3 * kFrameSamples - 1), 3 * kFrameSamples - 1);
  EXPECT_EQ(run.FirstSound(false), 3 * kFrameSamples);
  // The old scene's voices went with it; the mixer and its output run on.
  EXPECT_EQ(run.session->audio().mixer().VoiceCount(), 1);
  EXPECT_EQ(run.Left(3 * kFrameSamples), 0.0f);
  EXPECT_EQ(run.Frames(), 6 * kFrameSamples);
}

// The fields are set without a setter call and take effect in the next rendered frame. Muting
// silences output frames 2880 to 5759 while the clip runs on, so at 5760 the ramp is heard at clip
// frame 5760, not at 2880 where it fell silent.
TEST(AudioSource, MuteAndVolumeWrittenDirectlyKeepThePosition) {
  AudioWorld run("mute");
  run.Load({SourceObject("ramp", "ramp", R"(, "playOnCreate": true)")});
  AudioSource& source = run.Source("ramp");
  run.Run(3);
  source.mute = true;
  run.Run(3);
  source.mute = false;
  source.volume = 0.5f;
  run.Run(1);
  EXPECT_EQ(run.RampAt(3 * kFrameSamples - 1), 3 * kFrameSamples - 1);
  EXPECT_TRUE(run.SilentBetween(3 * kFrameSamples, 6 * kFrameSamples));
  EXPECT_TRUE(source.IsPlaying());
  const std::int64_t resumed = 6 * kFrameSamples;
  EXPECT_FLOAT_EQ(run.Left(resumed), 0.5f * static_cast<float>(resumed + 1) / 32768.0f);
}

// Unlike mute, a pause holds the position: the clip stops at frame 1920, stays silent for two
// frames of 960, and goes on from 1920 at output frame 3840. Stop gives the position up, so the
// later Play begins at 0.
TEST(AudioSource, PauseResumeAndStop) {
  AudioWorld run("transport");
  run.Load({SourceObject("ramp", "ramp", R"(, "playOnCreate": true)")});
  AudioSource& source = run.Source("ramp");
  run.Run(2);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  run.Run(2);
  source.Resume();
  EXPECT_TRUE(source.IsPlaying());
  run.Run(1);
  source.Stop();
  run.Run(1);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  run.Run(1);

  EXPECT_EQ(run.RampAt(2 * kFrameSamples - 1), 2 * kFrameSamples - 1);
  EXPECT_TRUE(run.SilentBetween(2 * kFrameSamples, 4 * kFrameSamples));
  EXPECT_EQ(run.RampAt(4 * kFrameSamples), 2 * kFrameSamples);  // resumed where it paused
  EXPECT_TRUE(run.SilentBetween(5 * kFrameSamples, 6 * kFrameSamples));
  EXPECT_EQ(run.RampAt(6 * kFrameSamples), 0);  // played again from the start
}

TEST(AudioSource, IsPlayingEndsWithAOneShotClipButNotALoopingOne) {
  AudioWorld run("one_shot");
  run.Load({SourceObject("once", "left", R"(, "playOnCreate": true)"),
            SourceObject("loop", "right", R"(, "playOnCreate": true, "loop": true)")});
  EXPECT_TRUE(run.Source("once").IsPlaying());  // counts the Play given at creation
  run.Run(4);                                   // 0.08 s of a 0.1 s clip
  EXPECT_TRUE(run.Source("once").IsPlaying());
  // The fifth frame renders up to 4800, exactly the length of the clip, so the source reports its
  // end in that same frame and not one later.
  run.Run(1);
  EXPECT_FALSE(run.Source("once").IsPlaying());
  run.Run(10);
  EXPECT_TRUE(run.Source("loop").IsPlaying());
  // Output frame 13440 falls in the third pass of the 4800-frame loop, at clip frame 3840.
  EXPECT_NE(run.Right(14 * kFrameSamples), 0.0f);
}

// Both sources are playing when their objects are switched off, and the right tone lasts 4800
// frames, so silence from 1920 on comes from the deactivation and not from a clip end. On return
// only the playOnCreate source starts, from its beginning; the one played by hand stays stopped.
TEST(AudioSource, DeactivationStopsAndReactivationReplaysOnlyPlayOnCreate) {
  AudioWorld run("active");
  run.Load({SourceObject("auto", "ramp", R"(, "playOnCreate": true)"), SourceObject("manual", "right")});
  run.Source("manual").Play();
  run.Run(2);
  run.Object("auto").SetActive(false);
  run.Object("manual").SetActive(false);
  EXPECT_FALSE(run.Source("auto").IsPlaying());
  run.Run(2);
  run.Object("auto").SetActive(true);
  run.Object("manual").SetActive(true);
  run.Run(1);
  EXPECT_TRUE(run.SilentBetween(2 * kFrameSamples, 4 * kFrameSamples));
  EXPECT_EQ(run.RampAt(4 * kFrameSamples), 0);
  EXPECT_TRUE(run.Source("auto").IsPlaying());
  EXPECT_FALSE(run.Source("manual").IsPlaying());
  EXPECT_EQ(run.Right(4 * kFrameSamples), 0.0f);
}

TEST(AudioSource, DestroyedSourceReleasesItsVoice) {
  AudioWorld run("destroy");
  run.Load({SourceObject("a", "ramp", R"(, "playOnCreate": true, "loop": true)"), SourceObject("b", "right")});
  run.Run(1);
  // Destroy only marks the object for removal, so its voice is still counted until the next frame
  // has run.
  run.world.scene()->Destroy(run.Object("a"));
  EXPECT_EQ(run.session->audio().mixer().VoiceCount(), 2);
  run.Run(1);  // destruction takes effect at the end of the frame
  EXPECT_EQ(run.session->audio().mixer().VoiceCount(), 1);
  run.Run(1);
  EXPECT_TRUE(run.SilentBetween(2 * kFrameSamples, 3 * kFrameSamples));
}

TEST(AudioSource, SetClipStopsAndPlaysTheNewClip) {
  AudioWorld run("set_clip");
  run.Load({SourceObject("s", "left", R"(, "playOnCreate": true)")});
  AudioSource& source = run.Source("s");
  run.Run(1);
  source.SetClip(source.clip);  // same clip: still stops
  EXPECT_FALSE(source.IsPlaying());
  run.Run(1);
  // Built by hand with both path and value, since no scene loader fills in this asset.
  Asset<AudioClip> right;
  right.path = "sounds/right.wav";
  right.value = run.store.Get<AudioClip>(right.path);
  source.SetClip(right);
  // SetClip leaves the source stopped, so the new clip needs its own Play.
  source.Play();
  run.Run(1);
  EXPECT_TRUE(run.SilentBetween(kFrameSamples, 2 * kFrameSamples));
  EXPECT_EQ(run.FirstSound(false), 2 * kFrameSamples);
}

struct BrokenSound {
  const char* file;
  std::vector<std::uint8_t> bytes;
  const char* reason;
};

TEST(AudioClipAsset, BrokenSoundsAreReportedAtTheFieldAndByTheChecker) {
  const std::vector<BrokenSound> cases = {
      {"sounds/junk.wav", {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k'}, "bad WAV file"},
      {"sounds/empty.ogg", {}, ""},
      {"sounds/text.ogg", {'O', 'g', 'g', 'S', 'x'}, ""},
  };
  // No session is created here, so the component type has to be registered before the loader can
  // resolve "AudioSource" in the scene text.
  ComponentRegistry::Register<AudioSource>("AudioSource");
  const fs::path root = MakeContent("broken");
  for (const BrokenSound& broken : cases) WriteFile(root / broken.file, broken.bytes);
  AssetStore store(root.string());

  for (const BrokenSound& broken : cases) {
    SCOPED_TRACE(broken.file);
    // The line breaks put the clip field on the third line, which the expected position
    // "t.scene.json:3:" relies on.
    const std::string text = std::string(
                                 "{ \"objects\": [\n  { \"name\": \"s\",\n    \"components\": [ { \"type\": "
                                 "\"AudioSource\", \"clip\": \"") +
                             broken.file + "\" } ] } ] }";
    SceneLoadResult result = LoadSceneText(text, "t.scene.json", "T", &store);
    ASSERT_FALSE(result.problems.empty());
    EXPECT_THAT(result.problems.front().ToString(), HasSubstr("t.scene.json:3:"));
    EXPECT_THAT(result.problems.front().ToString(), HasSubstr(std::string("asset \"") + broken.file + "\": "));
    EXPECT_THAT(result.problems.front().ToString(), HasSubstr(broken.reason));
  }

  RegisterAudioClipChecks();
  // A second store makes the content check independent of the loads tried above.
  AssetStore fresh(root.string());
  std::vector<std::string> reported;
  for (const Problem& problem : ContentChecker::CheckAll(fresh)) reported.push_back(problem.ToString());
  // One problem for each broken file also means that the three good sounds written by MakeContent
  // are not reported.
  ASSERT_EQ(reported.size(), cases.size()) << testing::PrintToString(reported);
  // Problems name files under "content/", whatever the folder on disk is called.
  for (const std::string& line : reported) EXPECT_THAT(line, testing::StartsWith("content/sounds/"));
  EXPECT_THAT(reported, testing::Contains(testing::StartsWith("content/sounds/junk.wav: bad WAV file")));
}

TEST(AudioClipAsset, PathsOutsideTheContentFolderAreRefused) {
  ComponentRegistry::Register<AudioSource>("AudioSource");
  const fs::path root = MakeContent("outside");
  AssetStore store(root.string());
  SceneLoadResult result = LoadSceneText(
      R"({ "objects": [ { "name": "s", "components": [ { "type": "AudioSource", "clip": "../outside/sounds/left.wav" } ] } ] })",
      "t.scene.json", "T", &store);
  ASSERT_FALSE(result.problems.empty());
  EXPECT_THAT(result.problems.front().ToString(), HasSubstr("t.scene.json:1:"));
  EXPECT_THAT(result.problems.front().ToString(), HasSubstr("AudioSource.clip"));
  EXPECT_THAT(result.problems.front().ToString(), HasSubstr("../outside/sounds/left.wav"));
}

}  // namespace
}  // namespace engine
