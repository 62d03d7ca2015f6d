/*
 * Picks the output by precedence: a WAV path first, even in a muted or headless run, then silence
 * for such runs, then the sound device, with a null output standing in on failure.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavWriter.h"

namespace engine {

AudioOutputChoice OpenAudioOutput(const AudioOutputOptions& options) {
  if (!options.wavPath.empty()) {
    auto writer = std::make_unique<WavWriter>(options.wavPath);
    if (!writer->IsOpen()) return {std::make_unique<NullAudioOutput>(), writer->Error()};
    return {std::move(writer), {}};
  }
  if (options.mute || !options.live) return {std::make_unique<NullAudioOutput>(), {}};
  std::string error;
  if (auto device = AudioDevice::Open(error)) return {std::move(device), {}};
  return {std::make_unique<NullAudioOutput>(), error + "; running silent"};
}

}  // namespace engine
