// The audio manager: the effect pool (five sources, growth when all are busy, release after
// the clip's length), shuffled plays, the wildtrack transport and run-time limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioLevel.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Scripts/AudioManager.h"

namespace audiotest {
namespace {

using engine::AudioSource;

// Counts busy and free sources alike, since both stay children of the audio object, while
// freeAudioSources lists the idle ones alone. Comparing the two tells a pool that grew from one
// whose sources came back.
int PoolSize(AudioLevel& level) { return static_cast<int>(level.Object("audio").children().size()); }

TEST(AudioPool, FiveSourcesFromTheTemplateBeforeTheFirstFrame) {
  AudioLevel level("pool_start");
  AudioManager& manager = level.Get<AudioManager>("audio");
  level.Run(1);
  ASSERT_EQ(manager.freeAudioSources.size(), 5u);
  for (const auto& source : manager.freeAudioSources) {
    ASSERT_TRUE(source);
    EXPECT_EQ(source->object().parent(), &level.Object("audio"));
    EXPECT_TRUE(source->object().activeInHierarchy());  // the template itself sits inactive
    // The fixture's template has volume 0.8, so this value shows that the pooled sources carry the
    // template's settings and not a component's defaults.
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
  }
  EXPECT_EQ(PoolSize(level), 5);
}

TEST(AudioPool, SixEffectsInOneFrameGrowThePoolWhichThenStaysAtSix) {
  AudioLevel level("pool_grow");
  AudioManager& manager = level.Get<AudioManager>("audio");
  level.Run(1);
  // No frame runs between these plays, so no source can return in the meantime: five plays empty
  // the free list and the sixth has to add a source.
  for (int i = 0; i < 6; ++i) manager.PlaySFX(level.Clip("sfx"));
  EXPECT_EQ(PoolSize(level), 6);
  EXPECT_TRUE(manager.freeAudioSources.empty());
  level.Run(5);  // 0.1 s: every clip is over
  EXPECT_EQ(manager.freeAudioSources.size(), 6u);
  // The second burst finds six free sources and needs no seventh, which shows that the added
  // source is kept and reused after its clip ends.
  for (int i = 0; i < 6; ++i) manager.PlaySFX(level.Clip("sfx"));
  level.Run(5);
  EXPECT_EQ(PoolSize(level), 6);
  EXPECT_EQ(manager.freeAudioSources.size(), 6u);
}

TEST(AudioPool, ASourceComesBackAfterExactlyItsClipsLengthAtTheEndOfTheList) {
  AudioLevel level("pool_release");
  AudioManager& manager = level.Get<AudioManager>("audio");
  level.Run(1);
  // Held as a plain pointer because the play takes this entry out of the free list, and the checks
  // below still need to recognise it.
  AudioSource* first = manager.freeAudioSources.front().Get();
  manager.PlaySFX(level.Clip("long"));  // 0.2 s = 10 frames
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_EQ(first->clip.path, "sounds/long.wav");
  EXPECT_EQ(manager.freeAudioSources.size(), 4u);
  // Nine frames are 0.18 s, short of the clip's 0.2 s, so the source must still be out. The tenth
  // frame reaches 0.2 s and brings it back.
  level.Run(9);
  EXPECT_EQ(manager.freeAudioSources.size(), 4u);
  level.Run(1);
  ASSERT_EQ(manager.freeAudioSources.size(), 5u);
  EXPECT_EQ(manager.freeAudioSources.back().Get(), first);
  // The next play takes the source at the front, which has been free the longest.
  AudioSource* next = manager.freeAudioSources.front().Get();
  manager.PlaySFX(level.Clip("sfx"));
  EXPECT_NE(next, first);
  EXPECT_TRUE(next->IsPlaying());
}

TEST(AudioShuffle, NeverRepeatsThePreviousIndexWhicheverListItCameFrom) {
  AudioLevel level("shuffle");
  AudioManager& manager = level.Get<AudioManager>("audio");
  level.Run(1);
  // A fixed seed makes the 200 picks the same on each run, so a failure can be repeated.
  engine::Random::Seed(7);
  const std::vector<AudioManager::Clip> three = {level.Clip("sfx"), level.Clip("sfx_b"), level.Clip("sfx_c")};
  const std::vector<AudioManager::Clip> two = {level.Clip("sfx_c"), level.Clip("sfx_b")};
  const std::vector<std::string> names = {"sfx", "sfx_b", "sfx_c"};
  engine::LogCapture log;
  std::vector<int> picks;
  for (int i = 0; i < 200; ++i) {
    // Every fourth play uses the shorter list, so the previous index has to carry over from one
    // list to the other. The rule is about the index and not the clip: sfx_c sits at 2 in one list
    // and at 0 in the other, so it may sound twice in a row.
    const auto& list = i % 4 == 3 ? two : three;
    manager.PlaySFXShuffle(list);
    picks.push_back(manager.lastShuffle);
    ASSERT_GE(manager.lastShuffle, 0);
    ASSERT_LT(manager.lastShuffle, static_cast<int>(list.size()));
    // The chosen clip's name is the play's log line.
    EXPECT_EQ(log.Lines().back().text, list[static_cast<std::size_t>(manager.lastShuffle)].value->name);
    // The clips last 0.1 s, which is five frames, so each batch of ten plays is over before the
    // next begins. The pool then settles at ten sources and does not grow with each play.
    if (i % 10 == 9) level.Run(5);
  }
  // Starts at 1 because the first pick has no predecessor. The comparison runs across changes of
  // list too.
  for (std::size_t i = 1; i < picks.size(); ++i) ASSERT_NE(picks[i], picks[i - 1]) << "play " << i;
  // Each index has to turn up at least once; a shuffle that only swapped between 0 and 1 would
  // pass the check above but fail here.
  for (int index = 0; index < 3; ++index) EXPECT_NE(std::count(picks.begin(), picks.end(), index), 0);
}

TEST(AudioWildtrack, SwitchStartsFromTheTopAndPauseResumeContinues) {
  AudioLevel level("wildtrack");
  AudioManager& manager = level.Get<AudioManager>("audio");
  AudioSource& wt = level.Source("wt");
  level.Run(1);
  manager.SwitchWT(level.Clip("rampLeft"));
  // Read after the switch and before the next frame, so it is the index of the first output frame
  // in which the new clip can sound.
  const std::int64_t start = level.Frames();
  level.Run(10);
  EXPECT_EQ(level.RampAt(start, 0), 0);
  manager.StopWT();
  EXPECT_FALSE(wt.IsPlaying());
  // Ten frames of 960 samples per channel make 9600. Ramp positions count from 0, so 9600 is also
  // the position that has to be heard first after the resume, and it lies below the 30000 at which
  // the ramp wraps.
  const std::int64_t heard = level.Frames() - start;  // ramp frames played before the pause
  level.Run(10);
  // A silent sample decodes to -1 and the clip's first frame to 0, so the two cannot be confused.
  EXPECT_EQ(level.RampAt(level.Frames() - 1, 0), -1);
  manager.ResumeWT();
  const std::int64_t resumed = level.Frames();
  level.Run(2);
  EXPECT_TRUE(wt.IsPlaying());
  EXPECT_EQ(level.RampAt(resumed, 0), heard);
  // Switching again, even to the same clip, starts it from its first frame.
  manager.SwitchWT(level.Clip("rampLeft"));
  const std::int64_t restart = level.Frames();
  level.Run(2);
  EXPECT_EQ(level.RampAt(restart, 0), 0);
}

// Limits the manager cannot meet: one error line, nothing played, the pool untouched.
struct Refused {
  // Serves as the test's suffix and as part of the content folder's name, so it must be unique and
  // use characters gtest accepts in a test name.
  const char* name;
  // A plain function pointer, so the lambdas below can capture nothing and get the level and the
  // manager as arguments.
  void (*call)(AudioLevel&, AudioManager&);
  // Part of the expected line; the test looks for it as a substring.
  const char* error;
};

class AudioManagerRefuses : public testing::TestWithParam<Refused> {};

TEST_P(AudioManagerRefuses, WithOneErrorLine) {
  AudioLevel level(std::string("refuses_") + GetParam().name);
  AudioManager& manager = level.Get<AudioManager>("audio");
  level.Run(1);
  // Opened after the first frame, so lines written while the level starts are not counted.
  engine::LogCapture log;
  GetParam().call(level, manager);
  level.Run(1);
  // A successful play logs its clip's name, so exactly one line, an error, also shows that nothing
  // was played.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_THAT(log.Lines()[0].text, testing::HasSubstr(GetParam().error));
  EXPECT_EQ(manager.freeAudioSources.size(), 5u);
  EXPECT_EQ(PoolSize(level), 5);
}

INSTANTIATE_TEST_SUITE_P(Limits, AudioManagerRefuses,
                         testing::Values(Refused{"no_clip", [](AudioLevel&, AudioManager& m) { m.PlaySFX({}); },
                                                 "Audio (@audio) › AudioManager.PlaySFX: no clip to play"},
                                         Refused{"empty_list",
                                                 [](AudioLevel&, AudioManager& m) { m.PlaySFXShuffle({}); },
                                                 "AudioManager.PlaySFXShuffle: the clip list is empty"},
                                         Refused{"one_clip_again",
                                                 [](AudioLevel& l, AudioManager& m) {
                                                   // Makes the previous pick the only index the list
                                                   // has, which leaves the shuffle nothing to choose.
                                                   m.lastShuffle = 0;
                                                   m.PlaySFXShuffle({l.Clip("sfx")});
                                                 },
                                                 "a list of one clip cannot avoid repeating the previous pick"},
                                         Refused{"no_wildtrack",
                                                 [](AudioLevel& l, AudioManager& m) {
                                                   // Empties a reference that was valid when the scene
                                                   // loaded, so the error has to come from the run-time
                                                   // check. The capture is already open here, so the
                                                   // removal itself must log nothing.
                                                   l.world.scene()->Destroy(l.Object("wt"));
                                                   l.Run(1);
                                                   m.SwitchWT(l.Clip("sfx"));
                                                 },
                                                 "AudioManager.wtAudioSource: reference is empty"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioShuffle, AOneClipListPlaysWhenThePreviousPickWasAnotherIndex) {
  AudioLevel level("shuffle_one");
  AudioManager& manager = level.Get<AudioManager>("audio");
  level.Run(1);
  engine::LogCapture log;
  // The same kind of list that is refused after a pick of 0 plays here, because no earlier shuffle
  // has left 0 behind.
  manager.PlaySFXShuffle({level.Clip("sfx_b")});
  EXPECT_EQ(manager.lastShuffle, 0);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"sfx_b"});
  EXPECT_EQ(manager.freeAudioSources.size(), 4u);
}

}  // namespace
}  // namespace audiotest
