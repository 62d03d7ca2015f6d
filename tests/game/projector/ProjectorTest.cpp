// The projector puzzle on its stage: screws out one at a time, the cover off and the projector
// turned, the parts' gates, drags, drops and snaps, the mirror's turn and the beam, the cover
// closing, the film that ends the puzzle; and leaving a removal half done.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/RendererComponent.h"
#include "engine/space/Euler.h"
#include "game/Scripts/InteractableObject.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "game/Scripts/Puzzles/PuzzleProjector/MirrorRotator.h"
#include "game/Scripts/Puzzles/PuzzleProjector/Projector.h"
#include "game/Scripts/Puzzles/PuzzleProjector/RaycastReflexion.h"
#include "game/Scripts/Puzzles/PuzzleProjector/ScrewManager.h"
#include "game/Scripts/Puzzles/PuzzleProjector/SnapToPosition.h"
#include "game/Scripts/Puzzles/Radio/RadioMove.h"
#include "tests/game/projector/ProjectorLevel.h"

namespace {

using engine::Vector3;
using projectortest::ProjectorLevel;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr float kNear = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kNear) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ProjectorStage : public testing::Test {
 protected:
  ProjectorStage() : level("projector", "projector.scene.json") {
    level.RunFrames(2);
    level.Get<PuzzleManager>("puzzles").StartPuzzle(&level.Get<PuzzleSettings>("projectorPuzzle"));
    level.RunFrames(1);
  }
  ScrewManager& Screws() { return level.Get<ScrewManager>("screws"); }
  SnapToPositionWithDragging& Part(const std::string& id) { return level.Get<SnapToPositionWithDragging>(id); }
  Vector3 At(const std::string& id) { return level.Object(id).transform().position(); }

  // Taps each screw and waits out its removal (0.2 s).
  void RemoveScrews() {
    for (const char* screw : {"screwA", "screwB", "screwC"}) {
      level.TapOn(screw);
      level.RunFrames(12);
    }
  }
  // Drags a part from where it lies to its slot's place, in a few steps.
  void Insert(const std::string& part, const std::string& slot) {
    level.Drag(level.PixelOf(part), level.PixelOf(slot), 6);
    level.RunFrames(1);
  }

  ProjectorLevel level;
};

