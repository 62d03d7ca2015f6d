// TypeOf<T>: a component class's type record, built from its field and operation
// declarations. Building it instantiates the field codecs (and with them nlohmann::json), so
// only registration files and the files that call SceneObject::AddComponent<T> include this.
#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/FieldChecker.h"
#include "engine/base/FieldCodec.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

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
    made.hasFrameHook = !requires { requires std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>; };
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
const auto& TypeOf() {
  return detail::MutableTypeOf<T>();
}

}  // namespace engine
