// WAV files of the mix: 16-bit PCM, stereo, 48000 Hz, holding exactly the frames written.
// Used by --audio-out and by tests that need WAV bytes.
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class WavWriter final : public AudioOutput {
 public:
  /// Creates or truncates `path`; check IsOpen() and Error().
  explicit WavWriter(const std::string& path);
  /// Finishes the file if Finish() was not called.
  ~WavWriter() override;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  [[nodiscard]] bool IsOpen() const { return file.is_open(); }
  /// Why the file could not be created or written; empty while all is well.
  [[nodiscard]] const std::string& Error() const { return error; }
  [[nodiscard]] std::int64_t FramesWritten() const { return framesWritten; }

  /// Appends `frameCount` frames, each sample clamped to [-1, 1] and rounded to 16 bits.
  void Write(const float* samples, int frameCount) override;
  /// Writes the final sizes into the header and closes the file.
  void Finish();

 private:
  void WriteHeader(std::uint32_t dataBytes);

  std::string path;
  std::ofstream file;
  std::string error;
  std::int64_t framesWritten = 0;
};

/// The bytes of a 16-bit PCM WAV file of interleaved `samples` with `channels` channels at
/// `frameRate` frames per second.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav16(std::span<const float> samples, int channels = 2,
                                                    int frameRate = 48000);

}  // namespace engine
