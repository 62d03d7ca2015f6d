// The intro and credits screens: fade and load, picture swap and return to the intro.
#include <gtest/gtest.h>

#include "engine/ui/UIComponents.h"
#include "game/Scripts/UIIntro.h"
#include "tests/game/flow/FlowLevel.h"

namespace {

using flowtest::FlowLevel;

TEST(Intro, StartGameShowsTheFadeAndLoadsTheFirstLevelOnePointFiveSecondsLater) {
  FlowLevel level("intro.scene.json");
  level.RunFrames(1);
  const double pressed = level.Now();
  level.Get<UIIntro>("intro").StartGame();
  EXPECT_TRUE(level.Object("fade").activeSelf());
  level.RunFrames(1);
  EXPECT_EQ(level.Get<engine::AnimationController>("fade").CurrentStateName(), "Covered");
  level.RunUntil(pressed + 1.5 - flowtest::kFrame);
  EXPECT_TRUE(level.loadedScenes.empty());
  level.RunFrames(1);
  EXPECT_EQ(level.loadedScenes, std::vector<std::string>{"next"});
}

TEST(Credits, SwapsThePictureThenReturnsToTheIntro) {
  FlowLevel level("credits.scene.json");
  auto& image = level.Get<engine::ImageElement>("canvas");
  EXPECT_EQ(image.sprite.path, "art/first.png");
  level.RunFrames(2);  // a zero wait resumes on the next frame
  EXPECT_EQ(image.sprite.path, "art/second.png");
  const double swapped = level.Now();
  level.RunUntil(swapped + 2.0 - flowtest::kFrame);
  EXPECT_TRUE(level.loadedScenes.empty());
  level.RunFrames(1);
  EXPECT_EQ(level.loadedScenes, std::vector<std::string>{"Intro"});
}

}  // namespace
