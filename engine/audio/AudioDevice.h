// The sound device: SDL's audio queue at 48000 Hz stereo float, fed from the main loop (no
// audio thread of ours). The mixer runs a little ahead of the device so it never runs dry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioDevice final : public AudioOutput {
 public:
  /// Frames queued below which FramesShort() asks for more (about 43 ms).
  static constexpr int kCushionFrames = 2048;
  /// Frames queued above which writes are dropped (0.25 s), e.g. while paused.
  static constexpr int kMaxQueuedFrames = 12000;

  /// Opens the default device; nullptr, with `error` set, when there is none.
  [[nodiscard]] static std::unique_ptr<AudioDevice> Open(std::string& error);
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Holds playback (the window is minimised) or continues it; the queue is kept.
  void SetPaused(bool paused);
  /// Silences the device: queued sound is dropped and writes are ignored until unmuted.
  void SetMuted(bool muted);
  [[nodiscard]] bool IsMuted() const { return muted; }

  /// Frames queued and not yet played.
  [[nodiscard]] int QueuedFrames() const;
  [[nodiscard]] int FramesShort() const override;
  void Write(const float* samples, int frameCount) override;

 private:
  explicit AudioDevice(std::uint32_t device) : device(device) {}

  std::uint32_t device;
  bool paused = false;
  bool muted = false;
};

}  // namespace engine
