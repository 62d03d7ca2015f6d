// The two music players and the audio manager's switch between them: the plain music's loop
// timing, the layered music's common start, opening layers with their stingers, and stops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "AudioLevel.h"
#include "engine/core/Log.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/LayeredMusicController.h"
#include "game/Scripts/MusicController.h"

namespace audiotest {
namespace {

using engine::AudioSource;

// Records, each frame, which of the watched sources started (went from silent to playing).
struct StartWatch {
  // A reference, so the level has to outlive the watch.
  AudioLevel& level;
  std::vector<std::string> ids;
  // An id not seen yet reads as false, so a source that was already playing before the first
  // watched frame is recorded as a start.
  std::map<std::string, bool> playing{};
  // The clock time after the frame in which the start was seen, with the source's id. Starts
  // within one frame share the same time and follow the order of `ids`.
  std::vector<std::pair<double, std::string>> starts{};

  // Steps one frame at a time and looks after each. A source that stops and starts again within
  // one frame never looks silent here, so it adds no entry.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      level.Run(1);
      for (const std::string& id : ids) {
        const bool now = level.Source(id).IsPlaying();
        if (now && !playing[id]) starts.emplace_back(level.Now(), id);
        playing[id] = now;
      }
    }
  }
};

TEST(MusicController, IntroThenLoopsAlternatingFromLoop1) {
  AudioLevel level("music_timing");
  // Set before any frame has run, so the player finds it on at its first frame.
  level.Get<MusicController>("music").playOnAwake = true;
  StartWatch watch{level, {"musicIntro", "loop1", "loop2"}};
  // 3600 frames of 0.02 s end just after the fourth start, due 70 s after the intro, and well
  // before a fifth at 100 s.
  watch.Run(3600);  // 72 s
  ASSERT_GE(watch.starts.size(), 4u);
  const double t0 = watch.starts[0].first;
  EXPECT_EQ(watch.starts[0].second, "musicIntro");
  // The intro leads by 10 s and each loop by 30 s, so loop1 comes round again at 10 + 30 + 30 = 70
  // s.
  const std::vector<std::pair<double, std::string>> expected = {
      {t0, "musicIntro"}, {t0 + 10, "loop1"}, {t0 + 40, "loop2"}, {t0 + 70, "loop1"}};
  ASSERT_EQ(watch.starts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The tolerance is far smaller than a frame, so a start one frame early or late fails.
    EXPECT_NEAR(watch.starts[i].first, expected[i].first, 1e-9) << i;
    EXPECT_EQ(watch.starts[i].second, expected[i].second) << i;
  }
}

TEST(MusicController, StopSilencesAndCancelsThenPlayStartsAgainOnLoop1) {
  AudioLevel level("music_restart");
  MusicController& music = level.Get<MusicController>("music");
  // Shortened so that the intro's handover and one change of loop fit into 15 frames.
  music.timeToStart = 0.1f;
  music.timeToLoop = 0.2f;
  music.PlayMusic();
  StartWatch watch{level, {"musicIntro", "loop1", "loop2"}};
  watch.Run(15);  // loop1 at 0.1 s, loop2 at 0.3 s
  EXPECT_TRUE(music.firstLoop);
  music.StopMusic();
  // Clearing this flag is what makes the next PlayMusic begin on loop1 and not go on with the old
  // alternation.
  EXPECT_FALSE(music.firstLoop);
  // A sequence left running would start the next loop after the stop.
  EXPECT_EQ(music.RunningSequenceCount(), 0);
  for (const char* id : {"musicIntro", "loop1", "loop2"}) EXPECT_FALSE(level.Source(id).IsPlaying()) << id;
  // Drops the recorded starts but keeps `playing`, so the next start is still judged against each
  // source's state in the last watched frame.
  watch.starts.clear();
  music.PlayMusic();
  const double t0 = level.Now();
  // Ten frames are 0.2 s: enough for loop1 at 0.1 s, too short for loop2 at 0.3 s, so two starts
  // are expected.
  watch.Run(10);
  ASSERT_EQ(watch.starts.size(), 2u);
  EXPECT_EQ(watch.starts[1].second, "loop1");
  EXPECT_NEAR(watch.starts[1].first, t0 + 0.1, 1e-9);
}

// The sources that must start together, in the order the tests watch them. The intro and the
// stingers have their own timing and are left out.
const std::vector<std::string> kLayerSources = {"base", "layerA", "layerB"};

