// Putting the radio's screws back: once the working speaker is in (`Tapado`), one tap on this
// area shows the group of screws and slides it into place; the area is gone afterwards.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/Scripts/AudioManager.h"

class FunctioningSpeaker;

class PonerTornillos : public engine::Component {
 public:
  /// The slide of the screw group, along world z (world units).
  static constexpr float kSlideDistance = 0.1f;

  engine::Ref<engine::SceneObject> screws;
  std::vector<engine::Ref<engine::SceneObject>> screwGaps;
  float moveDuration = 0.5f;  // seconds
  std::vector<engine::Asset<engine::AudioClip>> screwSounds;
  engine::Ref<engine::Collider> collider;
  bool isMoving = false;
  engine::Ref<FunctioningSpeaker> speaker;

  static constexpr auto fields = engine::Fields(
      engine::Required("screws", &PonerTornillos::screws), engine::Designer("screwGaps", &PonerTornillos::screwGaps),
      engine::Designer("moveDuration", &PonerTornillos::moveDuration, engine::AtLeast(0)),
      engine::Required("screwSounds", &PonerTornillos::screwSounds, AudioManager::shuffleListLimits),
      engine::Required("collider", &PonerTornillos::collider), engine::Runtime("isMoving", &PonerTornillos::isMoving),
      engine::Runtime("speaker", &PonerTornillos::speaker));

  void OnFirstFrame() override;
  void OnFrame() override;
  void CheckFields(engine::FieldChecker& checker) const;

  /// A world position as log text: "(0.00, 1.50, -2.00)".
  static std::string PositionText(engine::Vector3 position);

 private:
  engine::SceneObject* GetClosestScrewGap(engine::Vector3 hitPoint);
  engine::Sequence MoveScrewBack(engine::Ref<engine::SceneObject> screw);

  engine::Vector3 slideTarget{0, 0, 0};  // where a slide cut short is put
};
