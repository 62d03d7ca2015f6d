// How each kind of field value is read from JSON, written back and copied when cloning:
// bool, 32-bit int, float, string, enumerations, vectors, colours, rotations (Euler angles in
// files), object and component references, asset references, optional values, lists, arrays and
// value records.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/AssetStore.h"
#include "engine/base/DecodeContext.h"
#include "engine/base/FieldInfo.h"
#include "engine/base/Fields.h"
#include "engine/base/Json.h"
#include "engine/base/Ref.h"
#include "engine/space/Euler.h"
#include "engine/space/Math.h"

namespace engine {

class SceneObject;
class Component;

template <class M, class Enable>
struct FieldCodec {
  // The condition depends on M, so it fails only when this primary template is instantiated, that
  // is, when no specialisation below matches the member type.
  static_assert(sizeof(M) == 0, "no field codec for this member type");
};

namespace detail {

/// Finds the component an "@id:Type" (or "@id" for the field's own type) names on `target`.
Component* FindReferencedComponent(SceneObject& target, std::string_view typeName, bool (*isInstance)(const Component*),
                                   std::string_view wantedType, std::string& problem);
std::string ReferenceText(const SceneObject* object, const Component* component);
const SceneObject* OwnerOf(const Component& component);
// An empty typeName stands for a plain "@id"; the reference codec then skips the component check
// for an object field.
bool ParseReference(std::string_view text, std::string& id, std::string& typeName);
std::string DemangledName(const std::type_info& type);

template <class R>
const std::vector<FieldInfo>& RecordFields();
void DecodeRecordFields(const Json& value, void* record, const std::vector<FieldInfo>& fields, DecodeContext& context);
Json EncodeRecordFields(const void* record, const std::vector<FieldInfo>& fields, const EncodeContext& context);

// Redirects a reference while cloning: a target found in the map gives its mapped counterpart, one
// not in the map is kept as it is, and null stays null. References between cloned things therefore
// follow the clones, while references to anything else still point where they did.
template <class T>
Tracked* Remapped(T* target, const CloneMap& map) {
  if (!target) return nullptr;
  auto found = map.find(target);
  return found == map.end() ? target : found->second;
}

bool ReadNumber(const Json& value, double& out, DecodeContext& context);
/// A number that fits a float (1e39 would become infinity); false with a problem reported.
bool ReadFloat(const Json& value, float& out, DecodeContext& context);
/// A float as JSON by its shortest decimal form (0.3f is written 0.3, not 0.30000001192092896);
/// null when it is not finite.
Json FloatJson(float value);

}  // namespace detail

template <>
struct FieldCodec<bool> {
  static std::string TypeName() { return "bool"; }
  static bool Decode(const Json& value, bool& out, DecodeContext& context) {
    if (!value.is_boolean()) return context.Report("expected true or false"), false;
    out = value.get<bool>();
    return true;
  }
  static Json Encode(bool value, const EncodeContext&) { return value; }
  static void Copy(bool from, bool& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<int> {
  static std::string TypeName() { return "int"; }
  static bool Decode(const Json& value, int& out, DecodeContext& context) {
    double number;
    // The range is tested on the double because converting an out-of-range double to int is
    // undefined. 3.0 is accepted as 3, while 3.5 fails the floor test and 2147483648 the upper
    // bound. The order matters too: number has no value until ReadNumber succeeds.
    if (!value.is_number() || !detail::ReadNumber(value, number, context) || std::floor(number) != number ||
        number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
      return context.Report("expected an integer"), false;
    out = static_cast<int>(number);
    return true;
  }
  static Json Encode(int value, const EncodeContext&) { return value; }
  static void Copy(int from, int& to, const CloneMap&) { to = from; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static std::string TypeName() { return "float"; }
  static bool Decode(const Json& value, F& out, DecodeContext& context) {
    if constexpr (std::is_same_v<F, float>) {
      return detail::ReadFloat(value, out, context);
    } else {
      double number;
      if (!detail::ReadNumber(value, number, context)) return false;
      out = static_cast<F>(number);
      return true;
    }
  }
  static Json Encode(F value, const EncodeContext&) {
    if constexpr (std::is_same_v<F, float>) return detail::FloatJson(value);
    // JSON has no form for infinity or NaN, so both are written as null.
    return std::isfinite(value) ? Json(value) : Json(nullptr);
  }
  static void Copy(F from, F& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
  static std::string TypeName() { return "string"; }
  static bool Decode(const Json& value, std::string& out, DecodeContext& context) {
    if (!value.is_string()) return context.Report("expected a string"), false;
    // Taken by reference so that the size is checked before the text is copied. The limit counts
    // bytes, not characters, and a refused text leaves the field as it was.
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > limits::kTextBytes)
      return context.Report(std::to_string(text.size()) + " bytes of text; a text may hold at most " +
                            std::to_string(limits::kTextBytes) + " bytes"),
             false;
    out = text;
    return true;
  }
  static Json Encode(const std::string& value, const EncodeContext&) { return value; }
  static void Copy(const std::string& from, std::string& to, const CloneMap&) { to = from; }
};

/// Any JSON value, kept as it is (button arguments).
template <>
struct FieldCodec<Json> {
  static std::string TypeName() { return "value"; }
  static bool Decode(const Json& value, Json& out, DecodeContext&) { return out = value, true; }
  static Json Encode(const Json& value, const EncodeContext&) { return value; }
  static void Copy(const Json& from, Json& to, const CloneMap&) { to = from; }
};

/// Enumerations: declare `constexpr auto EnumNames(MyEnum)` returning an array of names
/// indexed by value, next to the enum. Files give the name (or the number). An enumeration
/// whose readers handle values outside its names declares `constexpr bool
/// EnumAcceptsAnyNumber(MyEnum) { return true; }`: any 32-bit number is then kept as it is.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string TypeName() { return "enumeration"; }
  static bool Decode(const Json& value, E& out, DecodeContext& context) {
    // EnumNames is found through the enum's own namespace by argument-dependent lookup, which is
    // why it has to be declared next to the enum.
    const auto names = EnumNames(E{});
    // Only JSON integers are taken as values: 1 picks the second name, but 1.0 is stored as a
    // floating-point number and ends at the error below.
    if (value.is_number_integer()) {
      const auto number = value.get<long long>();
      if (number >= 0 && number < static_cast<long long>(names.size())) return out = static_cast<E>(number), true;
      // The requires test lets enumerations that declare no EnumAcceptsAnyNumber compile; for them
      // a number outside the names falls through to the error.
      if constexpr (requires { EnumAcceptsAnyNumber(E{}); }) {
        if (EnumAcceptsAnyNumber(E{}) && number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
          return out = static_cast<E>(number), true;
      }
    } else if (value.is_string()) {
      const auto text = value.get<std::string>();
      for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return out = static_cast<E>(i), true;
    }
    // Reached by a value of the wrong kind, an unknown name and a number out of range alike, so
    // the message lists every accepted name.
    std::string expected;
    for (const auto& name : names) expected += (expected.empty() ? "" : ", ") + std::string(name);
    if constexpr (requires { EnumAcceptsAnyNumber(E{}); }) expected += " or a 32-bit number";
    context.Report("expected one of " + expected);
    return false;
  }
  static Json Encode(E value, const EncodeContext&) {
    const auto names = EnumNames(E{});
    const auto number = static_cast<long long>(value);
    // A value without a name is written as its number. With three names, 1 is written as the
    // second name and 7 as 7, which Decode takes back if the enumeration accepts any number.
    return number >= 0 && number < static_cast<long long>(names.size())
               ? Json(std::string(names[static_cast<std::size_t>(number)]))
               : Json(number);
  }
  static void Copy(E from, E& to, const CloneMap&) { to = from; }
};

/// Vectors and colours: arrays of N numbers.
template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string TypeName() { return std::to_string(N) + " numbers"; }
  static bool Decode(const Json& value, V& out, DecodeContext& context) {
    if (!value.is_array() || value.size() != N) return context.Report("expected " + TypeName()), false;
    // Read into a local first, so that a bad element halfway leaves the field with its old value
    // rather than a mixture. Unlike the list codec, this one stops at the first bad element.
    V read{};
    for (int i = 0; i < N; ++i) {
      DecodeContext::Scope element(context, static_cast<std::size_t>(i));
      if (!detail::ReadFloat(value[i], read[i], context)) return false;
    }
    out = read;
    return true;
  }
  static Json Encode(const V& value, const EncodeContext&) {
    Json array = Json::array();
    for (int i = 0; i < N; ++i) array.push_back(detail::FloatJson(value[i]));
    return array;
  }
  static void Copy(const V& from, V& to, const CloneMap&) { to = from; }
};

/// Rotations: Euler angles [x, y, z] in degrees in files.
template <>
struct FieldCodec<Quaternion> {
  static std::string TypeName() { return "rotation"; }
  static bool Decode(const Json& value, Quaternion& out, DecodeContext& context) {
    Vector3 euler;
    if (!FieldCodec<Vector3>::Decode(value, euler, context)) return false;
    out = QuaternionFromEuler(euler);
    return true;
  }
  // A quaternion does not remember the angles it was made from, so the angles written here can
  // differ from those in the file that was read.
  static Json Encode(const Quaternion& value, const EncodeContext& context) {
    return FieldCodec<Vector3>::Encode(EulerFromQuaternion(value), context);
  }
  static void Copy(const Quaternion& from, Quaternion& to, const CloneMap&) { to = from; }
};

/// References: "@id" for an object, "@id:Type" (or "@id" for the field's own type) for a component.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool isObject = std::is_same_v<T, SceneObject>;
  static std::string TypeName() { return isObject ? "@object" : "@component"; }
  static bool Decode(const Json& value, Ref<T>& out, DecodeContext& context) {
    // Cleared before any check, so null, a malformed reference and a reference that is not allowed
    // here all leave the field empty.
    out.Reset();
    if (value.is_null()) return true;
    std::string id, typeName;
    if (!value.is_string() || !detail::ParseReference(value.get<std::string>(), id, typeName))
      return context.Report(isObject ? "expected a reference \"@id\"" : "expected a reference \"@id\" or \"@id:Type\""),
             false;
    if (!context.AllowsReferences()) return context.Report("scene references are not allowed here"), false;
    // The deferred function keeps the address of this field, so the object or list holding it must
    // not move or be destroyed before references are resolved. The field stays empty until then,
    // and a true result from Decode only means that the text was well formed and queued.
    Ref<T>* field = &out;
    context.DeferReference(id, typeName, [field](SceneObject& target, std::string_view type) -> std::string {
      std::string problem;
      if constexpr (isObject) {
        // A type after the id only makes sure the object has such a component; the field still
        // points at the object itself. There is no type of its own to look for, hence the null
        // test and the empty wanted name.
        if (!type.empty() && !detail::FindReferencedComponent(target, type, nullptr, "", problem)) return problem;
        field->Reset(&target);
      } else {
        // The test uses dynamic_cast, so a component of a class derived from T fits a field of
        // type T. The lambda captures nothing, which lets it convert to the plain function pointer
        // the helper takes.
        Component* found = detail::FindReferencedComponent(
            target, type, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
            detail::DemangledName(typeid(T)), problem);
        if (!found) return problem;
        field->Reset(dynamic_cast<T*>(found));
      }
      return {};
    });
    return true;
  }
  static Json Encode(const Ref<T>& value, const EncodeContext&) {
    T* target = value.Get();
    // An empty reference is written as null, which Decode reads back as an empty one.
    if (!target) return nullptr;
    if constexpr (isObject)
      return detail::ReferenceText(target, nullptr);
    else
      return detail::ReferenceText(detail::OwnerOf(*target), target);
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
    // The cast is unchecked: it relies on the clone map pairing each target with a counterpart of
    // the same type.
    to.Reset(static_cast<T*>(detail::Remapped(from.Get(), map)));
  }
};

/// Asset references: a path relative to the content folder.
template <class T>
struct FieldCodec<Asset<T>> {
  static std::string TypeName() { return "asset"; }
  static bool Decode(const Json& value, Asset<T>& out, DecodeContext& context) {
    // Emptied first, so a failed load leaves neither the old path nor the old value behind.
    out = {};
    if (value.is_null()) return true;
    if (!value.is_string()) return context.Report("expected an asset path"), false;
    if (!context.assets()) return context.Report("assets cannot be loaded here"), false;
    // The store reports the problems itself, so none is added here. It can report problems and
    // still return true, when the asset has problems but also a usable value.
    return context.assets()->Load(value.get<std::string>(), out, context);
  }
  static Json Encode(const Asset<T>& value, const EncodeContext&) {
    // Only the path is written, never the loaded value. A field whose load failed has an empty
    // path and so is written as null.
    return value.path.empty() ? Json(nullptr) : Json(value.path);
  }
  static void Copy(const Asset<T>& from, Asset<T>& to, const CloneMap&) { to = from; }
};

/// Optional values: a field left out stays empty; a value given (null too) is read as a T.
template <class T>
struct FieldCodec<std::optional<T>> {
  static std::string TypeName() { return FieldCodec<T>::TypeName(); }
  static bool Decode(const Json& value, std::optional<T>& out, DecodeContext& context) {
    // The value is made inside the optional before decoding, because a reference codec keeps the
    // address it is given. Null is passed on to the codec of T: an optional reference then holds
    // an empty reference, while an optional int reports a problem.
    if (FieldCodec<T>::Decode(value, out.emplace(), context)) return true;
    out.reset();
    return false;
  }
  static Json Encode(const std::optional<T>& value, const EncodeContext& context) {
    return value ? FieldCodec<T>::Encode(*value, context) : Json(nullptr);
  }
  static void Copy(const std::optional<T>& from, std::optional<T>& to, const CloneMap& map) {
    if (!from) return to.reset();
    // Copied through the codec of T rather than by assignment, so references inside the value go
    // through the clone map.
    FieldCodec<T>::Copy(*from, to.emplace(), map);
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static std::string TypeName() { return "list of " + FieldCodec<E>::TypeName(); }
  static bool Decode(const Json& value, std::vector<E>& out, DecodeContext& context) {
    if (!value.is_array()) return context.Report("expected a list"), false;
    out.assign(value.size(), E{});  // sized first: deferred references point into it
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
      DecodeContext::Scope element(context, i);
      // Decode stands left of && so that it runs even after an earlier failure and every bad
      // element is reported in one pass. For a list of ints, [1, "x", 2.5] reports problems at [1]
      // and [2] and leaves 1, 0, 0.
      ok = FieldCodec<E>::Decode(value[i], out[i], context) && ok;
    }
    return ok;
  }
  static Json Encode(const std::vector<E>& value, const EncodeContext& context) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(FieldCodec<E>::Encode(element, context));
    return array;
  }
  static void Copy(const std::vector<E>& from, std::vector<E>& to, const CloneMap& map) {
    // The list is sized with fresh elements and filled one by one; assigning it whole would leave
    // references inside it pointing at the originals instead of their clones.
    to.assign(from.size(), E{});
    for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<E>::Copy(from[i], to[i], map);
  }
};

template <class E, std::size_t N>
struct FieldCodec<std::array<E, N>> {
  static std::string TypeName() {
    const std::string element = FieldCodec<E>::TypeName();
    // Used in the message for a wrong count: two ints read as "2 integers" and four floats as "4
    // floats".
    return std::to_string(N) + " " + (element == "int" ? "integers" : element + "s");
  }
  static bool Decode(const Json& value, std::array<E, N>& out, DecodeContext& context) {
    // The count must match exactly, and a mismatch leaves the array untouched. Past this check
    // elements are decoded in place, so a bad one does not undo those already read.
    if (!value.is_array() || value.size() != N) return context.Report("expected " + TypeName()), false;
    bool ok = true;
    for (std::size_t i = 0; i < N; ++i) {
      DecodeContext::Scope element(context, i);
      ok = FieldCodec<E>::Decode(value[i], out[i], context) && ok;
    }
    return ok;
  }
  static Json Encode(const std::array<E, N>& value, const EncodeContext& context) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(FieldCodec<E>::Encode(element, context));
    return array;
  }
  static void Copy(const std::array<E, N>& from, std::array<E, N>& to, const CloneMap& map) {
    for (std::size_t i = 0; i < N; ++i) FieldCodec<E>::Copy(from[i], to[i], map);
  }
};

/// Value records: structs with their own `fields`, written as JSON objects.
template <class R>
    struct FieldCodec < R,
    std::enable_if_t < std::is_class_v<R> && !std::is_base_of_v<Tracked, R> && requires {
  // Any class with a `fields` member matches, except those derived from Tracked, which get no
  // record codec when held by value.
  R::fields;
} >> {static std::string TypeName(){return "record";
}  // namespace engine
static bool Decode(const Json& value, R& out, DecodeContext& context) {
  if (!value.is_object()) return context.Report("expected an object with fields"), false;
  // DecodeRecordFields returns nothing, so failure is told by whether the problem list grew.
  // Anything reported while the fields are read counts, including problems of an asset that was
  // still loaded.
  const std::size_t before = context.problems().size();
  detail::DecodeRecordFields(value, &out, detail::RecordFields<R>(), context);
  return context.problems().size() == before;
}
static Json Encode(const R& value, const EncodeContext& context) {
  return detail::EncodeRecordFields(&value, detail::RecordFields<R>(), context);
}
static void Copy(const R& from, R& to, const CloneMap& map) {
  // Copies only the declared fields, each through its own codec, so nested references are
  // remapped; other members of the record keep what the target already had.
  for (const FieldInfo& field : detail::RecordFields<R>()) field.copy(&from, &to, map);
}
}
;

/// Reads a button operation's argument (lenient: a wrong kind leaves the default).
template <class A>
void ReadOperationArgument(const Json& argument, A& out) {
  // bool is tested first because it is also an arithmetic type and would otherwise take a number.
  // An int argument given as 2.7 becomes 2 here, whereas the int field codec refuses it.
  if constexpr (std::is_same_v<A, bool>) {
    if (argument.is_boolean()) out = argument.get<bool>();
  } else if constexpr (std::is_arithmetic_v<A>) {
    if (argument.is_number()) out = argument.get<A>();
  } else if constexpr (std::is_same_v<A, std::string>) {
    if (argument.is_string()) out = argument.get<std::string>();
  }
}

// Declared fields bound to their codecs: the type-erased FieldInfo of each declaration.
namespace detail {

// Returns the message for a breach, or an empty string when the value is within its limits; the
// decode function below relies on that.
std::string CheckLimits(double value, const Limits& limits);

template <class M>
std::string CheckLimitsOf(const M& value, const Limits& limits) {
  // Numbers are checked by value, anything with size() by its count, and other types pass. Strings
  // fall in the second group, so nonEmpty and minCount apply to their bytes.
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
  // The member pointer and the limits are copied into locals for the functions below to capture,
  // so the FieldInfo does not depend on the declaration staying alive.
  const auto member = declaration.member;
  const Limits limits = declaration.limits;
  info.decode = [member, limits](void* owner, const Json& value, DecodeContext& context) {
    // The owner arrives without its type and is cast straight to C, the class that declared the
    // field. For a field inherited from a base, that base must therefore begin at the address
    // passed in.
    M& field = static_cast<C*>(owner)->*member;
    // A failed decode has already reported its problem, so the limits are skipped. A value that
    // decodes but breaches a limit is reported yet stays in the field, and its scene name is not
    // noted.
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
  // A type_info lives as long as the program, so keeping its address is fine.
  info.valueType = &typeid(M);
  info.address = [member](void* owner) -> void* { return &(static_cast<C*>(owner)->*member); };
  return info;
}

template <class T>
void AppendFields(std::vector<FieldInfo>& out) {
  // The base is handled first, and recursively, so inherited fields come before a class's own,
  // starting from the topmost base.
  if constexpr (requires { typename T::FieldBase; }) AppendFields<typename T::FieldBase>(out);
  if constexpr (requires { T::fields; }) {
    // A derived class without its own `fields` would see its base's again: skip those.
    if constexpr (
        requires { typename T::FieldBase; } && requires { T::FieldBase::fields; }) {
      // Name lookup finds an inherited `fields` through T as well. The tuple's type includes the
      // declaring class, so equal types mean T added none and the base call has already appended
      // them.
      if constexpr (std::is_same_v<decltype(T::fields), decltype(T::FieldBase::fields)>) return;
    }
    std::apply([&](const auto&... declarations) { (out.push_back(MakeFieldInfo(declarations)), ...); }, T::fields);
  }
}

template <class R>
const std::vector<FieldInfo>& RecordFields() {
  // Built on first use and once for each record type; callers may keep the returned reference,
  // since the list is never changed or destroyed before the program ends.
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> made;
    AppendFields<R>(made);
    return made;
  }();
  return fields;
}
}  // namespace detail

}  // namespace engine
