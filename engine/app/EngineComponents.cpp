#include "engine/app/EngineComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/space/Camera.h"
#include "engine/ui/UIComponents.h"

namespace engine {

void RegisterEngineComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<UIRect>("UIRect");
  ComponentRegistry::Register<ImageElement>("ImageElement");
  ComponentRegistry::Register<TextElement>("TextElement");
  ComponentRegistry::Register<ButtonElement>("ButtonElement");
  // Each engine module adds its components here.
}

}  // namespace engine
