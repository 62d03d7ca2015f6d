/*
 * Runs the credits as timed sequences that a tap can cut short. OnFirstFrame starts ReplaceImage,
 * which shows the second picture and then starts the exit timer and the music fade side by side;
 * with the default times the intro is requested after 5 + 8 = 13 seconds. secondShown tells
 * OnFrame which of the two taps it has.
 */
#include "game/Scripts/UICredits.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {
void FadeOutMusic(double seconds) {
  if (engine::AudioSystem* audio = engine::AudioSystem::Current()) audio->FadeOutAll(seconds);
}
}  // namespace

void UICredits::OnFirstFrame() { StartSequence(ReplaceImage()); }

void UICredits::OnFrame() {
  if (!skipOnTap || leaving || !engine::Input::ButtonPressed(engine::kPrimaryButton)) return;
  // Pending timers are stopped first; otherwise the old ReplaceImage or ExitCredits would still
  // fire after the tap.
  StopAllSequences();
  if (!secondShown) {
    ShowSecondPicture();
    StartSequence(ExitCredits());
    StartSequence(FadeMusicBeforeExit());
    return;
  }
  leaving = true;
  StartSequence(SkipToIntro());
}

void UICredits::ShowSecondPicture() {
  secondShown = true;
  if (UIImage)
    UIImage->SetSprite(imageToReplace);
  else
    ReportEmpty("UIImage");
  for (const auto& shown : shownWithSecondPicture)
    if (shown) shown->SetActive(true);
  for (const auto& hidden : hiddenWithSecondPicture)
    if (hidden) hidden->SetActive(false);
}

engine::Sequence UICredits::ReplaceImage() {
  co_await engine::Wait(timeToReplace);
  ShowSecondPicture();
  StartSequence(ExitCredits());
  StartSequence(FadeMusicBeforeExit());
}

engine::Sequence UICredits::ExitCredits() {
  co_await engine::Wait(timeToExit);
  if (engine::World* world = engine::World::Current()) world->RequestSceneLoad(kIntroScene);
}

// Runs beside ExitCredits, which alone decides when the intro loads.
engine::Sequence UICredits::FadeMusicBeforeExit() {
  // With timeToExit 8 the wait is 7 s and the fade 1 s; with 0.4 the fade shrinks to 0.4 s and the
  // wait to 0.
  const double fade = std::min(kMusicFadeSeconds, static_cast<double>(timeToExit));
  co_await engine::Wait(timeToExit - fade);
  FadeOutMusic(fade);
}

engine::Sequence UICredits::SkipToIntro() {
  FadeOutMusic(kSkipSeconds);
  co_await engine::Wait(kSkipSeconds);
  if (engine::World* world = engine::World::Current()) world->RequestSceneLoad(kIntroScene);
}
