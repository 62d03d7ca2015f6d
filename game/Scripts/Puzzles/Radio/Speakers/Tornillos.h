// A screw over the radio's speaker: a tap backs it out with a copy of a screwdriver along its
// own axis; after a short pause it vanishes and the cover manager counts it.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/Scripts/AudioManager.h"

class CoverManager;

class Tornillos : public engine::Component {
 public:
  /// Seconds between the end of the move and the screw's removal.
  static constexpr double kPauseSeconds = 0.2;

  engine::Ref<engine::SceneObject> screwdriverTemplate;
  float moveBackDistance = -0.1f;  // world units; the move is -(forward x moveBackDistance)
  float moveDuration = 0.5f;       // seconds
  std::vector<engine::Asset<engine::AudioClip>> screwSounds;
  bool isMoving = false;
  engine::Ref<CoverManager> coverManager;
  engine::Ref<engine::Collider> collider;

  static constexpr auto fields = engine::Fields(
      engine::Required("screwdriverTemplate", &Tornillos::screwdriverTemplate),
      engine::Designer("moveBackDistance", &Tornillos::moveBackDistance),
      engine::Designer("moveDuration", &Tornillos::moveDuration, engine::AtLeast(0)),
      engine::Required("screwSounds", &Tornillos::screwSounds, AudioManager::shuffleListLimits),
      engine::Runtime("isMoving", &Tornillos::isMoving), engine::Runtime("coverManager", &Tornillos::coverManager),
      engine::Required("collider", &Tornillos::collider));

  void OnFirstFrame() override;
  void OnFrame() override;
  void CheckFields(engine::FieldChecker& checker) const;

 private:
  engine::Sequence ScrewAndScrewdriverAnimation();
  void FinishUnscrewing();

  engine::Ref<engine::SceneObject> screwdriverCopy;  // the running unscrewing's copy
};
