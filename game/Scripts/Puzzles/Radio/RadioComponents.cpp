// Registers the radio puzzle's component types with the engine.
#include "engine/core/ComponentRegistry.h"
#include "game/Scripts/Puzzles/Radio/RadioMove.h"

void RegisterRadioComponents() {
  engine::ComponentRegistry::Register<RadioMove>("RadioMove");
}
