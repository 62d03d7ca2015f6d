/*
 * Turns clock time into blocks of at most 1024 frames, passes each through the mixer and counts
 * it, so the next call owes only the difference.
 */
#include "engine/audio/AudioClockPump.h"

#include <algorithm>

namespace engine {

void AudioClockPump::Advance(double clockSeconds, Mixer& mixer, AudioOutput& output) {
  const std::int64_t owed = std::max<std::int64_t>(0, AudioFrameAt(clockSeconds) - framesRendered);
  // The larger of the two, not their sum: with 800 frames owed and a device 1500 short, 1500 are
  // rendered, and the surplus 700 lowers what the next call owes.
  const std::int64_t wanted = std::max<std::int64_t>(owed, output.FramesShort());
  RenderAhead(wanted, mixer, output);
}

void AudioClockPump::RenderAhead(std::int64_t frames, Mixer& mixer, AudioOutput& output) {
  if (!output.TakesSamples()) {
    // Nothing listens: the voices and the fade move on in the same blocks, unmixed.
    for (std::int64_t left = frames; left > 0; left -= kBlockFrames) {
      const int count = static_cast<int>(std::min<std::int64_t>(left, kBlockFrames));
      mixer.Advance(count);
      framesRendered += count;
    }
    return;
  }
  for (std::int64_t left = frames; left > 0; left -= kBlockFrames) {
    const int count = static_cast<int>(std::min<std::int64_t>(left, kBlockFrames));
    mixer.Render(count, block.data());
    output.Write(block.data(), count);
    framesRendered += count;
  }
}

}  // namespace engine
