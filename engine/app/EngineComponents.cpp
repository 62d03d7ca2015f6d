#include "engine/app/EngineComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/space/Camera.h"

namespace engine {

void RegisterEngineComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<AudioSource>("AudioSource");
  RegisterAudioClipChecks();
  // Each engine module adds its components here.
}

}  // namespace engine