TEST(LayeredMusic, EveryLayerStartsInOneFrameAndOnlyTheBaseIsHeard) {
  AudioLevel level("layered_start");
  auto& layered = level.Get<LayeredMusicController>("layered");
  level.Run(1);
  layered.PlayMusic();
  EXPECT_TRUE(level.Source("layeredIntro").IsPlaying());
  StartWatch watch{level, kLayerSources};
  watch.Run(30);
  ASSERT_EQ(watch.starts.size(), 3u);
  // Compared without a tolerance because starts seen in the same frame carry the same clock value.
  for (const auto& [time, id] : watch.starts) EXPECT_EQ(time, watch.starts[0].first) << id;
  // One frame ran before PlayMusic, hence 0.02, and the layers follow the intro by 0.5 s.
  EXPECT_NEAR(watch.starts[0].first, 0.02 + 0.5, 1e-9);
  EXPECT_FALSE(level.Source("base").mute);
  // The closed layers play along muted. Opening one only has to lift the mute, and it is then
  // already at the base's position.
  EXPECT_TRUE(level.Source("layerA").mute);
  EXPECT_TRUE(level.Source("layerB").mute);
  // Only the base layer (left channel) sounds.
  for (std::int64_t f = level.Frames() - 960; f < level.Frames(); ++f) ASSERT_EQ(level.Sample(f, 1), 0.0f);
  // Any position from 0 up means sound, so the silence on the right is not just a mix with nothing
  // in it.
  EXPECT_GE(level.RampAt(level.Frames() - 1, 0), 0);
}

TEST(LayeredMusic, AnOpenedLayerIsHeardInStepWithTheBaseAndItsStingerPlays) {
  AudioLevel level("layered_open");
  auto& layered = level.Get<LayeredMusicController>("layered");
  level.Run(1);
  layered.PlayMusic();
  // 40 frames are 0.8 s, so the layers have been running for about 0.3 s when one is opened.
  level.Run(40);
  layered.EnableLayer(0);
  EXPECT_TRUE(level.Source("stingerA").IsPlaying());
  EXPECT_FALSE(level.Source("stingerB").IsPlaying());
  EXPECT_FALSE(level.Source("layerA").mute);
  // Read after the opening and before the next frame, so the comparison covers the very first
  // sample heard from the layer.
  const std::int64_t opened = level.Frames();
  level.Run(5);
  for (std::int64_t f = opened; f < level.Frames(); ++f) ASSERT_EQ(level.RampAt(f, 1), level.RampAt(f, 0)) << f;
  EXPECT_GT(level.RampAt(opened, 1), 0);  // heard from the music's current position
  // Opening it again plays the stinger again and changes nothing else.
  level.Run(10);
  layered.EnableLayer(0);
  EXPECT_TRUE(level.Source("stingerA").IsPlaying());
  EXPECT_FALSE(level.Source("layerA").mute);
  EXPECT_TRUE(level.Source("layerB").mute);
}

TEST(LayeredMusic, OpeningDuringTheIntroIsUndoneWhenTheLayersStart) {
  AudioLevel level("layered_early");
  auto& layered = level.Get<LayeredMusicController>("layered");
  level.Run(1);
  layered.PlayMusic();
  // Lifts layerB's mute while it is not playing yet. The common start then mutes the layers again,
  // so an opening made during the intro does not last.
  layered.EnableLayer(1);
  EXPECT_FALSE(level.Source("layerB").mute);
  EXPECT_FALSE(level.Source("layerB").IsPlaying());
  EXPECT_TRUE(level.Source("stingerB").IsPlaying());
  level.Run(30);
  EXPECT_TRUE(level.Source("layerB").IsPlaying());
  EXPECT_TRUE(level.Source("layerB").mute);
}

TEST(LayeredMusic, StopDuringTheIntroLetsThePendingStartHappen) {
  AudioLevel level("layered_stop_early");
  auto& layered = level.Get<LayeredMusicController>("layered");
  level.Run(1);
  layered.PlayMusic();
  level.Run(5);
  // Silences the intro but leaves the pending start in place, so the layers still begin 0.5 s
  // after PlayMusic. The plain player differs: its StopMusic leaves no sequence running.
  layered.StopMusic();
  EXPECT_FALSE(level.Source("layeredIntro").IsPlaying());
  level.Run(25);
  for (const std::string& id : kLayerSources) EXPECT_TRUE(level.Source(id).IsPlaying()) << id;
}

