// Audio clips: sound decoded once, at load, from WAV or OGG Vorbis bytes into the engine's
// mixing format (48000 Hz stereo float, see AudioFormat.h). A clip is immutable after load and
// shared by every voice that plays it. Level files name clips as assets ("sounds/click1.wav").
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/base/Asset.h"
#include "engine/base/Problem.h"
#include "engine/base/ResourceLimits.h"

namespace engine {

struct AudioClip {
  std::string name;            ///< The file name without its extensions ("click1").
  std::vector<float> samples;  ///< Interleaved left/right frames at kAudioFrameRate.

  /// Number of frames (one left and one right sample each).
  [[nodiscard]] std::int64_t FrameCount() const {
    return static_cast<std::int64_t>(samples.size()) / kAudioChannels;
  }
  /// Length in seconds: FrameCount() / 48000.
  [[nodiscard]] double LengthSeconds() const {
    return static_cast<double>(FrameCount()) / kAudioFrameRate;
  }
};

/// The outcome of a load: a clip, or a message saying why there is none.
struct AudioClipLoad {
  std::shared_ptr<const AudioClip> clip;  ///< Empty when the load failed.
  std::string error;                      ///< "PATH: reason" when the load failed, else empty.
};

/// Longest clip accepted, in seconds; longer (or absurdly declared) sounds are refused.
inline constexpr double kMaxClipSeconds = limits::kClipSeconds;

/// Decodes WAV or OGG Vorbis `bytes` (told apart by their signature). `path` names the clip
/// (its file name without extensions) and prefixes error messages. Never throws on bad data.
[[nodiscard]] AudioClipLoad LoadAudioClip(std::span<const std::uint8_t> bytes, std::string_view path);

/// Reads the file at `path` and decodes it as LoadAudioClip does.
[[nodiscard]] AudioClipLoad LoadAudioClipFile(const std::string& path);

/// The file name of `path` without folders and extensions: "sounds/voice_low.wav" -> "voice_low".
[[nodiscard]] std::string ClipNameFromPath(std::string_view path);

/// `Asset<AudioClip>` fields load through the asset store: the file is decoded once and shared.
template <>
struct AssetTraits<AudioClip> {
  /// The decoded clip, or nullptr with one problem naming the file and the reason.
  static std::shared_ptr<AudioClip> Load(const AssetSource& source, std::vector<Problem>& problems);
};

/// Lets the content checker (--check) decode every .wav and .ogg file under content/.
void RegisterAudioClipChecks();

}  // namespace engine
