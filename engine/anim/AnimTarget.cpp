/*
 * Translates between animated properties and their names in clip files, and gives the number of
 * values each takes. Both directions read one table of plain names; material colours are handled
 * apart, since their name carries a prefix and a free part.
 */
#include "engine/anim/AnimTarget.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kMaterialPrefix = "material:";

constexpr std::array<std::pair<std::string_view, AnimProperty>, 6> kPlainNames{{
    {"position", AnimProperty::Position},
    {"rotation", AnimProperty::Rotation},
    {"scale", AnimProperty::Scale},
    {"active", AnimProperty::Active},
    {"color", AnimProperty::Color},
    {"imageColor", AnimProperty::ImageColor},
}};

}  // namespace

int ComponentCount(AnimProperty property) {
  switch (property) {
    case AnimProperty::Position:
    case AnimProperty::Rotation:
    case AnimProperty::Scale: return 3;
    case AnimProperty::Active: return 1;
    case AnimProperty::Color:
    case AnimProperty::ImageColor:
    case AnimProperty::MaterialColor: return 4;
  }
  // Reached only by a value outside the enum; the switch has no default, so compilers can warn
  // when a new property is left out.
  return 0;
}

std::string PropertyName(AnimProperty property, std::string_view materialProperty) {
  if (property == AnimProperty::MaterialColor) return std::string(kMaterialPrefix) + std::string(materialProperty);
  for (const auto& [name, value] : kPlainNames) {
    if (value == property) return std::string(name);
  }
  return "?";
}

std::optional<AnimProperty> ParsePropertyName(std::string_view name, std::string& materialProperty) {
  materialProperty.clear();
  // "material:_Color" yields "_Color", while a bare "material:" fails the size test, matches no
  // plain name and ends as nullopt.
  if (name.starts_with(kMaterialPrefix) && name.size() > kMaterialPrefix.size()) {
    materialProperty = std::string(name.substr(kMaterialPrefix.size()));
    return AnimProperty::MaterialColor;
  }
  for (const auto& [plain, value] : kPlainNames) {
    if (plain == name) return value;
  }
  return std::nullopt;
}

}  // namespace engine
