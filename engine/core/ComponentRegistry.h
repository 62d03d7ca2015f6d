// The component registry: level files name component classes by their registered type name.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/TypeOf.h"

namespace engine {

class ComponentRegistry {
 public:
  /// Registers T under `name` (the name level files use).
  template <class T>
  static void Register(std::string name) {
    ComponentType& type = detail::MutableTypeOf<T>();
    type.name = std::move(name);
    Add(type);
  }
  /// The registered type of that name, or nullptr.
  static const ComponentType* Find(std::string_view name);
  /// Every registered type, by name.
  static std::vector<const ComponentType*> All();

 private:
  static void Add(const ComponentType& type);
};

}  // namespace engine
