/*
 * Plays sound by pushing samples into SDL's own queue, whose fill level decides both how many
 * extra frames are asked for and whether a write is accepted.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioFormat.h"

namespace engine {
namespace {
constexpr int kFrameBytes = static_cast<int>(sizeof(float)) * kAudioChannels;
}

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioFrameRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kAudioChannels;
  wanted.samples = 1024;
  wanted.callback = nullptr;  // queued from the main loop
  SDL_AudioSpec obtained{};
  // Allowing no changes makes SDL convert for the hardware itself, so the obtained format needs no
  // check.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens a device paused; without this call the queue would fill and nothing would play.
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<AudioDevice>(new AudioDevice(device));
}

AudioDevice::~AudioDevice() {
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::SetPaused(bool pause) {
  paused = pause;
  SDL_PauseAudioDevice(device, paused || muted ? 1 : 0);
}

void AudioDevice::SetMuted(bool mute) {
  muted = mute;
  if (muted) SDL_ClearQueuedAudio(device);
  SDL_PauseAudioDevice(device, paused || muted ? 1 : 0);
}

int AudioDevice::QueuedFrames() const { return static_cast<int>(SDL_GetQueuedAudioSize(device)) / kFrameBytes; }

int AudioDevice::FramesShort() const {
  if (paused || muted) return 0;
  // With 1500 frames queued this asks for 548; at 2048 or more it asks for none.
  return std::max(0, kCushionFrames - QueuedFrames());
}

void AudioDevice::Write(const float* samples, int frameCount) {
  // A block is dropped whole, not cut to fit: with 11500 frames queued, 1024 more would make
  // 12524, so none are taken.
  if (muted || frameCount <= 0 || QueuedFrames() + frameCount > kMaxQueuedFrames) return;
  SDL_QueueAudio(device, samples, static_cast<Uint32>(frameCount * kFrameBytes));
}

}  // namespace engine
