// Registers this subsystem's component types with the engine.
#include "engine/core/ComponentRegistry.h"

void RegisterAudioComponents() {}
