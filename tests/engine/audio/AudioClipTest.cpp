#include "engine/audio/AudioClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/audio/WavWriter.h"

namespace engine {
namespace {

using testing::HasSubstr;
using namespace std::literals;

std::vector<float> Ramp(int count) {
  std::vector<float> samples(count);
  for (int i = 0; i < count; ++i) samples[i] = static_cast<float>(i % 200) / 100.0f - 1.0f;
  return samples;
}

TEST(AudioClip, StereoWavAtTheMixingRateLoadsAsIs) {
  const std::vector<float> samples = Ramp(2 * 4800);
  const AudioClipLoad load = LoadAudioClip(EncodeWav16(samples), "sounds/beep.long.wav");
  ASSERT_TRUE(load.clip) << load.error;
  EXPECT_EQ(load.clip->name, "beep");
  EXPECT_EQ(load.clip->FrameCount(), 4800);
  EXPECT_DOUBLE_EQ(load.clip->LengthSeconds(), 0.1);
  for (std::size_t i = 0; i < samples.size(); ++i) ASSERT_NEAR(load.clip->samples[i], samples[i], 1.0 / 16000);
}

TEST(AudioClip, MonoIsCopiedToBothChannels) {
  const AudioClipLoad load = LoadAudioClip(EncodeWav16(std::vector<float>(480, 0.5f), 1), "mono.wav");
  ASSERT_TRUE(load.clip) << load.error;
  ASSERT_EQ(load.clip->FrameCount(), 480);
  EXPECT_NEAR(load.clip->samples[200], 0.5f, 1e-3);
  EXPECT_NEAR(load.clip->samples[201], 0.5f, 1e-3);
}

TEST(AudioClip, OtherRatesAreResampledToTheMixingRate) {
  const AudioClipLoad load = LoadAudioClip(EncodeWav16(std::vector<float>(2 * 2205, 0.25f), 2, 22050), "slow.wav");
  ASSERT_TRUE(load.clip) << load.error;
  EXPECT_NEAR(load.clip->LengthSeconds(), 0.1, 0.002);
  EXPECT_NEAR(load.clip->samples[load.clip->samples.size() / 2], 0.25f, 0.01);
}

struct BadBytes {
  const char* label;
  std::vector<std::uint8_t> bytes;
  const char* message;
};

void PrintTo(const BadBytes& bad, std::ostream* out) { *out << bad.label; }

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class AudioClipRejects : public testing::TestWithParam<BadBytes> {};

TEST_P(AudioClipRejects, WithAMessageNamingTheFile) {
  const AudioClipLoad load = LoadAudioClip(GetParam().bytes, "sounds/bad.wav");
  EXPECT_FALSE(load.clip);
  EXPECT_THAT(load.error, HasSubstr("sounds/bad.wav: "));
  EXPECT_THAT(load.error, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, AudioClipRejects,
    testing::Values(BadBytes{"empty", {}, "not a WAV or OGG Vorbis file"},
                    BadBytes{"text", Bytes("hello, world"), "not a WAV or OGG Vorbis file"},
                    BadBytes{"riffOnly", Bytes("RIFF\x10\0\0\0WAVE"sv), "bad WAV file"},
                    BadBytes{"noFormat", Bytes("RIFF\x20\0\0\0WAVEdata\x04\0\0\0abcd"sv), "bad WAV file"},
                    BadBytes{"oggSignatureOnly", Bytes("OggS"), "bad OGG Vorbis file"},
                    BadBytes{"oggGarbage", Bytes("OggS\0\x02garbage that is no vorbis stream at all"sv),
                             "bad OGG Vorbis file"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AudioClip, EveryTruncationOfAWavFileFailsOrLoadsLess) {
  const std::vector<std::uint8_t> whole = EncodeWav16(Ramp(2 * 64));
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const AudioClipLoad load = LoadAudioClip(std::span(whole.data(), size), "cut.wav");
    if (load.clip) {
      EXPECT_LT(load.clip->FrameCount(), 64) << size;
    } else {
      EXPECT_FALSE(load.error.empty()) << size;
    }
  }
}

TEST(AudioClip, RandomBytesBehindEitherSignatureNeverCrash) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> bytes = round % 2 == 0 ? Bytes("OggS") : EncodeWav16(Ramp(16));
    const std::size_t keep = round % 2 == 0 ? 4 : 12 + random() % 40;
    bytes.resize(keep + random() % 600);
    for (std::size_t i = keep; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(random());
    const AudioClipLoad load = LoadAudioClip(bytes, "noise.ogg");
    EXPECT_NE(load.clip == nullptr, load.error.empty());
  }
}

TEST(AudioClip, MissingFileIsReported) {
  const AudioClipLoad load = LoadAudioClipFile("/nonexistent/clip.wav");
  EXPECT_FALSE(load.clip);
  EXPECT_EQ(load.error, "/nonexistent/clip.wav: cannot open file");
}

TEST(AudioClip, NameIsTheFileNameWithoutExtensions) {
  EXPECT_EQ(ClipNameFromPath("sounds/voice_low.wav"), "voice_low");
  EXPECT_EQ(ClipNameFromPath("a\\b\\music.layer0.ogg"), "music");
  EXPECT_EQ(ClipNameFromPath("plain"), "plain");
}

}  // namespace
}  // namespace engine
