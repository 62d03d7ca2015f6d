// Named physics layers, 0 to 31. The names come from content/layers.json; by default layer 0
// is "Default", 1 "TransparentFX", 2 "IgnoreRays", 4 "Water" and 5 "UI".
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kIgnoreRays = 2;

  /// The layer of that name, or -1.
  static int Index(std::string_view name);
  /// The name of a layer ("" when unnamed).
  static const std::string& Name(int layer);
  /// Names a layer (content/layers.json does this at start-up).
  static void SetName(int layer, std::string name);
  /// A mask with the bits of the named layers.
  static unsigned Mask(std::initializer_list<std::string_view> names);
  /// Every layer but IgnoreRays: the default for ray casts.
  static constexpr unsigned kDefaultRaycastMask = ~(1u << kIgnoreRays);
};

}  // namespace engine
