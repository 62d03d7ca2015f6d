// A display object's motion: it grows from nothing to full size in half a second the first
// time it becomes active, and turns about its own axes for as long as it is active.
#pragma once

#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/space/Math.h"

class FreeRotate : public engine::Component {
 public:
  /// Seconds the first growth takes.
  static constexpr float kGrowSeconds = 0.5f;

  engine::Vector3 rotationSpeed{0, 0, 0};  // degrees per second about the own x, y, z axes
  bool isScaling = false;

  static constexpr auto fields = engine::Fields(engine::Designer("rotationSpeed", &FreeRotate::rotationSpeed),
                                                engine::Runtime("isScaling", &FreeRotate::isScaling));

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Sequence scaleOverTime(engine::Ref<engine::SceneObject> objectToScale, engine::Vector3 toScale,
                                 float duration);
};
