#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/WheelRotationWithBlur.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/space/Transform.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurAmount.h"

void WheelRotationWithBlur::OnFirstFrame() {
  engine::Material* material = blurMaterial.value.get();
  if (!material) return GameManager::ReportMissing(*this, "blurMaterial");
  material->SetFloat(blur::kPropertyY, blurAmountY);
  blurAmountX = material->GetFloat(blur::kPropertyX);
  blurAmountY = material->GetFloat(blur::kPropertyY);
}

void WheelRotationWithBlur::OnFrame() {
  if (engine::Input::ButtonHeld("Fire1") && isDragging) RotateWheel();
  if (engine::Input::ButtonReleased("Fire1") && isDragging) SetSoundMuted(true);
  blurAmountY = std::clamp(blurAmountY, 0.0f, blur::kMost);
  if (engine::Material* material = blurMaterial.value.get())
    material->SetFloat(blur::kPropertyY, blurAmountY);
  else
    GameManager::ReportMissing(*this, "blurMaterial");
  if (blurAmountY == 0) XblurDone = true;
}

void WheelRotationWithBlur::OnPointerPress() {
  isDragging = true;
  SetSoundMuted(false);
}

void WheelRotationWithBlur::OnPointerDrag() {
  if (isDragging) RotateWheel();
}

void WheelRotationWithBlur::OnPointerRelease() {
  if (isDragging) SetSoundMuted(true);
  isDragging = false;
}

void WheelRotationWithBlur::RotateWheel() {
  const float frameTime = engine::Time::DeltaTime();
  switch (axis) {
    case RotationAxis::XAxis: {
      const float input = -engine::Input::Axis("Mouse Y");
      transform().Rotate(engine::kWorldRight, rotationSpeed * -input * frameTime, engine::RotationSpace::Own);
      blur::UpdateBlurAmount(blurAmountY, input, changeRate);
      break;
    }
    case RotationAxis::ZAxis: {
      const float input = engine::Input::Axis("Mouse X");
      transform().Rotate(engine::kWorldForward, rotationSpeed * -input * frameTime, engine::RotationSpace::Own);
      blur::UpdateBlurAmount(blurAmountX, input, changeRate);
      break;
    }
  }
}

void WheelRotationWithBlur::SetSoundMuted(bool muted) {
  if (!wheelSound) return GameManager::ReportMissing(*this, "wheelSound");
  wheelSound->SetMute(muted);
}

void WheelRotationWithBlur::CheckFields(engine::FieldChecker& checker) const {
  blur::CheckBlurMaterial(blurMaterial, checker);
}
