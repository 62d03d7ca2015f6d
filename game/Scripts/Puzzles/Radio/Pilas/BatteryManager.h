// A second battery counter: its operation closes the cover after `totalBatteries` calls. No
// code calls it; level data may bind it (a button's action, for one).
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/Component.h"

class TapaPilasRadio;

class BatteryManager : public engine::Component {
 public:
  int totalBatteries = 4;
  int insertedBatteries = 0;
  engine::Ref<TapaPilasRadio> coverController;

  static constexpr auto fields =
      engine::Fields(engine::Designer("totalBatteries", &BatteryManager::totalBatteries),
                     engine::Runtime("insertedBatteries", &BatteryManager::insertedBatteries),
                     engine::Designer("coverController", &BatteryManager::coverController));

  /// Counts one battery; the call that reaches `totalBatteries` closes the cover.
  void BatteryInserted();

  static constexpr auto operations =
      engine::Operations(engine::Operation("BatteryInserted", &BatteryManager::BatteryInserted));
};
