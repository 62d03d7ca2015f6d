#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/WheelRotationWithBlur2.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/space/Transform.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurAmount.h"

void WheelRotationWithBlur2::OnFirstFrame() {
  engine::Material* material = blurMaterial.value.get();
  if (!material) return GameManager::ReportMissing(*this, "blurMaterial");
  material->SetFloat(blur::kPropertyX, blurAmountX);
  blurAmountX = material->GetFloat(blur::kPropertyX);
  blurAmountY = material->GetFloat(blur::kPropertyY);
}

void WheelRotationWithBlur2::OnFrame() {
  if (engine::Input::ButtonHeld("Fire1") && isDragging) RotateWheel();
  if (engine::Input::ButtonReleased("Fire1") && isDragging) SetSoundMuted(true);
  blurAmountX = std::clamp(blurAmountX, 0.0f, blur::kMost);
  if (engine::Material* material = blurMaterial.value.get())
    material->SetFloat(blur::kPropertyX, blurAmountX);
  else
    GameManager::ReportMissing(*this, "blurMaterial");
  if (blurAmountX == 0) YblurDone = true;
}

void WheelRotationWithBlur2::OnPointerPress() {
  isDragging = true;
  SetSoundMuted(false);
}

void WheelRotationWithBlur2::OnPointerDrag() {
  if (isDragging) RotateWheel();
}

void WheelRotationWithBlur2::OnPointerRelease() {
  if (isDragging) SetSoundMuted(true);
  isDragging = false;
}

void WheelRotationWithBlur2::RotateWheel() {
  const float frameTime = engine::Time::DeltaTime();
  switch (axis) {
    case RotationAxis::XAxis: {
      engine::Log::Info("Moviendo rueda vertical");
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

void WheelRotationWithBlur2::SetSoundMuted(bool muted) {
  if (!wheelSound) return GameManager::ReportMissing(*this, "wheelSound");
  wheelSound->SetMute(muted);
}

void WheelRotationWithBlur2::CheckFields(engine::FieldChecker& checker) const {
  blur::CheckBlurMaterial(blurMaterial, checker);
}
