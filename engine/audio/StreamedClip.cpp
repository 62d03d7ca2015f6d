// Streamed clips: long 48000 Hz sounds read from their file block by block as a voice plays
// them; and deferred clips: short ones read whole through the same readers when first heard.
// Only formats whose whole decode is a plain per-sample conversion stream (16-bit PCM WAV,
// OGG Vorbis; mono or stereo), so every block holds exactly the samples a whole decode would:
// a 16-bit sample s becomes s / 32768, a mono sample goes to both channels.
#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

constexpr int kBlockFrames = 1024;

std::uint32_t ReadU32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::uint16_t ReadU16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

// Copies `frames` frames of `channels` (1 or 2) interleaved floats to stereo.
void ToStereo(const float* in, int channels, int frames, float* out) {
  if (channels == 2) {
    std::copy(in, in + static_cast<std::ptrdiff_t>(frames) * 2, out);
    return;
  }
  for (int i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = in[i];
}

// Where the samples of a 16-bit PCM WAV file lie.
struct WavLayout {
  std::uint64_t dataOffset = 0;
  std::int64_t frames = 0;
  int channels = 0;
};

// Reads the chunk headers of a canonical 16-bit PCM WAV file at 48000 Hz, mono or stereo, whose
// chunks all fit the file; false for anything else (left to the whole decode and its checks).
bool ReadWavLayout(std::ifstream& file, std::uint64_t fileSize, WavLayout& layout) {
  std::array<std::uint8_t, 12> riff{};
  if (!file.read(reinterpret_cast<char*>(riff.data()), riff.size())) return false;
  if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return false;
  std::uint64_t offset = 12;
  bool haveFormat = false;
  while (offset + 8 <= fileSize) {
    std::array<std::uint8_t, 8> header{};
    file.seekg(static_cast<std::streamoff>(offset));
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    const std::uint32_t size = ReadU32(header.data() + 4);
    if (size > fileSize - offset - 8) return false;
    if (std::memcmp(header.data(), "fmt ", 4) == 0) {
      std::array<std::uint8_t, 16> format{};
      if (size != 16 || !file.read(reinterpret_cast<char*>(format.data()), format.size())) return false;
      const int tag = ReadU16(format.data());
      layout.channels = ReadU16(format.data() + 2);
      const std::uint32_t rate = ReadU32(format.data() + 4);
      const std::uint32_t byteRate = ReadU32(format.data() + 8);
      const int blockAlign = ReadU16(format.data() + 12);
      const int bits = ReadU16(format.data() + 14);
      if (tag != 1 || (layout.channels != 1 && layout.channels != 2) || rate != kAudioFrameRate || bits != 16 ||
          blockAlign != 2 * layout.channels || byteRate != rate * static_cast<std::uint32_t>(blockAlign))
        return false;
      haveFormat = true;
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      if (!haveFormat || size % static_cast<std::uint32_t>(2 * layout.channels) != 0) return false;
      layout.dataOffset = offset + 8;
      layout.frames = size / (2 * layout.channels);
      return true;
    }
    offset += 8 + static_cast<std::uint64_t>(size) + (size & 1u);
  }
  return false;
}

class WavReader final : public ClipReader {
 public:
  WavReader(const std::string& path, const WavLayout& layout) : file(path, std::ios::binary), layout(layout) {
    Rewind();
  }

  int Read(float* out, int frames) override {
    int done = 0;
    while (done < frames && left > 0) {
      const int count = static_cast<int>(std::min<std::int64_t>({frames - done, kBlockFrames, left}));
      const std::size_t bytes = static_cast<std::size_t>(count) * 2 * static_cast<std::size_t>(layout.channels);
      if (!file.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(bytes))) {
        left = 0;  // the file changed under us: the rest is silence
        break;
      }
      for (int i = 0; i < count * layout.channels; ++i)
        samples[static_cast<std::size_t>(i)] =
            static_cast<float>(static_cast<std::int16_t>(ReadU16(&raw[2 * i]))) / 32768.0f;
      ToStereo(samples.data(), layout.channels, count, out + static_cast<std::ptrdiff_t>(done) * 2);
      done += count;
      left -= count;
    }
    return done;
  }

  bool Rewind() override {
    file.clear();
    file.seekg(static_cast<std::streamoff>(layout.dataOffset));
    left = file ? layout.frames : 0;
    return true;
  }

  void Skip(std::int64_t frames) override {
    const std::int64_t count = std::clamp<std::int64_t>(frames, 0, left);
    file.seekg(static_cast<std::streamoff>(count * 2 * layout.channels), std::ios::cur);
    left -= count;
  }

 private:
  std::ifstream file;
  WavLayout layout;
  std::int64_t left = layout.frames;
  std::array<std::uint8_t, kBlockFrames * 4> raw{};
  std::array<float, kBlockFrames * 2> samples{};
};

