#include "engine/app/EngineComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/space/Camera.h"

namespace engine {

void RegisterEngineComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  // Each engine module adds its components here.
}

}  // namespace engine
