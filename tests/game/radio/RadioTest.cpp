// The cassette door and the cassette, and the radio puzzle around them: the door opens only
// with the batteries in and the speaker covered, the cassette snaps in only on its gap, and the
// puzzle ends in that frame, with the music switched back two seconds later.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/space/Rotation.h"
#include "game/Scripts/Puzzles/Radio/Cassette/CasetteDoor.h"
#include "game/Scripts/Puzzles/Radio/Cassette/CasetteDragAndDrop.h"
#include "game/Scripts/Puzzles/Radio/Pilas/TapaPilasRadio.h"
#include "game/Scripts/Puzzles/Radio/Radio.h"
#include "game/Scripts/Puzzles/Radio/Speakers/FunctioningSpeaker.h"
#include "tests/game/radio/RadioLevel.h"

namespace {

using radiotest::RadioRig;

struct CassetteRig : RadioRig {
  CassetteRig() { OpenRadio(); }
  CasetteDoor& door() { return Get<CasetteDoor>("eject"); }
  CassetteDragAndDrop& cassette() { return Get<CassetteDragAndDrop>("cassette"); }
  /// The two sub-tasks before the cassette, done.
  void BatteriesAndSpeakerDone() {
    Get<TapaPilasRadio>("cover").PilasInserted = true;
    Get<FunctioningSpeaker>("working").Tapado = true;
  }
  void OpenDoor() {
    BatteriesAndSpeakerDone();
    Tap("eject");
    RunFrames(2);
  }
  /// Presses on the cassette, moves the pointer in steps to the screen point `to` and lets go.
  void DragCassetteTo(engine::Vector2 to) {
    const engine::Vector2 from = ScreenOf("cassette");
    Press(from);
    for (int step = 1; step <= 4; ++step) Move(from + (to - from) * (static_cast<float>(step) / 4));
    Release();
  }
};

TEST(CassetteDoor, RefusesUntilBothFlagsThenOpensAndItsButtonGoes) {
  CassetteRig level;
  for (int flags = 0; flags < 2; ++flags) {
    if (flags == 1) level.Get<TapaPilasRadio>("cover").PilasInserted = true;  // one of the two
    level.Tap("eject");
    EXPECT_FALSE(level.door().isDoorOpen);
    EXPECT_FALSE(level.Logged("Se Puede Abrir"));
  }
  level.Get<FunctioningSpeaker>("working").Tapado = true;
  level.RunFrames(3);
  EXPECT_EQ(level.LoggedCount("Se Puede Abrir"), 3);  // in every frame
  level.Press(level.ScreenOf("eject"));
  EXPECT_TRUE(level.door().isDoorOpen);
  EXPECT_TRUE(level.Logged("Pulsado"));
  EXPECT_EQ(level.State("door"), "Abrir");
  EXPECT_EQ(level.State("eject"), "PulsarBoton");
  EXPECT_TRUE(level.door().buttonCollider);
  level.Release();  // the first frame that sees both states takes the button's collider away
  EXPECT_FALSE(level.door().buttonCollider);
  level.Tap("eject");
  EXPECT_EQ(level.LoggedCount("Pulsado"), 1);
  EXPECT_FALSE(level.door().Terminado);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(Cassette, CannotBeHeldWhileTheDoorIsClosed) {
  CassetteRig level;
  const engine::Vector3 start = level.Position("cassette");
  level.DragCassetteTo(level.ScreenOf("cassetteGap"));
  EXPECT_FALSE(level.cassette().isDragging);
  EXPECT_EQ(level.Position("cassette"), start);
  EXPECT_TRUE(level.Exists("cassetteGap"));
}

TEST(Cassette, ADropOffItsGapPutsItBackWhereItStartedAlsoAfterATurn) {
  CassetteRig level;
  level.OpenDoor();
  const engine::Vector3 start = level.Position("cassette");
  level.Press(level.ScreenOf("cassette"));
  EXPECT_TRUE(level.cassette().isDragging);
  EXPECT_FALSE(level.Muted("cassette"));
  level.Move(level.ScreenOf(engine::Vector3{-6, -2, start.z}));
  EXPECT_NEAR(level.Position("cassette").x, -6, 1e-3);  // its origin under the pointer, its depth kept
  EXPECT_NEAR(level.Position("cassette").y, -2, 1e-3);
  EXPECT_FLOAT_EQ(level.Position("cassette").z, start.z);
  level.Release();
  EXPECT_TRUE(level.Muted("cassette"));
  EXPECT_EQ(level.Position("cassette"), start);
  // The radio turned a little, then the cassette dropped on the working speaker: back to the
  // world position it had before its first frame.
  level.Object("radio").transform().SetRotation(engine::AngleAxis(15, engine::kWorldUp));
  level.DragCassetteTo(level.ScreenOf("working"));
  EXPECT_LT(glm::length(level.Position("cassette") - start), 1e-5);
  EXPECT_FALSE(level.door().Terminado);
}

TEST(Radio, TheCassetteOnItsGapEndsThePuzzleInThatFrameAndTheMusicSwitchesBackTwoSecondsLater) {
  CassetteRig level;
  level.RunUntil(0.5);
  ASSERT_TRUE(level.LayeredMusicRunning());
  level.OpenDoor();
  const engine::Vector3 gapAt = level.Position("cassetteGap");
  const engine::Quaternion gapTurn = level.Object("cassetteGap").transform().rotation();
  level.DragCassetteTo(level.ScreenOf("cassetteGap"));
  const double ended = level.Now();
  EXPECT_TRUE(level.door().Terminado);
  EXPECT_DOUBLE_EQ(level.LoggedAt("Finished puzzle"), ended);
  EXPECT_EQ(level.Position("cassette"), gapAt);
  EXPECT_NEAR(engine::AngleBetween(level.Object("cassette").transform().rotation(), gapTurn), 0, 1e-3);
  EXPECT_EQ(level.Object("cassette").parent(), &level.Object("compartment"));
  EXPECT_FALSE(level.Exists("cassetteGap"));
  EXPECT_FALSE(level.Muted("layer1"));
  EXPECT_EQ(level.State("door"), "Cerrar");
  EXPECT_FALSE(level.manager().currentPuzzle);
  EXPECT_FALSE(level.Get<Radio>("radioPuzzle").enabled());
  EXPECT_TRUE(level.Get<Radio>("radioPuzzle").completed);
  EXPECT_TRUE(level.LayeredMusicRunning());
  level.RunUntil(ended + 1.98);
  EXPECT_TRUE(level.LayeredMusicRunning());
  level.RunUntil(ended + 2.0);
  EXPECT_FALSE(level.LayeredMusicRunning());
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(Radio, WithADisplayObjectTheEndIsStillRaisedOnce) {
  CassetteRig level;
  auto& settings = level.Get<PuzzleSettings>("radioSettings");
  settings.object3D = &level.Object("driver");
  settings.timeToReturnAfterObject = 3;
  level.OpenDoor();
  level.DragCassetteTo(level.ScreenOf("cassetteGap"));
  level.RunUntil(level.Now() + 1);
  EXPECT_TRUE(level.Get<Radio>("radioPuzzle").enabled());  // the display keeps it enabled
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_EQ(level.LoggedCount("Showing object"), 1);
}

TEST(Radio, LeavingUnfinishedKeepsTheLayeredMusicAndReenteringTogglesIt) {
  RadioRig level;
  EXPECT_FALSE(level.LayeredMusicRunning());
  level.OpenRadio();
  EXPECT_TRUE(level.LayeredMusicRunning());
  EXPECT_TRUE(level.Object("radio").activeSelf());
  level.LeaveRadio();
  level.RunUntil(level.Now() + 3);
  EXPECT_TRUE(level.LayeredMusicRunning());
  EXPECT_FALSE(level.Object("radio").activeSelf());
  level.OpenRadio();
  EXPECT_FALSE(level.LayeredMusicRunning());
  EXPECT_EQ(level.LoggedCount("Started puzzle"), 2);
}

TEST(Radio, AHeldCassetteOrSpeakerLetGoWhileTheRadioWasHiddenIsDroppedWhenItIsBack) {
  CassetteRig level;
  level.OpenDoor();
  level.world.scene()->Destroy(level.Object("broken"));
  level.RunFrames(2);
  const engine::Vector3 cassetteStart = level.Position("cassette");
  const engine::Vector3 speakerStart = level.Position("working");
  for (const char* id : {"cassette", "working"}) {
    SCOPED_TRACE(id);
    level.Press(level.ScreenOf(id));
    level.Move(level.ScreenOf(id) + engine::Vector2{60, 40});
    level.LeaveRadio();  // still held
    level.Release();
    level.RunFrames(5);
    level.OpenRadio();
    level.Move(level.ScreenOf(engine::Vector3{-6, 3, 0}));  // the pointer moves on: nothing follows it
  }
  EXPECT_FALSE(level.cassette().isDragging);
  EXPECT_TRUE(level.Muted("cassette"));
  EXPECT_LT(glm::length(level.Position("cassette") - cassetteStart), 1e-5);  // a failed drop
  EXPECT_FALSE(level.Get<FunctioningSpeaker>("working").isDragging);
  EXPECT_GT(level.Position("working").x, speakerStart.x + 0.2);  // let go where it was carried
}

TEST(Radio, AHalfTurnCutShortByLeavingEndsWhenTheRadioIsBack) {
  RadioRig level;
  level.OpenRadio();
  level.Press({100, 100});
  level.Move({200, 100});
  level.RunFrames(5);
  level.LeaveRadio();
  level.RunFrames(60);
  level.OpenRadio();
  level.RunFrames(1);
  const engine::Quaternion halfTurn = engine::AngleAxis(180, engine::kWorldUp);
  EXPECT_NEAR(engine::AngleBetween(level.Object("radio").transform().rotation(), halfTurn), 0, 1e-3);
}

}  // namespace