class WavStream final : public ClipStream {
 public:
  WavStream(std::string path, const WavLayout& layout) : path(std::move(path)), layout(layout) {}
  [[nodiscard]] std::unique_ptr<ClipReader> Open() const override { return std::make_unique<WavReader>(path, layout); }

 private:
  std::string path;
  WavLayout layout;
};

struct VorbisCloser {
  void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};
using VorbisHandle = std::unique_ptr<stb_vorbis, VorbisCloser>;

VorbisHandle OpenVorbis(const std::string& path) {
  int error = 0;
  return VorbisHandle(stb_vorbis_open_filename(path.c_str(), &error, nullptr));
}

class VorbisReader final : public ClipReader {
 public:
  VorbisReader(VorbisHandle vorbis, int channels) : vorbis(std::move(vorbis)), channels(channels) {}

  int Read(float* out, int frames) override {
    int done = 0;
    while (done < frames && vorbis) {
      const int wanted = std::min(frames - done, kBlockFrames);
      const int got =
          stb_vorbis_get_samples_float_interleaved(vorbis.get(), channels, samples.data(), wanted * channels);
      if (got <= 0) break;
      ToStereo(samples.data(), channels, got, out + static_cast<std::ptrdiff_t>(done) * 2);
      done += got;
    }
    return done;
  }

  bool Rewind() override { return vorbis && stb_vorbis_seek_start(vorbis.get()) != 0; }

 private:
  VorbisHandle vorbis;
  int channels;
  std::array<float, kBlockFrames * 2> samples{};
};

class VorbisStream final : public ClipStream {
 public:
  VorbisStream(std::string path, int channels) : path(std::move(path)), channels(channels) {}
  [[nodiscard]] std::unique_ptr<ClipReader> Open() const override {
    VorbisHandle vorbis = OpenVorbis(path);
    if (!vorbis) return nullptr;
    return std::make_unique<VorbisReader>(std::move(vorbis), channels);
  }

 private:
  std::string path;
  int channels;
};

// Ogg pages: "OggS", version, flags, the granule position (int64), the stream's serial number,
// the page number, the CRC, then the segment table (a count and that many lengths).
constexpr std::size_t kOggHeaderBytes = 27;
constexpr std::size_t kOggMaxPageBytes = kOggHeaderBytes + 255 + 255 * 255;
constexpr std::uint8_t kOggLastPageFlag = 0x04;

std::uint32_t OggCrc(const std::uint8_t* bytes, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t value = i << 24;
      for (int bit = 0; bit < 8; ++bit) value = value & 0x80000000u ? value << 1 ^ 0x04c11db7u : value << 1;
      entries[i] = value;
    }
    return entries;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) crc = crc << 8 ^ table[(crc >> 24 ^ bytes[i]) & 0xffu];
  return crc;
}

