// The AudioSource component: plays a clip through the mixer of the running AudioSystem.
//
// Commands (Play, Stop, Pause, Resume, SetClip) and the fields (clip, volume, loop, mute; game
// code may write them directly or through the setters) reach the voice when the AudioSystem
// next syncs: at the end of the frame, once the mix has caught up with the clock. So every
// source started in one frame starts on the same output frame, the one of that frame's clock.
// Queries (IsPlaying) already count the commands given this frame.
//
// A source whose object is deactivated (or that is disabled) stops; when it becomes active
// again, a `playOnCreate` source plays again from the start. Commands given while inactive are
// ignored. Without a running AudioSystem (the content checker, tools) a source does nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  Asset<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnCreate = false;
  static constexpr auto fields =
      Fields(Designer("clip", &AudioSource::clip), Designer("volume", &AudioSource::volume, Between(0, 1)),
             Designer("loop", &AudioSource::loop), Designer("mute", &AudioSource::mute),
             Designer("playOnCreate", &AudioSource::playOnCreate));

  ~AudioSource() override;

  /// Plays the clip from the start.
  void Play();
  void Stop();
  void Pause();
  /// Continues a paused source.
  void Resume();
  /// True from Play until a non-looping clip ends, or Stop, Pause, SetClip or deactivation.
  bool IsPlaying() const;
  /// Changes the clip (stops the source).
  void SetClip(const Asset<AudioClip>& newClip);
  /// Mutes or unmutes; a muted source keeps running in silence.
  void SetMute(bool value);
  /// Linear gain in [0, 1] (clamped).
  void SetVolume(float value);
  void SetLoop(bool value);

  // A UI button may play a source (a tap sound) as one of its actions.
  static constexpr auto operations = Operations(Operation("Play", &AudioSource::Play));

  void OnCreate() override;
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class AudioSystem;
  enum class Command : std::uint8_t { Play, Stop, Pause, Resume };
  enum class Transport : std::uint8_t { Stopped, Playing, Paused };

  void Queue(Command command);
  /// Brings the voice in line with the fields and applies the queued commands (AudioSystem).
  void SyncVoice(Mixer& mixer);
  void SyncFields(Mixer& mixer);
  void Apply(Mixer& mixer, Command command) const;
  static Transport After(Transport state, Command command);

  VoiceId voice{};
  AudioSystem* system = nullptr;
  std::vector<Command> queued;
  const AudioClip* voiceClip = nullptr;  ///< The clip the voice holds (compared, never read).
  bool createdOnce = false;
  bool activeAtSync = false;
};

}  // namespace engine
