/*
 * Decodes a whole sound held in memory into interleaved stereo floats at the mixing rate. The file
 * loader reads the bytes and hands them to the memory loader, which picks the WAV or the Vorbis
 * path by signature. Both paths decode to PCM, refuse sounds over the length limit and then meet
 * in one conversion step that builds the clip. Nothing is kept between calls, and a failure
 * travels back as a message in the result.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/base/FileRead.h"
#include "engine/base/ResourceLimits.h"

namespace engine {
namespace {

// The length test comes first, so a tag that would run past the end gives false and nothing
// outside the span is read.
bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, const char* tag) {
  const std::size_t length = std::strlen(tag);
  return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, tag, length) == 0;
}

AudioClipLoad Failure(std::string_view path, const std::string& reason) {
  return {nullptr, std::string(path) + ": " + reason};
}

// Converts `byteCount` bytes of `format`/`channels`/`rate` audio to the mixing format.
// (SDL_AudioCVT converts a whole buffer at once; an SDL_AudioStream would keep back the
// resampler's tail.)
AudioClipLoad Convert(std::string_view path, const void* data, int byteCount, SDL_AudioFormat format, int channels,
                      int rate) {
  // No bytes is a success: the clip has its name and no samples.
  if (byteCount == 0) return {std::make_shared<AudioClip>(AudioClip{ClipNameFromPath(path), {}}), {}};
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, kAudioChannels,
                        kAudioFrameRate) < 0) {
    return Failure(path, "cannot convert " + std::to_string(channels) + " channels at " + std::to_string(rate) +
                             " Hz: " + SDL_GetError());
  }
  // SDL_AudioCVT is a packed record: copy its double out rather than bind a reference to it,
  // which would be misaligned (a fault on ARM).
  const double ratio = cvt.len_ratio;
  // SDL counts lengths in int, so the larger of the working size (len_mult) and the final size
  // (len_mult times a ratio above 1) must fit in one.
  const double expansion = static_cast<double>(cvt.len_mult) * std::max(1.0, ratio);
  if (byteCount * expansion > std::numeric_limits<int>::max()) return Failure(path, "too large to convert");
  // SDL converts in place, so the buffer needs len_mult times the input size, with the input at
  // its start.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(byteCount) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(buffer.data(), data, static_cast<std::size_t>(byteCount));
  cvt.buf = buffer.data();
  cvt.len = byteCount;
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
    return Failure(path, std::string("conversion failed: ") + SDL_GetError());
  }
  // When no conversion is needed SDL_ConvertAudio is skipped and len_cvt is not filled in, so the
  // input length stands.
  const int converted = cvt.needed != 0 ? cvt.len_cvt : byteCount;
  // Rounds down to whole stereo frames: 20 bytes are 5 floats, of which 4 are kept, 2 frames.
  std::vector<float> samples(static_cast<std::size_t>(converted) / sizeof(float) / kAudioChannels * kAudioChannels);
  if (!samples.empty()) std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  auto clip = std::make_shared<AudioClip>(AudioClip{ClipNameFromPath(path), std::move(samples)});
  return {std::move(clip), {}};
}

bool TooLong(double frames, int rate) { return frames / rate > kMaxClipSeconds; }

// Little-endian, as RIFF stores its sizes: bytes 10 27 00 00 (hex) give 10000. The caller makes
// sure that four bytes are there.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Walks the RIFF chunks up to "data": a file cut short, whose data chunk claims more bytes than
// it holds, is refused (SDL would play what is there, or read a chunk past the end).
std::string TruncatedWavProblem(std::span<const std::uint8_t> bytes) {
  // Chunks start after "RIFF", a four-byte size and "WAVE".
  std::size_t offset = 12;
  while (offset + 8 <= bytes.size()) {
    const std::uint32_t size = ReadU32(bytes, offset + 4);
    const std::size_t held = bytes.size() - offset - 8;
    if (StartsWith(bytes, offset, "data")) {
      if (size <= held) return {};
      return "the data chunk claims " + std::to_string(size) + " bytes and the file holds " + std::to_string(held);
    }
    if (size > held) return "a chunk claims more bytes than the file holds";
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14. The size was
    // checked against the bytes held just above, so the offset passes the end by at most the pad
    // byte, which ends the loop.
    offset += 8 + size + (size & 1u);
  }
  return "no data chunk";
}

AudioClipLoad LoadWav(std::span<const std::uint8_t> bytes, std::string_view path) {
  if (std::string problem = TruncatedWavProblem(bytes); !problem.empty())
    return Failure(path, "bad WAV file: " + problem);
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return Failure(path, SDL_GetError());
  SDL_AudioSpec loaded{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close the source, on failure too. The buffer is SDL's until SDL_FreeWAV, so
  // the branches below set a result rather than return.
  if (SDL_LoadWAV_RW(source, 1, &loaded, &buffer, &length) == nullptr) {
    return Failure(path, std::string("bad WAV file: ") + SDL_GetError());
  }
  // 16-bit stereo is 16 / 8 * 2 = 4 bytes a frame, so 176400 bytes at 44100 Hz last one second.
  const int frameBytes = SDL_AUDIO_BITSIZE(loaded.format) / 8 * loaded.channels;
  AudioClipLoad result;
  if (frameBytes <= 0 || loaded.freq <= 0) {
    result = Failure(path, "bad WAV file: no samples");
  } else if (TooLong(static_cast<double>(length) / frameBytes, loaded.freq)) {
    result = Failure(path, "longer than " + std::to_string(static_cast<int>(kMaxClipSeconds)) + " seconds");
  } else {
    result = Convert(path, buffer, static_cast<int>(length), loaded.format, loaded.channels, loaded.freq);
  }
  SDL_FreeWAV(buffer);
  return result;
}

// Decodes every frame of an open Vorbis stream as interleaved floats; false when too long.
bool DecodeVorbis(stb_vorbis* vorbis, int channels, int rate, std::vector<float>& samples) {
  constexpr int kChunkFrames = 4096;
  for (;;) {
    const std::size_t used = samples.size();
    // Makes room for a full chunk, decodes straight into it, then trims to what came: 1000 stereo
    // frames keep 2000 of the 8192 floats added.
    samples.resize(used + static_cast<std::size_t>(kChunkFrames * channels));
    const int frames =
        stb_vorbis_get_samples_float_interleaved(vorbis, channels, samples.data() + used, kChunkFrames * channels);
    samples.resize(used + static_cast<std::size_t>(std::max(0, frames) * channels));
    if (frames <= 0) return true;
    // Tested after each chunk, so an overlong stream is dropped at most one chunk past the limit.
    if (TooLong(static_cast<double>(samples.size()) / channels, rate)) return false;
  }
}

AudioClipLoad LoadVorbis(std::span<const std::uint8_t> bytes, std::string_view path) {
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (vorbis == nullptr) return Failure(path, "bad OGG Vorbis file (decoder error " + std::to_string(error) + ")");
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const int channels = info.channels;
  const int rate = static_cast<int>(info.sample_rate);
  std::vector<float> samples;
  const bool complete = channels > 0 && rate > 0 && DecodeVorbis(vorbis, channels, rate, samples);
  stb_vorbis_close(vorbis);
  // Tested before the length result, which is also false when the channels or rate are bad and
  // would give the wrong reason.
  if (channels <= 0 || rate <= 0) return Failure(path, "bad OGG Vorbis file: no channels");
  if (!complete) return Failure(path, "longer than " + std::to_string(static_cast<int>(kMaxClipSeconds)) + " seconds");
  if (samples.empty()) return Failure(path, "bad OGG Vorbis file: no samples");
  return Convert(path, samples.data(), static_cast<int>(samples.size() * sizeof(float)), AUDIO_F32SYS, channels, rate);
}

}  // namespace

std::string ClipNameFromPath(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Cuts at the first dot, so "a.b.ogg" gives "a"; a name without a dot is kept whole.
  return std::string(file.substr(0, file.find('.')));
}

AudioClipLoad LoadAudioClip(std::span<const std::uint8_t> bytes, std::string_view path) {
  // Both decoders take the size as an int, so this must come before their casts.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return Failure(path, "file too large");
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return LoadWav(bytes, path);
  if (StartsWith(bytes, 0, "OggS")) return LoadVorbis(bytes, path);
  return Failure(path, "not a WAV or OGG Vorbis file");
}

AudioClipLoad LoadAudioClipFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  switch (ReadWholeFile(path, bytes, limits::kContentFileBytes).status) {
    case FileRead::Status::Ok: break;
    case FileRead::Status::CannotOpen: return Failure(path, "cannot open file");
    case FileRead::Status::TooLarge:
      return Failure(path, "larger than " + std::to_string(limits::kContentFileBytes) + " bytes");
    case FileRead::Status::CannotRead: return Failure(path, "cannot read file");
  }
  return LoadAudioClip(bytes, path);
}

}  // namespace engine
