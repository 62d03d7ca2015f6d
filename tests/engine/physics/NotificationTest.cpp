// Trigger-entry, collision begin/end and pointer notifications delivered to components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/app/ScriptedInputSystem.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputScript.h"

namespace physics_test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// A trigger zone at the origin and a ball far to the side; both record what they get.
constexpr std::string_view kZoneAndBall = R"(
  {"name": "zone", "id": "zone", "components": [{"type": "SphereCollider", "radius": 1, "isTrigger": true}, {"type": "Recorder"}]},
  {"name": "ball", "id": "ball", "position": [10, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "Recorder"}]})";

// Moves the object between frames, so a contact that this starts or ends is noticed only in the
// next RunFrames.
void MoveTo(PhysicsScene& scene, std::string_view id, Vector3 position) {
  scene.Object(id).transform().SetPosition(position);
}

TEST(TriggerEntry, OnceToBothSidesEachTimeThePairBegins) {
  PhysicsScene scene(kZoneAndBall);
  scene.RunFrames(2);
  EXPECT_THAT(Calls(), IsEmpty());
  // The ball's centre is now inside the zone's radius of 1. Neither object has a Body, so triggers
  // report without one, and three frames of overlap give one call to each side.
  MoveTo(scene, "ball", {0.5f, 0, 0});
  scene.RunFrames(3);
  EXPECT_THAT(Calls(), ElementsAre("zone trigger ball", "ball trigger zone"));

  Calls().clear();
  MoveTo(scene, "ball", {10, 0, 0});
  // Running a frame apart ends the pair, which sends no call. Without it the ball would go from
  // one overlapping place to another and no second entry would be reported.
  scene.RunFrames();
  MoveTo(scene, "ball", {0, 0, 0});
  scene.RunFrames();
  EXPECT_THAT(Calls(), ElementsAre("zone trigger ball", "ball trigger zone"));
}

TEST(TriggerEntry, SkipsDisabledComponentsAndDisabledColliders) {
  PhysicsScene scene(kZoneAndBall);
  scene.Get<Recorder>("zone").SetEnabled(false);
  MoveTo(scene, "ball", {0, 0, 0});
  scene.RunFrames();
  EXPECT_THAT(Calls(), ElementsAre("ball trigger zone"));

  Calls().clear();
  MoveTo(scene, "ball", {10, 0, 0});
  scene.RunFrames();
  // The zone's recorder is still disabled, but the ball's would log an entry, so the empty log
  // shows that a disabled collider forms no pair.
  scene.Get<SphereCollider>("zone").SetEnabled(false);
  MoveTo(scene, "ball", {0, 0, 0});
  scene.RunFrames(2);
  EXPECT_THAT(Calls(), IsEmpty());
}

// The two colliders share one position, one is a trigger and there is a Body, so only their common
// owner keeps them from being reported.
TEST(TriggerEntry, ObjectsOwnCollidersNeverPair) {
  PhysicsScene scene(R"({"name": "both", "components": [
      {"type": "SphereCollider", "isTrigger": true}, {"type": "BoxCollider"}, {"type": "Body"}, {"type": "Recorder"}]})");
  scene.RunFrames(3);
  EXPECT_THAT(Calls(), IsEmpty());
}

// Two solid boxes apart; `mover` has a Body when `withBody`.
std::string SolidPair(bool withBody) {
  // The first literal leaves the mover's components list open so that the Body entry, with its
  // leading comma, can be added before the next literal closes it.
  return std::string(
             R"({"name": "mover", "id": "mover", "position": [-5, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "Recorder"})") +
         (withBody ? R"(, {"type": "Body"})" : "") +
         R"(]}, {"name": "wall", "id": "wall", "components": [{"type": "BoxCollider"}, {"type": "Recorder"}]},
            {"name": "post", "id": "post", "position": [0, 1, 0], "components": [{"type": "BoxCollider"}, {"type": "Recorder"}]})";
}

