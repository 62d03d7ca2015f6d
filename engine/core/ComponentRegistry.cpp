/*
 * Keeps one process-wide map from type name to type record. It stores pointers, so a record must
 * outlive its entry, and registering a taken name replaces the earlier type.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {
namespace {
std::map<std::string, const ComponentType*, std::less<>>& Types() {
  static std::map<std::string, const ComponentType*, std::less<>> types;
  return types;
}
}  // namespace

void ComponentRegistry::Add(const ComponentType& type) { Types()[type.name] = &type; }

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  // The map's transparent comparison accepts a string_view without building a string.
  auto found = Types().find(name);
  return found == Types().end() ? nullptr : found->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> all;
  for (const auto& [name, type] : Types()) all.push_back(type);
  return all;
}

}  // namespace engine
