/*
 * Connects the registered sources, the mixer, the clock pump and the chosen output. Sources are
 * held by raw pointer and do not belong to the system, so Add and Remove must pair up.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"

namespace engine {

AudioSystem* AudioSystem::Current() {
  World* world = World::Current();
  return world ? world->System<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output)
    : sink(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {}

AudioSystem::~AudioSystem() {
  // Sources that outlive the system (a scene torn down later) forget it.
  for (AudioSource* source : sources) {
    // A null system keeps the source's destructor from calling Remove on a system that is gone.
    source->system = nullptr;
    source->voice = {};
  }
}

void AudioSystem::SetPaused(bool value) {
  paused = value;
  if (auto* device = dynamic_cast<AudioDevice*>(sink.get())) device->SetPaused(value);
}

std::string AudioSystem::FinishOutput() {
  auto* writer = dynamic_cast<WavWriter*>(sink.get());
  if (writer == nullptr) return {};
  writer->Finish();
  return writer->Error();
}

void AudioSystem::ReadInput(World&) { SyncSources(); }

// Zero frames sets the gain at once; otherwise the 0 left by FadeOutAll would silence the next
// scene.
void AudioSystem::SceneChanged(World&) { voices.FadeMaster(1, 0); }

void AudioSystem::FadeOutAll(double seconds) {
  voices.FadeMaster(0, static_cast<std::int64_t>(std::max(0.0, seconds) * kAudioFrameRate));
}

void AudioSystem::FrameDone(World& world) {
  // Render first: synced earlier, this frame's commands would sound from the previous clock time.
  pump.Advance(world.clock().Seconds(), voices, *sink);
  SyncSources();
}

void AudioSystem::SyncSources() {
  for (AudioSource* source : sources) source->SyncVoice(voices);
}

void AudioSystem::Add(AudioSource& source) {
  source.system = this;
  source.voice = voices.CreateVoice();
  sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
  // Release before clearing the handle, since the mixer ignores an empty one and the voice would
  // stay alive.
  voices.ReleaseVoice(source.voice);
  source.voice = {};
  source.system = nullptr;
  std::erase(sources, &source);
}

}  // namespace engine
