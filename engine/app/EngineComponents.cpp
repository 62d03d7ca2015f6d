#include "engine/app/EngineComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderAssetChecks.h"
#include "engine/render/RendererComponent.h"
#include "engine/space/Camera.h"

namespace engine {

void RegisterEngineComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<LineDrawing>("LineDrawing");
  RegisterRenderAssetChecks();
  // Each engine module adds its components here.
}

}  // namespace engine
