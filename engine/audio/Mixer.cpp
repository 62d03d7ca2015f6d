/*
 * Sums a table of voices into interleaved blocks. Commands and queries reach a voice through a
 * handle that Find checks, so one with a stale handle falls through without effect. Render and
 * Advance both take the playing voices through MixVoice and then step the master fade; sharing
 * these steps keeps positions, clip ends and gain alike whether or not samples are produced. For
 * streamed clips, AddStreamed keeps a file reader in line with the voice's position.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

VoiceId Mixer::CreateVoice() {
  std::uint32_t index;
  if (freeSlots.empty()) {
    index = static_cast<std::uint32_t>(voices.size());
    voices.emplace_back();
  } else {
    index = freeSlots.back();
    freeSlots.pop_back();
  }
  Voice& voice = voices[index];
  // Each reuse of a slot raises its generation, so handles to the former voice stop matching. The
  // count wraps to 1, since 0 marks the empty handle. It is worked out before the reset below,
  // which clears it.
  const std::uint32_t generation = voice.generation + 1 == 0 ? 1 : voice.generation + 1;
  voice = Voice{};
  voice.alive = true;
  voice.generation = generation;
  ++liveCount;
  return {index, generation};
}

void Mixer::ReleaseVoice(VoiceId id) {
  Voice* voice = Find(id);
  // A second release ends here, because the voice is no longer alive; the slot thus cannot enter
  // the free list twice and be given to two owners.
  if (voice == nullptr) return;
  voice->alive = false;
  voice->clip.reset();
  voice->reader.reset();
  voice->state = State::Stopped;
  freeSlots.push_back(id.index);
  --liveCount;
}

bool Mixer::IsAlive(VoiceId id) const { return Find(id) != nullptr; }

Mixer::Voice* Mixer::Find(VoiceId id) { return const_cast<Voice*>(static_cast<const Mixer*>(this)->Find(id)); }

const Mixer::Voice* Mixer::Find(VoiceId id) const {
  if (id.generation == 0 || id.index >= voices.size()) return nullptr;
  const Voice& voice = voices[id.index];
  // A handle {3, 1} fails once slot 3 is released, and still fails when the slot is handed out
  // again as {3, 2}.
  return voice.alive && voice.generation == id.generation ? &voice : nullptr;
}

void Mixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  if (Voice* voice = Find(id)) {
    voice->clip = std::move(clip);
    voice->reader.reset();
    voice->state = State::Stopped;
    voice->position = 0;
  }
}

void Mixer::SetVolume(VoiceId id, float volume) {
  if (Voice* voice = Find(id)) voice->volume = std::max(0.0f, volume);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  if (Voice* voice = Find(id)) voice->loop = loop;
}

void Mixer::SetMute(VoiceId id, bool mute) {
  if (Voice* voice = Find(id)) voice->mute = mute;
}

void Mixer::Play(VoiceId id) {
  if (Voice* voice = Find(id)) {
    voice->position = 0;
    voice->state = State::Playing;
  }
}

void Mixer::Stop(VoiceId id) {
  if (Voice* voice = Find(id)) {
    voice->position = 0;
    voice->state = State::Stopped;
  }
}

void Mixer::Pause(VoiceId id) {
  Voice* voice = Find(id);
  if (voice != nullptr && voice->state == State::Playing) voice->state = State::Paused;
}

void Mixer::Resume(VoiceId id) {
  Voice* voice = Find(id);
  if (voice != nullptr && voice->state == State::Paused) voice->state = State::Playing;
}

bool Mixer::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr && voice->state == State::Playing;
}

bool Mixer::IsPaused(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr && voice->state == State::Paused;
}

std::int64_t Mixer::PositionFrames(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr ? voice->position : 0;
}

float Mixer::Volume(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr ? voice->volume : 0.0f;
}

bool Mixer::IsMuted(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr && voice->mute;
}

bool Mixer::IsLooping(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr && voice->loop;
}

void Mixer::Render(int frames, float* out) {
  if (frames <= 0) return;
  const std::ptrdiff_t sampleCount = static_cast<std::ptrdiff_t>(frames) * kAudioChannels;
  // Voices add to what the buffer holds, and a caller may pass the same buffer each time, so it
  // must start at zero.
  std::fill(out, out + sampleCount, 0.0f);
  if (masterMute) {
    // Every sample would be scaled by 0: the block stays silent and the voices only advance.
    Advance(frames);
    return;
  }
  AdvanceVoices(frames, out);
  for (int frame = 0; frame < frames; ++frame) {
    // Clamped only after summing and scaling: two voices at 0.8 add up to 1.6, which a master gain
    // of 0.5 brings to 0.8 undistorted, while a gain of 1 cuts it to 1.
    const float gain = StepMaster();
    float* sample = out + static_cast<std::ptrdiff_t>(frame) * kAudioChannels;
    for (int channel = 0; channel < kAudioChannels; ++channel)
      sample[channel] = std::clamp(sample[channel] * gain, -1.0f, 1.0f);
  }
}

void Mixer::Advance(int frames) {
  if (frames <= 0) return;
  AdvanceVoices(frames, nullptr);
  // The fade steps frame by frame, as in Render, so the gain reached is the same float.
  for (int frame = 0; frame < frames && masterGain != masterTarget; ++frame) StepMaster();
}

void Mixer::AdvanceVoices(int frames, float* out) {
  for (Voice& voice : voices) {
    if (voice.alive && voice.state == State::Playing) MixVoice(voice, frames, out);
  }
}

float Mixer::StepMaster() {
  if (masterGain != masterTarget) {
    // The min and max stop a rounded step from overshooting the target.
    masterGain = masterStep > 0 ? std::min(masterTarget, masterGain + masterStep)
                                : std::max(masterTarget, masterGain + masterStep);
  }
  return masterMute ? 0.0f : masterGain;
}

void Mixer::FadeMaster(float target, std::int64_t frames) {
  masterTarget = std::max(0.0f, target);
  if (frames <= 0) {
    masterGain = masterTarget;
    masterStep = 0;
    return;
  }
  // Measured from the current gain, so a fade begun during another continues without a jump. From
  // 1 to 0 over 4 frames the step is -0.25, and the frames get 0.75, 0.5, 0.25 and 0.
  masterStep = (masterTarget - masterGain) / static_cast<float>(frames);
}

// Adds the voice's next `frames` frames into `out`, wrapping when it loops and stopping at the
// clip's end otherwise. A silent voice (muted or at volume 0) only advances, as every voice
// does without `out`.
void Mixer::MixVoice(Voice& voice, int frames, float* out) {
  const std::int64_t clipFrames = voice.clip ? voice.clip->FrameCount() : 0;
  // An empty clip has to leave here: a looping voice would otherwise get spans of 0 below and the
  // loop would not end.
  if (clipFrames == 0) {
    voice.state = State::Stopped;
    voice.position = 0;
    return;
  }
  const bool audible = out != nullptr && !voice.mute && voice.volume > 0.0f;
  const float gain = voice.volume;
  int done = 0;
  // Each pass covers the stretch up to the block's end or the clip's end, whichever is nearer. For
  // a 1000-frame clip at position 900 and a block of 300, the first span is 100; a looping voice
  // then wraps and plays 200 more, while any other stops and leaves the rest of the block as it
  // was.
  while (done < frames) {
    if (voice.position >= clipFrames) {
      if (!voice.loop) {
        voice.state = State::Stopped;
        voice.position = 0;
        return;
      }
      voice.position = 0;
    }
    const int span = static_cast<int>(std::min<std::int64_t>(frames - done, clipFrames - voice.position));
    if (audible) {
      float* target = out + static_cast<std::ptrdiff_t>(done) * kAudioChannels;
      if (voice.clip->stream) {
        AddStreamed(voice, span, gain, target);
      } else {
        const float* source = voice.clip->Samples().data() + voice.position * kAudioChannels;
        for (int i = 0; i < span * kAudioChannels; ++i) target[i] += gain * source[i];
      }
    }
    voice.position += span;
    done += span;
  }
  // A clip that ends exactly on the block's edge is settled now, so IsPlaying turns false at once
  // and not a block later.
  if (voice.position >= clipFrames) {
    if (!voice.loop) voice.state = State::Stopped;
    voice.position = 0;
  }
}

// The reader goes back to the start when the voice did (a loop, Play) and passes over what the
// voice played unheard, so the samples added are always those of the voice's position.
void Mixer::AddStreamed(Voice& voice, int frames, float gain, float* out) {
  // Reading and skipping only move forward, so a reader past the voice's position must rewind. If
  // that fails it is dropped and a fresh one is opened below.
  if (voice.reader && voice.readerPosition > voice.position) {
    if (voice.reader->Rewind()) {
      voice.readerPosition = 0;
    } else {
      voice.reader.reset();
    }
  }
  if (!voice.reader) {
    voice.reader = voice.clip->stream->Open();
    voice.readerPosition = 0;
    if (!voice.reader) return;  // the file is gone: silence
  }
  if (voice.readerPosition < voice.position) {
    // A voice muted from frame 5000 to 9000 left its reader at 5000; skipping 4000 frames brings
    // the two together.
    voice.reader->Skip(voice.position - voice.readerPosition);
    voice.readerPosition = voice.position;
  }
  for (int done = 0; done < frames;) {
    const int count = std::min(frames - done, kStreamBlockFrames);
    const int got = voice.reader->Read(streamBlock.data(), count);
    float* target = out + static_cast<std::ptrdiff_t>(done) * kAudioChannels;
    for (int i = 0; i < got * kAudioChannels; ++i) target[i] += gain * streamBlock[static_cast<std::size_t>(i)];
    // Counts the frames asked for, not those received: after a short read the remainder stays
    // silent, the timing holds, and the loop ends even if nothing was read.
    done += count;
  }
  voice.readerPosition += frames;
}

}  // namespace engine
