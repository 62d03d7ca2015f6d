// The AnimationController component: runs a controller asset on its object, setting the
// clips' positions, rotations, scales, active flags and colours each frame (frame step 8).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Controller.h"
#include "engine/anim/ControllerInstance.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class SceneObject;
class MaterialColored;

class AnimationController : public Component {
 public:
  /// None: the object animates nothing, and each use of a parameter logs one error line.
  Asset<ControllerAsset> controller;
  static constexpr auto fields = Fields(Designer("controller", &AnimationController::controller));

  /// Sets a trigger; it stays set until a transition consumes it (one error line if unknown).
  void SetTrigger(std::string_view name);
  /// Clears a trigger that no transition has used yet (one error line if unknown).
  void ResetTrigger(std::string_view name);
  /// Sets a bool parameter; it holds until set again (one error line if unknown).
  void SetBool(std::string_view name, bool value);
  /// A bool parameter's value; false, with one error line, if unknown.
  bool GetBool(std::string_view name) const;
  /// The name of the current state ("" without a controller).
  std::string CurrentStateName() const;

  /// Advances by `seconds` and applies the clips (the animation system calls this).
  void Advance(double seconds);

 private:
  // What one channel drives, looked up once when the instance starts; a Ref reads as empty
  // once its target is destroyed, and that channel is then skipped.
  struct ChannelTarget {
    Ref<SceneObject> object;
    // A colour track's component (a SpriteRenderer or ImageElement) and its declared "color"
    // field; `color` is valid while `colored` is.
    Ref<Component> colored;
    Color* color = nullptr;
    Ref<MaterialColored> renderer;
    bool reportedNoMaterial = false;
  };

  bool EnsureInstance() const;
  void ResolveTargets() const;
  SceneObject* FindTarget(const std::string& path) const;
  void Apply(const ChannelSample& sample);
  void ReportUnknown(std::string_view kind, std::string_view name) const;

  mutable std::unique_ptr<ControllerInstance> instance;
  mutable std::vector<ChannelTarget> targets;  // by channel
};

}  // namespace engine
