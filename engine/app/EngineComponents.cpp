#include "engine/app/EngineComponents.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/level/AssetStore.h"
#include "engine/level/ContentChecker.h"
#include "engine/render/RenderAssetChecks.h"
#include "engine/render/RendererComponent.h"
#include "engine/space/Camera.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIComponents.h"

namespace engine {
namespace {

void RegisterFontCheck() {
  static bool registered = false;
  if (std::exchange(registered, true)) return;
  ContentChecker::RegisterAssetKind(".ttf", [](AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
    store.Get<Font>(path, &problems);
  });
}

}  // namespace

void RegisterEngineComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<LineDrawing>("LineDrawing");
  RegisterRenderAssetChecks();
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<UIRect>("UIRect");
  ComponentRegistry::Register<ImageElement>("ImageElement");
  ComponentRegistry::Register<TextElement>("TextElement");
  ComponentRegistry::Register<ButtonElement>("ButtonElement");
  RegisterFontCheck();
  // Each engine module adds its components here.
}

}  // namespace engine
