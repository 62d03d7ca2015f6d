// Registers the radio puzzle's component types with the engine.
#include "engine/core/ComponentRegistry.h"
#include "game/Scripts/Puzzles/Radio/Cassette/CasetteDoor.h"
#include "game/Scripts/Puzzles/Radio/Cassette/CasetteDragAndDrop.h"
#include "game/Scripts/Puzzles/Radio/Pilas/BatteryManager.h"
#include "game/Scripts/Puzzles/Radio/Pilas/Pilas.h"
#include "game/Scripts/Puzzles/Radio/Pilas/TapaPilasRadio.h"
#include "game/Scripts/Puzzles/Radio/Radio.h"
#include "game/Scripts/Puzzles/Radio/RadioMove.h"
#include "game/Scripts/Puzzles/Radio/Speakers/BrokenSpeaker.h"
#include "game/Scripts/Puzzles/Radio/Speakers/CoverManager.h"
#include "game/Scripts/Puzzles/Radio/Speakers/FunctioningSpeaker.h"
#include "game/Scripts/Puzzles/Radio/Speakers/PonerTornillos.h"
#include "game/Scripts/Puzzles/Radio/Speakers/Tornillos.h"

void RegisterRadioComponents() {
  engine::ComponentRegistry::Register<RadioMove>("RadioMove");
  engine::ComponentRegistry::Register<Radio>("Radio");
  engine::ComponentRegistry::Register<TapaPilasRadio>("TapaPilasRadio");
  engine::ComponentRegistry::Register<Pilas>("Pilas");
  engine::ComponentRegistry::Register<BatteryManager>("BatteryManager");
  engine::ComponentRegistry::Register<CoverManager>("CoverManager");
  engine::ComponentRegistry::Register<BrokenSpeaker>("BrokenSpeaker");
  engine::ComponentRegistry::Register<FunctioningSpeaker>("FunctioningSpeaker");
  engine::ComponentRegistry::Register<Tornillos>("Tornillos");
  engine::ComponentRegistry::Register<PonerTornillos>("PonerTornillos");
  engine::ComponentRegistry::Register<CasetteDoor>("CasetteDoor");
  engine::ComponentRegistry::Register<CassetteDragAndDrop>("CassetteDragAndDrop");
}
