// Ray casts and point queries through collider components in a running world.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/base/AssetStore.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/RendererComponent.h"

namespace physics_test {
namespace {

using namespace engine;

// Along the z axis in front of the camera: a box, a sphere on the Water layer, a mesh quad.
constexpr std::string_view kRow = R"(
  {"name": "near", "id": "near", "components": [{"type": "BoxCollider"}]},
  {"name": "middle", "id": "middle", "layer": 4, "position": [0, 0, 3], "components": [{"type": "SphereCollider"}]},
  {"name": "far", "id": "far", "position": [0, 0, 6], "scale": [2, 2, 1],
   "components": [{"type": "MeshCollider", "mesh": "primitive:quad", "isTrigger": true}]})";

// The ray starts 10 units in front of the origin, so a hit distance is the z of the surface plus
// 10. The unit box around the origin is met at 9.5.
const Ray kAlongZ{{0, 0, -10}, {0, 0, 1}};

// Turns the nearest hit into a name that tests can compare. The hit is read only when the cast
// succeeds, so a miss gives the word "nothing" and never touches hit.object.
std::string FirstHit(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                     unsigned mask = Layers::kDefaultRaycastMask) {
  RaycastHit hit;
  return Physics::Raycast(ray, hit, maxDistance, mask) ? hit.object->name : "nothing";
}

// One row of the table below: `change` alters the loaded scene before the ray is cast with the
// given limit and mask.
struct RayCase {
  const char* name;
  std::function<void(PhysicsScene&)> change;
  float maxDistance;
  unsigned mask;
  const char* expected;
};

// The plain TEST cases further down share this suite name but do not derive from this class, so
// they have no GetParam.
class RaycastThroughComponents : public testing::TestWithParam<RayCase> {};

// No frame is run between the change and the cast, so the query itself has to pick up whatever the
// change did to the components.
TEST_P(RaycastThroughComponents, HitsTheFirstColliderThatTakesPart) {
  PhysicsScene scene(kRow);
  GetParam().change(scene);
  EXPECT_EQ(FirstHit(kAlongZ, GetParam().maxDistance, GetParam().mask), GetParam().expected);
}

// RayCase has no default values, so rows without a distance limit name this one.
constexpr float kEndless = std::numeric_limits<float>::infinity();
// Calling an empty std::function throws, so rows that alter nothing pass this instead of leaving
// the field empty.
void NoChange(PhysicsScene&) {}
// Switches off the component while its object stays active, unlike the rows that call
// SetActive(false) on the object.
void DisableNear(PhysicsScene& s) { s.Get<BoxCollider>("near").SetEnabled(false); }

// The middle object is the one on layer 4, so the mask 1u << 4 goes past the nearer box. Layer 40
// takes no part even under ~0u, while the ignore-rays layer is hit as soon as the mask names it.
// In the last row the sphere has radius 0.5 around z = 3, so its front is 12.5 from the ray's
// start and a limit of 12 ends just short of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastThroughComponents,
    testing::Values(RayCase{"Nearest", NoChange, kEndless, Layers::kDefaultRaycastMask, "near"},
                    RayCase{"MaskPicksTheObjectLayer", NoChange, kEndless, 1u << 4, "middle"},
                    RayCase{"MaskWithoutAnyLayerHit", NoChange, kEndless, 1u << 7, "nothing"},
                    RayCase{"DisabledColliderIsSkipped", DisableNear, kEndless, Layers::kDefaultRaycastMask, "middle"},
                    RayCase{"InactiveObjectIsSkipped", [](PhysicsScene& s) { s.Object("near").SetActive(false); },
                            kEndless, Layers::kDefaultRaycastMask, "middle"},
                    RayCase{"IgnoreRaysLayerLeftOutByDefault",
                            [](PhysicsScene& s) { s.Object("near").layer = Layers::kIgnoreRays; }, kEndless,
                            Layers::kDefaultRaycastMask, "middle"},
                    RayCase{"IgnoreRaysHitWithAnExplicitMask",
                            [](PhysicsScene& s) { s.Object("near").layer = Layers::kIgnoreRays; }, kEndless, ~0u,
                            "near"},
                    RayCase{"LayerOutOfRangeTakesNoPart", [](PhysicsScene& s) { s.Object("near").layer = 40; },
                            kEndless, ~0u, "middle"},
                    RayCase{"MovedObjectFollowsItsTransform",
                            [](PhysicsScene& s) {
                              // The box now spans x 4.5 to 5.5, which clears the ray at x = 0 and
                              // leaves the sphere first.
                              s.Object("near").transform().SetPosition({5, 0, 0});
                            },
                            kEndless, Layers::kDefaultRaycastMask, "middle"},
                    RayCase{"ChangedFieldTakesEffect",
                            [](PhysicsScene& s) {
                              // Both changes are needed together. At y = 2 a box of height 1 spans
                              // y 1.5 to 2.5 and would be missed. With height 5 it spans -0.5 to
                              // 4.5 and meets the ray again, so "near" shows that the new size was
                              // used.
                              s.Object("near").transform().SetPosition({0, 2, 0});
                              s.Get<BoxCollider>("near").size = {1, 5, 1};
                            },
                            kEndless, Layers::kDefaultRaycastMask, "near"},
                    RayCase{"TriggerMeshIsHit",
                            [](PhysicsScene& s) {
                              // With the box and the sphere out of the way only the trigger quad
                              // is left on the ray, so a cast that skipped triggers would report
                              // nothing.
                              DisableNear(s);
                              s.Object("middle").SetActive(false);
                            },
                            kEndless, Layers::kDefaultRaycastMask, "far"},
                    RayCase{"MeshCentreMovesTheMesh",
                            [](PhysicsScene& s) {
                              // The two nearer shapes have to go first, or they would be hit
                              // whatever happens to the quad.
                              DisableNear(s);
                              s.Object("middle").SetActive(false);
                              // The centre is in the object's own units, so the x scale of 2 turns
                              // 0.75 into 1.5. With a half width of 1 the left edge lies at 0.5,
                              // clear of the ray at x = 0.
                              s.Get<MeshCollider>("far").center = {0.75f, 0, 0};  // the 2x2 quad spans x 0.5 to 2.5
                            },
                            kEndless, Layers::kDefaultRaycastMask, "nothing"},
                    RayCase{"MaxDistanceStopsShort", DisableNear, 12.0f, Layers::kDefaultRaycastMask, "nothing"}),
    [](const testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST(RaycastThroughComponents, ReportsColliderPointNormalAndTextureCoordinate) {
  PhysicsScene scene(kRow);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  // Compares addresses: the hit has to name the very component in the scene, not just an equal
  // one.
  EXPECT_EQ(hit.collider, &scene.Get<BoxCollider>("near"));
  // From z = -10 to the front face at z = -0.5. The normal below points back towards the ray's
  // start.
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  EXPECT_EQ(hit.normal, Vector3(0, 0, -1));

  // Clears the way to the quad, once by disabling a component and once by deactivating an object.
  scene.Get<BoxCollider>("near").SetEnabled(false);
  scene.Object("middle").SetActive(false);
  // The quad spans -1 to 1 on x and y, so 0.5 gives a texture coordinate of (0.5 + 1) / 2 = 0.75
  // on both axes.
  const Ray offCentre{{0.5f, 0.5f, -10}, {0, 0, 1}};  // a quarter of the way across the 2x2 quad
  ASSERT_TRUE(Physics::Raycast(offCentre, hit));
  EXPECT_EQ(hit.collider, &scene.Get<MeshCollider>("far"));
  EXPECT_NEAR(hit.point.z, 6.0f, 1e-5);
  EXPECT_NEAR(hit.textureCoordinate.x, 0.75f, 1e-5);
  EXPECT_NEAR(hit.textureCoordinate.y, 0.75f, 1e-5);
}

// The camera is put in front of the row in the object list; it looks along the row, so the middle
// of the screen meets the nearest box.
TEST(RaycastThroughComponents, FromTheScreenGoesThroughTheMainCamera) {
  PhysicsScene scene(std::string(kCamera) + "," + std::string(kRow));
  RaycastHit hit;
  ASSERT_TRUE(Physics::RaycastFromScreen(Camera::ScreenSize() * 0.5f, hit));
  EXPECT_EQ(hit.object, &scene.Object("near"));
  EXPECT_FALSE(Physics::RaycastFromScreen({5, 5}, hit));  // the corner ray misses everything

  // The same screen point that hit before now misses, because an inactive camera object cannot
  // supply the ray.
  scene.Object("cam").SetActive(false);
  EXPECT_FALSE(Physics::RaycastFromScreen(Camera::ScreenSize() * 0.5f, hit));
}

TEST(RaycastThroughComponents, DestroyedColliderIsHitUntilTheEndOfTheFrame) {
  PhysicsScene scene(kRow);
  // Destroying is deferred: the collider still answers queries in this frame and is gone once a
  // frame has run.
  scene.world.scene()->Destroy(scene.Get<BoxCollider>("near"));
  EXPECT_EQ(FirstHit(kAlongZ), "near");
  scene.RunFrames();
  EXPECT_EQ(FirstHit(kAlongZ), "middle");

  // This time the whole object is destroyed rather than one component, and its collider has to go
  // with it.
  scene.world.scene()->Destroy(scene.Object("middle"));
  scene.RunFrames();
  EXPECT_EQ(FirstHit(kAlongZ), "far");
  // Checks that the registry dropped both destroyed colliders. Results alone would look the same
  // if it still held them and merely skipped them.
  EXPECT_EQ(scene.physics.Colliders(scene.world).Count(), 1u);
}

TEST(RaycastThroughComponents, CollidersAddedAtRunTimeAndClonesAreHit) {
  PhysicsScene scene(kRow);
  // The wall is built in the running scene instead of being loaded. Its front face at z = -5.5
  // comes before the box at the origin, and no frame is needed before it is hit.
  SceneObject& wall = scene.world.scene()->CreateObject("wall");
  wall.transform().SetPosition({0, 0, -5});
  wall.AddComponent<BoxCollider>();
  EXPECT_EQ(FirstHit(kAlongZ), "wall");

  // The clone brings its own box collider. It needs a new name, since FirstHit tells objects apart
  // by name, and a place nearer to the ray's start at z = -10.
  SceneObject& copy = scene.world.scene()->Clone(wall);
  copy.name = "copy";
  copy.transform().SetPosition({0, 0, -8});
  EXPECT_EQ(FirstHit(kAlongZ), "copy");
}

// A bare World stands in place of PhysicsScene here. Both kinds of query answer with their empty
// result, so callers need no check that physics is present.
TEST(RaycastThroughComponents, NothingWithoutAPhysicsSystem) {
  World world;
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr);
}

TEST(RaycastThroughComponents, ASceneChangeLeavesOnlyTheNewColliders) {
  PhysicsScene scene(kRow);
  auto next = LoadSceneText(
      R"({"objects": [{"name": "other", "position": [0, 0, 8], "components": [{"type": "BoxCollider"}]}]})",
      "u.scene.json", "U", nullptr);
  // Stops the test if the text did not load, before the scene is moved into the world.
  ASSERT_TRUE(next.scene);
  scene.world.SetScene(std::move(next.scene));
  // The new box at z = 8 lies behind where the whole old row stood, so any collider left over from
  // the old scene would be hit first.
  EXPECT_EQ(FirstHit(kAlongZ), "other");
  EXPECT_EQ(scene.physics.Colliders(scene.world).Count(), 1u);
}

TEST(ColliderBounds, FollowTheObjectInAndOutOfAWorld) {
  PhysicsScene scene(kRow);
  // A sphere stays a sphere under uneven scale and takes the largest factor: radius 0.5 times 2 is
  // 1 on each axis, which gives z 2 to 4 around the centre at z = 3.
  scene.Object("middle").transform().SetLocalScale({2, 1, 1});
  const Bounds bounds = scene.Get<SphereCollider>("middle").WorldBounds();
  EXPECT_EQ(bounds.min, Vector3(-1, -1, 2));
  EXPECT_EQ(bounds.max, Vector3(1, 1, 4));

  Scene loose("Loose");  // in no world: the collider measures itself
  SceneObject& object = loose.CreateObject("box");
  object.transform().SetPosition({1, 1, 1});
  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.size = {2, 4, 6};
  // Position (1, 1, 1) minus half the size, (1, 2, 3), gives (0, -1, -2); adding it gives the
  // maximum below.
  EXPECT_EQ(box.WorldBounds().min, Vector3(0, -1, -2));
  EXPECT_EQ(box.WorldBounds().max, Vector3(2, 3, 4));
}

// Later syncs reuse the failed load: the problem is logged once.
void RunAndCheckQuietly(PhysicsScene& scene) {
  // Several frames give the sync repeated chances to load the missing file again and to log it
  // again.
  scene.RunFrames(3);
  RaycastHit hit;
  // The ray is 8 long and ends at z = -2. It passes z = -3, where the object with the missing mesh
  // sits, and stops before the triangle at z = 0, so a hit could only come from the failed
  // collider.
  EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit, 8.0f));
}

