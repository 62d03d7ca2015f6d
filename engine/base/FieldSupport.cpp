// The non-template halves of field decoding: reference text, numbers, limits and records.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include <cxxabi.h>

#include "engine/base/FieldCodec.h"
#include "engine/base/Fields.h"
#include "engine/base/FloatChars.h"

namespace engine::detail {

// An empty result means the value passes. Only min and max are looked at here, not the other
// limits.
std::string CheckLimits(double value, const Limits& limits) {
  auto text = [](double number) {
    // std::to_string gives six decimals, so 5 arrives as "5.000000"; cutting the zeros and then
    // the point leaves "5", while 0.25 keeps "0.25".
    std::string s = std::to_string(number);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  if (limits.hasMin && limits.hasMax && (value < limits.min || value > limits.max))
    return "must be between " + text(limits.min) + " and " + text(limits.max);
  if (limits.hasMin && value < limits.min) return "must be at least " + text(limits.min);
  return {};
}

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the name with malloc, hence std::free as the deleter. If it fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && name ? name.get() : type.name();
  if (auto colon = full.rfind("::"); colon != std::string::npos) full = full.substr(colon + 2);
  return full;
}

// "@door:Button" gives id "door" and type "Button"; "@door" leaves the type empty. "@door:" and
// "@:Button" are refused, but by then both outputs are overwritten, so use them only on true.
bool ParseReference(std::string_view text, std::string& id, std::string& typeName) {
  if (text.size() < 2 || text[0] != '@') return false;
  text.remove_prefix(1);
  const auto colon = text.find(':');
  id = std::string(text.substr(0, colon));
  typeName = colon == std::string_view::npos ? "" : std::string(text.substr(colon + 1));
  return !id.empty() && (colon == std::string_view::npos || !typeName.empty());
}

bool ReadNumber(const Json& value, double& out, DecodeContext& context) {
  if (!value.is_number()) return context.Report("expected a number"), false;
  out = value.get<double>();
  // `out` is already written at this point, so its value means nothing when the result is false.
  if (!std::isfinite(out)) return context.Report("expected a finite number"), false;
  return true;
}

bool ReadFloat(const Json& value, float& out, DecodeContext& context) {
  double number;
  if (!ReadNumber(value, number, context)) return false;
  // Tested before the cast, because converting a double beyond float's range is undefined
  // behaviour.
  if (std::fabs(number) > std::numeric_limits<float>::max())
    return context.Report(value.dump() + " is out of the range of a float (at most 3.4e38 either way)"), false;
  out = static_cast<float>(number);
  return true;
}

// JSON has no infinity or NaN, so those become null. Going through the shortest text keeps 0.1f as
// 0.1; a plain cast would show 0.10000000149011612.
Json FloatJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  const auto [end, error] = FloatToChars(text, text + sizeof text, value);
  if (error != std::errc()) return static_cast<double>(value);
  double shortest = 0;
  FloatFromChars(text, end, shortest);
  return shortest;
}

void DecodeRecordFields(const Json& value, void* record, const std::vector<FieldInfo>& fields, DecodeContext& context) {
  for (const auto& [key, member] : value.items()) {
    const FieldInfo* field = nullptr;
    // The search runs to the end, so of two fields with one name the last is decoded, the same one
    // whose value stays in EncodeRecordFields.
    for (const FieldInfo& candidate : fields)
      if (candidate.name == key) field = &candidate;
    DecodeContext::Scope scope(context, key);
    if (!field) {
      context.Report("unknown field \"" + key + "\"");
      continue;
    }
    if (field->role == FieldRole::Required && member.is_null()) {
      context.Report(field->typeName.starts_with("@") ? "missing required reference" : "missing required field");
      continue;
    }
    field->decode(record, member, context);
  }
  // The second pass finds required fields whose key is absent. A key given as null was reported
  // above and still counts as contained, so it is not reported twice.
  for (const FieldInfo& field : fields) {
    if (field.role != FieldRole::Required || value.contains(field.name)) continue;
    DecodeContext::Scope scope(context, field.name);
    context.Report(field.typeName.starts_with("@") ? "missing required reference" : "missing required field");
  }
}

Json EncodeRecordFields(const void* record, const std::vector<FieldInfo>& fields, const EncodeContext& context) {
  Json object = Json::object();
  for (const FieldInfo& field : fields) object[field.name] = field.encode(record, context);
  return object;
}

}  // namespace engine::detail
