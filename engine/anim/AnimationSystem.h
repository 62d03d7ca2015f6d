// The animation step of the frame loop (step 8): advances every active, enabled
// AnimationController of the scene by the frame time, in scene order, and applies its clips.
#pragma once

#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/World.h"

namespace engine {

class AnimationSystem : public FrameSystem {
 public:
  void Animate(World& world) override;

 private:
  std::vector<Ref<AnimationController>> due;  // reused every frame
};

}  // namespace engine
