// One entry of the highlight timetable: which object glows, how long it stays dark before each
// glow and how long each glow lasts.
#pragma once

#include "engine/base/Fields.h"
#include "engine/base/Ref.h"

class HighlightIdentifier;

struct Highlight {
  engine::Ref<HighlightIdentifier> reference;
  float secsToStartHighlight = 0;  // dark seconds before each glow
  float secsToEndHighlight = 0;    // seconds each glow lasts
  bool finished = false;           // skipped by StartHighlights

  static constexpr auto fields =
      engine::Fields(engine::Required("reference", &Highlight::reference),
                     engine::Designer("secsToStartHighlight", &Highlight::secsToStartHighlight, engine::AtLeast(0)),
                     engine::Designer("secsToEndHighlight", &Highlight::secsToEndHighlight, engine::AtLeast(0)),
                     engine::Designer("finished", &Highlight::finished));
};
