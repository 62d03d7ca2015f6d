// The covers over the radio's speaker: when `totalScrews` screws are out, every cover slides
// by `moveOffset` over `moveDuration`, and half a second later it is hidden.
#pragma once

#include <vector>

#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class CoverManager : public engine::Component {
 public:
  /// Seconds a cover stays at the end of its slide before it is hidden.
  static constexpr double kHideAfterSeconds = 0.5;

  std::vector<engine::Ref<engine::SceneObject>> covers;
  engine::Vector3 moveOffset{0, 0, 0};  // world units, world axes
  float moveDuration = 1;               // seconds
  int totalScrews = 0;
  int screwsRemoved = 0;
  bool isCoverMoving = false;

  static constexpr auto fields = engine::Fields(
      engine::Designer("covers", &CoverManager::covers), engine::Designer("moveOffset", &CoverManager::moveOffset),
      engine::Designer("moveDuration", &CoverManager::moveDuration, engine::AtLeast(0)),
      engine::Designer("totalScrews", &CoverManager::totalScrews),
      engine::Runtime("screwsRemoved", &CoverManager::screwsRemoved),
      engine::Runtime("isCoverMoving", &CoverManager::isCoverMoving));

  void OnFrame() override;
  void CheckFields(engine::FieldChecker& checker) const;

  /// Counts one removed screw; the removal that reaches `totalScrews` starts the slides.
  void ScrewRemoved();

 private:
  struct Slide {
    engine::Ref<engine::SceneObject> cover;
    engine::Vector3 target;
  };
  engine::Sequence MoveCover(engine::Ref<engine::SceneObject> cover);

  std::vector<Slide> unfinished;  // slides not yet ended with their cover hidden
};
