/*
 * Checks three ways of getting an audio clip: decoding it whole, streaming it through a reader,
 * and deferring the decode until the samples are first read. The whole decode is the reference:
 * the other two must give the same samples and frame count, bit for bit. Most inputs are WAV data
 * made in memory by EncodeWav16 or written to the temporary directory by WriteWav; the Vorbis ones
 * come from fixtures. Where streaming or deferring does not apply, the open functions return null,
 * while a failed whole decode gives an error text. Samples are interleaved stereo floats, so one
 * frame is two samples.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"

namespace engine {
namespace {

using testing::HasSubstr;
using namespace std::literals;

// A sawtooth in steps of 0.01 that repeats every 200 samples: index 0 gives -1, 100 gives 0 and
// 199 gives 0.99. Neighbours differ, so shifted or swapped samples show up.
std::vector<float> Ramp(int count) {
  std::vector<float> samples(count);
  for (int i = 0; i < count; ++i) samples[i] = static_cast<float>(i % 200) / 100.0f - 1.0f;
  return samples;
}

TEST(AudioClip, StereoWavAtTheMixingRateLoadsAsIs) {
  const std::vector<float> samples = Ramp(2 * 4800);
  const AudioClipLoad load = LoadAudioClip(EncodeWav16(samples), "sounds/beep.long.wav");
  ASSERT_TRUE(load.clip) << load.error;
  // The name stops at the first dot, not the last.
  EXPECT_EQ(load.clip->name, "beep");
  EXPECT_EQ(load.clip->FrameCount(), 4800);
  EXPECT_DOUBLE_EQ(load.clip->LengthSeconds(), 0.1);
  // The tolerance is about two steps of a 16-bit sample, each 1/32768.
  for (std::size_t i = 0; i < samples.size(); ++i) ASSERT_NEAR(load.clip->samples[i], samples[i], 1.0 / 16000);
}

TEST(AudioClip, MonoIsCopiedToBothChannels) {
  const AudioClipLoad load = LoadAudioClip(EncodeWav16(std::vector<float>(480, 0.5f), 1), "mono.wav");
  ASSERT_TRUE(load.clip) << load.error;
  ASSERT_EQ(load.clip->FrameCount(), 480);
  // Samples 200 and 201 are the left and right channel of frame 100.
  EXPECT_NEAR(load.clip->samples[200], 0.5f, 1e-3);
  EXPECT_NEAR(load.clip->samples[201], 0.5f, 1e-3);
}

TEST(AudioClip, OtherRatesAreResampledToTheMixingRate) {
  // 2205 frames at 22050 Hz last 0.1 s. The length may be off by 0.002 s, which is 96 frames at
  // 48000 Hz, and the level is read in the middle, away from the resampler's edges.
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

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadBytes; a failure then prints the label instead of raw bytes.
void PrintTo(const BadBytes& bad, std::ostream* out) { *out << bad.label; }

// Takes a view so that zero bytes survive, but only if the literal has the sv suffix; a plain
// literal ends at its first zero.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class AudioClipRejects : public testing::TestWithParam<BadBytes> {};

TEST_P(AudioClipRejects, WithAMessageNamingTheFile) {
  const AudioClipLoad load = LoadAudioClip(GetParam().bytes, "sounds/bad.wav");
  EXPECT_FALSE(load.clip);
  EXPECT_THAT(load.error, HasSubstr("sounds/bad.wav: "));
  EXPECT_THAT(load.error, HasSubstr(GetParam().message));
}

// The first bytes decide which message is expected: none of the known signatures, a WAV one with
// broken contents, or an Ogg one with no stream behind it. The labels become test names, so they
// must be unique and hold only letters, digits or underscores.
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

// Each prefix lacks at least the last byte, so all 64 frames can never be there. Both a shorter
// clip and an error are accepted, but not a failure without a message.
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
  // A fixed seed makes a failing round repeatable.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> bytes = round % 2 == 0 ? Bytes("OggS") : EncodeWav16(Ramp(16));
    // Even rounds keep just the 4 signature bytes; odd ones keep 12 to 51 bytes of a real WAV
    // file, so that the noise starts at varying depths in its structure. Up to 599 random bytes
    // follow.
    const std::size_t keep = round % 2 == 0 ? 4 : 12 + random() % 40;
    bytes.resize(keep + random() % 600);
    for (std::size_t i = keep; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(random());
    const AudioClipLoad load = LoadAudioClip(bytes, "noise.ogg");
    // Exactly one of the two must be set: a clip with no error, or an error with no clip.
    EXPECT_NE(load.clip == nullptr, load.error.empty());
  }
}

TEST(AudioClip, MissingFileIsReported) {
  const AudioClipLoad load = LoadAudioClipFile("/nonexistent/clip.wav");
  EXPECT_FALSE(load.clip);
  EXPECT_EQ(load.error, "/nonexistent/clip.wav: cannot open file");
}

TEST(AudioClip, NameIsTheFileNameWithoutExtensions) {
  // Both kinds of slash end a directory, on every platform.
  EXPECT_EQ(ClipNameFromPath("sounds/voice_low.wav"), "voice_low");
  EXPECT_EQ(ClipNameFromPath("a\\b\\music.layer0.ogg"), "music");
  EXPECT_EQ(ClipNameFromPath("plain"), "plain");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every frame a streamed clip's reader gives, read in uneven blocks.
std::vector<float> ReadAll(ClipReader& reader, std::int64_t frames) {
  // A block can start at the last wanted frame and ask for 1000, hence the 2000 spare samples. The
  // fill of 7 lies outside the range of audio, so frames the reader counts but doesn't write are
  // noticed.
  std::vector<float> samples(static_cast<std::size_t>(frames) * 2 + 2000, 7.0f);
  std::int64_t done = 0;
  // Blocks run 1, 4, 13, 40, 121, 364, 93 and so on, at most 1000 frames, so reads end at uneven
  // places in the decoder's own blocks.
  for (int block = 1; done < frames; block = block * 3 % 1000 + 1) {
    const int got = reader.Read(samples.data() + done * 2, block);
    if (got == 0) break;
    done += got;
  }
  // Cut to what was really read, so a reader that gives too few or too many frames fails the
  // comparison by size.
  samples.resize(static_cast<std::size_t>(done) * 2);
  return samples;
}

// The path depends only on the name, so a second call with the same name overwrites the file. The
// temporary stream closes at the end of its statement, so the file is complete on return.
fs::path WriteWav(const std::string& name, std::span<const float> samples, int channels, int rate = 48000) {
  const fs::path path = fs::temp_directory_path() / ("engine_streamed_" + name + ".wav");
  const std::vector<std::uint8_t> bytes = EncodeWav16(samples, channels, rate);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// A streamed clip gives, bit for bit, the samples the whole decode holds: after a rewind, after a
// skip and from a second reader alike, for WAV and Vorbis, mono and stereo.
TEST(StreamedClip, ReadsExactlyWhatTheWholeDecodeHolds) {
  // Just over the shortest length that streams.
  const int frames = static_cast<int>(kStreamedClipSeconds * kAudioFrameRate) + 777;
  std::vector<float> stereo(static_cast<std::size_t>(frames) * 2), mono(static_cast<std::size_t>(frames));
  // As 7919 is odd, the product runs through all 65536 values of a 16-bit sample before it
  // repeats. Index 0 gives -1 and index 1 gives -24849/32768, and 16 bits hold each value exactly.
  for (std::size_t i = 0; i < stereo.size(); ++i)
    stereo[i] = static_cast<float>(static_cast<int>(i * 7919 % 65536) - 32768) / 32768.0f;
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = stereo[2 * i];
  const std::vector<fs::path> files = {WriteWav("stereo", stereo, 2), WriteWav("mono", mono, 1),
                                       TEST_SOURCE_DIR "/fixtures/audio/tones_stereo.ogg",
                                       TEST_SOURCE_DIR "/fixtures/audio/tones_mono.ogg"};
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const AudioClipLoad whole = LoadAudioClipFile(file.string());
    ASSERT_TRUE(whole.clip) << whole.error;
    const std::shared_ptr<const AudioClip> streamed = OpenStreamedClip(file.string(), "sounds/tones.ogg");
    ASSERT_TRUE(streamed);
    EXPECT_EQ(streamed->name, "tones");
    EXPECT_TRUE(streamed->samples.empty());
    ASSERT_EQ(streamed->FrameCount(), whole.clip->FrameCount());
    std::unique_ptr<ClipReader> reader = streamed->stream->Open();
    ASSERT_TRUE(reader);
    EXPECT_EQ(ReadAll(*reader, streamed->FrameCount()), whole.clip->samples);
    ASSERT_TRUE(reader->Rewind());
    reader->Skip(1000);
    // Asks for the full count though 1000 frames were skipped, so the read must end by itself. The
    // comparison starts at sample 2000, and the four-iterator form of equal checks the length too.
    const std::vector<float> rest = ReadAll(*reader, streamed->FrameCount());
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), whole.clip->samples.begin() + 2000, whole.clip->samples.end()));
    // A new reader starts at the beginning, wherever the first one stands.
    EXPECT_EQ(ReadAll(*streamed->stream->Open(), streamed->FrameCount()), whole.clip->samples);
  }
}

// A Vorbis file's length comes from its last page only when that page is whole, last and
// intact; any other file is counted by decoding it, so the length is always what plays.
TEST(StreamedClip, DamagedVorbisFilesAreCountedByTheirDecode) {
  std::ifstream source(TEST_SOURCE_DIR "/fixtures/audio/tones_stereo.ogg", std::ios::binary);
  const std::vector<char> original((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  // Each Ogg page starts with the bytes OggS, so the last match is taken as the start of the last
  // page.
  auto lastPage = [](const std::vector<char>& bytes) {
    return std::string_view(bytes.data(), bytes.size()).rfind("OggS");
  };
  struct Damage {
    const char* label;
    std::function<void(std::vector<char>&)> apply;
  };
  // In an Ogg page header, byte 5 holds the flags, with 0x04 for the end of the stream, and bytes
  // 6 to 13 the granule position, lowest byte first. Flipping 0x10 in byte 8 moves that position
  // by 1048576 frames. Neither edit updates the page's checksum.
  const Damage damages[] = {
      {"trailing bytes", [](std::vector<char>& bytes) { bytes.insert(bytes.end(), 100, 'x'); }},
      {"cut short", [](std::vector<char>& bytes) { bytes.resize(bytes.size() - 100); }},
      {"granule changed", [&](std::vector<char>& bytes) { bytes[lastPage(bytes) + 8] ^= 0x10; }},
      {"last flag cleared", [&](std::vector<char>& bytes) { bytes[lastPage(bytes) + 5] &= ~0x04; }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.label);
    std::vector<char> bytes = original;
    damage.apply(bytes);
    const fs::path path = fs::temp_directory_path() / "engine_streamed_damaged.ogg";
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const AudioClipLoad whole = LoadAudioClipFile(path.string());
    ASSERT_TRUE(whole.clip) << whole.error;
    const std::shared_ptr<const AudioClip> streamed = OpenStreamedClip(path.string(), "damaged.ogg");
    // Null is accepted only when the decode comes out shorter than the streaming minimum.
    if (streamed)
      EXPECT_EQ(streamed->FrameCount(), whole.clip->FrameCount());
    else
      EXPECT_LT(whole.clip->FrameCount(), kStreamedClipSeconds * kAudioFrameRate);
  }
}

// A 16-bit WAV or a Vorbis file at the mixing rate loads without its samples and decodes them
// when first read, bit for bit those of the whole decode; a file gone by then plays as silence.
TEST(DeferredClip, DecodesWhenFirstReadExactlyAsTheWholeDecode) {
  std::vector<float> stereo(2 * 4801), mono(4801);
  for (std::size_t i = 0; i < stereo.size(); ++i)
    stereo[i] = static_cast<float>(static_cast<int>(i * 7919 % 65536) - 32768) / 32768.0f;
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = stereo[2 * i];
  for (const fs::path& file : {WriteWav("short_stereo", stereo, 2), WriteWav("short_mono", mono, 1),
                               fs::path(TEST_SOURCE_DIR "/fixtures/audio/tones_stereo.ogg"),
                               fs::path(TEST_SOURCE_DIR "/fixtures/audio/tones_mono.ogg")}) {
    SCOPED_TRACE(file.string());
    const AudioClipLoad whole = LoadAudioClipFile(file.string());
    ASSERT_TRUE(whole.clip) << whole.error;
    const std::shared_ptr<const AudioClip> deferred = OpenDeferredClip(file.string(), "sounds/short.wav");
    ASSERT_TRUE(deferred);
    EXPECT_EQ(deferred->name, "short");
    EXPECT_TRUE(deferred->samples.empty());
    EXPECT_EQ(deferred->FrameCount(), whole.clip->FrameCount());
    EXPECT_EQ(deferred->Samples(), whole.clip->samples);
    // Asked again, because the count given before the decode must still hold after it.
    EXPECT_EQ(deferred->FrameCount(), whole.clip->FrameCount());
  }
  // The clip is opened while the file exists and read after it is gone; the silence must have the
  // announced length.
  const fs::path gone = WriteWav("gone", stereo, 2);
  const std::shared_ptr<const AudioClip> deferred = OpenDeferredClip(gone.string(), "gone.wav");
  ASSERT_TRUE(deferred);
  fs::remove(gone);
  EXPECT_EQ(deferred->Samples(), std::vector<float>(stereo.size(), 0.0f));
}

TEST(DeferredClip, IsOnlyForCleanWavFilesAtTheMixingRate) {
  const std::vector<float> samples(2 * 480, 0.25f);
  EXPECT_FALSE(OpenDeferredClip(WriteWav("deferred_other_rate", samples, 2, 44100).string(), "other.wav"));
  const fs::path cut = WriteWav("deferred_cut", samples, 2);
  // Takes away one 16-bit sample, half a stereo frame, so the header promises more than the file
  // holds.
  fs::resize_file(cut, fs::file_size(cut) - 2);
  EXPECT_FALSE(OpenDeferredClip(cut.string(), "cut.wav"));
  std::ifstream source(TEST_SOURCE_DIR "/fixtures/audio/tones_mono.ogg", std::ios::binary);
  std::vector<char> ogg((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  ogg.resize(ogg.size() - 1);  // its last page no longer whole: only a decode can count it
  const fs::path cutOgg = fs::temp_directory_path() / "engine_deferred_cut.ogg";
  std::ofstream(cutOgg, std::ios::binary).write(ogg.data(), static_cast<std::streamsize>(ogg.size()));
  EXPECT_FALSE(OpenDeferredClip(cutOgg.string(), "cut.ogg"));
  EXPECT_FALSE(OpenDeferredClip("/nonexistent/clip.wav", "clip.wav"));
}

// Short clips, other rates and damaged files are decoded whole, where any fault is reported.
TEST(StreamedClip, IsOnlyForLongCleanFilesAtTheMixingRate) {
  // Exactly the minimum length, which must still stream; the clip one frame shorter below must
  // not.
  const int frames = static_cast<int>(kStreamedClipSeconds * kAudioFrameRate);
  const std::vector<float> samples(static_cast<std::size_t>(frames) * 2, 0.25f);
  EXPECT_TRUE(OpenStreamedClip(WriteWav("long", samples, 2).string(), "long.wav"));
  EXPECT_FALSE(
      OpenStreamedClip(WriteWav("short", std::span(samples).first(samples.size() - 2), 2).string(), "short.wav"));
  EXPECT_FALSE(OpenStreamedClip(WriteWav("other_rate", samples, 2, 44100).string(), "other.wav"));
  const fs::path cut = WriteWav("cut", samples, 2);
  fs::resize_file(cut, fs::file_size(cut) - 2);
  EXPECT_FALSE(OpenStreamedClip(cut.string(), "cut.wav"));
  EXPECT_FALSE(OpenStreamedClip("/nonexistent/clip.wav", "clip.wav"));
}

}  // namespace
}  // namespace engine
