// Aiming the projector by drags over empty space: the turn per pixel, the tilt limits, the roll
// kept at 0, drags that start on a collider, and the screw flag that holds the turner still.
#include <gtest/gtest.h>

#include "engine/space/Euler.h"
#include "game/Scripts/Puzzles/PuzzleProjector/RotateProjector.h"
#include "game/Scripts/Puzzles/PuzzleProjector/ScrewManager.h"
#include "tests/game/projector/ProjectorLevel.h"

namespace {

using engine::Vector2;
using projectortest::ProjectorLevel;

class Aim : public testing::Test {
 protected:
  Aim() : level("projector", "aim.scene.json") { level.RunFrames(1); }
  engine::Vector3 Euler() { return level.Object("projector").transform().eulerAngles(); }
  static constexpr Vector2 kEmpty{300, 600};  // away from the block
  ProjectorLevel level;
};

TEST_F(Aim, TenPixelsSidewaysTurnTwentyDegreesAboutTheVertical) {
  level.Drag(kEmpty, kEmpty + Vector2{10, 0}, 2);
  EXPECT_NEAR(Euler().y, 340, 1e-3f);
  EXPECT_NEAR(Euler().x, 0, 1e-3f);
}

TEST_F(Aim, TheTiltStaysWithinThirtyDegreesAndTheRollAtZero) {
  for (Vector2 move : {Vector2{0, 40}, Vector2{0, -40}, Vector2{25, 17}, Vector2{-33, -9}}) {
    level.Drag(kEmpty, kEmpty + move, 4);
    const engine::Vector3 e = Euler();
    const float pitch = e.x > 180 ? e.x - 360 : e.x;
    EXPECT_LE(std::abs(pitch), 30.0f + 1e-3f) << move.x << "," << move.y;
    EXPECT_NEAR(e.z, 0, 1e-3f) << move.x << "," << move.y;
  }
}

TEST_F(Aim, TiltingUpStopsAtThirtyDegrees) {
  level.Drag(kEmpty, kEmpty + Vector2{0, 8}, 4);  // 10 degrees a step, the fourth step held back
  EXPECT_NEAR(Euler().x, 30, 1e-2f);
  level.Drag(kEmpty, kEmpty + Vector2{0, -20}, 4);
  EXPECT_NEAR(Euler().x, 330, 1e-2f);
}

TEST_F(Aim, ADragThatStartsOnAColliderDoesNotTurn) {
  level.Drag(level.PixelOf("block"), level.PixelOf("block") + Vector2{-300, 0}, 4);
  EXPECT_FALSE(level.Get<RotateProjector>("projector").isRotating);
  EXPECT_NEAR(Euler().y, 0, 1e-3f);
}

TEST_F(Aim, AMovingScrewHoldsTheTurnerStill) {
  *ScrewManager::isScrewMoving = true;
  level.Drag(kEmpty, kEmpty + Vector2{30, 0}, 3);
  EXPECT_NEAR(Euler().y, 0, 1e-3f);
  *ScrewManager::isScrewMoving = false;
}

}  // namespace