TEST(MeshColliderFiles, ReadObjThroughTheContentFolder) {
  // The store is handed to the scene by pointer, so it is declared outside the inner block and
  // outlives the scene. The log capture also has to exist before the scene loads, or the message
  // would be missed.
  AssetStore store(TEST_SOURCE_DIR "/fixtures/physics");
  LogCapture log;
  {
    PhysicsScene scene(R"({"name": "tri", "components": [{"type": "MeshCollider", "mesh": "triangle.obj"}]},
                          {"name": "gone", "position": [0, 0, -3], "components": [{"type": "MeshCollider", "mesh": "missing.obj"}]})",
                       nullptr, &store);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0.25f, 0.25f, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.object->name, "tri");
    EXPECT_NEAR(hit.textureCoordinate.x, 0.25f, 1e-5);
    EXPECT_NEAR(hit.textureCoordinate.y, 0.25f, 1e-5);
    RunAndCheckQuietly(scene);
    // Counted after the extra frames, so 1 means both that the failure was reported and that it
    // was not repeated.
    EXPECT_EQ(log.Count("gone › MeshCollider.mesh: asset \"missing.obj\" not found"), 1);
  }
}

// `component` is JSON text placed into a minimal scene, and `message` is a part of the problem
// text it must produce.
struct BadCollider {
  const char* component;
  const char* message;
};
class ColliderFieldsReject : public testing::TestWithParam<BadCollider> {};

