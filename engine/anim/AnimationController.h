// The AnimationController component: runs a controller asset on its object, setting the
// clips' positions, rotations, scales, active flags and colours each frame (frame step 8).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Controller.h"
#include "engine/anim/ControllerInstance.h"
#include "engine/core/Component.h"
#include "engine/level/Fields.h"

namespace engine {

class AnimationController : public Component {
 public:
  Asset<ControllerAsset> controller;
  static constexpr auto fields = Fields(Required("controller", &AnimationController::controller));

  /// Sets a trigger; it stays set until a transition consumes it (one error line if unknown).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  /// The name of the current state ("" without a controller).
  std::string CurrentStateName() const;

  /// Advances by `seconds` and applies the clips (the animation system calls this).
  void Advance(double seconds);

 private:
  void EnsureInstance();
  std::unique_ptr<ControllerInstance> instance;
};

}  // namespace engine
