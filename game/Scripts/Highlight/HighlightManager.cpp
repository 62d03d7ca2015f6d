/*
 * Runs each unfinished entry as two sequences that keep starting one another: RunHighlight waits
 * and lights, Glow waits and darkens. The identifiers do the actual material swap.
 */
#include "game/Scripts/Highlight/HighlightManager.h"

#include "engine/core/Log.h"
#include "game/Scripts/Highlight/HighlightIdentifier.h"

void HighlightManager::StartHighlights() {
  engine::Log::Info("highlights");
  for (const Highlight& entry : highlightIDs)
    if (!entry.finished) StartSequence(RunHighlight(entry));
}

void HighlightManager::DisableAllHighlights() {
  engine::Log::Info("no highlights");
  for (const Highlight& entry : highlightIDs) DisableHighlight(entry);
  StopAllSequences();
}

// Takes the entry by value because the sequence outlives the loop that started it. With 5 dark and
// 2 glow seconds, the object lights about 5 seconds after the start, darkens at 7 and lights again
// at 12.
engine::Sequence HighlightManager::RunHighlight(Highlight hl) {
  co_await engine::Wait(hl.secsToStartHighlight);
  EnableHighlight(hl);
  StartSequence(Glow(hl));
}

engine::Sequence HighlightManager::Glow(Highlight hl) {
  co_await engine::Wait(hl.secsToEndHighlight);
  DisableHighlight(hl);
  StartSequence(RunHighlight(hl));
}

void HighlightManager::EnableHighlight(const Highlight& highlight) { EnableHighlight(highlight.reference); }

void HighlightManager::EnableHighlight(engine::Ref<HighlightIdentifier> id) {
  if (!id) return ReportEmpty("highlightIDs.reference");
  id->SetEnabled(true);
  id->StartHighlight();
}

void HighlightManager::DisableHighlight(const Highlight& highlight) {
  if (!highlight.reference) return ReportEmpty("highlightIDs.reference");
  highlight.reference->StopHighlight();
  highlight.reference->SetEnabled(false);
}
