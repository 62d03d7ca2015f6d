#include "engine/app/EngineComponents.h"

namespace engine {

void RegisterEngineComponents() {
  // Each engine module adds its components here as it arrives.
}

}  // namespace engine