TEST(CollisionNotifications, BeginAndEndOnceToBothObjectsOfEachContact) {
  PhysicsScene scene(SolidPair(true));
  scene.RunFrames();
  EXPECT_THAT(Calls(), IsEmpty());  // wall and post touch, but neither has a Body

  MoveTo(scene, "mover", {0.5f, 0.5f, 0});  // touches the wall and the post
  scene.RunFrames(3);
  // ElementsAre checks order too: for each contact the mover is told first, then the other object,
  // and three frames give one begin.
  EXPECT_THAT(Calls(), ElementsAre("mover begin wall", "wall begin mover", "mover begin post", "post begin mover"));

  Calls().clear();
  // In y the mover is now 1.7 from the post and 0.7 from the wall, so this step relies on a
  // default box side between the two.
  MoveTo(scene, "mover", {0.5f, -0.7f, 0});  // leaves the post, still on the wall
  scene.RunFrames(2);
  EXPECT_THAT(Calls(), ElementsAre("mover end post", "post end mover"));

  Calls().clear();
  MoveTo(scene, "mover", {-5, 0, 0});
  scene.RunFrames(2);
  EXPECT_THAT(Calls(), ElementsAre("mover end wall", "wall end mover"));
}

TEST(CollisionNotifications, NoneWithoutABodyOrWithItDisabled) {
  PhysicsScene scene(SolidPair(false));
  MoveTo(scene, "mover", {0.5f, 0, 0});
  scene.RunFrames(2);
  EXPECT_THAT(Calls(), IsEmpty());

  PhysicsScene disabled(SolidPair(true));
  // A disabled Body counts as none. Both scenes write to the one log, which the first left empty,
  // so it needs no clear.
  disabled.Get<Body>("mover").SetEnabled(false);
  MoveTo(disabled, "mover", {0.5f, 0, 0});
  disabled.RunFrames(2);
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST(CollisionNotifications, DeactivatingOneSideEndsTheContactForTheOther) {
  PhysicsScene scene(SolidPair(true));
  MoveTo(scene, "mover", {0.5f, -0.7f, 0});
  scene.RunFrames();
  Calls().clear();
  scene.Object("wall").SetActive(false);
  scene.RunFrames(2);
  EXPECT_THAT(Calls(), ElementsAre("mover end wall"));  // the wall's own recorder is inactive
}

TEST(CollisionNotifications, ADestroyedColliderIsNeverNamed) {
  PhysicsScene scene(SolidPair(true));
  MoveTo(scene, "mover", {0.5f, -0.7f, 0});
  scene.RunFrames();
  Calls().clear();
  // Unlike deactivation, this sends the mover no end: a collision hook receives a Collider&, and
  // the wall's collider must not be handed out once destroyed.
  scene.world.scene()->Destroy(scene.Object("wall"));
  scene.RunFrames(3);
  EXPECT_THAT(Calls(), IsEmpty());
}

// Loads an empty scene at once from its first collision begin.
class SceneSwapper : public Component {
 public:
  static constexpr auto fields = Fields();
  void OnCollisionBegin(Collider&) override {
    Calls().push_back("swap");
    // The component belongs to the scene replaced here, so nothing after this call may use its
    // members.
    World::Current()->SetScene(std::make_unique<Scene>("Empty"));
  }
};

TEST(CollisionNotifications, AHookThatReplacesTheSceneEndsTheDeliverySafely) {
  // Must come before the scene is loaded, as the scene text names this type.
  ComponentRegistry::Register<SceneSwapper>("SceneSwapper");
  PhysicsScene scene(
      R"({"name": "a", "components": [{"type": "SceneSwapper"}, {"type": "BoxCollider"}, {"type": "Body"}, {"type": "Recorder"}]},
                        {"name": "b", "components": [{"type": "BoxCollider"}, {"type": "Recorder"}]},
                        {"name": "c", "components": [{"type": "BoxCollider"}, {"type": "Recorder"}]})");
  scene.RunFrames(2);
  // The three boxes share one position and only "a" has a Body, so it touches both "b" and "c".
  // Its SceneSwapper is listed before its Recorder, and the swap drops all later calls: that
  // Recorder's, the one to "b" and the whole contact with "c".
  EXPECT_THAT(Calls(), ElementsAre("swap"));
  EXPECT_EQ(scene.physics.Colliders(scene.world).Count(), 0u);
}

// A button box in the middle of the view and nothing elsewhere.
std::string ButtonScene() {
  return std::string(kCamera) + R"(,
    {"name": "button", "id": "button", "components": [{"type": "BoxCollider"}, {"type": "Recorder"}]},
    {"name": "side", "id": "side", "position": [3, 1, 0], "components": [{"type": "Recorder"}]})";
}

