/*
 * Watches for a press of Fire1 on the screw's own object, then runs one sequence that slides the
 * screw and a cloned screwdriver along the screw's forward axis. The press starts the sequence and
 * destroys the collider; the sequence ends in FinishUnscrewing, which OnFrame also calls when the
 * sequence was lost midway. isMoving ties the two together: it is set when the sequence body
 * begins and cleared once the cover manager has been told.
 */
#include "game/Scripts/Puzzles/Radio/Speakers/Tornillos.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RendererComponent.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/Puzzles/Radio/RadioPresses.h"
#include "game/Scripts/Puzzles/Radio/Speakers/CoverManager.h"

namespace {

// Switches the renderer alone, so the object itself stays active; a null screwdriver or one
// without a MeshRenderer is passed over.
void ShowRenderer(const engine::Ref<engine::SceneObject>& screwdriver, bool shown) {
  if (!screwdriver) return;
  if (auto* renderer = screwdriver->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(shown);
}
}  // namespace

void Tornillos::CheckFields(engine::FieldChecker& checker) const {
  if (screwdriverTemplate && !screwdriverTemplate->GetComponent<engine::MeshRenderer>())
    checker.Report("screwdriverTemplate", "the screwdriver carries no MeshRenderer to hide while its copy works");
}

void Tornillos::OnFirstFrame() { coverManager = object().scene().FindComponent<CoverManager>(); }

void Tornillos::OnFrame() {
  // An unscrewing cut short (the screw's object was deactivated mid-move) ends at once when the
  // screw is active again, so that it still counts and the screwdriver shows again.
  if (isMoving && RunningSequenceCount() == 0) return FinishUnscrewing();
  if (!engine::Input::ButtonPressed("Fire1")) return;
  engine::Log::Info("Fire1 Pressed");
  engine::RaycastHit hit;
  if (!radio::RaycastFromPointer(hit)) return engine::Log::Info("Raycast did not hit anything");
  engine::Log::Info("Raycast hit: " + hit.collider->object().name);
  if (!radio::IsOwnObjectHit(*this, hit) || isMoving) return engine::Log::Info("Hit wrong object or isMoving is true");
  engine::Log::Info("Hit correct object and not moving");
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFXShuffle(screwSounds);
  StartSequence(ScrewAndScrewdriverAnimation());
  if (collider)
    object().scene().Destroy(*collider);
  else
    ReportEmpty("collider");
}

engine::Sequence Tornillos::ScrewAndScrewdriverAnimation() {
  isMoving = true;
  if (!screwdriverTemplate) {
    ReportEmpty("screwdriverTemplate");
  } else {
    // Cloned before the template is hidden, so the copy is taken from the screwdriver as it was
    // shown.
    screwdriverCopy = &object().scene().Clone(*screwdriverTemplate, &object());
    ShowRenderer(screwdriverTemplate, false);
    screwdriverCopy->transform().SetRotation(transform().rotation());
    screwdriverCopy->transform().SetPosition(transform().position());
  }
  const engine::Vector3 screwStart = transform().position();
  const engine::Vector3 forward = transform().forward();
  // With the default of -0.1 the minus signs cancel: the target lies 0.1 units ahead of the start
  // along forward.
  const engine::Vector3 screwTarget = screwStart - forward * moveBackDistance;
  const engine::Vector3 copyStart = screwdriverCopy ? screwdriverCopy->transform().position() : screwStart;
  const engine::Vector3 copyTarget = copyStart - forward * moveBackDistance;
  double elapsed = 0;
  // A duration of 0 skips the loop, so the division by it never runs and the end positions are set
  // at once.
  while (elapsed < moveDuration) {
    const float t = std::clamp(static_cast<float>(elapsed / moveDuration), 0.0f, 1.0f);
    transform().SetPosition(screwStart + (screwTarget - screwStart) * t);
    if (screwdriverCopy) screwdriverCopy->transform().SetPosition(copyStart + (copyTarget - copyStart) * t);
    elapsed += engine::Time::FrameSeconds();
    co_await engine::NextFrame();
  }
  // In the loop's last step elapsed is still under moveDuration, so the exact end is set here.
  transform().SetPosition(screwTarget);
  if (screwdriverCopy) screwdriverCopy->transform().SetPosition(copyTarget);
  co_await engine::Wait(kPauseSeconds);
  FinishUnscrewing();
}

void Tornillos::FinishUnscrewing() {
  if (screwdriverCopy) object().scene().Destroy(*screwdriverCopy);
  screwdriverCopy = nullptr;
  object().SetActive(false);
  if (coverManager)
    coverManager->ScrewRemoved();
  else
    ReportEmpty("coverManager");
  // Cleared so that the check in OnFrame cannot count the same screw twice.
  isMoving = false;
  ShowRenderer(screwdriverTemplate, true);
}
