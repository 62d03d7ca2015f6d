// Turning the radio: swipes over empty space turn it half a turn, smoothly, with its sound;
// presses on colliders never do.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/space/Rotation.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/Puzzles/Radio/RadioMove.h"
#include "tests/game/radio/RadioLevel.h"

namespace {

using radiotest::RadioLevel;

constexpr engine::Vector2 kEmpty{100, 100};  // a pixel with no collider behind it

struct TurnLevel : RadioLevel {
  TurnLevel() : RadioLevel("radiomove.scene.json") { RunFrames(1); }
  RadioMove& turner() { return Get<RadioMove>("turner"); }
  /// Pooled effect sources busy now (each plays one effect).
  int BusySources() {
    const AudioManager& audio = Get<AudioManager>("audio");
    return AudioManager::initialPoolSize - static_cast<int>(audio.freeAudioSources.size());
  }
  /// The angle between the radio's world rotation now and none at all.
  float TurnedBy() {
    return engine::AngleBetween(Object("radio").transform().rotation(), engine::Quaternion(1, 0, 0, 0));
  }
};

struct Swipe {
  engine::Vector2 moveBy;  // pointer movement from the press point, in pixels
  bool turns;
};

class RadioSwipe : public testing::TestWithParam<Swipe> {};

TEST_P(RadioSwipe, TurnsOnlyPastFiftyPixelsWithASidewaysPart) {
  TurnLevel level;
  level.Press(kEmpty);
  EXPECT_TRUE(level.turner().isDragging);
  level.Move(kEmpty + GetParam().moveBy);
  EXPECT_EQ(level.BusySources(), GetParam().turns ? 1 : 0);
  // A turn, or a swipe past the threshold without a sideways part, ends the swipe; a short
  // one keeps it going until the release.
  EXPECT_EQ(level.turner().isDragging, glm::length(GetParam().moveBy) <= RadioMove::kSwipeThreshold);
  level.RunUntil(level.Now() + 0.6);
  EXPECT_NEAR(level.TurnedBy(), GetParam().turns ? 180 : 0, 1e-3);
  level.Release();
  EXPECT_FALSE(level.turner().isDragging);
  EXPECT_TRUE(level.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Swipes, RadioSwipe,
                         testing::Values(Swipe{{51, 0}, true}, Swipe{{-51, 0}, true}, Swipe{{50, 0}, false},
                                         Swipe{{30, 40}, false},  // exactly 50 pixels away
                                         Swipe{{2, 60}, true}, Swipe{{-2, -60}, true}, Swipe{{0, 80}, false},
                                         Swipe{{20, 20}, false}));

TEST(RadioMove, TheFirstFramePastTheThresholdTurnsOncePerPress) {
  TurnLevel level;
  level.Press(kEmpty);
  level.Move(kEmpty + engine::Vector2{50, 0});
  EXPECT_EQ(level.turner().RunningSequenceCount(), 0);
  level.Move(kEmpty + engine::Vector2{50.5f, 0});
  EXPECT_EQ(level.turner().RunningSequenceCount(), 1);
  level.Move(kEmpty + engine::Vector2{300, 0});  // held on: nothing more
  level.Move(kEmpty + engine::Vector2{-300, 0});
  EXPECT_EQ(level.turner().RunningSequenceCount(), 1);
  EXPECT_EQ(level.BusySources(), 1);
  level.Release();
  level.RunUntil(level.Now() + 1);
  EXPECT_NEAR(level.Yaw("radio"), 180, 1e-3);
  // A new press on empty space turns it back.
  level.Press(kEmpty);
  level.Move(kEmpty + engine::Vector2{-60, 0});
  level.RunUntil(level.Now() + 1);
  EXPECT_NEAR(level.TurnedBy(), 0, 1e-3);
}

TEST(RadioMove, PressesOnAnyColliderNeverSwipe) {
  TurnLevel level;
  for (const char* id : {"radio", "knob"}) {
    const engine::Vector2 at = level.ScreenOf(id);
    level.Press(at);
    EXPECT_FALSE(level.turner().isDragging) << id;
    level.Move(at + engine::Vector2{400, 0});
    level.Release();
  }
  level.RunUntil(level.Now() + 1);
  EXPECT_NEAR(level.TurnedBy(), 0, 1e-3);
  EXPECT_EQ(level.BusySources(), 0);
}

TEST(RadioMove, HalfTurnIsSmoothAndLandsExactlyAboutTheRadiosOwnVerticalAxis) {
  TurnLevel level;
  // Tilted forwards: the half turn is about the radio's own up axis, not the world's.
  const engine::Quaternion tilted = engine::QuaternionFromEuler({20, 0, 0});
  level.Object("radio").transform().SetRotation(tilted);
  level.Press(kEmpty);
  level.Move(kEmpty + engine::Vector2{80, 0});  // the turn's first pass sets the start again
  EXPECT_NEAR(engine::AngleBetween(level.Object("radio").transform().rotation(), tilted), 0, 1e-3);
  level.RunFrames(12);  // 0.24 s of the 0.5
  EXPECT_NEAR(engine::AngleBetween(level.Object("radio").transform().rotation(), tilted), 180 * 0.24 / 0.5, 0.5);
  level.RunUntil(level.Now() + 0.3);
  const engine::Quaternion target = tilted * engine::AngleAxis(180, engine::kWorldUp);
  EXPECT_NEAR(engine::AngleBetween(level.Object("radio").transform().rotation(), target), 0, 1e-3);
  EXPECT_EQ(level.turner().RunningSequenceCount(), 0);
}

TEST(RadioMove, ASecondSwipeMidTurnTurnsHalfATurnFromWhereTheRadioIs) {
  TurnLevel level;
  level.Press(kEmpty);
  level.Move(kEmpty + engine::Vector2{80, 0});
  level.Release();
  level.RunFrames(10);
  level.Press(kEmpty);
  const engine::Quaternion reached = level.Object("radio").transform().rotation();
  level.Move(kEmpty + engine::Vector2{80, 0});
  EXPECT_EQ(level.turner().RunningSequenceCount(), 2);
  level.RunUntil(level.Now() + 1);
  const engine::Quaternion expected = reached * engine::AngleAxis(180, engine::kWorldUp);
  EXPECT_NEAR(engine::AngleBetween(level.Object("radio").transform().rotation(), expected), 0, 1e-3);
}

TEST(RadioMove, AMissingRadioWritesOneErrorAndTheFrameGoesOn) {
  TurnLevel level;
  level.world.scene()->Destroy(level.Object("radio"));
  level.RunFrames(1);
  level.Press(kEmpty);
  level.Move(kEmpty + engine::Vector2{80, 0});
  ASSERT_EQ(level.Errors().size(), 1u);
  EXPECT_EQ(level.Errors()[0], "Turner (@turner) › RadioMove.radio: reference is empty");
  EXPECT_FALSE(level.turner().isDragging);
}

}  // namespace
