// The AudioSource component: plays a clip through the mixer.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/level/Fields.h"

namespace engine {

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

  /// Plays the clip from the start.
  void Play();
  void Stop();
  void Pause();
  /// Continues a paused source.
  void Resume();
  bool IsPlaying() const;
  /// Changes the clip (stops the source).
  void SetClip(const Asset<AudioClip>& newClip);
  /// Mutes or unmutes; a muted source keeps running in silence.
  void SetMute(bool value);
  void SetVolume(float value);
  void SetLoop(bool value);

  void OnCreate() override;
  void OnAttach() override;
  void OnDetach() override;

 private:
  VoiceId voice{};
};

}  // namespace engine
