/*
 * Opens the battery cover on a tap and, when CloseCover is called, plays the closing and counts
 * down to the removal of the batteries. CloseCover starts the countdown as a sequence, which ends
 * in Pilas::DestroyAllBatteries. The flag batteriesDue ties the two together: it goes up before
 * the countdown and down when that runs out, so OnFrame can tell an interrupted countdown from a
 * finished one.
 */
#include "game/Scripts/Puzzles/Radio/Pilas/TapaPilasRadio.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/GameManager.h"
#include "game/Scripts/LayeredMusicController.h"
#include "game/Scripts/Puzzles/Radio/Pilas/Pilas.h"
#include "game/Scripts/Puzzles/Radio/RadioPresses.h"

void TapaPilasRadio::OnFirstFrame() { animator = object().GetComponent<engine::AnimationController>(); }

void TapaPilasRadio::CheckFields(engine::FieldChecker& checker) const {
  // Asks the object itself, since the animator field is empty until OnFirstFrame fills it.
  if (!object().GetComponent<engine::AnimationController>())
    checker.Report("animator",
                   "the cover's object carries no AnimationController, so the cover can never close over the "
                   "batteries; add one with the triggers \"OpenCover\" and \"CloseCover\"");
}

void TapaPilasRadio::OnFrame() {
  // A removal cut short (the cover's object was deactivated while it counted) starts again.
  if (batteriesDue && RunningSequenceCount() == 0) StartSequence(DestroyBatteriesAfterFrames(kFramesBeforeBatteriesGo));
  if (engine::Input::ButtonPressed("Fire1") && radio::HitsOwnObject(*this)) {
    PlayCoverAnimation();
    isCoverOpen = true;
  }
}

void TapaPilasRadio::PlayCoverAnimation() {
  if (!animator) return ReportEmpty("animator");
  animator->SetTrigger("OpenCover");
  isCoverOpen = true;
  if (AudioManager* audio = GameManager::AudioManagerFor(*this)) audio->PlaySFX(openSound);
}

void TapaPilasRadio::CloseCover() {
  if (!animator) return ReportEmpty("animator");
  animator->SetTrigger("CloseCover");
  isCoverOpen = false;
  AudioManager* audio = GameManager::AudioManagerFor(*this);
  if (audio) audio->PlaySFX(closeSound);
  if (audio && audio->layerMController)
    audio->layerMController->EnableLayer(0);
  else if (audio)
    audio->ReportEmpty("layerMController");
  // Raised before the sequence starts, so a countdown lost on the way leaves it up and OnFrame
  // begins again with the full 35 frames.
  batteriesDue = true;
  StartSequence(DestroyBatteriesAfterFrames(kFramesBeforeBatteriesGo));
  PilasInserted = true;
}

engine::Sequence TapaPilasRadio::DestroyBatteriesAfterFrames(int frameCount) {
  for (int i = 0; i < frameCount; ++i) co_await engine::NextFrame();
  // Lowered with the removal itself, otherwise OnFrame would start another countdown once this
  // sequence is over.
  batteriesDue = false;
  Pilas::DestroyAllBatteries();
}
