// Reading or setting a component's declared field by name, for engine code that knows the
// component only by its type record: animation tracks set a sprite's or an image's colour, and
// physics reads a sprite's sorting order, without including the modules that define them.
#pragma once

#include <string_view>
#include <typeinfo>

namespace engine {

class Component;
class SceneObject;

/// The first component of `object` (not being destroyed) whose type is named `typeName`, or null.
Component* FindComponentNamed(const SceneObject& object, std::string_view typeName);

/// The member behind `component`'s declared field `fieldName` when it holds a `type`; null when
/// the class declares no such field or the field holds another type.
void* FieldAddress(Component& component, std::string_view fieldName, const std::type_info& type);

template <class V>
V* FieldValue(Component& component, std::string_view fieldName) {
  return static_cast<V*>(FieldAddress(component, fieldName, typeid(V)));
}

}  // namespace engine
