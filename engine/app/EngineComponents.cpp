#include "engine/app/EngineComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/level/AssetStore.h"
#include "engine/level/ContentChecker.h"
#include "engine/space/Camera.h"
#include "engine/ui/Font.h"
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

  ContentChecker::RegisterAssetKind(".ttf", [](AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
    store.Get<Font>(path, &problems);
  });
}

}  // namespace engine
