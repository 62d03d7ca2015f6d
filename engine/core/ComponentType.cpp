/*
 * Searches a type record's fields and operations by name, first match winning, and ties components
 * to their record. Results point into the record's vectors, so changing those vectors can
 * invalidate them.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"

namespace engine {

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
  for (const FieldInfo& field : fields)
    if (field.name == fieldName) return &field;
  return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view operationName) const {
  for (const OperationInfo& operation : operations)
    if (operation.name == operationName) return &operation;
  return nullptr;
}

void ComponentType::Bind(Component& component, const ComponentType& type) { component.componentType = &type; }

}  // namespace engine