TEST_P(ColliderFieldsReject, WithTheFieldNamed) {
  // No PhysicsScene is built here, so the component types are registered by hand before the loader
  // meets them.
  RegisterEngineComponents();
  auto result =
      LoadSceneText(std::string(R"({"objects": [{"name": "a", "components": [)") + GetParam().component + "]}]}",
                    "t.scene.json", "T", nullptr);
  // Has to stop the test when the list is empty, because the next line reads its first entry.
  ASSERT_FALSE(result.problems.empty());
  EXPECT_THAT(result.problems[0].ToString(), testing::HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderFieldsReject,
    testing::Values(BadCollider{R"({"type": "MeshCollider", "mesh": "primitive:cone"})", "unknown mesh primitive"},
                    BadCollider{R"({"type": "MeshCollider", "mesh": "../outside.obj"})", "not a path inside content/"},
                    BadCollider{R"({"type": "MeshCollider", "mesh": "models/a.fbx"})", "primitives or OBJ files"},
                    BadCollider{R"({"type": "PolygonCollider", "points": [[0, 0], [1, 0]]})", "at least 3 points"},
                    BadCollider{R"({"type": "SphereCollider", "radius": -1})", "radius"}));

// Three overlapping squares around the origin: `low` (sorting order 0), `high` (5) and `twin`
// (also 0 but further from the camera), each with a sprite renderer for its draw order.
constexpr std::string_view kSquares = R"(
  {"name": "low", "id": "low", "position": [0, 0, 0],
   "components": [{"type": "PolygonCollider", "points": [[-2, -2], [2, -2], [2, 2], [-2, 2]]}]},
  {"name": "high", "id": "high", "position": [1, 0, 0],
   "components": [{"type": "PolygonCollider", "points": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}]},
  {"name": "twin", "id": "twin", "position": [-1, 0, 4],
   "components": [{"type": "PolygonCollider", "points": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}]})";

