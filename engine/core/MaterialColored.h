// A component drawn with a material whose colours other modules may set (animation's material
// tracks) without knowing materials. The renderers (render/RendererComponent.h) are.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/space/Math.h"

namespace engine {

class MaterialColored : public Component {
 public:
  /// Sets the colour `property` ("_Color") of the material in use; false when there is none
  /// (a renderer drawn with the default material).
  virtual bool SetMaterialColor(const std::string& property, Color value) = 0;
};

}  // namespace engine
