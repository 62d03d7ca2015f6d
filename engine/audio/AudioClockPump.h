// Drives the mixer from the frame clock: each frame it renders the frames owed since the last
// call, so the output frame of clock time t is round(t * 48000) and runs with a fixed frame
// time are exact and reproducible. Call Advance right after the clock advances, before the
// frame's components run: a voice started in a frame whose clock reads t is then heard from
// output frame round(t * 48000) on (live devices: plus their cushion). An output that takes no
// samples gets none: the mixer only advances, block for block as if it rendered.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

namespace engine {

class AudioClockPump {
 public:
  /// Largest block handed to the mixer at once, in frames.
  static constexpr int kBlockFrames = 1024;

  /// Renders frames up to clock time `clockSeconds`, plus whatever `output` says it lacks, and
  /// writes them to `output`. A clock that goes back renders nothing until it catches up.
  void Advance(double clockSeconds, Mixer& mixer, AudioOutput& output);
  /// Renders `frames` frames now, ahead of the clock.
  void RenderAhead(std::int64_t frames, Mixer& mixer, AudioOutput& output);
  /// Frames rendered so far.
  [[nodiscard]] std::int64_t FramesRendered() const { return framesRendered; }

 private:
  std::int64_t framesRendered = 0;
  std::array<float, kBlockFrames * kAudioChannels> block{};
};

}  // namespace engine
