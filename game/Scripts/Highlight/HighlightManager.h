// The glow timetables of the room's interactable sprites: each listed object stays dark for a
// while, glows for a while, and again, until all highlights are switched off.
#pragma once

#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/Scripts/Highlight/Highlight.h"

class HighlightIdentifier;

class HighlightManager : public engine::Component {
 public:
  engine::Asset<engine::Material> highlightMat;
  engine::Asset<engine::Material> normalMat;
  std::vector<Highlight> highlightIDs;

  static constexpr auto fields = engine::Fields(engine::Designer("highlightMat", &HighlightManager::highlightMat),
                                                engine::Designer("normalMat", &HighlightManager::normalMat),
                                                engine::Designer("highlightIDs", &HighlightManager::highlightIDs));

  /// Starts one timetable for every entry that is not finished (adds to any already running).
  void StartHighlights();
  /// Makes every entry's object dark and stops every timetable.
  void DisableAllHighlights();
  /// Lights the entry's object now, outside any timetable.
  void EnableHighlight(const Highlight& highlight);
  /// Lights `id`'s object now; the materials come through the game manager.
  void EnableHighlight(engine::Ref<HighlightIdentifier> id);
  /// Makes the entry's object dark now.
  void DisableHighlight(const Highlight& highlight);

  static constexpr auto operations =
      engine::Operations(engine::Operation("StartHighlights", &HighlightManager::StartHighlights),
                         engine::Operation("DisableAllHighlights", &HighlightManager::DisableAllHighlights));

 private:
  engine::Sequence RunHighlight(Highlight hl);
  engine::Sequence Glow(Highlight hl);
};
