// The type-erased form of one declared field: the loader, the checker, cloning and the state
// dump all work through these.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/base/JsonFwd.h"

namespace engine {

class Tracked;
class DecodeContext;
class EncodeContext;

/// Maps originals to their copies while a subtree is cloned.
using CloneMap = std::unordered_map<const Tracked*, Tracked*>;

enum class FieldRole {
  Required,  // designer-set, must be given
  Designer,  // designer-set, optional (the member's initial value is the default)
  Runtime,   // set by code at run time; dumped and cloned, may be given in a file
};

struct FieldInfo {
  std::string name;
  FieldRole role = FieldRole::Designer;
  /// A short description of the type for messages ("float", "list of @object").
  std::string typeName;
  /// Reads the value from JSON into the member of `owner`; problems go to the context.
  std::function<void(void* owner, const Json& value, DecodeContext& context)> decode;
  /// Writes the member as JSON (references as "@id" or "@id:Type", assets as paths).
  std::function<Json(const void* owner, const EncodeContext& context)> encode;
  /// Copies the member, remapping references found in `map`.
  std::function<void(const void* from, void* to, const CloneMap& map)> copy;
  /// The member's C++ type, and the member itself in `owner`: for engine code that reads or
  /// sets a field of a component it knows only by its type record (core/FieldAccess.h).
  const std::type_info* valueType = nullptr;
  std::function<void*(void* owner)> address;
};

}  // namespace engine