// The length of the page starting at `at` when its header and segment table lie within `size`
// bytes; 0 otherwise.
std::size_t OggPageBytes(const std::uint8_t* at, std::size_t size) {
  if (size < kOggHeaderBytes || std::memcmp(at, "OggS", 4) != 0 || at[4] != 0) return 0;
  const std::size_t segments = at[26];
  if (size < kOggHeaderBytes + segments) return 0;
  std::size_t bytes = kOggHeaderBytes + segments;
  for (std::size_t i = 0; i < segments; ++i) bytes += at[kOggHeaderBytes + i];
  return bytes;
}

// The frame count of a well-formed Ogg Vorbis file, read from its last page alone: the file
// ends with a whole page of the first page's stream, flagged last, whose checksum holds; its
// granule position is then the number of frames a decode gives (streams that start at 0, as
// encoders write them). -1 when the file is not so (the stream is then counted by decoding it).
std::int64_t VorbisFramesFromLastPage(std::ifstream& file, std::uintmax_t fileSize) {
  std::array<std::uint8_t, kOggHeaderBytes> first{};
  file.seekg(0);
  if (fileSize < 2 * kOggHeaderBytes || !file.read(reinterpret_cast<char*>(first.data()), first.size())) return -1;
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize, kOggMaxPageBytes)));
  file.seekg(static_cast<std::streamoff>(fileSize - tail.size()));
  if (!file.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()))) return -1;
  for (std::size_t start = tail.size() - kOggHeaderBytes + 1; start-- > 0;) {
    std::uint8_t* page = tail.data() + start;
    if (OggPageBytes(page, tail.size() - start) != tail.size() - start) continue;
    if ((page[5] & kOggLastPageFlag) == 0 || std::memcmp(page + 14, first.data() + 14, 4) != 0) return -1;
    const std::uint32_t crc = ReadU32(page + 22);
    std::memset(page + 22, 0, 4);  // the checksum is computed with its own field zero
    if (OggCrc(page, tail.size() - start) != crc) return -1;
    const std::int64_t granule =
        static_cast<std::int64_t>(ReadU32(page + 6)) | static_cast<std::int64_t>(ReadU32(page + 10)) << 32;
    return granule > 0 ? granule : -1;
  }
  return -1;
}

// Decodes the whole stream once, keeping nothing, to count its frames; -1 when it is longer
// than a clip may be or holds no frame.
std::int64_t CountVorbisFrames(stb_vorbis* vorbis, int channels) {
  std::array<float, kBlockFrames * 2> samples{};
  std::int64_t frames = 0;
  for (;;) {
    const int got = stb_vorbis_get_samples_float_interleaved(vorbis, channels, samples.data(), kBlockFrames * channels);
    if (got <= 0) break;
    frames += got;
    if (static_cast<double>(frames) / kAudioFrameRate > kMaxClipSeconds) return -1;
  }
  return frames > 0 ? frames : -1;
}

std::shared_ptr<AudioClip> StreamedClip(std::string_view path, std::shared_ptr<const ClipStream> stream,
                                        std::int64_t frames) {
  auto clip = std::make_shared<AudioClip>(AudioClip{ClipNameFromPath(path), {}});
  clip->stream = std::move(stream);
  clip->streamedFrames = frames;
  return clip;
}

constexpr std::int64_t kStreamedFrames = static_cast<std::int64_t>(kStreamedClipSeconds * kAudioFrameRate);

// The file's size, and the file open at its start, when it is no larger than a content file may be.
bool OpenClipFile(const std::string& fullPath, std::ifstream& file, std::uintmax_t& fileSize) {
  std::error_code error;
  fileSize = std::filesystem::file_size(fullPath, error);
  if (error || fileSize > limits::kContentFileBytes) return false;
  file.open(fullPath, std::ios::binary);
  return file.is_open();
}

}  // namespace

void ClipReader::Skip(std::int64_t frames) {
  std::array<float, kBlockFrames * 2> dropped{};
  while (frames > 0) {
    const int count = static_cast<int>(std::min<std::int64_t>(frames, kBlockFrames));
    if (Read(dropped.data(), count) < count) return;
    frames -= count;
  }
}

