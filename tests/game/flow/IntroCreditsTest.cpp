// The intro and credits screens: fade and load, picture swap and return to the intro.
#include <gtest/gtest.h>

#include "engine/ui/UIComponents.h"
#include "game/Scripts/UICredits.h"
#include "game/Scripts/UIIntro.h"
#include "tests/game/flow/FlowLevel.h"

namespace {

using flowtest::FlowLevel;

// StartGame works in two stages: the fade object is active as soon as the call returns and its
// controller is in Covered a frame later, while the load waits 1.5 seconds from the press. The
// checks bracket that moment by one frame, so a load that comes early, late or twice fails.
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
  // The wait before the intro is measured from the swap, not from the start of the scene.
  const double swapped = level.Now();
  level.RunUntil(swapped + 2.0 - flowtest::kFrame);
  EXPECT_TRUE(level.loadedScenes.empty());
  level.RunFrames(1);
  EXPECT_EQ(level.loadedScenes, std::vector<std::string>{"Intro"});
}

TEST(Credits, WithSkipOnTapATapShowsTheNextPictureAndThenTheIntro) {
  FlowLevel level("credits.scene.json");
  auto& credits = level.Get<UICredits>("credits");
  // Five seconds outlast the five frames run below, so the swap checked after the tap can't come
  // from the timer.
  credits.timeToReplace = 5;
  credits.skipOnTap = true;
  credits.shownWithSecondPicture = {&level.Object("thanks")};
  credits.hiddenWithSecondPicture = {&level.Object("team")};
  level.RunFrames(5);
  level.Tap();  // the second picture, at once
  EXPECT_EQ(level.Get<engine::ImageElement>("canvas").sprite.path, "art/second.png");
  EXPECT_TRUE(level.Object("thanks").activeSelf());
  EXPECT_FALSE(level.Object("team").activeSelf());
  // One second is shorter than the two the second picture stays up in the test above, so its own
  // timer can't load the intro yet.
  level.RunUntil(level.Now() + 1);
  EXPECT_TRUE(level.loadedScenes.empty());  // the first picture's time no longer counts
  level.Tap();                              // the intro, after a short fade of the music
  const double tapped = level.Now();
  level.RunUntil(tapped + UICredits::kSkipSeconds + flowtest::kFrame);
  EXPECT_EQ(level.loadedScenes, std::vector<std::string>{"Intro"});
}

TEST(Credits, WithoutSkipOnTapTapsChangeNothing) {
  FlowLevel level("credits.scene.json");
  // With the zero wait of the first credits test the picture would swap by itself and look like
  // the effect of a tap.
  level.Get<UICredits>("credits").timeToReplace = 1;
  level.Tap();
  EXPECT_EQ(level.Get<engine::ImageElement>("canvas").sprite.path, "art/first.png");
}

}  // namespace
