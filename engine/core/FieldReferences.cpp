// The halves of reference decoding that need scene objects: finding the component an "@id:Type"
// names and writing a reference back as text. Declared with the field codecs (base/FieldCodec.h),
// which know scene objects only by name.
#include <string>
#include <string_view>

#include "engine/base/FieldCodec.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

Component* FindReferencedComponent(SceneObject& target, std::string_view typeName, bool (*isInstance)(const Component*),
                                   std::string_view wantedType, std::string& problem) {
  for (const auto& component : target.components()) {
    if (!typeName.empty() && component->type().name != typeName) continue;
    if (isInstance && !isInstance(component.get())) {
      if (typeName.empty()) continue;
      problem = "@" + target.id + ":" + std::string(typeName) + " is not a " + std::string(wantedType);
      return nullptr;
    }
    return component.get();
  }
  const std::string wanted = typeName.empty() ? std::string(wantedType) : std::string(typeName);
  problem = "object @" + target.id + " has no " + wanted + " component";
  return nullptr;
}

const SceneObject* OwnerOf(const Component& component) { return &component.object(); }

std::string ReferenceText(const SceneObject* object, const Component* component) {
  std::string text = object->id.empty() ? "@/" + object->Path() : "@" + object->id;
  if (component) text += ":" + component->type().name;
  return text;
}

}  // namespace engine::detail
