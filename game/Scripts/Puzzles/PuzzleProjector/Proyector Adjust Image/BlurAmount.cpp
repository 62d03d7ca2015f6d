/*
 * Steps a blur amount down or up by the sign of the pointer input, and checks at load time that a
 * wheel's material can hold the result. Both work on the same two float properties.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurAmount.h"

#include <algorithm>

#include "engine/base/FieldChecker.h"

namespace blur {

void UpdateBlurAmount(float& blurAmount, float mouseInput, float changeRate) {
  if (mouseInput > 0)
    blurAmount = std::max(blurAmount - changeRate, 0.0f);
  else if (mouseInput < 0)
    blurAmount = std::min(blurAmount + changeRate, kMost);
}

// Each property is looked up on its own, so a material lacking both gets two reports. A property
// of another kind counts as lacking.
void CheckBlurMaterial(const engine::Asset<engine::Material>& material, engine::FieldChecker& checker) {
  if (!material.value) return;  // a missing material is reported as a required field
  for (const std::string& property : {kPropertyX, kPropertyY}) {
    const auto& properties = material.value->Properties();
    const auto found = properties.find(property);
    if (found == properties.end() || found->second.kind != engine::PropertyKind::Float)
      checker.Report("blurMaterial", "the material " + material.path + " has no float property \"" + property +
                                         "\"; add \"" + property + "\": 0.1 to its properties");
  }
}

}  // namespace blur
