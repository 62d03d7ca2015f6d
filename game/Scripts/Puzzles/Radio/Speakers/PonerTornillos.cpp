/*
 * Puts the group of screws back after a tap on this object, once the working speaker is in place.
 * OnFrame filters the press, shows the group, starts its slide and destroys the collider that
 * received the tap. While isMoving is true further taps are refused, and slideTarget lets OnFrame
 * complete a slide that was cut short.
 */
#include "game/Scripts/Puzzles/Radio/Speakers/PonerTornillos.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/Radio/RadioPresses.h"
#include "game/Scripts/Puzzles/Radio/Speakers/FunctioningSpeaker.h"

std::string PonerTornillos::PositionText(engine::Vector3 position) {
  char text[96];
  // Text longer than 95 characters is cut off, so very large coordinates cannot overrun the
  // buffer.
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", position.x, position.y, position.z);
  return text;
}

void PonerTornillos::CheckFields(engine::FieldChecker& checker) const {
  for (std::size_t i = 0; i < screwGaps.size(); ++i)
    if (!screwGaps[i].WasSet())
      checker.Report("screwGaps", "entry " + std::to_string(i) + " names no screw hole; give an \"@id\"");
}

// Searched for once; if no speaker is found here, OnFrame ignores taps.
void PonerTornillos::OnFirstFrame() { speaker = object().scene().FindComponent<FunctioningSpeaker>(); }

void PonerTornillos::OnFrame() {
  // A slide cut short (this object was deactivated mid-slide) ends where it was going.
  if (isMoving && RunningSequenceCount() == 0) {
    if (screws) screws->transform().SetPosition(slideTarget);
    isMoving = false;
  }
  if (!speaker || !speaker->Tapado || !engine::Input::ButtonPressed("Fire1")) return;
  engine::RaycastHit hit;
  if (!radio::RaycastFromPointer(hit) || !radio::IsOwnObjectHit(*this, hit) || isMoving) return;
  // The hole serves only as a condition: any existing one will do at whatever distance, while an
  // empty list makes the tap do nothing.
  if (!GetClosestScrewGap(hit.point)) return;
  if (!screws) return ReportEmpty("screws");
  screws->SetActive(true);
  StartSequence(MoveScrewBack(screws));
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFXShuffle(screwSounds);
  if (collider)
    object().scene().Destroy(*collider);
  else
    ReportEmpty("collider");
}

engine::SceneObject* PonerTornillos::GetClosestScrewGap(engine::Vector3 hitPoint) {
  engine::SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& gap : screwGaps) {
    if (!gap) continue;
    const float distance = glm::length(hitPoint - gap->transform().position());
    // The comparison is strict, so the earlier entry wins a tie: distances 0.4, 0.2 and 0.2 pick
    // the second hole.
    if (distance < bestDistance) {
      best = gap.Get();
      bestDistance = distance;
    }
  }
  engine::Log::Info("Closest screw gap found at: " + (best ? PositionText(best->transform().position()) : "None"));
  return best;
}

engine::Sequence PonerTornillos::MoveScrewBack(engine::Ref<engine::SceneObject> screw) {
  isMoving = true;
  const engine::Vector3 initial = screw->transform().position();
  // Stored in a member because the sequence's own variables are lost when it is cut short.
  slideTarget = initial + engine::Vector3{0, 0, kSlideDistance};
  const engine::Vector3 target = slideTarget;
  double elapsed = 0;
  while (elapsed < moveDuration) {
    // Leaves the loop instead of the sequence, so that isMoving is still cleared when the screws
    // are gone.
    if (!screw) break;
    const float t = std::clamp(static_cast<float>(elapsed / moveDuration), 0.0f, 1.0f);
    // With a duration of 0.5 s and frames of 0.125 s the group stands at 0, 0.025, 0.05 and 0.075,
    // then at the full 0.1 after the loop. A duration of 0 skips the loop and jumps straight
    // there.
    screw->transform().SetPosition(initial + (target - initial) * t);
    elapsed += engine::Time::FrameSeconds();
    co_await engine::NextFrame();
  }
  if (screw) screw->transform().SetPosition(target);
  isMoving = false;
}
