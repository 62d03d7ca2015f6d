// The speaker's screws, covers and the two speakers: screws come out with a screwdriver copy and
// count after their pause; the last one frees the covers; the broken speaker comes out with a
// press and release; the working one, free once no "OriginalSpeaker" is left, snaps into its
// slot; and the screws go back with one tap.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/RendererComponent.h"
#include "game/Scripts/Puzzles/Radio/Speakers/CoverManager.h"
#include "game/Scripts/Puzzles/Radio/Speakers/FunctioningSpeaker.h"
#include "game/Scripts/Puzzles/Radio/Speakers/PonerTornillos.h"
#include "game/Scripts/Puzzles/Radio/Speakers/Tornillos.h"
#include "tests/game/radio/RadioLevel.h"

namespace {

using radiotest::RadioRig;

struct SpeakerRig : RadioRig {
  SpeakerRig() { OpenRadio(); }
  CoverManager& covers() { return Get<CoverManager>("coverManager"); }
  FunctioningSpeaker& working() { return Get<FunctioningSpeaker>("working"); }
  bool DriverShown() { return Get<engine::MeshRenderer>("driver").enabled(); }
  /// Taps all four screws and waits for the covers to slide away and hide.
  void FreeTheSpeaker() {
    for (const char* id : {"screw1", "screw2", "screw3", "screw4"}) Tap(id);
    RunUntil(Now() + 0.8 + 1.6);
  }
  /// Presses on `id`, moves the pointer in four steps to `to`'s screen point, and lets go.
  void Drag(const std::string& id, engine::Vector3 to) {
    const engine::Vector2 from = ScreenOf(id), end = ScreenOf(to);
    Press(from);
    for (int step = 1; step <= 4; ++step) Move(from + (end - from) * (static_cast<float>(step) / 4));
    Release();
  }
};

TEST(Screws, AScrewBacksOutWithAScrewdriverCopyAndCountsAfterItsPause) {
  SpeakerRig level;
  const engine::Vector3 start = level.Position("screw1");
  level.Press(level.ScreenOf("screw1"));
  const double tapped = level.Now();
  EXPECT_TRUE(level.Logged("Raycast hit: Screw1"));
  EXPECT_TRUE(level.Logged("Hit correct object and not moving"));
  EXPECT_TRUE(level.Get<Tornillos>("screw1").isMoving);
  EXPECT_FALSE(level.DriverShown());
  engine::SceneObject* copy = level.Object("screw1").FindChild("Screwdriver");
  ASSERT_NE(copy, nullptr);
  level.Release();
  level.Tap("screw1");  // its collider is gone: the ray meets the cover behind it
  EXPECT_TRUE(level.Logged("Raycast hit: SpeakerCover"));
  EXPECT_EQ(level.LoggedCount("Hit correct object and not moving"), 1);
  while (level.covers().screwsRemoved == 0 && level.Now() < tapped + 2) level.RunFrames(1);
  EXPECT_NEAR(level.Now() - tapped, 0.5 + 0.2, 1e-9);
  EXPECT_FALSE(level.Object("screw1").activeSelf());
  // 0.1 along the screw's forward axis, which points out of the radio (towards the camera).
  const engine::Vector3 end = level.Position("screw1");
  EXPECT_NEAR(end.z - start.z, -0.1, 1e-5);
  EXPECT_NEAR(end.x, start.x, 1e-5);
  EXPECT_TRUE(level.DriverShown());
  level.RunFrames(1);
  EXPECT_EQ(level.Object("screw1").FindChild("Screwdriver"), nullptr);
  level.TapAt({1, 1});
  EXPECT_TRUE(level.Logged("Raycast did not hit anything"));
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(Screws, TheLastScrewSlidesEveryCoverAwayAndHidesItHalfASecondLater) {
  SpeakerRig level;
  for (const char* id : {"screw1", "screw2", "screw3"}) level.Tap(id);
  level.RunUntil(level.Now() + 1);
  EXPECT_EQ(level.covers().screwsRemoved, 3);
  EXPECT_FALSE(level.covers().isCoverMoving);
  const engine::Vector3 coverStart = level.Position("speakerCover");
  level.Tap("screw4");
  while (level.covers().screwsRemoved < 4) level.RunFrames(1);
  const double counted = level.Now();
  EXPECT_TRUE(level.covers().isCoverMoving);
  level.RunUntil(counted + 0.5);
  EXPECT_NEAR(level.Position("speakerCover").x, coverStart.x + 2.5, 0.15);
  level.RunUntil(counted + 1.02);
  EXPECT_EQ(level.Position("speakerCover"), (coverStart + engine::Vector3{5, 0, 0}));
  EXPECT_TRUE(level.Object("speakerCover").activeSelf());
  level.RunUntil(counted + 1.56);
  EXPECT_FALSE(level.Object("speakerCover").activeSelf());
  EXPECT_FALSE(level.Object("speakerGrille").activeSelf());
  level.covers().ScrewRemoved();  // later removals only count
  EXPECT_EQ(level.covers().screwsRemoved, 5);
  EXPECT_EQ(level.covers().RunningSequenceCount(), 0);
}

TEST(Speakers, TheWorkingSpeakerIsLockedWhileTheBrokenOneIsInThenSnapsIntoItsSlot) {
  SpeakerRig level;
  level.Drag("working", level.Position("slot"));
  EXPECT_FALSE(level.working().canBeDragged);
  EXPECT_EQ(level.Position("working"), (engine::Vector3{0, -3, -0.2f}));
  level.Tap("broken");  // behind the covers: the ray meets the cover
  EXPECT_TRUE(level.Exists("broken"));
  level.FreeTheSpeaker();
  level.Tap("broken");  // a press and release without moving removes it
  EXPECT_FALSE(level.Exists("broken"));
  level.RunFrames(1);
  EXPECT_TRUE(level.working().canBeDragged);
  // Let go 0.5 or more from the slot: it stays there, at its own depth, and can be grabbed again.
  level.Drag("working", level.Position("slot") + engine::Vector3{0, -0.6f, 0});
  EXPECT_NEAR(level.Position("working").y, 0.4, 0.02);
  EXPECT_FLOAT_EQ(level.Position("working").z, -0.2f);
  EXPECT_FALSE(level.working().Tapado);
  EXPECT_FALSE(level.Object("backCover").activeSelf());
  level.Drag("working", level.Position("slot") + engine::Vector3{0.2f, 0.1f, 0});
  EXPECT_TRUE(level.working().Tapado);
  EXPECT_EQ(level.Position("working"), level.Position("slot"));
  EXPECT_EQ(level.Object("working").parent(), &level.Object("radio"));
  EXPECT_TRUE(level.Object("backCover").activeSelf());
  const float coverZ = level.Position("backCover").z;
  level.RunUntil(level.Now() + 0.6);
  EXPECT_NEAR(level.Position("backCover").z - coverZ, 0.01, 1e-5);
  EXPECT_TRUE(level.Errors().empty()) << level.Errors().front();
}

TEST(Screws, PuttingTheScrewsBackWaitsForTheCoveredSpeakerAndHappensOnce) {
  SpeakerRig level;
  level.Tap("putBack");
  EXPECT_FALSE(level.Object("screwsBack").activeSelf());
  EXPECT_FALSE(level.Logged("Closest screw gap found at: (5.00, 3.00, -0.30)"));
  level.working().Tapado = true;
  const engine::Vector3 start = level.Position("screwsBack");
  level.Tap("putBack");
  EXPECT_TRUE(level.Logged("Closest screw gap found at: (5.00, 3.00, -0.30)"));
  EXPECT_TRUE(level.Object("screwsBack").activeSelf());
  EXPECT_TRUE(level.Get<PonerTornillos>("putBack").isMoving);
  level.RunUntil(level.Now() + 0.6);
  EXPECT_FALSE(level.Get<PonerTornillos>("putBack").isMoving);
  EXPECT_NEAR(level.Position("screwsBack").z - start.z, 0.1, 1e-5);
  level.Tap("putBack");  // its collider is gone
  EXPECT_EQ(level.LoggedCount("Closest screw gap found at: (5.00, 3.00, -0.30)"), 1);
}

TEST(Speakers, LeavingThePuzzleMidUnscrewingOrMidSlideNeverBlocksIt) {
  SpeakerRig level;
  for (const char* id : {"screw1", "screw2", "screw3"}) level.Tap(id);
  level.RunUntil(level.Now() + 1);
  level.Tap("screw4");
  level.LeaveRadio();  // mid-unscrewing: the screw's sequence ends with the hidden radio
  level.RunUntil(level.Now() + 2);
  EXPECT_EQ(level.covers().screwsRemoved, 3);
  level.OpenRadio();
  EXPECT_EQ(level.covers().screwsRemoved, 4);
  EXPECT_FALSE(level.Get<Tornillos>("screw4").isMoving);
  EXPECT_TRUE(level.DriverShown());
  EXPECT_TRUE(level.covers().isCoverMoving);
  // The covers belong to the radio: leaving mid-slide stops their slides; they end when the
  // manager runs again.
  level.RunFrames(10);
  level.Object("coverManager").SetActive(false);
  level.RunFrames(100);
  level.Object("coverManager").SetActive(true);
  level.RunFrames(1);
  EXPECT_FALSE(level.Object("speakerCover").activeSelf());
  level.Tap("broken");
  EXPECT_FALSE(level.Exists("broken"));
}

struct Broken {
  const char* components;
  const char* message;
};

class RadioCheckerRejects : public testing::TestWithParam<Broken> {};

TEST_P(RadioCheckerRejects, WithALocatedLine) {
  RadioRig level;  // the content folder and the registrations
  const std::string json =
      std::string(R"({"objects":[{"name":"o","id":"o","components":[)") + GetParam().components + "]}]}";
  auto result = engine::LoadSceneText(json, "t.scene.json", "T", &level.store);
  std::string all;
  for (const auto& problem : result.problems) all += problem.ToString() + "\n";
  EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Radio, RadioCheckerRejects,
    testing::Values(
        Broken{
            R"({"type":"TapaPilasRadio","openSound":"sounds/blip.wav","closeSound":"sounds/blip.wav"})",
            "t.scene.json:1:48: o (@o) › TapaPilasRadio.animator: the cover's object carries no AnimationController"},
        Broken{R"({"type":"TapaPilasRadio","openSound":"sounds/blip.wav"})", "TapaPilasRadio.closeSound"},
        Broken{R"({"type":"Pilas","batteryGap":"@o","coverObject":"@o","batterySounds":["sounds/blip.wav"]})",
               "Pilas.batterySounds"},
        Broken{
            R"({"type":"Pilas","batteryGap":"@o","coverObject":"@o","batterySounds":["sounds/blip.wav","sounds/click.wav"]})",
            "Pilas.coverObject: the cover object carries no TapaPilasRadio"},
        Broken{R"({"type":"Pilas","coverObject":"@o","batterySounds":["sounds/blip.wav","sounds/click.wav"]})",
               "Pilas.batteryGap"},
        Broken{R"({"type":"BoxCollider"},{"type":"Tornillos","screwdriverTemplate":"@o","collider":"@o:BoxCollider",
                 "screwSounds":["sounds/blip.wav","sounds/click.wav"]})",
               "Tornillos.screwdriverTemplate: the screwdriver carries no MeshRenderer"},
        Broken{R"({"type":"BoxCollider"},{"type":"Tornillos","screwdriverTemplate":"@o","collider":"@o:BoxCollider",
                 "screwSounds":["sounds/blip.wav"]})",
               "Tornillos.screwSounds"},
        Broken{R"({"type":"BoxCollider"},{"type":"PonerTornillos","screws":"@o","collider":"@o:BoxCollider",
                 "screwSounds":["sounds/blip.wav"]})",
               "PonerTornillos.screwSounds"},
        Broken{R"({"type":"FunctioningSpeaker","speakerSlot":"@o","radio":"@o","pickupSound":"sounds/blip.wav",
                 "closeSound":"sounds/blip.wav"})",
               "FunctioningSpeaker.cover"},
        Broken{R"({"type":"CasetteDoor"})", "CasetteDoor.doorAnimator"},
        Broken{R"({"type":"Radio"})", "Radio.casetteDoor"},
        Broken{R"({"type":"RadioMove","rotateSound":"sounds/blip.wav"})", "RadioMove.radio"},
        Broken{R"({"type":"CassetteDragAndDrop","casetteDoor":"@o:CasetteDoor"})",
               "CassetteDragAndDrop.cassetteDragSfx"}));

}  // namespace
