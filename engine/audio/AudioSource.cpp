/*
 * Keeps what game code asks of a source apart from the mixer voice that plays it. Calls append to
 * a queue, and SyncVoice, run by the AudioSystem, passes on the field values and then replays the
 * queue in order. IsPlaying runs the same queue through After to foresee the outcome without
 * touching the voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"

namespace engine {

AudioSource::~AudioSource() {
  if (system) system->Remove(*this);
}

void AudioSource::OnAttach() {
  if (AudioSystem* running = AudioSystem::Current()) running->Add(*this);
}

void AudioSource::OnDetach() {
  if (system) system->Remove(*this);
}

void AudioSource::OnCreate() {
  createdOnce = true;
  // Counts as active already, so that the first sync is not taken for a return from inactive,
  // which would start the clip by itself.
  activeAtSync = true;
  if (playOnCreate) Play();
}

void AudioSource::Play() {
  if (!clip) {
    ReportProblem("Play", "no clip to play; set the clip first");
    return;
  }
  Queue(Command::Play);
}

void AudioSource::Stop() { Queue(Command::Stop); }
void AudioSource::Pause() { Queue(Command::Pause); }
void AudioSource::Resume() { Queue(Command::Resume); }

void AudioSource::SetClip(const Asset<AudioClip>& newClip) {
  clip = newClip;
  // Queued so that it keeps its place among the commands: SetClip then Play ends up playing, Play
  // then SetClip ends up stopped.
  Queue(Command::Stop);
}

void AudioSource::SetMute(bool value) { mute = value; }
void AudioSource::SetVolume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }
void AudioSource::SetLoop(bool value) { loop = value; }

void AudioSource::Queue(Command command) {
  if (!system || !IsActiveAndEnabled()) return;
  queued.push_back(command);
}

// Must follow the same rules as the mixer's Play, Stop, Pause and Resume, or IsPlaying would
// foretell a state the voice does not reach.
AudioSource::Transport AudioSource::After(Transport state, Command command) {
  switch (command) {
    case Command::Play: return Transport::Playing;
    case Command::Stop: return Transport::Stopped;
    case Command::Pause: return state == Transport::Playing ? Transport::Paused : state;
    case Command::Resume: return state == Transport::Paused ? Transport::Playing : state;
  }
  return state;
}

bool AudioSource::IsPlaying() const {
  if (!system || !clip || !IsActiveAndEnabled()) return false;
  const Mixer& mixer = system->mixer();
  Transport state = mixer.IsPlaying(voice)  ? Transport::Playing
                    : mixer.IsPaused(voice) ? Transport::Paused
                                            : Transport::Stopped;
  if (clip.get() != voiceClip) state = Transport::Stopped;  // a new clip starts stopped
  // A playing voice with Pause and Resume queued still counts as playing; with Stop and Resume it
  // does not, as Resume only acts on a paused state.
  for (Command command : queued) state = After(state, command);
  return state == Transport::Playing;
}

void AudioSource::SyncFields(Mixer& mixer) {
  if (clip.get() != voiceClip) {
    mixer.SetClip(voice, clip.value);
    voiceClip = clip.get();
  }
  mixer.SetVolume(voice, std::clamp(volume, 0.0f, 1.0f));
  mixer.SetLoop(voice, loop);
  mixer.SetMute(voice, mute);
}

void AudioSource::Apply(Mixer& mixer, Command command) const {
  switch (command) {
    case Command::Play: return mixer.Play(voice);
    case Command::Stop: return mixer.Stop(voice);
    case Command::Pause: return mixer.Pause(voice);
    case Command::Resume: return mixer.Resume(voice);
  }
}

void AudioSource::SyncVoice(Mixer& mixer) {
  SyncFields(mixer);
  const bool active = IsActiveAndEnabled() && !destroyPending();
  if (!active) {
    if (activeAtSync) mixer.Stop(voice);
    activeAtSync = false;
    // Commands queued before the source went inactive in this frame are dropped, so they cannot
    // fire when it returns.
    queued.clear();
    return;
  }
  // Back from inactive: a source that plays on creation plays again.
  if (!activeAtSync && createdOnce && playOnCreate && clip) mixer.Play(voice);
  activeAtSync = true;
  for (Command command : queued) Apply(mixer, command);
  queued.clear();
}

}  // namespace engine
