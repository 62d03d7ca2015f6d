// The audio system: owns the mixer and the output (device, WAV file or nothing) for the whole
// run, across scene loads, and keeps the mix in step with the frame clock.
//
// At the end of every frame (FrameDone) it renders the mix up to the frame's clock, then syncs
// every AudioSource: the frame's commands and field changes start at the output frame of the
// frame's clock, together. At the start of a frame (ReadInput) it syncs again, so that sources
// started by a scene load at the end of the previous frame start on that frame's clock too.
// With a fixed frame time a run of N frames renders exactly round(N * dt * 48000) frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClockPump.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;

class AudioSystem final : public FrameSystem {
 public:
  /// Mixes into `output` (never null; NullAudioOutput by default).
  explicit AudioSystem(std::unique_ptr<AudioOutput> output = std::make_unique<NullAudioOutput>());
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The audio system of the current world (nullptr when it has none).
  static AudioSystem* Current();

  Mixer& mixer() { return voices; }
  AudioOutput& output() { return *sink; }
  /// Output frames (at 48000 a second) rendered so far.
  [[nodiscard]] std::int64_t FramesRendered() const { return pump.FramesRendered(); }

  /// Holds the sound device (the window is minimised) or lets it play on. The mix keeps
  /// following the clock; a held device drops what does not fit its queue.
  void SetPaused(bool paused);
  [[nodiscard]] bool IsPaused() const { return paused; }

  /// Fades the whole mix to silence over `seconds` of output, for the closing fade of a scene;
  /// the next scene put in place starts at full gain again.
  void FadeOutAll(double seconds);
  /// The player's sound switch: silences the whole mix for the rest of the run, or not.
  void SetMuted(bool muted) { voices.SetMasterMute(muted); }
  [[nodiscard]] bool IsMuted() const { return voices.MasterMute(); }

  /// Completes the output (a WAV file gets its final sizes); the reason when it failed, else "".
  [[nodiscard]] std::string FinishOutput();

  void ReadInput(World& world) override;
  void FrameDone(World& world) override;
  void SceneChanged(World& world) override;

 private:
  friend class AudioSource;
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void SyncSources();

  Mixer voices;
  std::unique_ptr<AudioOutput> sink;
  AudioClockPump pump;
  std::vector<AudioSource*> sources;
  bool paused = false;
};

}  // namespace engine
