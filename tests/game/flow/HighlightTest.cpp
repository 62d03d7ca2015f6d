// Highlights: the dark/lit timetables, switching them all off, groups and early calls.
#include <gtest/gtest.h>

#include "game/Scripts/Highlight/HighlightIdentifier.h"
#include "game/Scripts/Highlight/HighlightManager.h"
#include "tests/game/flow/FlowLevel.h"

namespace {

using flowtest::FlowLevel;

// The path tells which material a sprite wears; it is empty for these sprites until a highlight
// has touched them.
std::string MaterialOf(FlowLevel& level, const std::string& id) {
  return level.Get<engine::SpriteRenderer>(id).material.path;
}

// The lamp's timetable is two seconds dark, then one second lit, and repeats: lit from 2 to 3,
// dark from 3 to 5, lit from 5 to 6. The first dark stretch leaves the path empty, because the
// plain material is put on when a glow ends.
TEST(Highlights, TimetableAlternatesDarkAndLit) {
  FlowLevel level("level.scene.json");
  level.Get<HighlightManager>("highlights").StartHighlights();
  EXPECT_TRUE(level.Logged("highlights"));
  struct Moment {
    double time;
    const char* material;
  };
  for (Moment moment :
       {Moment{1.98, ""}, Moment{2.0, "materials/glow.material.json"}, Moment{2.98, "materials/glow.material.json"},
        Moment{3.0, "materials/plain.material.json"}, Moment{4.98, "materials/plain.material.json"},
        Moment{5.0, "materials/glow.material.json"}, Moment{6.0, "materials/plain.material.json"}}) {
    level.RunUntil(moment.time);
    EXPECT_EQ(MaterialOf(level, "lamp"), moment.material) << "at " << moment.time;
  }
  // The finished entry never lights through the timetable.
  EXPECT_EQ(MaterialOf(level, "g1"), "");
}

TEST(Highlights, DisableAllDuringAGlowDarkensEveryEntryAndStopsTheTimetables) {
  FlowLevel level("level.scene.json");
  auto& manager = level.Get<HighlightManager>("highlights");
  manager.StartHighlights();
  // Starting again adds timetables instead of replacing the running ones, so switching off has to
  // stop both sets.
  manager.StartHighlights();  // two timetables per entry
  // 2.5 lies in the middle of the glow from 2 to 3, so the lamp has to be darkened at the call
  // itself.
  level.RunUntil(2.5);
  manager.DisableAllHighlights();
  EXPECT_TRUE(level.Logged("no highlights"));
  EXPECT_EQ(MaterialOf(level, "lamp"), "materials/plain.material.json");
  EXPECT_EQ(MaterialOf(level, "g1"), "materials/plain.material.json");  // finished entries too
  EXPECT_EQ(manager.RunningSequenceCount(), 0);
  // A timetable that had survived would light the lamp again and leave traces by 8.
  level.RunUntil(8);
  EXPECT_EQ(MaterialOf(level, "lamp"), "materials/plain.material.json");
}

// The group's list holds the renderers of its two children. Its own sprite keeps an empty path,
// which shows that it was neither lit nor darkened.
TEST(Highlights, GroupLightsItsDirectChildrenNeverItsOwnRenderer) {
  FlowLevel level("level.scene.json");
  auto& group = level.Get<HighlightIdentifier>("group");
  EXPECT_TRUE(group.highlightChildren);
  ASSERT_EQ(group.renderers.size(), 2u);
  level.Get<HighlightManager>("highlights").EnableHighlight(engine::Ref<HighlightIdentifier>(group));
  EXPECT_EQ(MaterialOf(level, "g1"), "materials/glow.material.json");
  EXPECT_EQ(MaterialOf(level, "g2"), "materials/glow.material.json");
  EXPECT_EQ(MaterialOf(level, "group"), "");
}

TEST(Highlights, IdentifierCalledBeforeItsCreationLightsItsOwnSprite) {
  FlowLevel level("level.scene.json");
  auto& late = level.Get<HighlightIdentifier>("late");
  // The empty reference proves that the identifier has not been set up yet. Without this check the
  // test could pass on an ordinary identifier and say nothing about early calls, where the
  // renderer must be found during the call.
  ASSERT_FALSE(late.spriteRenderer);
  level.Get<HighlightManager>("highlights").EnableHighlight(engine::Ref<HighlightIdentifier>(late));
  EXPECT_EQ(MaterialOf(level, "late"), "materials/glow.material.json");
  EXPECT_TRUE(late.enabled());
}

}  // namespace
