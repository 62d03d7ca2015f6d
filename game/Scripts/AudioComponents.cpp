// Registers this subsystem's component types with the engine.
#include "engine/core/ComponentRegistry.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/LayeredMusicController.h"
#include "game/Scripts/MusicController.h"

// AudioManager switches between the two music controllers, so the three types are registered
// together, each under its class name repeated by hand.
void RegisterAudioComponents() {
  engine::ComponentRegistry::Register<AudioManager>("AudioManager");
  engine::ComponentRegistry::Register<MusicController>("MusicController");
  engine::ComponentRegistry::Register<LayeredMusicController>("LayeredMusicController");
}
