// What the two focus wheels share: the projected picture's blur properties, their range and
// the sign-only blur step.
#pragma once

#include <string>

#include "engine/base/Asset.h"
#include "engine/render/Material.h"

namespace engine {
class FieldChecker;
}

namespace blur {

inline const std::string kPropertyX = "_BlurAmountX";
inline const std::string kPropertyY = "_BlurAmountY";
/// The most blurred; 0 is sharp.
inline constexpr float kMost = 0.1f;

/// One blur step of `changeRate`: sharper (towards 0) for a positive input, blurrier (towards
/// kMost) for a negative one, unchanged for 0. Only the input's sign counts.
void UpdateBlurAmount(float& blurAmount, float mouseInput, float changeRate);

/// Load-time check of a wheel's `blurMaterial`: it holds both float properties.
void CheckBlurMaterial(const engine::Asset<engine::Material>& material, engine::FieldChecker& checker);

}  // namespace blur
