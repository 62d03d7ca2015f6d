// Field declarations: each component field (and each field of a value record or data asset)
// is declared once, with its name, member, role and limits. The loader, the checker, cloning
// and the state dump all read that one declaration.
//
//   class Pilas : public engine::Component {
//    public:
//     Ref<SceneObject> batteryGap;
//     float moveSpeed = 5;
//     bool isMoving = false;
//     static constexpr auto fields = engine::Fields(
//         engine::Required("batteryGap", &Pilas::batteryGap),
//         engine::Designer("moveSpeed", &Pilas::moveSpeed, engine::AtLeast(0)),
//         engine::Runtime("isMoving", &Pilas::isMoving));
//   };
//
// A member's initial value is its default. A derived class lists its own fields and names its
// base with `using FieldBase = Puzzle;` so that the base's fields come first.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "engine/base/FieldChecker.h"
#include "engine/base/FieldCodec.h"
#include "engine/base/FieldInfo.h"

namespace engine {

/// Limits a designer-set value must respect; the checker and loader report breaches.
struct Limits {
  bool hasMin = false, hasMax = false, nonEmpty = false;
  bool sceneName = false;  // a text that names a scene of content/scenes to load
  double min = 0, max = 0;
  std::size_t minCount = 0;  // a list must hold at least this many elements
};
/// The value (or each number of it) must be at least `min`.
constexpr Limits AtLeast(double min) {
  return Limits{.hasMin = true, .min = min};
}
/// The value must lie in [min, max].
constexpr Limits Between(double min, double max) {
  return Limits{.hasMin = true, .hasMax = true, .min = min, .max = max};
}
/// A list or text must hold at least one element.
constexpr Limits NonEmpty() { return Limits{.nonEmpty = true}; }
/// A text that names a scene to load ("Level2" for content/scenes/Level2.scene.json): it must
/// not be empty, and the scene loader checks that the scene exists.
constexpr Limits SceneName() { return Limits{.nonEmpty = true, .sceneName = true}; }
/// A list must hold at least `count` elements.
constexpr Limits AtLeastCount(std::size_t count) {
  return Limits{.minCount = count};
}

template <class C, class M>
struct FieldDeclaration {
  const char* name;
  M C::*member;
  FieldRole role;
  Limits limits{};
};

/// A designer-set field that must be given (references that the code uses without a test).
template <class C, class M>
constexpr FieldDeclaration<C, M> Required(const char* name, M C::*member, Limits limits = {}) {
  return {name, member, FieldRole::Required, limits};
}
/// A designer-set field with a default.
template <class C, class M>
constexpr FieldDeclaration<C, M> Designer(const char* name, M C::*member, Limits limits = {}) {
  return {name, member, FieldRole::Designer, limits};
}
/// A field of run-time state: dumped and cloned.
template <class C, class M>
constexpr FieldDeclaration<C, M> Runtime(const char* name, M C::*member) {
  return {name, member, FieldRole::Runtime, {}};
}

template <class... Declarations>
constexpr auto Fields(Declarations... declarations) {
  return std::tuple<Declarations...>(declarations...);
}

/// Operations a level file may call by name (button taps), with at most one argument.
template <class C, class... Args>
struct OperationDeclaration {
  const char* name;
  void (C::*function)(Args...);
};
template <class C, class... Args>
constexpr OperationDeclaration<C, Args...> Operation(const char* name, void (C::*function)(Args...)) {
  static_assert(sizeof...(Args) <= 1, "operations take at most one argument");
  return {name, function};
}
template <class... Declarations>
constexpr auto Operations(Declarations... declarations) {
  return std::tuple<Declarations...>(declarations...);
}

namespace detail {

std::string CheckLimits(double value, const Limits& limits);

template <class M>
std::string CheckLimitsOf(const M& value, const Limits& limits) {
  if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
    return CheckLimits(static_cast<double>(value), limits);
  } else if constexpr (requires { value.size(); }) {
    if (limits.nonEmpty && value.size() == 0) return "must not be empty";
    if (value.size() < limits.minCount) return "must hold at least " + std::to_string(limits.minCount) + " elements";
    return {};
  } else {
    return {};
  }
}

template <class C, class M>
FieldInfo MakeFieldInfo(const FieldDeclaration<C, M>& declaration) {
  FieldInfo info;
  info.name = declaration.name;
  info.role = declaration.role;
  info.typeName = FieldCodec<M>::TypeName();
  const auto member = declaration.member;
  const Limits limits = declaration.limits;
  info.decode = [member, limits](void* owner, const Json& value, DecodeContext& context) {
    M& field = static_cast<C*>(owner)->*member;
    if (!FieldCodec<M>::Decode(value, field, context)) return;
    if (std::string breach = CheckLimitsOf(field, limits); !breach.empty()) return context.Report(breach);
    if constexpr (std::is_same_v<M, std::string>)
      if (limits.sceneName) context.NoteSceneName(field);
  };
  info.encode = [member](const void* owner, const EncodeContext& context) {
    return FieldCodec<M>::Encode(static_cast<const C*>(owner)->*member, context);
  };
  info.copy = [member](const void* from, void* to, const CloneMap& map) {
    FieldCodec<M>::Copy(static_cast<const C*>(from)->*member, static_cast<C*>(to)->*member, map);
  };
  info.valueType = &typeid(M);
  info.address = [member](void* owner) -> void* { return &(static_cast<C*>(owner)->*member); };
  return info;
}

template <class T>
void AppendFields(std::vector<FieldInfo>& out) {
  if constexpr (requires { typename T::FieldBase; }) AppendFields<typename T::FieldBase>(out);
  if constexpr (requires { T::fields; }) {
    // A derived class without its own `fields` would see its base's again: skip those.
    if constexpr (
        requires { typename T::FieldBase; } && requires { T::FieldBase::fields; }) {
      if constexpr (std::is_same_v<decltype(T::fields), decltype(T::FieldBase::fields)>) return;
    }
    std::apply([&](const auto&... declarations) { (out.push_back(MakeFieldInfo(declarations)), ...); }, T::fields);
  }
}

}  // namespace detail

namespace detail {
template <class R>
const std::vector<FieldInfo>& RecordFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> made;
    AppendFields<R>(made);
    return made;
  }();
  return fields;
}
}  // namespace detail

}  // namespace engine
