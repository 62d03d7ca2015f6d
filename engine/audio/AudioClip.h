// Audio clips: sound from WAV or OGG Vorbis files in the engine's mixing format (48000 Hz
// stereo float, see AudioFormat.h). Short clips are decoded whole, those at 48000 Hz whose
// length their file tells (16-bit WAV, OGG Vorbis) when first heard and the rest at load; long
// ones already at 48000 Hz (music, ambience) are streamed: each voice decodes blocks as it is
// heard (a WAV read from its file, a Vorbis file from its compressed bytes), giving the very
// samples a whole decode would. A clip is immutable after load (but for that first decode) and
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

/// Reads a streamed clip's frames in order, from its first.
class ClipReader {
 public:
  virtual ~ClipReader() = default;
  /// Writes the next frames, up to `frames` of them, to `out` (interleaved left/right); returns
  /// how many. Fewer only at the clip's end or when the file fails (the mixer plays silence).
  virtual int Read(float* out, int frames) = 0;
  /// Passes over the next `frames` frames (read and dropped unless the format can seek).
  virtual void Skip(std::int64_t frames);
  /// Goes back to the first frame; false when it cannot (open a new reader instead).
  virtual bool Rewind() { return false; }
};

/// Where a streamed clip's frames come from: a WAV file opened once for each voice that plays,
/// or a Vorbis file's bytes, read once and decoded by each voice.
class ClipStream {
 public:
  virtual ~ClipStream() = default;
  /// A reader at the first frame; nullptr when the file can no longer be opened.
  [[nodiscard]] virtual std::unique_ptr<ClipReader> Open() const = 0;
};

struct AudioClip {
  std::string name;  ///< The file name without its extensions ("click1").
  /// Interleaved left/right frames at kAudioFrameRate; empty when streamed, and for a deferred
  /// clip until Samples() first reads it.
  mutable std::vector<float> samples;
  /// Set for a streamed clip, which holds `streamedFrames` frames and no samples.
  std::shared_ptr<const ClipStream> stream{};
  std::int64_t streamedFrames = 0;
  /// Set for a deferred clip, of `deferredFrames` frames: its file is decoded whole into
  /// `samples` by the first Samples() call (the first time it is heard), then let go.
  mutable std::shared_ptr<const ClipStream> deferred{};
  std::int64_t deferredFrames = 0;

  /// Number of frames (one left and one right sample each).
  [[nodiscard]] std::int64_t FrameCount() const {
    if (stream) return streamedFrames;
    if (deferred) return deferredFrames;
    return static_cast<std::int64_t>(samples.size()) / kAudioChannels;
  }
  /// The samples of a clip that is not streamed, FrameCount() frames of them; a deferred clip
  /// decodes its file now (frames its file no longer holds are silence). Not thread-safe: clips
  /// are read from the thread that mixes.
  [[nodiscard]] const std::vector<float>& Samples() const;
  /// Length in seconds: FrameCount() / 48000.
  [[nodiscard]] double LengthSeconds() const { return static_cast<double>(FrameCount()) / kAudioFrameRate; }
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

/// Clips at least this long, in seconds, are streamed when their file allows it (a 16-bit PCM
/// WAV or an OGG Vorbis file, mono or stereo, at 48000 Hz: no resampling, so a block read alone
/// is exactly what the whole decode would hold).
inline constexpr double kStreamedClipSeconds = 3;

/// The file at `fullPath` as a streamed clip when it is that long and of such a format (a WAV
/// file's length is in its header, a Vorbis file's in its last page's granule position, or,
/// when that page is not whole and intact, found by decoding the file once); nullptr
/// when the file is one to decode whole (LoadAudioClip reports any fault it has). `path` names
/// the clip as LoadAudioClip's does. Level files' clips load so; LoadAudioClipFile never streams.
[[nodiscard]] std::shared_ptr<const AudioClip> OpenStreamedClip(const std::string& fullPath, std::string_view path);

/// The file at `fullPath` as a deferred clip when it is at 48000 Hz, mono or stereo, and tells
/// its length without a decode: a 16-bit PCM WAV file whose chunks all fit the file (any bytes
/// of its data are samples), or an OGG Vorbis file whose last page is whole, last and intact
/// (its granule position counts the frames); nullptr for any other file. `path` names the clip
/// as LoadAudioClip's does.
[[nodiscard]] std::shared_ptr<const AudioClip> OpenDeferredClip(const std::string& fullPath, std::string_view path);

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