// Used by two suites: the first applies `change` before any query, the second between two queries.
struct PointCase {
  const char* name;
  Vector2 point;
  std::function<void(PhysicsScene&)> change;
  const char* expected;
};
class OverlapPointDrawOrder : public testing::TestWithParam<PointCase> {};

// Gives an object a sprite renderer for its sorting order alone (no sprite, no material); physics
// reads the order through the renderer's declared field.
SpriteRenderer& AddSpriteRenderer(SceneObject& object, int sortingOrder) {
  // The sorting order is set before the object takes ownership. The reference is taken before the
  // move and stays valid after it, since moving a unique_ptr leaves the renderer itself where it
  // is.
  auto renderer = std::make_unique<SpriteRenderer>();
  renderer->sortingOrder = sortingOrder;
  SpriteRenderer& added = *renderer;
  object.AttachLoaded(std::move(renderer), TypeOf<SpriteRenderer>());
  return added;
}

// `twin` gets no renderer in this suite, so its rows show that a polygon without one ranks as
// sorting order 0.
TEST_P(OverlapPointDrawOrder, PicksThePolygonDrawnOnTop) {
  PhysicsScene scene(std::string(kCamera) + "," + std::string(kSquares));
  AddSpriteRenderer(scene.Object("low"), 0);
  AddSpriteRenderer(scene.Object("high"), 5);
  GetParam().change(scene);
  Collider* found = Physics::OverlapPoint(GetParam().point);
  EXPECT_EQ(found ? found->object().name : "nothing", GetParam().expected);
}

