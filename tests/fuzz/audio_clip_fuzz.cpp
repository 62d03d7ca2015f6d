// Feeds arbitrary bytes to the audio clip loader (WAV through SDL, OGG Vorbis through
// stb_vorbis, converted to the mixing format), as a sound file of the content would reach it:
// it must never crash or read out of bounds, and a clip it refuses must say why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::AudioClipLoad load = engine::LoadAudioClip(std::span<const std::uint8_t>(data, size), "fuzz.wav");
  if (!load.clip) {
    if (load.error.empty()) std::abort();
    return 0;
  }
  if (load.clip->samples.size() % engine::kAudioChannels != 0) std::abort();
  return 0;
}
