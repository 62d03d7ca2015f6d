// What the projector's two focus wheels share: dragged on its collider, a wheel turns with
// one pointer axis and takes one of the projected picture's blur amounts down (moving the
// pointer down, or right, sharpens). Its done flag is set the first frame that amount is 0.
//
// Each wheel is a thin class that names its done flag and passes the rest to FocusWheel's
// constructor; its `fields` come from FieldsWith, so that every wheel lists the same fields
// in the same order, the done flag second.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

class FocusWheel : public engine::Component {
 public:
  /// XAxis: about the wheel's own x axis, driven by "Mouse Y"; ZAxis: about its own z axis,
  /// driven by "Mouse X".
  enum class RotationAxis : int { XAxis = 0, ZAxis = 1 };
  friend constexpr auto EnumNames(RotationAxis) { return std::array<std::string_view, 2>{"XAxis", "ZAxis"}; }

  RotationAxis axis;
  float rotationSpeed = 100;  ///< Degrees per second per unit of pointer axis.
  bool isDragging = false;
  engine::Ref<engine::AudioSource> wheelSound;  ///< Muted and unmuted only.
  engine::Asset<engine::Material> blurMaterial;
  float blurAmountX = 0.1f;
  float blurAmountY = 0.1f;
  float changeRate = 0.0005f;

  /// The wheel's fields: these, with its done flag (`doneName`, `done`) after `axis`.
  template <class Wheel>
  static constexpr auto FieldsWith(const char* doneName, bool Wheel::*done) {
    return engine::Fields(engine::Designer("axis", &FocusWheel::axis), engine::Designer(doneName, done),
                          engine::Designer("rotationSpeed", &FocusWheel::rotationSpeed),
                          engine::Runtime("isDragging", &FocusWheel::isDragging),
                          engine::Required("wheelSound", &FocusWheel::wheelSound),
                          engine::Required("blurMaterial", &FocusWheel::blurMaterial),
                          engine::Runtime("blurAmountX", &FocusWheel::blurAmountX),
                          engine::Runtime("blurAmountY", &FocusWheel::blurAmountY),
                          engine::Runtime("changeRate", &FocusWheel::changeRate));
  }

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPointerPress() override;
  void OnPointerDrag() override;
  void OnPointerRelease() override;
  /// Load-time check: the material holds "_BlurAmountX" and "_BlurAmountY".
  void CheckFields(engine::FieldChecker& checker) const;

 protected:
  /// What sets a wheel apart: its default axis, the blur amount it takes down and that
  /// amount's material property, and a line logged on each turn about the x axis (or null).
  struct Setup {
    RotationAxis axis;
    float FocusWheel::*focusedAmount;
    const std::string* focusedProperty;
    const char* xAxisTurnLog = nullptr;
  };
  explicit FocusWheel(const Setup& setup);
  /// The wheel's done flag.
  virtual bool& BlurDone() = 0;

 private:
  void RotateWheel();
  void SetSoundMuted(bool muted);
  float& FocusedAmount() { return this->*wheelSetup.focusedAmount; }

  Setup wheelSetup;
};
