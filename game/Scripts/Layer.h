// One extra layer of the layered music: a stem that runs in step with the base layer, muted
// until opened, and the stinger that marks its opening.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/base/Fields.h"

struct Layer {
  engine::Ref<engine::AudioSource> layerBase;
  engine::Ref<engine::AudioSource> stinger;

  static constexpr auto fields =
      engine::Fields(engine::Required("layerBase", &Layer::layerBase), engine::Required("stinger", &Layer::stinger));
};
