#include "game/Scripts/Puzzles/Radio/Speakers/CoverManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"

void CoverManager::CheckFields(engine::FieldChecker& checker) const {
  for (std::size_t i = 0; i < covers.size(); ++i)
    if (!covers[i].WasSet())
      checker.Report("covers", "entry " + std::to_string(i) + " names no cover; give an \"@id\"");
}

// Slides cut short (the manager's object was deactivated while they ran) end at once when the
// manager runs again: their covers stand at the end of the slide, hidden, so that they never
// stay in the way of the speakers.
void CoverManager::OnFrame() {
  if (unfinished.empty() || RunningSequenceCount() > 0) return;
  for (const Slide& slide : unfinished) {
    if (!slide.cover) continue;
    slide.cover->transform().SetPosition(slide.target);
    slide.cover->SetActive(false);
  }
  unfinished.clear();
}

void CoverManager::ScrewRemoved() {
  ++screwsRemoved;
  if (screwsRemoved < totalScrews || isCoverMoving) return;
  for (std::size_t i = 0; i < covers.size(); ++i) {
    if (!covers[i]) {
      ReportEmpty("covers[" + std::to_string(i) + "]");
      continue;
    }
    StartSequence(MoveCover(covers[i]));
  }
}

engine::Sequence CoverManager::MoveCover(engine::Ref<engine::SceneObject> cover) {
  isCoverMoving = true;
  const engine::Vector3 start = cover->transform().position();
  const engine::Vector3 target = start + moveOffset;
  unfinished.push_back({cover, target});
  double elapsed = 0;
  while (elapsed < moveDuration) {
    if (!cover) co_return;
    const float t = std::clamp(static_cast<float>(elapsed / moveDuration), 0.0f, 1.0f);
    cover->transform().SetPosition(start + (target - start) * t);
    elapsed += engine::Time::FrameSeconds();
    co_await engine::NextFrame();
  }
  if (!cover) co_return;
  cover->transform().SetPosition(target);
  co_await engine::Wait(kHideAfterSeconds);
  std::erase_if(unfinished, [&](const Slide& slide) { return slide.cover.Get() == cover.Get(); });
  if (cover) cover->SetActive(false);
}
