/*
 * Starts the screen fade and the music fade together, then requests the next scene from a sequence
 * that waits kFadeSeconds.
 */
#include "game/Scripts/UIIntro.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void UIIntro::StartGame() {
  if (fadeAnimator) {
    fadeAnimator->object().SetActive(true);
    fadeAnimator->SetTrigger("fade");
  } else {
    ReportEmpty("fadeAnimator");
  }
  // The intro's music fades with the screen.
  if (engine::AudioSystem* audio = engine::AudioSystem::Current()) audio->FadeOutAll(kFadeSeconds);
  StartSequence(LoadScene());
}

engine::Sequence UIIntro::LoadScene() {
  co_await engine::Wait(kFadeSeconds);
  if (sceneName.empty()) {
    // An empty name is reported only after the wait, and the sequence then ends without a load.
    ReportEmpty("sceneName");
    co_return;
  }
  if (engine::World* world = engine::World::Current()) world->RequestSceneLoad(sceneName);
}
