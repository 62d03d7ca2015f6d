// A battery of the radio: while the battery cover is open, a tap makes it glide into its slot.
// The batteries share one class-wide count of arrivals; the fourth closes the cover.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/level/ClassWideField.h"
#include "game/Scripts/AudioManager.h"

class TapaPilasRadio;

class Pilas : public engine::Component {
 public:
  /// Distance to the slot under which a battery counts as arrived (world units).
  static constexpr float kArrivalDistance = 0.01f;

  /// Arrivals so far, shared by every battery; back to 0 when the batteries are removed.
  static inline engine::ClassWide<int> insertedBatteryCount{0};
  /// Arrivals that close the cover; fixed.
  static inline engine::ClassWide<int> totalBatteries{4};

  engine::Ref<engine::SceneObject> batteryGap;
  float moveSpeed = 5;  // world units per second
  bool isMoving = false;
  bool isInserted = false;
  engine::Ref<engine::SceneObject> coverObject;
  std::vector<engine::Asset<engine::AudioClip>> batterySounds;
  engine::Ref<TapaPilasRadio> coverController;
  engine::ClassWideField<&insertedBatteryCount> insertedBatteryCountField;
  engine::ClassWideField<&totalBatteries> totalBatteriesField;

  static constexpr auto fields =
      engine::Fields(engine::Required("batteryGap", &Pilas::batteryGap),
                     engine::Designer("moveSpeed", &Pilas::moveSpeed, engine::AtLeast(0)),
                     engine::Runtime("isMoving", &Pilas::isMoving), engine::Runtime("isInserted", &Pilas::isInserted),
                     engine::Required("coverObject", &Pilas::coverObject),
                     engine::Required("batterySounds", &Pilas::batterySounds, AudioManager::shuffleListLimits),
                     engine::Runtime("coverController", &Pilas::coverController),
                     engine::Runtime("insertedBatteryCount", &Pilas::insertedBatteryCountField),
                     engine::Runtime("totalBatteries", &Pilas::totalBatteriesField));

  void OnFirstFrame() override;
  void OnFrame() override;
  void CheckFields(engine::FieldChecker& checker) const;

  /// Destroys every battery whose scene object is active and sets the count back to 0.
  static void DestroyAllBatteries();

 private:
  void Arrive();
};
