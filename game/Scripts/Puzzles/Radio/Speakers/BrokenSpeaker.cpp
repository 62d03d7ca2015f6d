#include "game/Scripts/Puzzles/Radio/Speakers/BrokenSpeaker.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/Radio/RadioPresses.h"

void BrokenSpeaker::OnFirstFrame() {
  mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
  zAxisPosition = transform().position().z;
}

void BrokenSpeaker::OnFrame() {
  if (engine::Input::ButtonPressed("Fire1")) {
    engine::RaycastHit hit;
    if (!mainCamera) {
      GameManager::ReportMissing(*this, "mainCamera");
    } else if (engine::Physics::Raycast(mainCamera->ScreenPointToRay(engine::Input::PointerPosition()), hit) &&
               radio::IsOwnObjectHit(*this, hit)) {
      isDragging = true;
      if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(speakerOut);
      offset = transform().position() - GetMouseWorldPosition();
    }
  }
  // A release missed while the speaker's object was inactive counts as this frame's.
  const bool letGo = engine::Input::ButtonReleased("Fire1") || !engine::Input::ButtonHeld("Fire1");
  if (letGo && isDragging) {
    isDragging = false;
    object().scene().Destroy(object());
  }
  if (isDragging) DragSpeaker();
}

engine::Vector3 BrokenSpeaker::GetMouseWorldPosition() {
  if (!mainCamera) return transform().position();
  return mainCamera->PointerWorldPoint(transform().position(), engine::Input::PointerPosition());
}

void BrokenSpeaker::DragSpeaker() {
  const engine::Vector3 pointer = GetMouseWorldPosition();
  transform().SetPosition({pointer.x + offset.x, pointer.y + offset.y, zAxisPosition});
}