const std::vector<float>& AudioClip::Samples() const {
  if (!deferred) return samples;
  std::vector<float> decoded(static_cast<std::size_t>(deferredFrames) * kAudioChannels, 0.0f);
  if (std::unique_ptr<ClipReader> reader = deferred->Open()) {
    for (std::int64_t done = 0; done < deferredFrames;) {
      const int count = static_cast<int>(std::min<std::int64_t>(deferredFrames - done, 1 << 20));
      const int got = reader->Read(decoded.data() + done * kAudioChannels, count);
      if (got <= 0) break;
      done += got;
    }
  }
  samples = std::move(decoded);
  deferred.reset();
  return samples;
}

std::shared_ptr<const AudioClip> OpenDeferredClip(const std::string& fullPath, std::string_view path) {
  std::ifstream file;
  std::uintmax_t fileSize = 0;
  std::array<char, 4> signature{};
  if (!OpenClipFile(fullPath, file, fileSize) || !file.read(signature.data(), signature.size())) return nullptr;
  std::shared_ptr<const ClipStream> stream;
  std::int64_t frames = 0;
  if (std::memcmp(signature.data(), "RIFF", 4) == 0) {
    file.seekg(0);
    WavLayout layout;
    if (!ReadWavLayout(file, fileSize, layout)) return nullptr;
    stream = std::make_shared<WavStream>(fullPath, layout);
    frames = layout.frames;
  } else if (std::memcmp(signature.data(), "OggS", 4) == 0) {
    frames = VorbisFramesFromLastPage(file, fileSize);
    file.close();
    const VorbisHandle vorbis = frames > 0 ? OpenVorbis(fullPath) : nullptr;
    if (!vorbis) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.sample_rate != kAudioFrameRate || (info.channels != 1 && info.channels != 2)) return nullptr;
    stream = std::make_shared<VorbisStream>(fullPath, info.channels);
  }
  if (!stream || frames <= 0 || static_cast<double>(frames) / kAudioFrameRate > kMaxClipSeconds) return nullptr;
  auto clip = std::make_shared<AudioClip>(AudioClip{ClipNameFromPath(path), {}});
  clip->deferred = std::move(stream);
  clip->deferredFrames = frames;
  return clip;
}

std::shared_ptr<const AudioClip> OpenStreamedClip(const std::string& fullPath, std::string_view path) {
  std::ifstream file;
  std::uintmax_t fileSize = 0;
  if (!OpenClipFile(fullPath, file, fileSize)) return nullptr;
  std::array<char, 4> signature{};
  if (!file.read(signature.data(), signature.size())) return nullptr;
  if (std::memcmp(signature.data(), "RIFF", 4) == 0) {
    file.seekg(0);
    WavLayout layout;
    if (!ReadWavLayout(file, fileSize, layout) || layout.frames < kStreamedFrames ||
        static_cast<double>(layout.frames) / kAudioFrameRate > kMaxClipSeconds)
      return nullptr;
    return StreamedClip(path, std::make_shared<WavStream>(fullPath, layout), layout.frames);
  }
  if (std::memcmp(signature.data(), "OggS", 4) != 0) return nullptr;
  const std::int64_t pageFrames = VorbisFramesFromLastPage(file, fileSize);
  file.close();
  const VorbisHandle vorbis = OpenVorbis(fullPath);
  if (!vorbis) return nullptr;
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  if (info.sample_rate != kAudioFrameRate || (info.channels != 1 && info.channels != 2)) return nullptr;
  const std::int64_t frames = pageFrames > 0 ? pageFrames : CountVorbisFrames(vorbis.get(), info.channels);
  if (frames < kStreamedFrames || static_cast<double>(frames) / kAudioFrameRate > kMaxClipSeconds) return nullptr;
  return StreamedClip(path, std::make_shared<VorbisStream>(fullPath, info.channels), frames);
}

}  // namespace engine
