// The type record of a component class: its name, how to make one, its declared fields and
// operations, and its update order. Built once per class from the class's declarations.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/FieldInfo.h"
#include "engine/base/JsonFwd.h"

namespace engine {

class Component;
class FieldChecker;

/// An operation a level file may name (button taps): at most one argument.
struct OperationInfo {
  std::string name;
  /// The argument's kind: "" for none, else "bool", "int", "float" or "string".
  std::string argumentKind;
  std::function<void(Component&, const Json& argument)> call;
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  /// Lower runs earlier in the per-frame step; 0 by default.
  int updateOrder = 0;
  /// Whether the class overrides OnFrame / OnPhysicsStep: the frame loop calls those hooks only
  /// on components whose class does (true when it cannot tell).
  bool hasFrameHook = true;
  bool hasPhysicsStepHook = true;
  /// Checks that need several fields or resolved references (from `CheckFields`), if any.
  std::function<void(const Component&, FieldChecker&)> check;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;

  /// Called by the factory: ties a new component to its type record.
  static void Bind(Component& component, const ComponentType& type);
};

}  // namespace engine