TEST(LayeredMusic, StopThenPlayClosesEveryLayerAgain) {
  AudioLevel level("layered_restart");
  auto& layered = level.Get<LayeredMusicController>("layered");
  level.Run(1);
  layered.PlayMusic();
  level.Run(30);
  layered.EnableLayer(0);
  layered.EnableLayer(1);
  layered.StopMusic();
  for (const std::string& id : kLayerSources) EXPECT_FALSE(level.Source(id).IsPlaying()) << id;
  // Stopping mutes the opened layers at once, without waiting for the next PlayMusic.
  EXPECT_TRUE(level.Source("layerA").mute);
  EXPECT_TRUE(level.Source("stingerA").IsPlaying());  // stingers ring on
  layered.PlayMusic();
  level.Run(30);
  EXPECT_TRUE(level.Source("layerA").IsPlaying());
  EXPECT_TRUE(level.Source("layerA").mute);
  EXPECT_TRUE(level.Source("layerB").mute);
}

TEST(LayeredMusic, ALayerNumberOutsideTheListIsOneErrorLine) {
  AudioLevel level("layered_range");
  auto& layered = level.Get<LayeredMusicController>("layered");
  level.Run(1);
  // The two valid numbers are 0 and 1, so these are the nearest ones outside on either side.
  for (int layerID : {-1, 2}) {
    // A new capture for each pass, so each call is held to one line of its own.
    engine::LogCapture log;
    layered.EnableLayer(layerID);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Layered (@layered) › LayeredMusicController.EnableLayer: layer " +
                                       std::to_string(layerID) + " is not in layers (2 entries)");
  }
}

TEST(MusicSwitch, GoesToTheLayeredMusicFirstAndBackRestartingEachFromItsIntro) {
  AudioLevel level("switch");
  AudioManager& manager = level.Get<AudioManager>("audio");
  level.Get<MusicController>("music").playOnAwake = true;
  level.Run(1);
  EXPECT_TRUE(manager.normalMusicRunning);
  EXPECT_TRUE(level.Source("musicIntro").IsPlaying());

  // The plain music has to lose its pending loops as well as its sound, or a loop would come in
  // over the layered music later.
  manager.SwitchMusicWithLayeredMusic();
  EXPECT_FALSE(manager.normalMusicRunning);
  EXPECT_FALSE(level.Source("musicIntro").IsPlaying());
  EXPECT_EQ(level.Get<MusicController>("music").RunningSequenceCount(), 0);
  EXPECT_TRUE(level.Source("layeredIntro").IsPlaying());
  level.Run(30);
  EXPECT_TRUE(level.Source("base").IsPlaying());

  // The second switch goes back the other way. The plain music restarts from its intro and does
  // not resume where it was cut off.
  manager.SwitchMusicWithLayeredMusic();
  EXPECT_TRUE(manager.normalMusicRunning);
  for (const std::string& id : kLayerSources) EXPECT_FALSE(level.Source(id).IsPlaying()) << id;
  EXPECT_TRUE(level.Source("musicIntro").IsPlaying());
  EXPECT_FALSE(level.Source("loop1").IsPlaying());
  EXPECT_FALSE(level.Get<MusicController>("music").firstLoop);
}

TEST(MusicPlayers, ADestroyedSourceIsOneErrorLineAndTheOthersStillStop) {
  AudioLevel level("music_destroyed");
  level.Run(1);
  level.Get<MusicController>("music").PlayMusic();
  level.Get<LayeredMusicController>("layered").PlayMusic();
  // 30 frames take the layered music past its 0.5 s intro, so there are layers playing for the
  // stop to silence.
  level.Run(30);
  level.world.scene()->Destroy(level.Object("loop2"));
  level.world.scene()->Destroy(level.Object("layerA"));
  level.Run(1);
  engine::LogCapture log;
  level.Get<MusicController>("music").StopMusic();
  level.Get<LayeredMusicController>("layered").StopMusic();
  // The whole log is compared, so each player must write one line for its missing source and
  // nothing for the rest, in the order of the two calls.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "Music (@music) › MusicController.loop2: reference is empty",
                             "Layered (@layered) › LayeredMusicController.layers[0].layerBase: reference is empty"}));
  // layerB follows the destroyed layerA in the list, so its silence shows that the stop went on
  // past the empty reference.
  for (const char* id : {"musicIntro", "base", "layerB"}) EXPECT_FALSE(level.Source(id).IsPlaying()) << id;
}

}  // namespace
}  // namespace audiotest