TEST_F(ProjectorStage, ScrewsComeOutOneAtATimeAndTheLastOpensTheProjector) {
  const Vector3 driverStart = At("screwdriver");
  level.TapOn("screwA");
  level.TapOn("screwB");  // during the first removal: ignored, not queued
  EXPECT_TRUE(*ScrewManager::isScrewMoving);
  level.RunFrames(12);
  EXPECT_FALSE(*ScrewManager::isScrewMoving);
  EXPECT_FALSE(level.Object("screwA").activeSelf());
  EXPECT_TRUE(level.Object("screwB").activeSelf());
  EXPECT_EQ(Screws().screwsRemaining, 2);
  EXPECT_FALSE(Screws().ablemove);

  level.TapOn("screwB");
  level.RunFrames(12);
  level.TapOn("screwC");
  level.RunFrames(40);
  EXPECT_EQ(Screws().screwsRemaining, 0);
  EXPECT_TRUE(Screws().ablemove);
  EXPECT_FALSE(level.Get<RadioMove>("turner").enabled());  // swipes no longer turn the projector
  // The screwdriver moved on 3 x 0.5 along its forward axis (towards the camera).
  ExpectNear(At("screwdriver"), driverStart + Vector3{0, 0, -1.5f});
  for (const char* hidden : {"cover", "wheel1", "wheel2"}) EXPECT_FALSE(level.Object(hidden).activeSelf()) << hidden;
  // The working pose, exactly, read back in [0, 360).
  ExpectNear(level.Object("projector").transform().eulerAngles(), {325, 347, 10});
  EXPECT_FALSE(Screws().isMoving);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST_F(ProjectorStage, ClosedGatesOnlyPlayThePickUpSound) {
  for (const char* part : {"light", "mirror", "lens", "film"}) {
    const Vector3 before = At(part);
    const int busy = level.BusyEffects();
    level.Press(level.PixelOf(part));
    EXPECT_EQ(level.BusyEffects(), busy + 1) << part;  // the pick-up sound, nothing else
    EXPECT_EQ(level.EffectsPlaying(), std::vector<std::string>{"sounds/blip.wav"}) << part;
    for (int i = 1; i <= 3; ++i) level.MoveTo(level.PixelOf(part) + engine::Vector2{30.0f * i, 20.0f * i});
    level.Release();
    ExpectNear(At(part), before);
    EXPECT_FALSE(Part(part).isDragging) << part;
    level.RunFrames(5);
  }
}

TEST_F(ProjectorStage, APartDroppedShortRestsAtItsDepthAndKeepsTheGrabOffset) {
  RemoveScrews();
  level.RunFrames(30);
  const Vector3 start = At("light");
  // Grabbed a quarter unit right of its centre and moved 1 unit left, 1 up: no jump to centre.
  const engine::Vector2 grab = level.PixelOf(start + Vector3{0.25f, 0, 0});
  level.Drag(grab, level.PixelOf(start + Vector3{-0.75f, 1, 0}), 4);
  ExpectNear(At("light"), start + Vector3{-1, 1, 0}, 0.02f);
  EXPECT_FALSE(Part("light").isDragging);
  EXPECT_TRUE(Part("light").canBeDragged);
  // Picked up again from where it rests.
  level.Drag(level.PixelOf("light"), level.PixelOf(start), 4);
  ExpectNear(At("light"), start, 0.02f);
  EXPECT_EQ(Screws().objectsInserted, 0);
}

TEST_F(ProjectorStage, ADragIntoTheSlotSnapsMidDragAndTheHeldPointerNoLongerMovesIt) {
  RemoveScrews();
  level.RunFrames(30);
  level.Drag(level.PixelOf("lens"), level.PixelOf("lensSpot"), 6, /*release=*/false);
  level.RunFrames(1);
  EXPECT_FALSE(Part("lens").isDragging);
  EXPECT_FALSE(Part("lens").canBeDragged);
  EXPECT_TRUE(Part("lens").lensInserted);
  ExpectNear(At("lens"), At("lensSpot"));
  EXPECT_EQ(level.Object("lens").parent(), &level.Object("insides"));
  EXPECT_EQ(level.Object("lens").GetComponent<engine::Collider>(), nullptr);  // BorrarCollider
  level.MoveTo(level.PixelOf("lensSpot") + engine::Vector2{-200, -150});
  level.Release();
  ExpectNear(At("lens"), At("lensSpot"));
  EXPECT_EQ(Screws().objectsInserted, 1);
  EXPECT_TRUE(level.Get<engine::AudioSource>("stinger2").IsPlaying());
  EXPECT_FALSE(level.Get<engine::AudioSource>("layer2").mute);
}

TEST_F(ProjectorStage, TheMirrorTurnsOnceBothAreInAndTheCoverClosesOnlyThen) {
  RemoveScrews();
  level.RunFrames(30);
  auto& mirror = level.Object("mirror");
  auto& turner = level.Get<MirrorRotator>("mirrorTurner");
  auto& line = level.Get<engine::LineDrawing>("beam");
  EXPECT_EQ(line.points.size(), 3u);

  // Before the parts are in, only the beam component's own step turns the mirror.
  const float yaw = mirror.transform().eulerAngles().y;
  level.TapOn("mirror");
  EXPECT_NEAR(mirror.transform().eulerAngles().y, yaw + 45, kNear);
  EXPECT_FALSE(turner.hasRotated);

  Insert("mirror", "mirrorSpot");
  EXPECT_TRUE(level.Object("beamToLens").activeSelf());
  // The drop sound and the turn sound, both started in the snap's frame.
  const std::vector<std::string> playing = level.EffectsPlaying();
  EXPECT_EQ(std::count(playing.begin(), playing.end(), "sounds/click.wav"), 2);
  Insert("light", "lightSpot");
  Insert("lens", "lensSpot");
  EXPECT_EQ(Screws().objectsInserted, 3);
  // The beam reaches the mirror from the inserted bulb: two points, bulb to mirror face.
  ASSERT_EQ(line.points.size(), 2u);
  ExpectNear(line.points[0], At("light"));
  EXPECT_LT(glm::distance(line.points[1], At("mirror")), 0.7f);  // on the mirror's box
  EXPECT_TRUE(level.Logged("Lightbulb inserted.") && level.Logged("Mirror inserted."));

  // Everything in but the light not received: the cover stays off.
  level.RunFrames(20);
  EXPECT_FALSE(Screws().TapaCerrada);
  EXPECT_FALSE(level.Object("cover").activeSelf());

  EXPECT_NEAR(mirror.transform().localEulerAngles().y, 30, kNear);  // the spot's turn
  level.TapOn("mirror");
  EXPECT_TRUE(turner.hasRotated && turner.LightRecieved);
  EXPECT_TRUE(level.Object("beamOut").activeSelf());
  EXPECT_NEAR(mirror.transform().localEulerAngles().y, 120, kNear);  // both components' turns
  EXPECT_TRUE(Screws().TapaCerrada);
  level.TapOn("mirror");  // only the beam component turns it again
  EXPECT_NEAR(mirror.transform().localEulerAngles().y, 165, kNear);

  level.RunFrames(15);
  EXPECT_EQ(Screws().objectsInserted, 0);
  for (const char* back : {"cover", "wheel1", "wheel2", "screwA", "screwB", "screwC"})
    EXPECT_TRUE(level.Object(back).activeSelf()) << back;
  EXPECT_EQ(level.Object("screwA").GetComponent<engine::Collider>(), nullptr);
  EXPECT_EQ(Screws().screwsRemaining, 3);
  ExpectNear(level.Object("screwB").transform().localPosition(), {0, 1.5f, -1});
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST_F(ProjectorStage, TheFilmWaitsForTheClosedCoverAndEndsThePuzzle) {
  RemoveScrews();
  level.RunFrames(30);
  const Vector3 filmStart = At("film");
  level.Drag(level.PixelOf("film"), level.PixelOf("filmSpot"), 6);
  ExpectNear(At("film"), filmStart);  // ablemove is open, but the film waits for the cover

  Insert("light", "lightSpot");
  Insert("mirror", "mirrorSpot");
  Insert("lens", "lensSpot");
  level.TapOn("mirror");
  level.RunFrames(15);
  ASSERT_TRUE(Screws().TapaCerrada);

  Insert("film", "filmSpot");
  EXPECT_TRUE(Part("film").filmInserted);
  ExpectNear(level.Object("film").transform().localEulerAngles(), {0, 0, 90});  // the spot's turn
  EXPECT_EQ(Screws().objectsInserted, 1);
  EXPECT_TRUE(level.Get<Projector>("projectorPuzzle").completed);
  EXPECT_TRUE(level.Get<engine::AudioSource>("finalStinger").IsPlaying());
  EXPECT_EQ(level.LoggedCount("Finished puzzle"), 1);
  EXPECT_EQ(level.Get<PuzzleManager>("puzzles").currentPuzzle.Get(), nullptr);
  level.RunFrames(20);
  EXPECT_EQ(Screws().objectsInserted, 1);  // no second closing with three entries
}

TEST_F(ProjectorStage, WithTheCoverClosedOnlyTheFilmMoves) {
  Screws().TapaCerrada = true;  // ablemove is still false
  const Vector3 lightStart = At("light");
  level.Drag(level.PixelOf("light"), level.PixelOf("lightSpot"), 4);
  ExpectNear(At("light"), lightStart);
  Insert("film", "filmSpot");
  EXPECT_TRUE(level.Get<Projector>("projectorPuzzle").completed);
}

TEST_F(ProjectorStage, APartSnapsOnceWhenItsSlotMeetsItAgain) {
  RemoveScrews();
  level.RunFrames(30);
  Insert("light", "lightSpot");
  ASSERT_EQ(Screws().objectsInserted, 1);
  // The stage hidden and shown again: the slot's overlap with the part begins anew.
  level.Object("projector").SetActive(false);
  level.RunFrames(2);
  level.Object("projector").SetActive(true);
  level.RunFrames(2);
  EXPECT_EQ(Screws().objectsInserted, 1);
  EXPECT_EQ(level.Get<engine::AudioSource>("stinger1").IsPlaying(), false);
}

TEST_F(ProjectorStage, ExitedAndReopenedMidRemovalTheRemovalFinishesAndTheNextOneRuns) {
  auto& puzzles = level.Get<PuzzleManager>("puzzles");
  level.TapOn("screwA");
  ASSERT_TRUE(*ScrewManager::isScrewMoving);
  // The level's exit control: the puzzle's script goes off, its stage stays in place.
  puzzles.ExitPuzzle(&level.Get<InteractableObject>("opener"));
  level.RunFrames(12);
  EXPECT_FALSE(*ScrewManager::isScrewMoving);
  EXPECT_FALSE(level.Object("screwA").activeSelf());
  puzzles.StartPuzzle(&level.Get<PuzzleSettings>("projectorPuzzle"));
  level.RunFrames(1);
  level.TapOn("screwB");
  EXPECT_TRUE(*ScrewManager::isScrewMoving);
  level.RunFrames(12);
  EXPECT_EQ(Screws().screwsRemaining, 1);
  EXPECT_EQ(level.LoggedCount("Started puzzle"), 2);
}

TEST_F(ProjectorStage, LeavingDuringARemovalNeverBlocksTheNextOne) {
  level.TapOn("screwA");
  ASSERT_TRUE(*ScrewManager::isScrewMoving);
  // The stage hidden mid-removal: the manager's object goes inactive and its sequence ends.
  level.Object("screws").SetActive(false);
  level.RunFrames(2);
  EXPECT_FALSE(*ScrewManager::isScrewMoving);
  level.Object("screws").SetActive(true);
  level.RunFrames(1);
  // The half-out screw is still in place to be taken out; the others still come out.
  EXPECT_TRUE(level.Object("screwA").activeSelf());
  level.TapOn("screwA");
  level.RunFrames(12);
  EXPECT_FALSE(level.Object("screwA").activeSelf());
  EXPECT_EQ(Screws().screwsRemaining, 2);
}

TEST_F(ProjectorStage, ATurnCutShortLeavesTheProjectorFreeToTurnAgain) {
  RemoveScrews();  // the last removal starts the 0.5 s turn to the working pose
  level.RunFrames(2);
  ASSERT_TRUE(Screws().isMoving);
  level.Object("screws").SetActive(false);
  level.RunFrames(1);
  EXPECT_FALSE(Screws().isMoving);
}

TEST(ScrewManager, TheScrewFlagStartsAfreshWithEachScene) {
  ProjectorLevel level("projector", "projector.scene.json");
  level.RunFrames(1);
  *ScrewManager::isScrewMoving = true;
  level.world.SetScene(level.Load("aim.scene.json", "Aim"));
  EXPECT_FALSE(*ScrewManager::isScrewMoving);
}

}  // namespace
