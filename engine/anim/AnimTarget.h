// What an animation track drives: an object (the animated one or a named descendant) and one
// of its properties. Controllers number their distinct targets as channels, so the component
// that applies samples can look each target up once and then apply values by channel number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/space/Math.h"

namespace engine {

/// The properties a clip can animate.
enum class AnimProperty : std::uint8_t {
  Position,       // local position, 3 floats
  Rotation,       // local Euler angles in degrees, 3 floats
  Scale,          // local scale, 3 floats
  Active,         // the object's own active flag, a bool
  Color,          // the sprite renderer's colour, 4 floats (RGBA, 0 to 1)
  ImageColor,     // the UI image's colour, 4 floats
  MaterialColor,  // a colour property of the renderer's material, named by `materialProperty`
};

/// Number of value components a property takes (3, 4, or 1 for a bool).
int ComponentCount(AnimProperty property);

/// The property's name as written in clip files ("position", "material:_Color", ...).
std::string PropertyName(AnimProperty property, std::string_view materialProperty = {});

/// Reads a property name as written in clip files; `materialProperty` receives the name after
/// "material:". Empty when the name is not one of the properties.
std::optional<AnimProperty> ParsePropertyName(std::string_view name, std::string& materialProperty);

/// One animated property of one object.
struct AnimTarget {
  std::string path;  // "" for the animated object, "Child/Grandchild" for a descendant
  AnimProperty property = AnimProperty::Position;
  std::string materialProperty;  // only for AnimProperty::MaterialColor, e.g. "_Color"

  bool operator==(const AnimTarget&) const = default;
};

/// One sampled value, ready to apply. Vectors use x, y, z; colours x, y, z, w as RGBA;
/// the active flag is x: 1 for active, 0 for inactive.
struct ChannelSample {
  std::uint32_t channel = 0;  // index into the controller's channel table
  Vector4 value{0};

  bool Flag() const { return value.x != 0.0f; }
  Vector3 Vector() const { return Vector3(value); }
};

}  // namespace engine
