// The level's sound entry point: one-shot effects on a pool of sources cloned from a template,
// the wildtrack source, and the switch between the plain and the layered music players.
//
// The pool starts with five sources before the manager's first frame and grows by one whenever
// every source is busy; a source is busy for exactly its clip's length, then free again.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class MusicController;
class LayeredMusicController;

class AudioManager : public engine::Component {
 public:
  using Clip = engine::Asset<engine::AudioClip>;

  engine::Ref<MusicController> mController;
  engine::Ref<LayeredMusicController> layerMController;
  engine::Ref<engine::AudioSource> wtAudioSource;
  engine::Ref<engine::SceneObject> sfxSourceTemplate;              ///< An object carrying an AudioSource.
  std::vector<engine::Ref<engine::AudioSource>> freeAudioSources;  ///< In the order they became free.
  int lastShuffle = -1;            ///< Index of the last shuffled play; -1 before the first.
  bool normalMusicRunning = true;  ///< The plain music is the current music player.

  static constexpr auto fields =
      engine::Fields(engine::Required("mController", &AudioManager::mController),
                     engine::Required("layerMController", &AudioManager::layerMController),
                     engine::Required("wtAudioSource", &AudioManager::wtAudioSource),
                     engine::Required("sfxSourceTemplate", &AudioManager::sfxSourceTemplate),
                     engine::Runtime("freeAudioSources", &AudioManager::freeAudioSources),
                     engine::Runtime("lastShuffle", &AudioManager::lastShuffle),
                     engine::Runtime("normalMusicRunning", &AudioManager::normalMusicRunning));

  /// The limits of a clip list for PlaySFXShuffle: with one clip, a shuffled play after one that
  /// picked index 0 could never draw another index.
  static constexpr engine::Limits shuffleListLimits = engine::AtLeastCount(2);

  /// Pool size made before the first frame.
  static constexpr int initialPoolSize = 5;

  void OnFirstFrame() override;
  void CheckFields(engine::FieldChecker& checker) const;

  /// Plays `clip` once on a free pooled source; the source is free again after the clip's length.
  void PlaySFX(const Clip& clip);
  /// Plays one clip of `clips`, drawn at random but never the index of the previous shuffled play.
  /// Declare a field handed to it with `shuffleListLimits`, so that the checker wants two clips.
  void PlaySFXShuffle(const std::vector<Clip>& clips);
  /// Stops the wildtrack source and plays `clip` on it from the start.
  void SwitchWT(const Clip& clip);
  /// Pauses the wildtrack source.
  void StopWT();
  /// Continues the paused wildtrack source where it was paused.
  void ResumeWT();
  /// Stops the current music player and starts the other one.
  void SwitchMusicWithLayeredMusic();

  // Level UI controls may call the operations without a clip argument.
  static constexpr auto operations = engine::Operations(
      engine::Operation("StopWT", &AudioManager::StopWT), engine::Operation("ResumeWT", &AudioManager::ResumeWT),
      engine::Operation("SwitchMusicWithLayeredMusic", &AudioManager::SwitchMusicWithLayeredMusic));

 private:
  engine::AudioSource* GetFreeAudioSource();
  engine::AudioSource* AddPooledSource();
  engine::Sequence ReleaseAudioSource(engine::Ref<engine::AudioSource> src, float clipTime);

  int pooledCount = 0;  ///< Sources made so far (names the copies).
};
