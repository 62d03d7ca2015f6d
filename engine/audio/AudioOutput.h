// Where mixed audio goes: the sound device, a WAV file or nowhere. The clock pump writes every
// rendered frame to exactly one output; an output may ask for frames ahead of the clock so a
// live device never runs dry.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// Frames the output needs now beyond what the clock owes (a live device's cushion); 0 else.
  [[nodiscard]] virtual int FramesShort() const { return 0; }
  /// Whether the samples written are heard or kept; false lets the clock pump advance the mix
  /// without rendering it.
  [[nodiscard]] virtual bool TakesSamples() const { return true; }
  /// Takes `frameCount` interleaved stereo frames at 48000 Hz.
  virtual void Write(const float* samples, int frameCount) = 0;
};

/// Discards everything. Headless and muted runs still advance the mix frame by frame, so voices
/// keep their timing and clips end when they would, but no sample is rendered.
class NullAudioOutput final : public AudioOutput {
 public:
  [[nodiscard]] bool TakesSamples() const override { return false; }
  void Write(const float*, int) override {}
};

/// What a run asks of audio: from the command line (--audio-out, --mute, --headless/--no-render).
struct AudioOutputOptions {
  std::string wavPath;  ///< --audio-out FILE.wav: write the mix there (wins over the device).
  bool mute = false;    ///< --mute: no device.
  bool live = true;     ///< False for --headless and --no-render runs: no device.
};

/// The chosen output, never null, and a problem (empty when none). A device that cannot open
/// leaves a NullAudioOutput and a problem to report; a WAV file that cannot be created also
/// leaves a NullAudioOutput, and the caller should treat that problem as a failure to start.
struct AudioOutputChoice {
  std::unique_ptr<AudioOutput> output;
  std::string problem;
};
[[nodiscard]] AudioOutputChoice OpenAudioOutput(const AudioOutputOptions& options);

}  // namespace engine
