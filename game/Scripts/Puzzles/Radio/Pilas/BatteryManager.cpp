/*
 * Counts calls and closes the cover from the one that reaches the total onwards.
 */
#include "game/Scripts/Puzzles/Radio/Pilas/BatteryManager.h"

#include "game/Scripts/Puzzles/Radio/Pilas/TapaPilasRadio.h"

void BatteryManager::BatteryInserted() {
  ++insertedBatteries;
  if (insertedBatteries >= totalBatteries && coverController) coverController->CloseCover();
}
