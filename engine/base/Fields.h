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
//
// This header only declares: a component header includes it to write its `fields`. Turning
// declarations into type-erased FieldInfo (which decodes through nlohmann::json) lives in
// base/FieldCodec.h, included by the files that build type records (core/TypeOf.h).
#pragma once

#include <cstddef>
#include <tuple>

#include "engine/base/FieldChecker.h"
#include "engine/base/FieldInfo.h"

namespace engine {

/// How values of a member type are read from JSON, written back and copied when cloning. The
/// engine's value types have theirs in base/FieldCodec.h; a header that declares a value type
/// of its own specialises it next to the type, with the bodies in its .cpp file, so that
/// component headers stay free of the JSON library.
template <class M, class Enable = void>
struct FieldCodec;

/// Limits a designer-set value must respect; the checker and loader report breaches.
struct Limits {
  bool hasMin = false, hasMax = false, nonEmpty = false;
  bool sceneName = false;  // a text that names a scene of content/scenes to load
  double min = 0, max = 0;
  std::size_t minCount = 0;  // a list must hold at least this many elements
};
/// The value (or each number of it) must be at least `min`.
constexpr Limits AtLeast(double min) { return Limits{.hasMin = true, .min = min}; }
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
constexpr Limits AtLeastCount(std::size_t count) { return Limits{.minCount = count}; }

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

}  // namespace engine
