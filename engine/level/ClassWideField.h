// A value shared by a whole component class (a class-wide value or a class constant) shown
// among each instance's fields, so that the state dump lists it beside the instance's own:
//   static inline engine::ClassWide<int> count{0};
//   engine::ClassWideField<&count> countField;   // declared as engine::Runtime("count", ...)
// The field holds nothing itself and level files cannot set the value: code does.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/ClassWide.h"
#include "engine/base/FieldCodec.h"

namespace engine {

template <auto Value>
struct ClassWideField {};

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

template <auto Value>
struct FieldCodec<ClassWideField<Value>> {
  using Shown = std::remove_cvref_t<decltype(detail::SharedValue(*Value))>;
  static std::string TypeName() { return FieldCodec<Shown>::TypeName(); }
  static bool Decode(const Json&, ClassWideField<Value>&, DecodeContext& context) {
    context.Report("a value shared by the whole class is set by code, not by level files");
    return false;
  }
  static Json Encode(const ClassWideField<Value>&, const EncodeContext& context) {
    return FieldCodec<Shown>::Encode(detail::SharedValue(*Value), context);
  }
  static void Copy(const ClassWideField<Value>&, ClassWideField<Value>&, const CloneMap&) {}
};

}  // namespace engine
