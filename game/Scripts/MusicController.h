// The plain music player: an intro, then a loop section started every `timeToLoop` seconds,
// alternating between two sources so that a repetition may ring on under the next one.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"

class MusicController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> intro;
  engine::Ref<engine::AudioSource> loop1;
  engine::Ref<engine::AudioSource> loop2;
  float timeToStart = 0;  ///< Seconds from the intro's start to the first loop.
  float timeToLoop = 0;   ///< Seconds between two starts of the loop section.
  bool playOnAwake = false;
  bool firstLoop = false;  ///< The next repetition plays on loop1 (true) or loop2 (false).

  static constexpr auto fields = engine::Fields(
      engine::Required("intro", &MusicController::intro), engine::Required("loop1", &MusicController::loop1),
      engine::Required("loop2", &MusicController::loop2),
      engine::Designer("timeToStart", &MusicController::timeToStart, engine::AtLeast(0)),
      engine::Designer("timeToLoop", &MusicController::timeToLoop, engine::AtLeast(0)),
      engine::Designer("playOnAwake", &MusicController::playOnAwake),
      engine::Runtime("firstLoop", &MusicController::firstLoop));

  void OnFirstFrame() override;

  /// Plays the intro and starts the loop timing.
  void PlayMusic();
  /// Stops every source and cancels the loop timing.
  void StopMusic();

  static constexpr auto operations = engine::Operations(engine::Operation("PlayMusic", &MusicController::PlayMusic),
                                                        engine::Operation("StopMusic", &MusicController::StopMusic));

 private:
  engine::Sequence StartLoop();
  engine::Sequence ContinueLoop();
};
