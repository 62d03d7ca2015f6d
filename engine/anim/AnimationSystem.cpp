#include "engine/anim/AnimationSystem.h"

namespace engine {

void AnimationSystem::Animate(World& world) {
  Scene* scene = world.scene();
  if (!scene) return;
  // Applying a clip can activate objects (and so create components): take the list first.
  due.clear();
  for (AnimationController* animator : scene->ComponentsOfType<AnimationController>())
    if (!animator->destroyPending() && animator->IsActiveAndEnabled()) due.emplace_back(animator);
  const double seconds = world.clock().FrameTime();
  for (const Ref<AnimationController>& animator : due) {
    // An earlier controller may have deactivated this one's object.
    if (animator && animator->IsActiveAndEnabled()) animator->Advance(seconds);
  }
}

}  // namespace engine
