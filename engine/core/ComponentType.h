// The type record of a component class: its name, how to make one, its declared fields and
// operations, and its update order. Built once per class from the class's declarations.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/FieldInfo.h"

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

template <class T>
const ComponentType& TypeOf();

}  // namespace engine

// TypeOf<T> is built from the class's field and operation declarations.
#include "engine/base/Fields.h"

namespace engine {
namespace detail {

template <class C, class... Args>
OperationInfo MakeOperationInfo(const OperationDeclaration<C, Args...>& declaration) {
  OperationInfo info;
  info.name = declaration.name;
  const auto function = declaration.function;
  if constexpr (sizeof...(Args) == 0) {
    info.call = [function](Component& component, const Json&) { (static_cast<C&>(component).*function)(); };
  } else {
    using Argument = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>;
    info.argumentKind = FieldCodec<Argument>::TypeName();
    info.call = [function](Component& component, const Json& argument) {
      Argument value{};
      ReadOperationArgument(argument, value);
      (static_cast<C&>(component).*function)(value);
    };
  }
  return info;
}

template <class T>
void AppendOperations(std::vector<OperationInfo>& out) {
  if constexpr (requires { typename T::FieldBase; }) AppendOperations<typename T::FieldBase>(out);
  if constexpr (requires { T::operations; }) {
    if constexpr (
        requires { typename T::FieldBase; } && requires { T::FieldBase::operations; }) {
      if constexpr (std::is_same_v<decltype(T::operations), decltype(T::FieldBase::operations)>) return;
    }
    std::apply([&](const auto&... declarations) { (out.push_back(MakeOperationInfo(declarations)), ...); },
               T::operations);
  }
}

template <class T>
ComponentType& MutableTypeOf() {
  static ComponentType type = [] {
    ComponentType made;
    made.name = DemangledName(typeid(T));
    made.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    made.isInstance = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
    AppendFields<T>(made.fields);
    AppendOperations<T>(made.operations);
    if constexpr (requires { T::updateOrder; }) made.updateOrder = T::updateOrder;
    // `&T::OnFrame` names Component's own no-op unless a class on the way overrides it; a hook
    // that cannot be named from here (declared private) counts as overridden.
    made.hasFrameHook = !requires {
      requires std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
    };
    made.hasPhysicsStepHook = !requires {
      requires std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
    };
    if constexpr (requires(const T& t, FieldChecker& c) { t.CheckFields(c); })
      made.check = [](const Component& component, FieldChecker& checker) {
        static_cast<const T&>(component).CheckFields(checker);
      };
    return made;
  }();
  return type;
}

}  // namespace detail

template <class T>
const ComponentType& TypeOf() {
  return detail::MutableTypeOf<T>();
}


}  // namespace engine
