/*
 * Renders small hand-made clips through a Mixer and compares the samples and voice states with
 * values worked out by hand. The first group calls Render directly, block by block. The ClockPump
 * tests let an AudioClockPump turn clock times into blocks for an AudioOutput, and compare a
 * rendered mix with one that is merely advanced. The last test plays a streamed clip beside the
 * same clip held in memory. Commands given between two blocks take effect from the first frame of
 * the next block.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClockPump.h"
#include "engine/audio/Mixer.h"

namespace engine {
namespace {

// The samples are interleaved stereo, so a clip has half as many frames as the vector has values.
std::shared_ptr<const AudioClip> Clip(std::vector<float> samples) {
  return std::make_shared<AudioClip>(AudioClip{"test", std::move(samples)});
}

// A stereo clip whose frame i holds (i + 1) / 100 in both channels.
std::shared_ptr<const AudioClip> Counting(int frames) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) samples.insert(samples.end(), 2, static_cast<float>(i + 1) / 100);
  return Clip(std::move(samples));
}

class MixerTest : public testing::Test {
 protected:
  // Renders `frames` frames and returns the left channel.
  std::vector<float> Left(int frames) {
    // The buffer is filled with 9 so that a Render that added to it, or left part of it unwritten,
    // would show up in the result.
    std::vector<float> out(2 * frames, 9.0f);
    mixer.Render(frames, out.data());
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[2 * i]);
    return left;
  }
  // Creates a voice that has its clip but is not yet playing.
  VoiceId Voice(std::shared_ptr<const AudioClip> clip) {
    const VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, std::move(clip));
    return voice;
  }

  Mixer mixer;
};

TEST_F(MixerTest, VolumeScalesAndVoicesSumClampedToOne) {
  const VoiceId quiet = Voice(Clip(std::vector<float>(20, 0.5f)));
  mixer.SetVolume(quiet, 0.5f);
  mixer.Play(quiet);
  EXPECT_FLOAT_EQ(Left(1)[0], 0.25f);
  const VoiceId loud = Voice(Clip(std::vector<float>(20, 0.9f)));
  mixer.Play(loud);
  // The quiet voice still gives 0.25, so the sum is 0.25 + 0.9 = 1.15 and is clamped to 1.
  EXPECT_FLOAT_EQ(Left(1)[0], 1.0f);
}

TEST_F(MixerTest, TheMasterFadeRampsTheWholeMixToSilenceAndBack) {
  const VoiceId voice = Voice(Clip(std::vector<float>(200, 0.8f)));
  mixer.SetLoop(voice, true);
  mixer.Play(voice);
  // The gain falls by 1/4 a frame, and the first frame already has one step applied: 0.8 * 0.75 =
  // 0.6, then 0.4, 0.2 and 0.
  mixer.FadeMaster(0, 4);
  const std::vector<float> fading = Left(6);
  EXPECT_FLOAT_EQ(fading[0], 0.6f);  // a straight line, one step a frame
  EXPECT_FLOAT_EQ(fading[1], 0.4f);
  EXPECT_FLOAT_EQ(fading[2], 0.2f);
  EXPECT_FLOAT_EQ(fading[3], 0.0f);
  EXPECT_FLOAT_EQ(fading[5], 0.0f);  // and stays silent
  // A fade over zero frames sets the gain at once.
  mixer.FadeMaster(1, 0);
  EXPECT_FLOAT_EQ(Left(1)[0], 0.8f);
}

TEST_F(MixerTest, AClipPlaysOnceThenStops) {
  const VoiceId voice = Voice(Counting(3));
  mixer.Play(voice);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // The clip ends inside the block, and the rest of the block must be written as zeros.
  EXPECT_EQ(Left(5), (std::vector<float>{0.01f, 0.02f, 0.03f, 0, 0}));
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(Left(2), (std::vector<float>{0, 0}));
}

// The clip fills the block exactly, so no later frame is needed to find that it has ended.
TEST_F(MixerTest, AClipEndingWithTheBlockStopsAtOnce) {
  const VoiceId voice = Voice(Counting(4));
  mixer.Play(voice);
  Left(4);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(MixerTest, ALoopWrapsWithinAndAcrossBlocks) {
  const VoiceId voice = Voice(Counting(3));
  mixer.SetLoop(voice, true);
  mixer.Play(voice);
  EXPECT_EQ(Left(5), (std::vector<float>{0.01f, 0.02f, 0.03f, 0.01f, 0.02f}));
  // The first block stopped after clip frame 1, so this one begins with the last clip frame and
  // wraps after a single sample.
  EXPECT_EQ(Left(3), (std::vector<float>{0.03f, 0.01f, 0.02f}));
  EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST_F(MixerTest, AMutedVoiceKeepsItsPlace) {
  const VoiceId heard = Voice(Counting(50));
  const VoiceId muted = Voice(Counting(50));
  mixer.SetMute(muted, true);
  mixer.Play(heard);
  mixer.Play(muted);
  // Only the unmuted voice is heard, so the tenth frame is 0.10 and not 0.20.
  EXPECT_EQ(Left(10)[9], 0.10f);
  EXPECT_EQ(mixer.PositionFrames(muted), 10);
  mixer.SetMute(muted, false);
  // Both voices are now at their eleventh frame, and the sum of 0.11 and 0.11 shows that the muted
  // one kept pace.
  EXPECT_FLOAT_EQ(Left(1)[0], 2 * 0.11f);
}

TEST_F(MixerTest, PauseHoldsAndResumeContinues) {
  const VoiceId voice = Voice(Counting(10));
  mixer.Play(voice);
  Left(3);
  mixer.Pause(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_TRUE(mixer.IsPaused(voice));
  EXPECT_EQ(Left(4), (std::vector<float>{0, 0, 0, 0}));
  mixer.Resume(voice);
  EXPECT_EQ(Left(2), (std::vector<float>{0.04f, 0.05f}));
}

TEST_F(MixerTest, ResumeDoesNotStartAStoppedVoice) {
  const VoiceId voice = Voice(Counting(10));
  // The voice has a clip but was never played, so there is no pause to end.
  mixer.Resume(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(MixerTest, PlayRestartsAndSetClipStops) {
  const VoiceId voice = Voice(Counting(10));
  mixer.Play(voice);
  Left(4);
  mixer.Play(voice);
  // Four frames had been played, so 0.01 rather than 0.05 shows that Play goes back to the start.
  EXPECT_EQ(Left(1)[0], 0.01f);
  mixer.SetClip(voice, Counting(5));
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.PositionFrames(voice), 0);
}

TEST_F(MixerTest, AVoiceWithoutClipOrWithAnEmptyClipStops) {
  const VoiceId none = mixer.CreateVoice();
  const VoiceId empty = Voice(Clip({}));
  // Looping is the hard case for an empty clip: wrapping never yields a frame, so the voice has to
  // stop instead of trying to fill the block.
  mixer.SetLoop(empty, true);
  mixer.Play(none);
  mixer.Play(empty);
  EXPECT_EQ(Left(2), (std::vector<float>{0, 0}));
  EXPECT_FALSE(mixer.IsPlaying(none));
  EXPECT_FALSE(mixer.IsPlaying(empty));
}

// The index alone does not identify a voice. After its slot is reused, the old handle has the same
// index as the new one but must count as dead, and Play through it must not touch the new voice.
TEST_F(MixerTest, AReleasedHandleStaysDeadWhenItsSlotIsReused) {
  const VoiceId old = Voice(Counting(10));
  mixer.ReleaseVoice(old);
  const VoiceId reused = Voice(Counting(10));
  EXPECT_EQ(reused.index, old.index);
  EXPECT_FALSE(mixer.IsAlive(old));
  mixer.Play(old);
  EXPECT_FALSE(mixer.IsPlaying(reused));
  EXPECT_EQ(mixer.VoiceCount(), 1);
  EXPECT_FALSE(mixer.IsAlive(VoiceId{}));
}

// Collects everything written, as a file or device would receive it.
class Capture : public AudioOutput {
 public:
  void Write(const float* samples, int frameCount) override {
    all.insert(all.end(), samples, samples + 2 * frameCount);
  }
  // Lets a test pretend that the output lacks this many frames, which the pump takes into account
  // when it decides how far to render.
  int FramesShort() const override { return shortBy; }
  std::vector<float> all;
  int shortBy = 0;
};

// Where a one-frame click first sounds in `samples`, channel 0 or 1; -1 if nowhere.
std::int64_t FirstFrameAbove(const std::vector<float>& samples, int channel) {
  for (std::size_t i = channel; i < samples.size(); i += 2) {
    // Halving the index gives the frame for either channel, as the odd index of a right sample
    // rounds down: 7 / 2 = 3.
    if (samples[i] > 0.5f) return static_cast<std::int64_t>(i / 2);
  }
  return -1;
}

TEST(ClockPump, VoicesStartedInOneFrameStartOnTheFrameOfThatClockTime) {
  Mixer mixer;
  AudioClockPump pump;
  Capture output;
  const VoiceId left = mixer.CreateVoice();
  const VoiceId right = mixer.CreateVoice();
  mixer.SetClip(left, Clip({1.0f, 0.0f}));
  mixer.SetClip(right, Clip({0.0f, 1.0f}));
  // This step is 830.4 output frames, not a whole number, so the pump has to work from the
  // absolute clock; rounding each step separately would drift.
  const double dt = 0.0173;
  for (int frame = 1; frame <= 20; ++frame) {
    pump.Advance(frame * dt, mixer, output);
    // Play comes after Advance, so everything before the frame for 7 * dt is already rendered and
    // the click falls on the next one.
    if (frame == 7) {
      mixer.Play(left);
      mixer.Play(right);
    }
  }
  EXPECT_EQ(FirstFrameAbove(output.all, 0), AudioFrameAt(7 * dt));
  EXPECT_EQ(FirstFrameAbove(output.all, 1), AudioFrameAt(7 * dt));
  EXPECT_EQ(pump.FramesRendered(), AudioFrameAt(20 * dt));
}

TEST(ClockPump, RendersAheadWhenTheOutputRunsShortAndNeverBackwards) {
  Mixer mixer;
  AudioClockPump pump;
  Capture output;
  output.shortBy = 3000;
  pump.Advance(0.01, mixer, output);
  // The clock alone asks for 480 frames, but the output is short by 3000, so the pump renders the
  // larger amount.
  EXPECT_EQ(pump.FramesRendered(), 3000);
  output.shortBy = 0;
  pump.Advance(0.05, mixer, output);
  // Clock time 0.05 s stands for 2400 frames, fewer than already rendered, so nothing is added. At
  // 0.1 s just the 1800 frames missing up to 4800 follow.
  EXPECT_EQ(pump.FramesRendered(), 3000);
  pump.Advance(0.1, mixer, output);
  EXPECT_EQ(pump.FramesRendered(), 4800);
  EXPECT_EQ(output.all.size(), 2u * 4800);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What a voice shows from outside, compared between a mixed and an unmixed run.
struct VoiceView {
  bool playing;
  bool paused;
  std::int64_t position;
  friend bool operator==(const VoiceView&, const VoiceView&) = default;
};

// The same script of commands through a pump into a capturing output (mixed) and into the null
// output (advanced only): after every frame of the clock the voices, the master gain and the
// clock agree exactly, also where a one-shot ends and a loop wraps mid-block, a paused voice
// holds, the master fades and mute switches on and off. Muted, the capture is silence.
TEST(ClockPump, AnOutputThatTakesNoSamplesAdvancesTheMixExactlyAsRendering) {
  // Each run owns its mixer and pump, so the two share no playback state and can only agree by
  // doing the same arithmetic.
  struct Run {
    Mixer mixer;
    AudioClockPump pump;
    std::vector<VoiceId> voices;
  };
  Capture capture;
  NullAudioOutput null;
  Run mixed;
  Run advanced;
  for (Run* run : {&mixed, &advanced}) {
    // These lengths do not line up with a step of about 658 frames, so ends and wraps fall inside
    // blocks. The last clip is empty.
    for (int frames : {1500, 700, 2500, 0}) {
      run->voices.push_back(run->mixer.CreateVoice());
      run->mixer.SetClip(run->voices.back(), Counting(frames));
    }
    run->mixer.SetLoop(run->voices[1], true);
    run->mixer.SetMute(run->voices[2], true);
  }
  const double dt = 0.0137;
  std::size_t mutedFrom = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    SCOPED_TRACE(frame);
    mixed.pump.Advance(frame * dt, mixed.mixer, capture);
    advanced.pump.Advance(frame * dt, advanced.mixer, null);
    for (Run* run : {&mixed, &advanced}) {
      Mixer& mixer = run->mixer;
      if (frame == 2 || frame == 30)
        for (VoiceId voice : run->voices) mixer.Play(voice);
      if (frame == 5) mixer.Pause(run->voices[0]);
      if (frame == 9) mixer.Resume(run->voices[0]);
      // The fade lasts about 4.6 steps, so it too finishes inside a block.
      if (frame == 20) mixer.FadeMaster(0.25f, 3000);
      if (frame == 40) mixer.SetMasterMute(true);
      if (frame == 50) mixer.SetMasterMute(false);
    }
    // The mute was set after this frame's Advance, so samples captured from here on are rendered
    // muted. At frame 50 the check again follows Advance, and the unmute affects later blocks
    // only.
    if (frame == 40) mutedFrom = capture.all.size();
    if (frame == 50) {
      // Without this, an empty range would let the silence check pass with nothing compared.
      EXPECT_GT(capture.all.size(), mutedFrom);
      for (std::size_t i = mutedFrom; i < capture.all.size(); ++i) ASSERT_EQ(capture.all[i], 0.0f) << i;
    }
    for (std::size_t v = 0; v < mixed.voices.size(); ++v) {
      const auto view = [&](const Run& run) {
        const VoiceId voice = run.voices[v];
        return VoiceView{run.mixer.IsPlaying(voice), run.mixer.IsPaused(voice), run.mixer.PositionFrames(voice)};
      };
      EXPECT_EQ(view(mixed), view(advanced)) << "voice " << v;
    }
    EXPECT_EQ(mixed.mixer.MasterGain(), advanced.mixer.MasterGain());
    EXPECT_EQ(mixed.pump.FramesRendered(), advanced.pump.FramesRendered());
  }
  EXPECT_FALSE(mixed.mixer.IsPlaying(mixed.voices[0]));  // the one-shot ended
  EXPECT_TRUE(mixed.mixer.IsPlaying(mixed.voices[1]));   // the loop goes on
  // The gain kept its faded value through the master mute, which is separate from it.
  EXPECT_EQ(mixed.mixer.MasterGain(), 0.25f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Serves a clip's samples as a file stream would, counting the readers opened.
class MemoryStream : public ClipStream {
 public:
  explicit MemoryStream(std::shared_ptr<const AudioClip> source) : source(std::move(source)) {}
  [[nodiscard]] std::unique_ptr<ClipReader> Open() const override {
    ++opens;
    // The reader holds a reference to the clip, so the stream that owns the clip must outlive it.
    return std::make_unique<Reader>(*source);
  }
  // Mutable because Open is const.
  mutable int opens = 0;

 private:
  class Reader : public ClipReader {
   public:
    explicit Reader(const AudioClip& clip) : clip(clip) {}
    int Read(float* out, int frames) override {
      // A read near the end returns fewer frames than asked for, and 0 once the clip is used up.
      // This reader only moves forward, so starting over takes another Open.
      const int count = static_cast<int>(std::min<std::int64_t>(frames, clip.FrameCount() - next));
      std::copy_n(clip.samples.begin() + next * 2, count * 2, out);
      next += count;
      return count;
    }

   private:
    const AudioClip& clip;
    std::int64_t next = 0;
  };
  std::shared_ptr<const AudioClip> source;
};

// A streamed voice sounds exactly as the same clip held whole, through loops, restarts, a pause
// and stretches unheard (muted, or the whole mix switched off) that the reader then passes over;
// a voice never heard never opens its stream.
TEST(StreamedVoice, SoundsAsTheClipHeldWhole) {
  std::vector<float> samples(2 * 2500);
  // The pattern repeats every 997 samples, an odd number, so repeats swap channels and a reader at
  // the wrong place gives different output. Values stay below 1, so clamping hides nothing.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 997) / 1000.0f;
  const std::shared_ptr<const AudioClip> whole = Clip(std::move(samples));
  auto stream = std::make_shared<MemoryStream>(whole);
  auto silentStream = std::make_shared<MemoryStream>(whole);
  const auto streamed = [](std::shared_ptr<const ClipStream> from, std::int64_t frames) {
    // The sample vector is left empty, so the length has to come from streamedFrames and the sound
    // from the stream.
    auto clip = std::make_shared<AudioClip>(AudioClip{"streamed", {}});
    clip->stream = std::move(from);
    clip->streamedFrames = frames;
    return std::shared_ptr<const AudioClip>(clip);
  };
  Mixer held, played;
  const VoiceId heldVoice = held.CreateVoice();
  const VoiceId playedVoice = played.CreateVoice();
  const VoiceId neverHeard = played.CreateVoice();
  held.SetClip(heldVoice, whole);
  played.SetClip(playedVoice, streamed(stream, whole->FrameCount()));
  played.SetClip(neverHeard, streamed(silentStream, whole->FrameCount()));
  // Muted before its first Play, this voice adds nothing to the mix and gives no cause to open its
  // stream.
  played.SetMute(neverHeard, true);
  played.Play(neverHeard);
  std::vector<float> heldOut(2 * 700), playedOut(2 * 700);
  // With 700-frame blocks the 2500-frame clip wraps inside the fourth block. The mute from block 6
  // to 8 runs from clip frame 1700 past the end to 1300, so the reader must also catch up across a
  // wrap.
  for (int block = 0; block < 40; ++block) {
    SCOPED_TRACE(block);
    for (auto [mixer, voice] : {std::pair{&held, heldVoice}, std::pair{&played, playedVoice}}) {
      if (block == 0 || block == 25) mixer->Play(voice);
      if (block == 1) mixer->SetLoop(voice, true);
      if (block == 6) mixer->SetMute(voice, true);
      if (block == 9) mixer->SetMute(voice, false);
      if (block == 12) mixer->Pause(voice);
      if (block == 14) mixer->Resume(voice);
      if (block == 18) mixer->SetMasterMute(true);
      if (block == 21) mixer->SetMasterMute(false);
    }
    held.Render(700, heldOut.data());
    played.Render(700, playedOut.data());
    ASSERT_EQ(playedOut, heldOut);
  }
  EXPECT_EQ(silentStream->opens, 0);
  // The exact count is left open, since a loop or restart may need a new reader.
  EXPECT_GE(stream->opens, 1);
}

}  // namespace
}  // namespace engine
