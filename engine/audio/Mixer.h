// The mixer: any number of voices, each playing one clip at a volume, summed into the output
// block by block. Commands given between two Render calls take effect at the first frame of
// the next block, so voices started together start on the same output frame (layered music
// relies on it). Rendering allocates nothing once the voices exist, but for a streamed clip's
// voice, which opens its file when first heard, and a deferred clip, decoded when first heard.
// Voices that are not heard never read their clip: a streamed clip's reader catches up when
// they are heard again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// A generational handle to a voice; it goes dead when the voice is released. Operations on a
/// dead or empty handle do nothing (queries answer false or 0).
struct VoiceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  ///< 0 for the empty handle.
  friend bool operator==(VoiceId, VoiceId) = default;
};

class Mixer {
 public:
  /// A new voice: no clip, volume 1, no loop, not muted, stopped.
  [[nodiscard]] VoiceId CreateVoice();
  /// Frees the voice; the handle (and every copy of it) goes dead.
  void ReleaseVoice(VoiceId voice);
  [[nodiscard]] bool IsAlive(VoiceId voice) const;

  /// Sets the clip to play (nullptr for none); stops the voice and rewinds it.
  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip);
  /// Linear gain, usually 0..1 (1 = the clip as recorded); negative values count as 0.
  void SetVolume(VoiceId voice, float volume);
  /// Whether the clip starts over when it ends instead of stopping.
  void SetLoop(VoiceId voice, bool loop);
  /// A muted voice keeps advancing through its clip in silence.
  void SetMute(VoiceId voice, bool mute);

  /// Plays the clip from its first frame (also when playing or paused).
  void Play(VoiceId voice);
  /// Stops and rewinds.
  void Stop(VoiceId voice);
  /// Holds a playing voice where it is.
  void Pause(VoiceId voice);
  /// Continues a paused voice from where it was paused; does nothing otherwise.
  void Resume(VoiceId voice);

  /// True from Play until the clip ends (never, when looping) or Stop/Pause/SetClip.
  [[nodiscard]] bool IsPlaying(VoiceId voice) const;
  [[nodiscard]] bool IsPaused(VoiceId voice) const;
  /// The clip frame the voice plays next.
  [[nodiscard]] std::int64_t PositionFrames(VoiceId voice) const;
  [[nodiscard]] float Volume(VoiceId voice) const;
  [[nodiscard]] bool IsMuted(VoiceId voice) const;
  [[nodiscard]] bool IsLooping(VoiceId voice) const;
  /// Number of live voices.
  [[nodiscard]] int VoiceCount() const { return liveCount; }

  /// Gain over the whole mix, 1 by default: moves in a straight line to `target` over the next
  /// `frames` output frames (0: at once). A fade to 0 before a scene change ends the old
  /// scene's sounds without a click.
  void FadeMaster(float target, std::int64_t frames);
  [[nodiscard]] float MasterGain() const { return masterGain; }
  /// Silences the whole mix (the player's sound switch); voices go on in silence.
  void SetMasterMute(bool value) { masterMute = value; }
  [[nodiscard]] bool MasterMute() const { return masterMute; }

  /// Mixes the next `frames` frames of every playing voice into `out` (frames * 2 floats,
  /// interleaved left/right, overwritten), clamped to [-1, 1], and advances the voices. While
  /// the master mute is on, `out` is silence and no voice is mixed.
  void Render(int frames, float* out);
  /// Moves on by `frames` frames exactly as Render does (voice positions, clip ends, the master
  /// fade) without producing samples: for outputs that discard them.
  void Advance(int frames);

 private:
  enum class State : std::uint8_t { Stopped, Playing, Paused };
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::int64_t position = 0;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool alive = false;
    State state = State::Stopped;
    std::uint32_t generation = 0;
    std::unique_ptr<ClipReader> reader;  ///< A streamed clip's file, opened when first heard.
    std::int64_t readerPosition = 0;     ///< The clip frame the reader gives next.
  };
  static constexpr int kStreamBlockFrames = 1024;

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  /// Adds the voice's next `frames` frames into `out` (nullptr: only advances the voice).
  void MixVoice(Voice& voice, int frames, float* out);
  /// Adds `frames` frames of a streamed clip from the voice's position, times `gain`.
  void AddStreamed(Voice& voice, int frames, float gain, float* out);
  void AdvanceVoices(int frames, float* out);
  /// One output frame of the master fade; the gain for that frame.
  float StepMaster();

  std::vector<Voice> voices;
  std::vector<std::uint32_t> freeSlots;
  int liveCount = 0;
  float masterGain = 1;
  float masterTarget = 1;
  float masterStep = 0;  // per output frame, towards masterTarget
  bool masterMute = false;
  std::array<float, kStreamBlockFrames * kAudioChannels> streamBlock{};
};

}  // namespace engine
