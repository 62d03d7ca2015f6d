/*
 * Finds components by type name and the addresses of their declared fields by field name.
 */
#include "engine/core/FieldAccess.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component* FindComponentNamed(const SceneObject& object, std::string_view typeName) {
  for (const auto& component : object.components())
    if (!component->destroyPending() && component->type().name == typeName) return component.get();
  return nullptr;
}

void* FieldAddress(Component& component, std::string_view fieldName, const std::type_info& type) {
  const FieldInfo* field = component.type().FindField(fieldName);
  // FieldValue casts the returned pointer straight to V*, so the exact type match here is what
  // makes that cast valid.
  if (!field || !field->valueType || *field->valueType != type || !field->address) return nullptr;
  // The field functions take the component as `void*` (see SceneClone and StateDump).
  return field->address(static_cast<void*>(&component));
}

}  // namespace engine
