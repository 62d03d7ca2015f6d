/*
 * Checks the audio output that goes to a WAV file, mostly by writing samples and loading them back
 * with the clip loader. One test drives a mixer through the clock pump into a writer, then
 * compares the frame count, a sample and the file size. Another encodes samples in memory, and the
 * last checks which output is chosen for given settings. A writer must be gone before its file is
 * read back.
 */
#include "engine/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClockPump.h"
#include "engine/audio/AudioOutput.h"

namespace engine {
namespace {

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

TEST(WavWriter, HoldsExactlyTheFramesOfAFixedFrameTimeRun) {
  const std::string path = TempPath("engine_audio_run.wav");
  Mixer mixer;
  const VoiceId voice = mixer.CreateVoice();
  // The samples are stereo pairs, so this clip holds 100 frames and has to loop to fill about a
  // second.
  mixer.SetClip(voice, std::make_shared<AudioClip>(AudioClip{"tone", std::vector<float>(2 * 100, 0.5f)}));
  mixer.SetLoop(voice, true);
  mixer.Play(voice);
  {
    // The inner block ends the writer's life before the file is loaded and measured below.
    WavWriter writer(path);
    ASSERT_TRUE(writer.IsOpen()) << writer.Error();
    AudioClockPump pump;
    // Advance takes the time since the start, not the step, so the frame times do not add up
    // rounding errors.
    for (int frame = 1; frame <= 61; ++frame) pump.Advance(frame * 0.0167, mixer, writer);
    EXPECT_EQ(writer.FramesWritten(), AudioFrameAt(61 * 0.0167));
  }
  const AudioClipLoad load = LoadAudioClipFile(path);
  ASSERT_TRUE(load.clip) << load.error;
  EXPECT_EQ(load.clip->FrameCount(), AudioFrameAt(61 * 0.0167));
  // Sample 1001 is the right channel of frame 500, well past the clip's 100 frames, so it also
  // shows the loop. The tolerance leaves room for a 16-bit step of about 0.00003.
  EXPECT_NEAR(load.clip->samples[1001], 0.5f, 1e-4);
  // A 44-byte header, then 4 bytes a frame: two channels of 16 bits.
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 4u * AudioFrameAt(61 * 0.0167));
  std::filesystem::remove(path);
}

TEST(WavWriter, ClampsOutOfRangeSamples) {
  const AudioClipLoad load = LoadAudioClip(EncodeWav16(std::vector<float>{3.0f, -3.0f}), "loud.wav");
  ASSERT_TRUE(load.clip) << load.error;
  EXPECT_NEAR(load.clip->samples[0], 1.0f, 1e-4);
  EXPECT_NEAR(load.clip->samples[1], -1.0f, 1e-4);
}

TEST(AudioOutputChoice, PicksTheFileThenNothingAndReportsAnUnwritableFile) {
  const std::string path = TempPath("engine_audio_choice.wav");
  // A path wins even when mute is set.
  EXPECT_NE(dynamic_cast<WavWriter*>(OpenAudioOutput({.wavPath = path, .mute = true}).output.get()), nullptr);
  std::filesystem::remove(path);
  EXPECT_NE(dynamic_cast<NullAudioOutput*>(OpenAudioOutput({.wavPath = {}, .mute = false, .live = false}).output.get()),
            nullptr);
  // A file that cannot be created still gives a usable silent output, with the reason in
  // `problem`.
  const AudioOutputChoice bad = OpenAudioOutput({.wavPath = "/nonexistent/dir/out.wav"});
  EXPECT_NE(dynamic_cast<NullAudioOutput*>(bad.output.get()), nullptr);
  EXPECT_EQ(bad.problem, "/nonexistent/dir/out.wav: cannot create file");
}

}  // namespace
}  // namespace engine
