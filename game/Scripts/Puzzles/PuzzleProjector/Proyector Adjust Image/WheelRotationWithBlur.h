// Focus wheel 1: dragged on its collider, it turns with the vertical pointer axis and takes the
// projected picture's "_BlurAmountY" down (moving the pointer down sharpens). `XblurDone` is
// set the first frame that amount is 0.
#pragma once

#include <array>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/level/Asset.h"
#include "engine/level/Fields.h"
#include "engine/render/Material.h"

class WheelRotationWithBlur : public engine::Component {
 public:
  /// XAxis: about the wheel's own x axis, driven by "Mouse Y"; ZAxis: about its own z axis,
  /// driven by "Mouse X".
  enum class RotationAxis : int { XAxis = 0, ZAxis = 1 };
  friend constexpr auto EnumNames(RotationAxis) { return std::array<std::string_view, 2>{"XAxis", "ZAxis"}; }

  RotationAxis axis = RotationAxis::XAxis;
  bool XblurDone = false;
  float rotationSpeed = 100;  ///< Degrees per second per unit of pointer axis.
  bool isDragging = false;
  engine::Ref<engine::AudioSource> wheelSound;  ///< Muted and unmuted only.
  engine::Asset<engine::Material> blurMaterial;
  float blurAmountX = 0.1f;
  float blurAmountY = 0.1f;
  float changeRate = 0.0005f;

  static constexpr auto fields =
      engine::Fields(engine::Designer("axis", &WheelRotationWithBlur::axis),
                     engine::Designer("XblurDone", &WheelRotationWithBlur::XblurDone),
                     engine::Designer("rotationSpeed", &WheelRotationWithBlur::rotationSpeed),
                     engine::Runtime("isDragging", &WheelRotationWithBlur::isDragging),
                     engine::Required("wheelSound", &WheelRotationWithBlur::wheelSound),
                     engine::Required("blurMaterial", &WheelRotationWithBlur::blurMaterial),
                     engine::Runtime("blurAmountX", &WheelRotationWithBlur::blurAmountX),
                     engine::Runtime("blurAmountY", &WheelRotationWithBlur::blurAmountY),
                     engine::Runtime("changeRate", &WheelRotationWithBlur::changeRate));

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPointerPress() override;
  void OnPointerDrag() override;
  void OnPointerRelease() override;
  /// Load-time check: the material holds "_BlurAmountX" and "_BlurAmountY".
  void CheckFields(engine::FieldChecker& checker) const;

 private:
  void RotateWheel();
  void SetSoundMuted(bool muted);
};