// Where the origin, and so the button, appears on screen; a ScreenLocator test below checks this
// exactly.
const Vector2 kCentre{640, 360};

TEST(PointerNotifications, PressDragsAndReleaseGoToTheObjectPressed) {
  PhysicsScene scene(ButtonScene());
  scene.input.PressButton(kCentre);
  scene.RunFrames();
  EXPECT_THAT(Calls(), ElementsAre("button press"));
  // The pointer has not moved, yet holding the button gives a drag in this frame too.
  scene.RunFrames();
  scene.input.MovePointer({10, 10});  // leaves the button, still held
  scene.RunFrames();
  // The pointer is off the button, but the release still goes to the object pressed, and its frame
  // adds no drag.
  scene.input.ReleaseButton();
  scene.RunFrames(2);
  EXPECT_THAT(Calls(), ElementsAre("button press", "button drag", "button drag", "button release"));
}

TEST(PointerNotifications, NothingForAMissOrAnObjectDestroyedWhileHeld) {
  PhysicsScene scene(ButtonScene());
  scene.input.PressButton({10, 10});
  scene.RunFrames(2);
  scene.input.ReleaseButton();
  scene.RunFrames();
  EXPECT_THAT(Calls(), IsEmpty());

  scene.input.PressButton(kCentre);
  scene.RunFrames();
  // Destruction takes effect only during the next frame, after the drag; the later release then
  // has nobody to go to.
  scene.world.scene()->Destroy(scene.Object("button"));
  scene.RunFrames();  // a drag this frame, then the object goes
  scene.RunFrames();
  scene.input.ReleaseButton();
  scene.RunFrames();
  EXPECT_THAT(Calls(), ElementsAre("button press", "button drag"));
}

TEST(PointerNotifications, PressAndReleaseInOneFrameAndDisabledComponents) {
  PhysicsScene scene(ButtonScene());
  scene.input.PressButton(kCentre);
  scene.input.ReleaseButton();
  // Both events wait for the same frame and arrive in order, with no drag between them.
  scene.RunFrames();
  EXPECT_THAT(Calls(), ElementsAre("button press", "button release"));

  Calls().clear();
  scene.Get<Recorder>("button").SetEnabled(false);
  scene.input.PressButton(kCentre);
  scene.RunFrames(2);
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST(ScreenLocator, PlacesAnObjectAtItsProjectedCentre) {
  PhysicsScene scene(ButtonScene());
  const Vector3 expected = Camera::Main()->WorldToScreenPoint({3, 1, 0});
  const std::optional<Vector2> side = LocateOnScreen(scene.world, "side");
  ASSERT_TRUE(side);
  EXPECT_EQ(*side, Vector2(expected.x, expected.y));
  EXPECT_EQ(LocateOnScreen(scene.world, "button"), kCentre);
  EXPECT_EQ(LocateOnScreen(scene.world, "nobody"), std::nullopt);

  scene.Object("button").transform().SetPosition({0, 0, -20});  // behind the camera
  EXPECT_EQ(LocateOnScreen(scene.world, "button"), std::nullopt);
}

TEST(ScreenLocator, TapAtAnIdPressesAndReleasesItsCollider) {
  ParsedInputScript parsed = ParseInputScript("2 tap @button\n4 tap @side\n", "t.input");
  ASSERT_TRUE(parsed.Ok());
  // The lookup asks World::Current() whenever it is called, because the lambda is made before the
  // scene it needs exists.
  PhysicsScene scene(ButtonScene(),
                     std::make_unique<ScriptedInput>(
                         std::move(parsed.events),
                         [](std::string_view id) { return LocateOnScreen(*World::Current(), id); }, "t.input"));
  // The script's first event is for frame 2, so frame 1 stays silent.
  scene.RunFrames();
  EXPECT_THAT(Calls(), IsEmpty());
  scene.RunFrames();
  EXPECT_THAT(Calls(), ElementsAre("button press"));
  scene.RunFrames(3);  // @side has no collider: its tap reaches nobody
  EXPECT_THAT(Calls(), ElementsAre("button press", "button release"));
}

}  // namespace
}  // namespace physics_test
