// Shows a class-wide integer among a component's fields, so that the state dump lists it with
// the instance's own fields; it holds no value of its own and level files cannot set it.
#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/level/FieldCodec.h"

template <engine::ClassWide<int>* Value>
struct ClassWideView {};

template <engine::ClassWide<int>* Value>
struct engine::FieldCodec<ClassWideView<Value>> {
  static std::string TypeName() { return "int"; }
  static bool Decode(const Json&, ClassWideView<Value>&, DecodeContext& context) {
    context.Report("a class-wide value is set by code, not by level files");
    return false;
  }
  static Json Encode(const ClassWideView<Value>&, const EncodeContext&) { return **Value; }
  static void Copy(const ClassWideView<Value>&, ClassWideView<Value>&, const CloneMap&) {}
};
