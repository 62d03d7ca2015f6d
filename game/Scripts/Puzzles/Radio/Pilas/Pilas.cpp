/*
 * Slides a pressed battery into its gap over several frames, then counts it; the battery that
 * brings the count to the total closes the cover.
 */
#include "game/Scripts/Puzzles/Radio/Pilas/Pilas.h"

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/Radio/Pilas/TapaPilasRadio.h"
#include "game/Scripts/Puzzles/Radio/RadioPresses.h"

void Pilas::OnFirstFrame() {
  coverController = coverObject ? coverObject->GetComponent<TapaPilasRadio>() : nullptr;
  if (!coverController) ReportEmpty("coverController");
}

void Pilas::CheckFields(engine::FieldChecker& checker) const {
  if (coverObject && !coverObject->GetComponent<TapaPilasRadio>())
    checker.Report("coverObject", "the cover object carries no TapaPilasRadio, so this battery can never start");
}

void Pilas::OnFrame() {
  // The cover is checked only at the press, so a battery already moving carries on if it closes.
  if (engine::Input::ButtonPressed("Fire1") && !isMoving && !isInserted && coverController &&
      coverController->isCoverOpen && radio::HitsOwnObject(*this))
    isMoving = true;
  if (!isMoving) return;
  if (!batteryGap) {
    isMoving = false;
    return ReportEmpty("batteryGap");
  }
  const engine::Vector3 here = transform().position();
  const engine::Vector3 slot = batteryGap->transform().position();
  const engine::Vector3 toSlot = slot - here;
  const float remaining = glm::length(toSlot);
  const float step = moveSpeed * engine::Time::DeltaTime();
  // Never overshoots: at speed 2 and a 0.1 second frame the step is 0.2, so a battery 0.15 away
  // lands exactly on the slot. That branch also avoids dividing by a zero distance.
  transform().SetPosition(remaining <= step ? slot : here + toSlot / remaining * step);
  // Measured after the move, so arrival is handled in the same frame.
  if (glm::length(slot - transform().position()) < kArrivalDistance) Arrive();
}

void Pilas::Arrive() {
  isMoving = false;
  isInserted = true;
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFXShuffle(batterySounds);
  ++*insertedBatteryCount;
  if (*insertedBatteryCount >= *totalBatteries && coverController) coverController->CloseCover();
}

// Inactive batteries are left alone, and the count returns to zero even when there is no scene.
void Pilas::DestroyAllBatteries() {
  engine::World* world = engine::World::Current();
  if (world && world->scene())
    for (Pilas* battery : world->scene()->FindComponents<Pilas>())
      if (battery->object().activeInHierarchy()) world->scene()->Destroy(battery->object());
  insertedBatteryCount = 0;
}
