#include "engine/app/EngineComponents.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/space/Camera.h"

namespace engine {

void RegisterEngineComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<AnimationController>("AnimationController");
  RegisterAnimationAssetChecks();
  // Each engine module adds its components here.
}

}  // namespace engine
