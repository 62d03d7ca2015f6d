#include "game/Scripts/UICredits.h"

#include "engine/core/World.h"
#include "game/Scripts/GameManager.h"

void UICredits::OnFirstFrame() { StartSequence(ReplaceImage()); }

engine::Sequence UICredits::ReplaceImage() {
  co_await engine::Wait(timeToReplace);
  if (UIImage)
    UIImage->SetSprite(imageToReplace);
  else
    GameManager::ReportMissing(*this, "UIImage");
  StartSequence(ExitCredits());
}

engine::Sequence UICredits::ExitCredits() {
  co_await engine::Wait(timeToExit);
  if (engine::World* world = engine::World::Current()) world->RequestSceneLoad(kIntroScene);
}