// In world x, `low` spans -2 to 2, `high` 0 to 2 and `twin` -2 to 0. The point (1, 0) therefore
// lies in `low` and `high`, (-1, 0) in `low` and `twin`, and (0, 1.8) is above the two smaller
// squares and in `low` alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapPointDrawOrder,
    testing::Values(
        PointCase{"OnlyOne", {0, 1.8f}, NoChange, "low"}, PointCase{"HigherSortingOrderWins", {1, 0}, NoChange, "high"},
        PointCase{"SameOrderNearerTheCameraWins", {-1, 0}, NoChange, "low"},
        PointCase{"SortingOrderReadEachQuery",
                  {1, 0},
                  [](PhysicsScene& s) { s.Get<SpriteRenderer>("high").sortingOrder = -1; },
                  "low"},
        PointCase{"CameraMovedBehindTheOthers",
                  {-1, 0},
                  [](PhysicsScene& s) {
                    // From z = 10 the square at z = 4 is 6 away and the one at z = 0 is 10 away,
                    // so the tie at order 0 now goes the other way.
                    s.Object("cam").transform().SetPosition({0, 0, 10});
                  },
                  "twin"},
        PointCase{"InactiveOnTopIsSkipped", {1, 0}, [](PhysicsScene& s) { s.Object("high").SetActive(false); }, "low"},
        PointCase{"Outside", {3, 3}, NoChange, "nothing"}),
    [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// The registry passes over colliders whose inputs have not moved since the last query: every
// input a change can reach must still show in the very next query, within the same frame.
class OverlapPointAfterAChange : public testing::TestWithParam<PointCase> {};

// The added `held` square sits under a parent, which lets the rows reach a collider through
// changes to an object that has no collider itself.
TEST_P(OverlapPointAfterAChange, ShowsInTheNextQueryOfTheSameFrame) {
  PhysicsScene scene(std::string(kCamera) + "," + std::string(kSquares) + R"(,
    {"name": "holder", "id": "holder", "children": [{"name": "held", "id": "held", "position": [6, 0, 0],
     "components": [{"type": "PolygonCollider", "points": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}]}]})");
  AddSpriteRenderer(scene.Object("low"), 0);
  AddSpriteRenderer(scene.Object("high"), 5);
  scene.RunFrames();
  // Returns the name as a string of its own, so the earlier answer does not depend on the object
  // after the change.
  auto query = [&] {
    Collider* found = Physics::OverlapPoint(GetParam().point);
    return std::string(found ? found->object().name : "nothing");
  };
  // This query comes before the change on purpose: it brings the registry up to date, so the next
  // one has to notice the change by itself.
  const std::string before = query();
  GetParam().change(scene);
  EXPECT_EQ(query(), GetParam().expected) << "first seen as " << before;
  // The answer must also hold after a normal frame, when the sync has run again.
  scene.RunFrames();
  EXPECT_EQ(query(), GetParam().expected) << "a frame later";
}

// SpriteDestroyed expects its answer at once: a destroyed renderer stops counting for the order
// within the same frame, while a destroyed collider stays until the frame ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapPointAfterAChange,
    testing::Values(
        PointCase{"NoChange", {1, 0}, NoChange, "high"},
        PointCase{"ObjectMoved",
                  {1, 0},
                  [](PhysicsScene& s) {
                    s.Object("high").transform().SetLocalPosition({9, 9, 0});
                  },
                  "low"},
        PointCase{"ParentMoved",
                  {-0.5f, 0.5f},
                  [](PhysicsScene& s) {
                    // Puts `held` at (0, 0, -5). The point then lies in `held`, `low` and `twin`,
                    // all of order 0, and `held` wins as the nearest to the camera.
                    s.Object("holder").transform().SetPosition({-6, 0, -5});
                  },
                  "held"},
        PointCase{"ParentScaled",
                  {3.5f, 0},
                  [](PhysicsScene& s) {
                    // The parent's scale acts on both the offset and the width of the child: the
                    // centre goes from 6 to 3 and the half width from 1 to 0.5. The square spans x
                    // 2.5 to 3.5, so the queried point on its right edge counts as inside.
                    s.Object("holder").transform().SetLocalScale({0.5f, 1, 1});
                  },
                  "held"},
        PointCase{"ReparentedUnderAMovedParent",
                  {1, 0},
                  [](PhysicsScene& s) {
                    s.Object("holder").transform().SetPosition({5, 0, 0});
                    // With false the object keeps its local position (1, 0, 0) and lands at x = 6
                    // under the moved parent. Had it kept its world position, it would still cover
                    // the point.
                    s.Object("high").SetParent(&s.Object("holder"), false);
                  },
                  "low"},
        PointCase{"PointsChanged",
                  {1, 0},
                  [](PhysicsScene& s) {
                    s.Get<PolygonCollider>("high").points = {{5, 5}, {6, 5}, {6, 6}};
                  },
                  "low"},
        PointCase{"OnePointEditedInPlace",
                  {1.5f, 0},
                  [](PhysicsScene& s) {
                    // Edits through a reference leave the vector with the same size and storage,
                    // so the change can be noticed only by its contents. The square shrinks from
                    // world x 0 to 2 down to 0 to 1, which leaves 1.5 outside.
                    std::vector<Vector2>& points = s.Get<PolygonCollider>("high").points;
                    points[1].x = points[2].x = 0;  // the right half goes
                  },
                  "low"},
        PointCase{"SortingOrderLowered",
                  {1, 0},
                  [](PhysicsScene& s) { s.Get<SpriteRenderer>("high").sortingOrder = -1; },
                  "low"},
        PointCase{"SpriteDestroyed",
                  {1, 0},
                  [](PhysicsScene& s) { s.world.scene()->Destroy(s.Get<SpriteRenderer>("high")); },
                  "low"},
        PointCase{"SpriteAdded", {-1, 0}, [](PhysicsScene& s) { AddSpriteRenderer(s.Object("twin"), 9); }, "twin"},
        PointCase{"CameraMoved",
                  {-1, 0},
                  [](PhysicsScene& s) {
                    s.Object("cam").transform().SetPosition({0, 0, 10});
                  },
                  "twin"},
        // Without a main camera no polygon is nearer: the first added wins the tie.
        PointCase{"CameraMovedAndUntagged",
                  {-1, 0},
                  [](PhysicsScene& s) {
                    s.Object("cam").transform().SetPosition({0, 0, 10});
                    // With the camera at z = 10 and still tagged, `twin` would win as in the row
                    // before, so "low" shows that the tag change was noticed too.
                    s.Object("cam").tag = "Untagged";
                  },
                  "low"},
        PointCase{"ColliderDisabled",
                  {1, 0},
                  [](PhysicsScene& s) { s.Get<PolygonCollider>("high").SetEnabled(false); },
                  "low"},
        PointCase{"ParentDeactivated", {6, 0}, [](PhysicsScene& s) { s.Object("holder").SetActive(false); }, "nothing"},
        PointCase{"LayerOutOfRange", {1, 0}, [](PhysicsScene& s) { s.Object("high").layer = 40; }, "low"}),
    [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
