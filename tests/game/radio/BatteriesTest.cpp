// The battery cover and the batteries: a tap opens the cover, batteries glide in only while it
// is open, the fourth arrival closes it, opens music layer 0, sets PilasInserted and removes
// the batteries 35 frames later; the shared count starts afresh with every scene.
#include <gtest/gtest.h>

#include "engine/core/TypeOf.h"
#include "game/Scripts/Puzzles/Radio/Pilas/BatteryManager.h"
#include "game/Scripts/Puzzles/Radio/Pilas/Pilas.h"
#include "game/Scripts/Puzzles/Radio/Pilas/TapaPilasRadio.h"
#include "tests/game/radio/RadioLevel.h"

namespace {

using radiotest::RadioRig;

struct BatteryRig : RadioRig {
  BatteryRig() { OpenRadio(); }
  TapaPilasRadio& cover() { return Get<TapaPilasRadio>("cover"); }
  Pilas& battery(int n) { return Get<Pilas>("bat" + std::to_string(n)); }
  /// Taps each battery, then runs until every tapped battery has arrived (3 s at most).
  void InsertBatteries(std::initializer_list<int> batteries) {
    for (int n : batteries) Tap("bat" + std::to_string(n));
    for (int frame = 0; frame < 150; ++frame) {
      bool moving = false;
      for (int n : batteries)
        moving = moving || (Object("bat" + std::to_string(n)).destroyPending() ? false : battery(n).isMoving);
      if (!moving) return;
      RunFrames(1);
    }
  }
};

TEST(Batteries, ATapWhileTheCoverIsClosedIsNotRemembered) {
  BatteryRig level;
  level.Tap("bat1");
  EXPECT_FALSE(level.battery(1).isMoving);
  level.Tap("cover");
  EXPECT_TRUE(level.cover().isCoverOpen);
  EXPECT_EQ(level.State("cover"), "Open");
  level.RunFrames(20);
  EXPECT_FALSE(level.battery(1).isMoving);
  EXPECT_NEAR(level.Position("bat1").x, -5, 1e-6);
}

TEST(Batteries, ATappedBatteryGlidesIntoItsSlotAtItsSpeedAndCountsOnce) {
  BatteryRig level;
  level.Tap("cover");
  const engine::Vector3 start = level.Position("bat1");
  const engine::Vector3 slot = level.Position("gap1");
  level.Press(level.ScreenOf("bat1"));
  EXPECT_TRUE(level.battery(1).isMoving);
  EXPECT_NEAR(glm::length(level.Position("bat1") - start), 5 * gametest::kFrame, 1e-4);  // first step at once
  level.Release();
  level.Tap("bat1");  // a second tap while it glides changes nothing
  level.RunFrames(60);
  EXPECT_TRUE(level.battery(1).isInserted);
  EXPECT_FALSE(level.battery(1).isMoving);
  EXPECT_EQ(level.Position("bat1"), slot);
  EXPECT_EQ(*Pilas::insertedBatteryCount, 1);
  level.Tap("bat1");
  level.RunFrames(5);
  EXPECT_EQ(*Pilas::insertedBatteryCount, 1);
  EXPECT_FALSE(level.cover().PilasInserted);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(Batteries, TheFourthArrivalClosesTheCoverOpensLayerZeroAndTheBatteriesGo35FramesLater) {
  BatteryRig level;
  level.RunUntil(0.5);  // the layered music's layers are playing
  ASSERT_TRUE(level.LayeredMusicRunning());
  ASSERT_TRUE(level.Muted("layer0"));
  level.Tap("cover");
  level.InsertBatteries({1, 2, 3});
  EXPECT_TRUE(level.cover().isCoverOpen);
  EXPECT_FALSE(level.cover().PilasInserted);
  level.Object("bat5").SetActive(true);  // a fifth battery in the level
  level.Tap("bat4");
  while (!level.battery(4).isInserted) level.RunFrames(1);
  // The arrival's frame: the cover is closing, layer 0 open, the flag set.
  const long long arrival = level.Frame();
  EXPECT_FALSE(level.cover().isCoverOpen);
  EXPECT_TRUE(level.cover().PilasInserted);
  EXPECT_FALSE(level.Muted("layer0"));
  EXPECT_TRUE(level.Muted("layer1"));
  level.RunFrames(1);
  EXPECT_EQ(level.State("cover"), "Closed");
  level.Tap("bat5");  // the cover is closed: the fifth cannot start
  EXPECT_FALSE(level.battery(5).isMoving);
  level.RunFrames(static_cast<int>(arrival + 34 - level.Frame()));
  EXPECT_NE(level.world.scene()->FindById("bat1"), nullptr);
  EXPECT_EQ(*Pilas::insertedBatteryCount, 4);
  level.RunFrames(1);  // frame 35 after the arrival
  for (const char* id : {"bat1", "bat2", "bat3", "bat4", "bat5"})
    EXPECT_EQ(level.world.scene()->FindById(id), nullptr) << id;
  EXPECT_EQ(*Pilas::insertedBatteryCount, 0);
  EXPECT_EQ(*Pilas::totalBatteries, 4);
  // A tap on the closed cover opens it again; nothing else changes.
  level.Tap("cover");
  EXPECT_TRUE(level.cover().isCoverOpen);
  EXPECT_TRUE(level.cover().PilasInserted);
  EXPECT_EQ(level.State("cover"), "Open");
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(Batteries, ASecondPlayCountsFromZeroAgain) {
  BatteryRig level;
  level.Tap("cover");
  level.InsertBatteries({1, 2, 3});
  ASSERT_EQ(*Pilas::insertedBatteryCount, 3);
  level.world.RequestSceneLoad("radio");  // the same level again, as the next play of the game
  level.RunFrames(2);
  EXPECT_EQ(*Pilas::insertedBatteryCount, 0);
  level.OpenRadio();
  level.Tap("cover");
  level.InsertBatteries({1});
  EXPECT_FALSE(level.cover().PilasInserted);
  level.InsertBatteries({2, 3, 4});
  EXPECT_TRUE(level.cover().PilasInserted);
}

TEST(Batteries, LeavingThePuzzleMidGlideOrMidRemovalNeverBlocksIt) {
  BatteryRig level;
  level.Tap("cover");
  level.InsertBatteries({1, 2, 3});
  level.Tap("bat4");
  level.LeaveRadio();  // the radio is hidden while the fourth battery glides
  level.RunFrames(100);
  EXPECT_TRUE(level.battery(4).isMoving);
  level.OpenRadio();
  level.RunFrames(60);
  ASSERT_TRUE(level.cover().PilasInserted);
  level.RunFrames(5);
  level.LeaveRadio();  // now the removal is counting
  level.RunFrames(100);
  level.OpenRadio();
  level.RunFrames(36);
  EXPECT_EQ(level.world.scene()->FindById("bat1"), nullptr);
  EXPECT_EQ(*Pilas::insertedBatteryCount, 0);
}

TEST(BatteryManager, TheCallThatReachesItsTotalClosesTheCover) {
  BatteryRig level;
  auto& manager = level.Object("cover").AddComponent<BatteryManager>();
  manager.totalBatteries = 2;
  manager.coverController = &level.cover();
  level.Tap("cover");
  manager.BatteryInserted();
  EXPECT_TRUE(level.cover().isCoverOpen);
  manager.BatteryInserted();
  EXPECT_FALSE(level.cover().isCoverOpen);
  EXPECT_TRUE(level.cover().PilasInserted);
  EXPECT_EQ(manager.insertedBatteries, 2);
}

}  // namespace
