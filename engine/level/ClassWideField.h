// A value shared by a whole component class (a class-wide value or a class constant) shown
// among each instance's fields, so that the state dump lists it beside the instance's own:
//   static inline engine::ClassWide<int> count{0};
//   engine::ClassWideField<&count> countField;   // declared as engine::Runtime("count", ...)
// The field holds nothing itself and level files cannot set the value: code does.
#pragma once

#include <string>
#include <type_traits>

#include "engine/base/DecodeContext.h"
#include "engine/base/Fields.h"
#include "engine/core/ClassWide.h"

namespace engine {

template <auto* Value>
struct ClassWideField {
  static constexpr auto* shared = Value;
};

namespace detail {
template <class T>
const T& SharedValue(const ClassWide<T>& value) {
  return value.value();
}
template <class T>
const T& SharedValue(const T& value) {
  return value;
}
}  // namespace detail

// Matched through the member rather than by deducing `Value` from ClassWideField<Value>: clang 14
// (Debian 12's, which the aarch64 build uses) finds no match that way when `Value` points to a
// constant (a `static constexpr` class constant).
template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_same_v<M, ClassWideField<M::shared>>>> {
  using Shown = std::remove_cvref_t<decltype(detail::SharedValue(*M::shared))>;
  static std::string TypeName() { return FieldCodec<Shown>::TypeName(); }
  static bool Decode(const Json&, M&, DecodeContext& context) {
    context.Report("a value shared by the whole class is set by code, not by level files");
    return false;
  }
  // The return type (Json) is deduced, so that this header needs only the declared JSON type.
  static auto Encode(const M&, const EncodeContext& context) {
    return FieldCodec<Shown>::Encode(detail::SharedValue(*M::shared), context);
  }
  static void Copy(const M&, M&, const CloneMap&) {}
};

}  // namespace engine
