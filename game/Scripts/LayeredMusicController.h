// The layered music player: an intro, then a base layer and extra layers started on the same
// frame; the extra layers run muted until a puzzle step opens one with its stinger.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "game/Scripts/Layer.h"

class LayeredMusicController : public engine::Component {
 public:
  float timeForFirstLayer = 8.727f;  ///< Seconds from the intro's start to the layers' start.
  engine::Ref<engine::AudioSource> intro;
  engine::Ref<engine::AudioSource> firstLayer;
  std::vector<Layer> layers;  ///< A layer's number is its index here.
  engine::Ref<engine::AudioSource> finalStinger;

  static constexpr auto fields = engine::Fields(
      engine::Designer("timeForFirstLayer", &LayeredMusicController::timeForFirstLayer, engine::AtLeast(0)),
      engine::Required("intro", &LayeredMusicController::intro),
      engine::Required("firstLayer", &LayeredMusicController::firstLayer),
      engine::Designer("layers", &LayeredMusicController::layers),
      engine::Required("finalStinger", &LayeredMusicController::finalStinger));

  /// Plays the intro and starts the layer timing.
  void PlayMusic();
  /// Stops the intro, the base layer and every extra layer (muting them); stingers ring on.
  void StopMusic();
  /// Opens extra layer `layerID` (0-based): plays its stinger and unmutes its stem.
  void EnableLayer(int layerID);
  /// Plays the closing cue.
  void PlayFinalStinger();

  static constexpr auto operations =
      engine::Operations(engine::Operation("PlayMusic", &LayeredMusicController::PlayMusic),
                         engine::Operation("StopMusic", &LayeredMusicController::StopMusic),
                         engine::Operation("EnableLayer", &LayeredMusicController::EnableLayer),
                         engine::Operation("PlayFinalStinger", &LayeredMusicController::PlayFinalStinger));

 private:
  engine::Sequence StartLayering();
};
