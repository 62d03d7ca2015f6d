/*
 * Drives an object's scale and rotation from the frame clock. OnFirstFrame sets the scale to zero
 * before starting the growth sequence, because scaleOverTime takes its start value from the
 * current scale.
 */
#include "game/Scripts/FreeRotate.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
// The current frame's duration, kept in double so that counters add up exactly.
double FrameSeconds() {
  const engine::Clock* clock = engine::Time::Current();
  return clock ? clock->FrameTime() : 0.0;
}
}  // namespace

void FreeRotate::OnFirstFrame() {
  transform().SetLocalScale({0, 0, 0});
  StartSequence(scaleOverTime(engine::Ref<engine::SceneObject>(object()), {1, 1, 1}, kGrowSeconds));
}

void FreeRotate::OnFrame() { transform().Rotate(rotationSpeed * static_cast<float>(FrameSeconds())); }

engine::Sequence FreeRotate::scaleOverTime(engine::Ref<engine::SceneObject> objectToScale, engine::Vector3 toScale,
                                           float duration) {
  if (isScaling) co_return;
  if (!objectToScale) co_return;
  isScaling = true;
  double counter = 0;
  const engine::Vector3 start = objectToScale->transform().localScale();
  while (counter < duration) {
    counter += FrameSeconds();
    // With a duration of 0.5 and a counter of 0.125 the fraction is 0.25. The clamp keeps the last
    // step from growing past toScale when the counter overshoots.
    const float fraction = std::clamp(static_cast<float>(counter / duration), 0.0f, 1.0f);
    // The object may be gone after a frame's wait; break still clears isScaling.
    if (!objectToScale) break;
    objectToScale->transform().SetLocalScale(start + (toScale - start) * fraction);
    co_await engine::NextFrame();
  }
  isScaling = false;
}
