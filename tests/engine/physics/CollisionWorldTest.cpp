/*
 * Checks CollisionWorld on its own, with shapes built by hand and no scene or components. Small
 * builders make shape definitions, the world returns handles for them, and tests move, update,
 * disable or remove shapes through those handles. Results name shapes by owner number: ray casts
 * give the nearest hit, point queries the topmost polygon, and overlap steps the contacts that
 * changed. An overlap step reports against the state left by the step before, so the number and
 * order of Step calls is part of what each overlap test checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/CollisionWorld.h"

namespace engine {
namespace {

// `size` holds full edge lengths and the box is centred on `at`, so a unit box at z = 5 has its
// front face at 4.5.
ShapeDefinition Box(std::uint64_t owner, Vector3 at, Vector3 size = {1, 1, 1}) {
  ShapeDefinition shape;
  shape.owner = owner;
  shape.pose.position = at;
  shape.geometry = BoxShape{{0, 0, 0}, size};
  return shape;
}

ShapeDefinition Ball(std::uint64_t owner, Vector3 at, float radius) {
  ShapeDefinition shape;
  shape.owner = owner;
  shape.pose.position = at;
  shape.geometry = SphereShape{{0, 0, 0}, radius};
  return shape;
}

// Asks for collision events. One such shape in a pair is enough to have the contact reported, so
// many tests wrap only one side.
ShapeDefinition Solid(ShapeDefinition shape) {
  shape.wantsCollisionEvents = true;
  return shape;
}

// Leaves the wish for collision events as it was, so a shape can carry both flags. Working on a
// copy lets it also wrap a definition read back from the world.
ShapeDefinition Trigger(ShapeDefinition shape) {
  shape.isTrigger = true;
  return shape;
}

// The world is given the camera distance as a plain number, which settles ties between equal
// sorting orders.
ShapeDefinition Polygon(std::uint64_t owner, std::vector<Vector2> points, int sortingOrder = 0,
                        float distanceToCamera = 0) {
  ShapeDefinition shape;
  shape.owner = owner;
  shape.geometry = PolygonShape{std::move(points), sortingOrder, distanceToCamera};
  return shape;
}

// A unit quad in the local x-y plane, two triangles, texture (0, 0) at the lower left corner.
std::shared_ptr<const TriangleMesh> Quad() {
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  mesh->textureCoordinates = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Both triangles share the diagonal from corner 0 to corner 2: the first covers the lower right
  // half, the second the upper left.
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

// A unit cube with each face mapped to the whole texture: u along `across`, v along `up`.
std::shared_ptr<const TriangleMesh> Cube() {
  struct Face {
    Vector3 normal, across, up;
  };
  // A corner is half the normal plus the two edge directions weighted by u - 0.5 and v - 0.5. On
  // the first face (u, v) = (1, 0) gives (0.5, -0.5, -0.5).
  const Face faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  auto mesh = std::make_shared<TriangleMesh>();
  for (const Face& face : faces) {
    // Taken before the four corners are added, so it is the index of the face's first one. Faces
    // share no vertices, since a cube corner needs a different texture coordinate on each of its
    // three faces.
    const auto first = static_cast<std::uint32_t>(mesh->positions.size());
    for (Vector2 uv : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
      mesh->positions.push_back(face.normal * 0.5f + face.across * (uv.x - 0.5f) + face.up * (uv.y - 0.5f));
      mesh->textureCoordinates.push_back(uv);
    }
    for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(first + corner);
  }
  return mesh;
}

// The mesh may be null or empty; such a shape can be added but takes no part in overlaps.
ShapeDefinition Mesh(std::uint64_t owner, std::shared_ptr<const TriangleMesh> mesh, Pose pose) {
  ShapeDefinition shape;
  shape.owner = owner;
  shape.pose = pose;
  shape.geometry = MeshShape{std::move(mesh)};
  return shape;
}

const Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

// Takes the mask before the distance, the reverse of RayCast, because most callers here set only
// the mask.
std::optional<std::uint64_t> OwnerHit(const CollisionWorld& world, const Ray& ray, LayerMask mask = kDefaultRaycastMask,
                                      float maxDistance = std::numeric_limits<float>::infinity()) {
  const auto hit = world.RayCast(ray, maxDistance, mask);
  if (!hit) return std::nullopt;
  return hit->owner;
}

// ---- Ray casts ----------------------------------------------------------------------------------

class RayCastWorld : public testing::Test {
 protected:
  // The front faces lie at z = 4.5, 9.5 and 14.5 on a ray from the origin, so removing or masking
  // `near` should leave owner 2 as the first hit.
  void SetUp() override {
    near = world.Add(Box(1, {0, 0, 5}));
    middle = world.Add(Box(2, {0, 0, 10}));
    far = world.Add(Box(3, {0, 0, 15}));
  }
  CollisionWorld world;
  ShapeHandle near, middle, far;
};

// The second world gets its far box first, so a search that stopped at the first shape met would
// return owner 3 there.
TEST_F(RayCastWorld, FirstHitIsTheNearestWhateverTheOrderAdded) {
  CollisionWorld reversed;
  reversed.Add(Box(3, {0, 0, 15}));
  reversed.Add(Box(1, {0, 0, 5}));
  for (const CollisionWorld* each : {&world, &reversed}) {
    const auto hit = each->RayCast(kAlongZ);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->owner, 1u);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-5f);
  }
}

TEST_F(RayCastWorld, DistanceIsInWorldUnitsWhateverTheDirectionLength) {
  // A distance measured in multiples of the direction would be 4.5 / 7, about 0.64. The direction
  // may have any length except zero, and a zero direction hits nothing.
  const auto hit = world.RayCast(Ray{{0, 0, 0}, {0, 0, 7}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
  EXPECT_FALSE(world.RayCast(Ray{{0, 0, 0}, {0, 0, 0}}));
}

TEST_F(RayCastWorld, MaxDistanceStopsShort) {
  // The limit is inclusive: 4.4 stops before the face at 4.5, while a limit of exactly 4.5 still
  // hits it.
  EXPECT_EQ(OwnerHit(world, kAlongZ, kDefaultRaycastMask, 4.4f), std::nullopt);
  EXPECT_EQ(OwnerHit(world, kAlongZ, kDefaultRaycastMask, 4.5f), 1u);
}

TEST_F(RayCastWorld, LayerMasksAndIgnoreRays) {
  // Changing a shape means copying its stored definition, editing the copy and handing it back.
  // The handle stays valid through the update.
  ShapeDefinition onLayer3 = *world.Find(near);
  onLayer3.layer = 3;
  world.Update(near, onLayer3);
  EXPECT_EQ(OwnerHit(world, kAlongZ, LayerBit(0)), 2u);
  EXPECT_EQ(OwnerHit(world, kAlongZ, LayerBit(3)), 1u);
  EXPECT_EQ(OwnerHit(world, kAlongZ, 0), std::nullopt);

  ShapeDefinition ignored = *world.Find(near);
  // The default mask leaves this layer out, so the ray goes on to the next box; a mask of all
  // layers brings the shape back.
  ignored.layer = Layers::kIgnoreRays;
  world.Update(near, ignored);
  EXPECT_EQ(OwnerHit(world, kAlongZ), 2u);
  EXPECT_EQ(OwnerHit(world, kAlongZ, kAllLayers), 1u);
}

TEST_F(RayCastWorld, DisabledShapesAreNotHit) {
  // Disabling keeps the shape and its handle, so enabling it again restores it without another
  // Add.
  world.SetEnabled(near, false);
  EXPECT_EQ(OwnerHit(world, kAlongZ), 2u);
  world.SetEnabled(near, true);
  EXPECT_EQ(OwnerHit(world, kAlongZ), 1u);
}

TEST_F(RayCastWorld, RemovedHandleStaysDeadWhenItsSlotIsReused) {
  EXPECT_TRUE(world.Remove(near));
  EXPECT_EQ(OwnerHit(world, kAlongZ), 2u);
  const ShapeHandle reused = world.Add(Box(9, {0, 0, 20}));
  // The new shape takes the freed slot, so the index alone cannot tell the two handles apart. The
  // old handle has to fail in each call below, or it would read, move or remove the new shape.
  EXPECT_EQ(reused.index, near.index);
  EXPECT_FALSE(world.Contains(near));
  EXPECT_EQ(world.Find(near), nullptr);
  EXPECT_FALSE(world.WorldBounds(near));
  EXPECT_FALSE(world.SetPose(near, Pose{}));
  EXPECT_FALSE(world.Remove(near));
  EXPECT_TRUE(world.Contains(reused));
  // Three shapes were added, one removed and one added again. The failed Remove on the dead handle
  // must not lower the count.
  EXPECT_EQ(world.Count(), 3u);
  EXPECT_FALSE(world.Contains(ShapeHandle{}));
}

TEST_F(RayCastWorld, TriggersAreHit) {
  world.Update(near, Trigger(*world.Find(near)));
  EXPECT_EQ(OwnerHit(world, kAlongZ), 1u);
}

TEST_F(RayCastWorld, RayStartingInsideABoxOrSphereSkipsIt) {
  // The ray starts at the centre of the first box, whose far face is not reported. The ball added
  // next surrounds the origin and is passed over in the same way.
  EXPECT_EQ(OwnerHit(world, Ray{{0, 0, 5}, {0, 0, 1}}), 2u);
  world.Add(Ball(7, {0, 0, 0}, 1));
  EXPECT_EQ(OwnerHit(world, kAlongZ), 1u);
}

TEST_F(RayCastWorld, PolygonsAreNotHit) {
  // The square lies at z = 0, right across the path of a ray from z = -1, yet the box behind it is
  // the hit. Polygons answer point queries only.
  world.Add(Polygon(8, {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}));
  EXPECT_EQ(OwnerHit(world, Ray{{0, 0, -1}, {0, 0, 1}}), 1u);
}

TEST(RayCastLayers, OutOfRangeLayerIsRefused) {
  CollisionWorld world;
  ShapeDefinition shape = Box(1, {0, 0, 0});
  shape.layer = 32;
  // The shape is refused by an exception and nothing is stored, as the count of 0 confirms.
  EXPECT_THROW(world.Add(shape), std::invalid_argument);
  EXPECT_EQ(world.Count(), 0u);
}

// Shared by the quad and the cube tests: a ray with the texture coordinate and normal expected
// where it hits.
struct TextureCase {
  const char* name;
  Ray ray;
  Vector2 textureCoordinate;
  Vector3 normal;
};

class QuadTexture : public testing::TestWithParam<TextureCase> {};

// The quad stands at z = 5, scaled to 2 x 2 and turned half a turn about y, so that the ray meets
// its back: the texture still follows the quad's own corners.
TEST_P(QuadTexture, InterpolatedFromTheCorners) {
  CollisionWorld world;
  // The half turn sends local x to negative world x, and the scale makes the quad reach from -1 to
  // 1 on both axes.
  Pose pose{{0, 0, 5}, glm::angleAxis(glm::radians(180.0f), Vector3{0, 1, 0}), {2, 2, 1}};
  world.Add(Mesh(4, Quad(), pose));
  const auto hit = world.RayCast(GetParam().ray);
  ASSERT_TRUE(hit);
  // For the ray at (-0.8, -0.6), u = 0.5 + 0.4 = 0.9 and v = 0.5 - 0.3 = 0.2.
  EXPECT_NEAR(hit->textureCoordinate.x, GetParam().textureCoordinate.x, 1e-5f);
  EXPECT_NEAR(hit->textureCoordinate.y, GetParam().textureCoordinate.y, 1e-5f);
  // The normal faces the side the ray comes from, so the same quad gives -z from the front and +z
  // from behind. The length of the difference checks all three components at once.
  EXPECT_NEAR(glm::distance(hit->normal, GetParam().normal), 0, 1e-5f);
}

// Turned about y, world x runs against the quad's local x: u = 0.5 - x / 2, v = 0.5 + y / 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuadTexture,
    testing::Values(TextureCase{"Centre", Ray{{0, 0, 0}, {0, 0, 1}}, {0.5f, 0.5f}, {0, 0, -1}},
                    TextureCase{"LowerTriangle", Ray{{-0.8f, -0.6f, 0}, {0, 0, 1}}, {0.9f, 0.2f}, {0, 0, -1}},
                    TextureCase{"UpperTriangle", Ray{{0.5f, 0.5f, 0}, {0, 0, 1}}, {0.25f, 0.75f}, {0, 0, -1}},
                    TextureCase{"FromTheOtherSide", Ray{{0.5f, 0.5f, 10}, {0, 0, -1}}, {0.25f, 0.75f}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

class CubeTexture : public testing::TestWithParam<TextureCase> {};

TEST_P(CubeTexture, NearestFaceGivesTheCoordinate) {
  CollisionWorld world;
  // The rotation is written with w first, so {1, 0, 0, 0} is no turn at all.
  world.Add(Mesh(5, Cube(), Pose{{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}}));
  const auto hit = world.RayCast(GetParam().ray);
  ASSERT_TRUE(hit);
  // Each ray also passes through the opposite face at 10.5, so 9.5 proves that the nearer face was
  // chosen.
  EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
  EXPECT_NEAR(hit->textureCoordinate.x, GetParam().textureCoordinate.x, 1e-5f);
  EXPECT_NEAR(hit->textureCoordinate.y, GetParam().textureCoordinate.y, 1e-5f);
  EXPECT_NEAR(glm::distance(hit->normal, GetParam().normal), 0, 1e-5f);
}

// On the back face u runs along negative x, so x = 0.2 gives 0.5 - 0.2 = 0.3. On the right face u
// follows z and v follows y, so z = 0.4 and y = -0.25 give (0.9, 0.25). On the top v follows z.
INSTANTIATE_TEST_SUITE_P(
    Cases, CubeTexture,
    testing::Values(TextureCase{"Front", Ray{{0.2f, 0.3f, -10}, {0, 0, 1}}, {0.7f, 0.8f}, {0, 0, -1}},
                    TextureCase{"Back", Ray{{0.2f, 0.3f, 10}, {0, 0, -1}}, {0.3f, 0.8f}, {0, 0, 1}},
                    TextureCase{"Right", Ray{{10, -0.25f, 0.4f}, {-1, 0, 0}}, {0.9f, 0.25f}, {1, 0, 0}},
                    TextureCase{"Top", Ray{{-0.1f, 10, 0.1f}, {0, -1, 0}}, {0.4f, 0.6f}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshRayCast, BrokenIndicesAreSkipped) {
  auto mesh = std::make_shared<TriangleMesh>(*Quad());
  // The first triangle names vertex 99 of a mesh with four and is skipped, the second is good, and
  // the last index has no partners to form a triangle. One bad entry must not cost the rest of the
  // mesh.
  mesh->indices = {0, 1, 99, 0, 2, 3, 7};
  mesh->textureCoordinates.pop_back();  // no longer one per position: reported as (0, 0)
  CollisionWorld world;
  world.Add(Mesh(6, mesh, Pose{{0, 0, 5}, {1, 0, 0, 0}, {1, 1, 1}}));
  // This point is in the lower right half, which the good triangle does not cover; the cast after
  // it goes through the upper left half, which it does.
  EXPECT_FALSE(world.RayCast(Ray{{0.3f, -0.3f, 0}, {0, 0, 1}}));  // the broken triangle
  const auto hit = world.RayCast(Ray{{-0.3f, 0.3f, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->textureCoordinate, Vector2(0, 0));
}

TEST(WorldBoundsOf, ScaledTurnedBoxAndMesh) {
  CollisionWorld world;
  ShapeDefinition box = Box(1, {10, 0, 0}, {2, 4, 6});
  box.pose.scale = {2, 1, 1};
  // Replaces the geometry to give the box an offset centre. Scale acts on the offset and the size:
  // the centre lies at 10 + 1 * 2 = 12 and the half width is 1 * 2 = 2, so x runs from 10 to 14.
  box.geometry = BoxShape{{1, 0, 0}, {2, 4, 6}};
  const auto boxBounds = world.WorldBounds(world.Add(box));
  ASSERT_TRUE(boxBounds);
  EXPECT_EQ(boxBounds->min, Vector3(10, -2, -3));
  EXPECT_EQ(boxBounds->max, Vector3(14, 2, 3));

  // Scale comes before rotation: the quad becomes 4 wide and 2 high, and the quarter turn then
  // makes it 2 wide and 4 high.
  const Pose turned{{0, 0, 0}, glm::angleAxis(glm::radians(90.0f), Vector3{0, 0, 1}), {4, 2, 1}};
  const auto meshBounds = world.WorldBounds(world.Add(Mesh(2, Quad(), turned)));
  ASSERT_TRUE(meshBounds);
  EXPECT_NEAR(meshBounds->Size().x, 2, 1e-5f);
  EXPECT_NEAR(meshBounds->Size().y, 4, 1e-5f);
}

// ---- 2D point queries ---------------------------------------------------------------------------

const std::vector<Vector2> kUnitSquare{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
const std::vector<Vector2> kArrow{{0, 0}, {4, 2}, {0, 4}, {1, 2}};  // concave at (1, 2)

TEST(PointQuery, PolygonFollowsItsPose) {
  CollisionWorld world;
  ShapeDefinition arrow = Polygon(1, kArrow);
  // The z of 3 has no effect on the answers, as the query looks at x and y only.
  arrow.pose = Pose{{10, 0, 3}, glm::angleAxis(glm::radians(90.0f), Vector3{0, 0, 1}), {2, 1, 1}};
  world.Add(arrow);
  // Local (x, y) lands on world (10 - y, 2x): the tip (4, 2) at (8, 8), the notch (1, 2) at (8, 2).
  EXPECT_EQ(world.PointQuery2D({8, 7}), 1u);
  // World (8, 1) is local (0.5, 2). At y = 2 the arrow is filled from x = 1 to x = 4, so 0.5 falls
  // in the notch, though a convex outline would contain it.
  EXPECT_EQ(world.PointQuery2D({8, 1}), std::nullopt);  // inside the notch
  // World (9, 3) is local (1.5, 1), where the arrow is filled from x = 0.5 to x = 2.
  EXPECT_EQ(world.PointQuery2D({9, 3}), 1u);
  EXPECT_EQ(world.PointQuery2D({0, 0}), std::nullopt);
}

// Describes two identical squares by what decides between them, with the owner expected on top.
struct DrawOrderCase {
  const char* name;
  int firstOrder;
  float firstDistance;
  int secondOrder;
  float secondDistance;
  std::uint64_t winner;
};

class PointQueryDrawOrder : public testing::TestWithParam<DrawOrderCase> {};

TEST_P(PointQueryDrawOrder, TopMostPolygonWins) {
  const DrawOrderCase& c = GetParam();
  CollisionWorld world;
  world.Add(Polygon(1, kUnitSquare, c.firstOrder, c.firstDistance));
  world.Add(Polygon(2, kUnitSquare, c.secondOrder, c.secondDistance));
  EXPECT_EQ(world.PointQuery2D({0.5f, 0.5f}), c.winner);
}

// Sorting order is compared first, so order 5 at distance 10 beats order 1 at distance 1. Distance
// counts only between equal orders, and when that is equal too the first added wins.
INSTANTIATE_TEST_SUITE_P(Cases, PointQueryDrawOrder,
                         testing::Values(DrawOrderCase{"HigherSortingOrderFirst", 5, 10, 1, 1, 1},
                                         DrawOrderCase{"HigherSortingOrderSecond", -1, 1, 0, 10, 2},
                                         DrawOrderCase{"SameOrderNearerFirst", 0, 2, 0, 3, 1},
                                         DrawOrderCase{"SameOrderNearerSecond", 0, 3, 0, 2, 2},
                                         DrawOrderCase{"AllEqualFirstAdded", 0, 3, 0, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointQuery, DisabledAndMaskedPolygonsAreSkipped) {
  CollisionWorld world;
  const ShapeHandle top = world.Add(Polygon(1, kUnitSquare, 9));
  ShapeDefinition below = Polygon(2, kUnitSquare, 0);
  below.layer = 5;
  world.Add(below);
  // The box also contains the point. It stays within the mask of the last query, so the empty
  // answer there shows that boxes are not considered.
  world.Add(Box(3, {0, 0, 0}, {10, 10, 10}));
  world.SetEnabled(top, false);
  EXPECT_EQ(world.PointQuery2D({0, 0}), 2u);
  EXPECT_EQ(world.PointQuery2D({0, 0}, ~LayerBit(5)), std::nullopt);
}

// Each query after a change sees the polygons as they are: moved, removed, a slot reused, turned
// into a box, or back to a polygon.
TEST(PointQuery, SeesEveryChangeSinceTheLastQuery) {
  CollisionWorld world;
  const ShapeHandle first = world.Add(Polygon(1, kUnitSquare));
  // A query stands between the changes on purpose, so that each change meets a world that has
  // already answered from its earlier state.
  EXPECT_EQ(world.PointQuery2D({0, 0}), 1u);
  world.SetPose(first, Pose{{5, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}});
  EXPECT_EQ(world.PointQuery2D({0, 0}), std::nullopt);
  EXPECT_EQ(world.PointQuery2D({5, 0}), 1u);
  world.Remove(first);
  EXPECT_EQ(world.PointQuery2D({5, 0}), std::nullopt);
  const ShapeHandle reused = world.Add(Polygon(2, kUnitSquare));  // in the freed slot
  EXPECT_EQ(world.PointQuery2D({0, 0}), 2u);
  // An update may change the kind of geometry under the same handle: the shape leaves the point
  // queries as a box and returns to them as a polygon with a new owner.
  world.Update(reused, Box(2, {0, 0, 0}, {2, 2, 2}));
  EXPECT_EQ(world.PointQuery2D({0, 0}), std::nullopt);
  world.Update(reused, Polygon(3, kUnitSquare));
  EXPECT_EQ(world.PointQuery2D({0, 0}), 3u);
}

// ---- Overlap steps ------------------------------------------------------------------------------

struct Seen {
  ContactKind kind;
  std::uint64_t first;
  std::uint64_t second;
  // Lets whole lists of events be compared, so a test checks their number and order as well as
  // their content.
  friend bool operator==(const Seen&, const Seen&) = default;
};

// Runs one overlap step and copies its events into plain values. The call changes the world's
// record of touching pairs, so it cannot be repeated for the same answer.
std::vector<Seen> Step(CollisionWorld& world) {
  std::vector<Seen> seen;
  for (const ContactEvent& event : world.StepOverlaps()) {
    seen.push_back(Seen{event.kind, event.firstOwner, event.secondOwner});
  }
  return seen;
}

void MoveTo(CollisionWorld& world, ShapeHandle shape, Vector3 position) {
  // Starts from the stored pose so that rotation and scale are kept. The handle must be live,
  // because Find returns null for a dead one.
  Pose pose = world.Find(shape)->pose;
  pose.position = position;
  world.SetPose(shape, pose);
}

using Events = std::vector<Seen>;
constexpr ContactKind kBegin = ContactKind::CollisionBegin;
constexpr ContactKind kEnd = ContactKind::CollisionEnd;
constexpr ContactKind kEntry = ContactKind::TriggerEntry;

// Only the first box asks for events, yet the pair is reported. At 0.8 the unit boxes still
// overlap by 0.2, so the move brings no new event; at 3 they are apart and the end comes once.
TEST(Overlaps, CollisionBeginsOnceAndEndsOnce) {
  CollisionWorld world;
  world.Add(Solid(Box(1, {0, 0, 0})));
  const ShapeHandle mover = world.Add(Box(2, {0.5f, 0, 0}));
  EXPECT_EQ(Step(world), (Events{{kBegin, 1, 2}}));
  EXPECT_EQ(Step(world), Events{});
  MoveTo(world, mover, {0.8f, 0, 0});
  EXPECT_EQ(Step(world), Events{});
  MoveTo(world, mover, {3, 0, 0});
  EXPECT_EQ(Step(world), (Events{{kEnd, 1, 2}}));
  EXPECT_EQ(Step(world), Events{});
}

TEST(Overlaps, SolidsThatAskForNothingReportNothing) {
  CollisionWorld world;
  world.Add(Box(1, {0, 0, 0}));
  world.Add(Box(2, {0.5f, 0, 0}));
  EXPECT_EQ(Step(world), Events{});
}

// The ball touches the box on its right and the mesh on its left. Each event puts the lower owner
// first, even where the ball is the one that asked. The mesh is flat and takes part through its
// bounds, x from -1.5 to -0.5.
TEST(Overlaps, TwoContactsAtOnceAreBothReportedInOrder) {
  CollisionWorld world;
  world.Add(Box(1, {1, 0, 0}));
  world.Add(Solid(Ball(2, {0, 0, 0}, 1)));
  auto mesh = Mesh(3, Quad(), Pose{{-1, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}});  // by its bounds
  world.Add(mesh);
  EXPECT_EQ(Step(world), (Events{{kBegin, 1, 2}, {kBegin, 2, 3}}));
}

TEST(Overlaps, TriggerEntryOnceEachTimeThePairBegins) {
  CollisionWorld world;
  world.Add(Trigger(Box(1, {0, 0, 0}, {2, 2, 2})));
  const ShapeHandle part = world.Add(Solid(Ball(2, {5, 0, 0}, 0.5f)));
  EXPECT_EQ(Step(world), Events{});
  // The trigger reaches x = 1 and the ball, with radius 0.5, reaches back to 0.9, so they overlap
  // by 0.1. Only a trigger entry results, although the ball asks for collision events.
  MoveTo(world, part, {1.4f, 0, 0});
  EXPECT_EQ(Step(world), (Events{{kEntry, 1, 2}}));
  EXPECT_EQ(Step(world), Events{});
  MoveTo(world, part, {5, 0, 0});
  EXPECT_EQ(Step(world), Events{});  // triggers report no exit
  MoveTo(world, part, {0, 0, 0});
  EXPECT_EQ(Step(world), (Events{{kEntry, 1, 2}}));
}

TEST(Overlaps, RemovalOrDisablingEndsASolidPairExactlyOnce) {
  CollisionWorld world;
  world.Add(Solid(Box(1, {0, 0, 0})));
  const ShapeHandle removed = world.Add(Box(2, {0.5f, 0, 0}));
  const ShapeHandle disabled = world.Add(Box(3, {-0.5f, 0, 0}));
  world.Add(Trigger(Box(4, {0, 0.5f, 0})));
  // Owners 2 and 3 ask for nothing, so no pair of the two appears. Collisions and trigger entries
  // come in one list ordered by owners, not grouped by kind.
  EXPECT_EQ(Step(world), (Events{{kBegin, 1, 2}, {kBegin, 1, 3}, {kEntry, 1, 4}, {kEntry, 2, 4}, {kEntry, 3, 4}}));
  world.Remove(removed);
  world.SetEnabled(disabled, false);
  // The repeated call must not queue a second end for the same pair.
  world.SetEnabled(disabled, false);
  // The two shapes also leave the trigger, which reports nothing for it.
  EXPECT_EQ(Step(world), (Events{{kEnd, 1, 2}, {kEnd, 1, 3}}));
  EXPECT_EQ(Step(world), Events{});
  world.SetEnabled(disabled, true);
  // Enabling the shape starts its pairs afresh, while the lasting pair of owners 1 and 4 stays
  // silent.
  EXPECT_EQ(Step(world), (Events{{kBegin, 1, 3}, {kEntry, 3, 4}}));
}

TEST(Overlaps, QueuedEndsComeBeforeEndsAndBeginsOfTheStep) {
  CollisionWorld world;
  const ShapeHandle body = world.Add(Solid(Box(1, {0, 0, 0})));
  const ShapeHandle leaving = world.Add(Box(2, {0.5f, 0, 0}));
  const ShapeHandle removed = world.Add(Box(3, {-0.5f, 0, 0}));
  world.Add(Box(4, {0, 5, 0}));
  // Records the pairs 1-2 and 1-3 as touching; without this step there would be nothing to end.
  Step(world);
  world.Remove(removed);
  MoveTo(world, leaving, {9, 0, 0});
  MoveTo(world, body, {0, 4.5f, 0});
  // The removal comes first although 1-2 would sort before 1-3, since its end was queued before
  // the step. Then follows the end found by moving apart, and last the new contact, where the body
  // at y = 4.5 overlaps the box at 5.
  EXPECT_EQ(Step(world), (Events{{kEnd, 1, 3}, {kEnd, 1, 2}, {kBegin, 1, 4}}));
}

TEST(Overlaps, BecomingATriggerEndsTheCollision) {
  CollisionWorld world;
  const ShapeHandle shape = world.Add(Solid(Box(1, {0, 0, 0})));
  world.Add(Box(2, {0.5f, 0, 0}));
  Step(world);
  // The boxes do not move. The same overlap changes its kind, so the collision ends and a trigger
  // entry follows in one step.
  world.Update(shape, Trigger(*world.Find(shape)));
  EXPECT_EQ(Step(world), (Events{{kEnd, 1, 2}, {kEntry, 1, 2}}));
}

TEST(Overlaps, SameGroupAndPolygonsNeverPair) {
  CollisionWorld world;
  ShapeDefinition first = Solid(Box(1, {0, 0, 0}));
  ShapeDefinition second = Trigger(Ball(2, {0, 0, 0}, 1));
  // Both shapes lie at the origin and would pair through the trigger, so only the shared group
  // keeps them silent. The polygon is in no such group and is left out for being a polygon.
  first.group = second.group = 7;
  world.Add(first);
  world.Add(second);
  world.Add(Trigger(Polygon(3, kUnitSquare)));
  EXPECT_EQ(Step(world), Events{});
}

TEST(Overlaps, TurnedBoxesPairOnlyWhenTheyTrulyMeet) {
  CollisionWorld world;
  ShapeDefinition diamond = Solid(Box(1, {0, 0, 0}, {2, 2, 2}));
  diamond.pose.rotation = glm::angleAxis(glm::radians(45.0f), Vector3{0, 0, 1});
  world.Add(diamond);
  // The turned box reaches 1.41 along x and y, past the other's edge at 1, so the bounds overlap.
  // Along the diagonal its face lies 1 from the centre and the other's corner 1.41, which leaves a
  // gap. After the move that corner is at 0.71, inside the face.
  const ShapeHandle other = world.Add(Box(2, {2, 2, 0}, {2, 2, 2}));  // bounds meet, boxes not
  EXPECT_EQ(Step(world), Events{});
  MoveTo(world, other, {1.5f, 1.5f, 0});
  EXPECT_EQ(Step(world), (Events{{kBegin, 1, 2}}));
}

TEST(Overlaps, ShapesWithoutFiniteGeometryTakeNoPart) {
  CollisionWorld world;
  const float notANumber = std::numeric_limits<float>::quiet_NaN();
  world.Add(Solid(Box(1, {0, 0, 0})));
  // Shapes that cannot be measured are accepted by Add and then left out. The first box shares the
  // world with them, and the ray below still finds it.
  world.Add(Solid(Box(2, {notANumber, 0, 0})));
  world.Add(Solid(Ball(3, {0, 0, 0}, std::numeric_limits<float>::infinity())));
  world.Add(Solid(Mesh(4, std::make_shared<TriangleMesh>(), Pose{})));
  world.Add(Solid(Mesh(5, nullptr, Pose{})));
  // One coordinate that is not a number rules out the whole polygon, so the point query finds
  // nothing.
  ShapeDefinition polygon = Polygon(6, {{notANumber, 0}, {1, 0}, {0, 1}});
  world.Add(polygon);
  EXPECT_EQ(Step(world), Events{});
  EXPECT_EQ(OwnerHit(world, Ray{{0, 0, -5}, {0, 0, 1}}), 1u);
  EXPECT_EQ(world.PointQuery2D({0.1f, 0.1f}), std::nullopt);
}

TEST(Overlaps, PairsAreFoundWhicheverWayTheShapesSpread) {
  for (int axis = 0; axis < 3; ++axis) {
    CollisionWorld world;
    for (int i = 0; i < 10; ++i) {
      Vector3 at{0, 0, 0};
      // Unit boxes 0.9 apart overlap their neighbour by 0.1 and miss the one after, at 1.8. Ten
      // boxes therefore make nine pairs, whichever axis they are spread along.
      at[axis] = static_cast<float>(i) * 0.9f;  // each box meets the next
      world.Add(Solid(Box(static_cast<std::uint64_t>(i), at)));
    }
    EXPECT_EQ(Step(world).size(), 9u) << "spread along axis " << axis;
  }
}

}  // namespace
}  // namespace engine
