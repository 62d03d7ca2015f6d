// Registers the workshop chapter's puzzles: the padlocked chest, the levers panel and the
// rotate-box.
#include "engine/core/ComponentRegistry.h"
#include "game/Scripts/Puzzles/Chest/Chest.h"
#include "game/Scripts/Puzzles/Chest/Wheel.h"
#include "game/Scripts/Puzzles/Levers/Levers.h"
#include "game/Scripts/Puzzles/RotateBox/RotateOnTouch.h"

void RegisterWorkshopComponents() {
  engine::ComponentRegistry::Register<Chest>("Chest");
  engine::ComponentRegistry::Register<Wheel>("Wheel");
  engine::ComponentRegistry::Register<Levers>("Levers");
  engine::ComponentRegistry::Register<RotateOnTouch>("RotateOnTouch");
}
