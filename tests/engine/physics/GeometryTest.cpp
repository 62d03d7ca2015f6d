/*
 * Checks the polygon, ray, overlap and bounds functions against shapes whose answers can be worked
 * out by hand, some of them in tables of named cases. Boxes turned 45 degrees recur because their
 * world-axis bounds are larger than the box, which exposes a test of bounds alone. Touching counts
 * as inside or overlapping, and a ray that starts inside a sphere or box hits nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Geometry.h"

namespace engine {
namespace {

// Reach along x and y of a box with half extents of 1 turned 45 degrees about z: sqrt(1 + 1).
constexpr float kRoot2 = 1.41421356f;

Quaternion AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3{0, 0, 1}); }

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// ---- Point in polygon ---------------------------------------------------------------------------

const std::vector<Vector2> kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const std::vector<Vector2> kSquareClockwise{{0, 0}, {0, 2}, {2, 2}, {2, 0}};
// A "U": two arms joined at the bottom, the notch between x = 1 and x = 2 above y = 1.
const std::vector<Vector2> kU{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
// The query point (1, 0) lies on this segment, so an on-edge check alone would call it inside;
// fewer than three points must give false.
const std::vector<Vector2> kLine{{0, 0}, {2, 0}};

struct PolygonCase {
  // Becomes part of the gtest name, so it must be unique in its table and use only letters, digits
  // and underscores.
  const char* name;
  const std::vector<Vector2>* polygon;
  Vector2 point;
  bool inside;
};

class PolygonContainsPoint : public testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonContainsPoint, AsExpected) {
  EXPECT_EQ(PolygonContains(*GetParam().polygon, GetParam().point), GetParam().inside);
}

// The points (-1, 2) and (-1, 1) are level with corners, where counting crossings can go wrong.
// From (-1, 1) along +x only the sides at x = 0 and x = 3 count: two, an even number, so outside.
INSTANTIATE_TEST_SUITE_P(Cases, PolygonContainsPoint,
                         testing::Values(PolygonCase{"ConvexInside", &kSquare, {1, 1}, true},
                                         PolygonCase{"ConvexOutside", &kSquare, {3, 1}, false},
                                         PolygonCase{"ClockwiseInside", &kSquareClockwise, {1.5f, 0.5f}, true},
                                         PolygonCase{"OnEdgeCountsInside", &kSquare, {2, 1}, true},
                                         PolygonCase{"OnCornerCountsInside", &kSquare, {0, 0}, true},
                                         PolygonCase{"LevelWithCornerOutside", &kSquare, {-1, 2}, false},
                                         PolygonCase{"ConcaveArm", &kU, {0.5f, 2.5f}, true},
                                         PolygonCase{"ConcaveNotchOutside", &kU, {1.5f, 2}, false},
                                         PolygonCase{"ConcaveNotchFloorInside", &kU, {1.5f, 1}, true},
                                         PolygonCase{"ConcaveBase", &kU, {1.5f, 0.5f}, true},
                                         PolygonCase{"RayThroughReflexCorners", &kU, {-1, 1}, false},
                                         PolygonCase{"TooFewPoints", &kLine, {1, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Rays ---------------------------------------------------------------------------------------

TEST(RaySphere, HitsTheNearSideWithOutwardNormal) {
  const auto hit = IntersectRaySphere(Ray{{0, 0, -10}, {0, 0, 1}}, Sphere{{0, 0, 0}, 2});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8, 1e-5f);
  ExpectNear(hit->normal, {0, 0, -1});
}

// The first ray passes 0.01 outside the radius, the second points away from the sphere, and the
// third starts inside, where the exit at distance 0.5 must not be reported.
TEST(RaySphere, MissesBesideBehindAndFromInside) {
  const Sphere sphere{{0, 0, 0}, 1};
  EXPECT_FALSE(IntersectRaySphere(Ray{{0, 1.01f, -10}, {0, 0, 1}}, sphere));
  EXPECT_FALSE(IntersectRaySphere(Ray{{0, 0, 10}, {0, 0, 1}}, sphere));
  EXPECT_FALSE(IntersectRaySphere(Ray{{0, 0, 0.5f}, {0, 0, 1}}, sphere));
}

TEST(RayBox, HitsATurnedBoxOnItsCornerFace) {
  // Turned 45 degrees about z, the box's corner points at -x: a ray along +x meets the face whose
  // normal leans to -x and -y just above the corner.
  const OrientedBox box{{0, 0, 0}, {1, 1, 1}, AboutZ(45)};
  const auto hit = IntersectRayBox(Ray{{-10, 0.1f, 0}, {1, 0, 0}}, box);
  ASSERT_TRUE(hit);
  // The turned outline is |x| + |y| = sqrt(2), so at y = 0.1 the ray enters at x = -1.314, about
  // 8.686 from its start. The corner is at y = 0, so the face met above it has a normal towards -x
  // and +y.
  EXPECT_NEAR(hit->distance, 10 - (kRoot2 - 0.1f), 1e-4f);
  ExpectNear(hit->normal, {-1 / kRoot2, 1 / kRoot2, 0});
}

TEST(RayBox, MissesPastTheTurnedCornerAndFromInside) {
  const OrientedBox box{{0, 0, 0}, {1, 1, 1}, AboutZ(45)};
  // The box's bounds reach y = 1.41 but at x = 1.2 the box itself ends at y = 0.21.
  EXPECT_FALSE(IntersectRayBox(Ray{{1.2f, 1, -10}, {0, 0, 1}}, box));
  EXPECT_FALSE(IntersectRayBox(Ray{{0, 0, 0}, {1, 0, 0}}, box));
  EXPECT_FALSE(IntersectRayBox(Ray{{5, 0, 0}, {1, 0, 0}}, box));
}

TEST(RayBox, FlatBoxIsHitFromAbove) {
  // With a half extent of 0 in y the ray enters and leaves at the same distance, 3, and that must
  // still count as a hit.
  const OrientedBox floor{{0, 0, 0}, {5, 0, 5}, Quaternion{1, 0, 0, 0}};
  const auto hit = IntersectRayBox(Ray{{1, 3, 1}, {0, -1, 0}}, floor);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3, 1e-5f);
  ExpectNear(hit->normal, {0, 1, 0});
}

struct TriangleCase {
  const char* name;
  Ray ray;
  bool hits;
  // Shares of a, b and c in the hit point, in that order. Rows that miss leave it empty, as the
  // test returns before reading it.
  Vector3 weights;
};

class RayTriangle : public testing::TestWithParam<TriangleCase> {};

TEST_P(RayTriangle, WeightsOfTheCorners) {
  const Vector3 a{0, 0, 5}, b{4, 0, 5}, c{0, 4, 5};
  const auto hit = IntersectRayTriangle(GetParam().ray, a, b, c);
  ASSERT_EQ(hit.has_value(), GetParam().hits);
  if (!hit) return;
  ExpectNear(hit->weights, GetParam().weights);
  // Ties weights and distance together: the corners blended by the weights must land on the point
  // the ray reaches.
  const Vector3 rebuilt = a * hit->weights.x + b * hit->weights.y + c * hit->weights.z;
  ExpectNear(rebuilt, GetParam().ray.GetPoint(hit->distance));
}

// For (1, 2) the weights are b = 1/4, c = 2/4 and a = 1 - 3/4 = 0.25. At (3, 3) b and c would sum
// to 1.5, leaving a at -0.5, so the ray misses.
INSTANTIATE_TEST_SUITE_P(Cases, RayTriangle,
                         testing::Values(TriangleCase{"CornerA", Ray{{0, 0, 0}, {0, 0, 1}}, true, {1, 0, 0}},
                                         TriangleCase{"CornerC", Ray{{0, 4, 0}, {0, 0, 1}}, true, {0, 0, 1}},
                                         TriangleCase{"Inside", Ray{{1, 2, 0}, {0, 0, 1}}, true, {0.25f, 0.25f, 0.5f}},
                                         TriangleCase{"OnLongEdge", Ray{{2, 2, 0}, {0, 0, 1}}, true, {0, 0.5f, 0.5f}},
                                         TriangleCase{
                                             "FromBehind", Ray{{1, 1, 9}, {0, 0, -1}}, true, {0.5f, 0.25f, 0.25f}},
                                         TriangleCase{"Outside", Ray{{3, 3, 0}, {0, 0, 1}}, false, {}},
                                         TriangleCase{"BehindOrigin", Ray{{1, 1, 6}, {0, 0, 1}}, false, {}},
                                         TriangleCase{"InItsPlane", Ray{{-1, 1, 5}, {1, 0, 0}}, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Overlaps -----------------------------------------------------------------------------------

struct BoxPairCase {
  const char* name;
  OrientedBox first;
  OrientedBox second;
  bool overlap;
};

class BoxesOverlapCase : public testing::TestWithParam<BoxPairCase> {};

TEST_P(BoxesOverlapCase, AsExpected) {
  EXPECT_EQ(BoxesOverlap(GetParam().first, GetParam().second), GetParam().overlap);
  // Overlap must not depend on argument order, so each pair is tried both ways.
  EXPECT_EQ(BoxesOverlap(GetParam().second, GetParam().first), GetParam().overlap);
}

const Quaternion kIdentity{1, 0, 0, 0};
// A thin bar along (0, 1, 1), turned about its own length so that no face of either box is
// perpendicular to (0, -1, 1): only the cross product of the two bars' lengths separates them.
const Quaternion kCrossBar =
    glm::angleAxis(glm::radians(45.0f), Vector3{1, 0, 0}) * glm::angleAxis(glm::radians(30.0f), Vector3{0, 1, 0});
const Vector3 kEdgeAxis = Vector3{0, -1, 1} / kRoot2;

// A turned corner at 2.3 - 1.414 = 0.886 is within the first box's face at x = 1, while 2.5 -
// 1.414 = 1.086 clears it. The diamonds' bounds overlap, but their centres are 2.83 apart along a
// face normal, more than 1 + 1. Along kEdgeAxis the bars reach 0.141 and 0.137, together 0.278, so
// 0.35 leaves a gap and 0.2 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxesOverlapCase,
    testing::Values(
        BoxPairCase{"Apart", {{0, 0, 0}, {1, 1, 1}, kIdentity}, {{3, 0, 0}, {1, 1, 1}, kIdentity}, false},
        BoxPairCase{"Touching", {{0, 0, 0}, {1, 1, 1}, kIdentity}, {{2, 0, 0}, {1, 1, 1}, kIdentity}, true},
        BoxPairCase{
            "TurnedCornerReaches", {{0, 0, 0}, {1, 1, 1}, kIdentity}, {{2.3f, 0, 0}, {1, 1, 1}, AboutZ(45)}, true},
        BoxPairCase{
            "TurnedCornerShort", {{0, 0, 0}, {1, 1, 1}, kIdentity}, {{2.5f, 0, 0}, {1, 1, 1}, AboutZ(45)}, false},
        BoxPairCase{
            "DiamondsSideBySide", {{0, 0, 0}, {1, 1, 1}, AboutZ(45)}, {{2, 2, 0}, {1, 1, 1}, AboutZ(45)}, false},
        BoxPairCase{"BarsCrossingApart",
                    {{0, 0, 0}, {2, 0.1f, 0.1f}, kIdentity},
                    {kEdgeAxis * 0.35f, {0.1f, 2, 0.1f}, kCrossBar},
                    false},
        BoxPairCase{"BarsCrossingClose",
                    {{0, 0, 0}, {2, 0.1f, 0.1f}, kIdentity},
                    {kEdgeAxis * 0.2f, {0.1f, 2, 0.1f}, kCrossBar},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SphereBox, ReachesTheTurnedCornerButNotTheEmptyBoundsCorner) {
  const OrientedBox diamond{{0, 0, 0}, {1, 1, 1}, AboutZ(45)};
  // The corner is at x = 1.414, which is 0.086 from a centre at 1.5: a radius of 0.1 reaches it,
  // 0.05 does not. The centre (1.2, 1.2) lies within the bounds but 1.697 - 1 = 0.697 from the
  // nearest face.
  EXPECT_TRUE(SphereOverlapsBox(Sphere{{1.5f, 0, 0}, 0.1f}, diamond));
  EXPECT_FALSE(SphereOverlapsBox(Sphere{{1.5f, 0, 0}, 0.05f}, diamond));
  EXPECT_FALSE(SphereOverlapsBox(Sphere{{1.2f, 1.2f, 0}, 0.3f}, diamond));
  EXPECT_TRUE(SphereOverlapsBox(Sphere{{0, 0, 0}, 0.1f}, diamond));  // centre inside
}

TEST(Spheres, TouchingCountsAsOverlapping) {
  EXPECT_TRUE(SpheresOverlap(Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}));
  EXPECT_FALSE(SpheresOverlap(Sphere{{0, 0, 0}, 1}, Sphere{{2.01f, 0, 0}, 1}));
}

TEST(Bounds, OfATurnedBoxAndASphere) {
  const Bounds box = BoundsOf(OrientedBox{{1, 2, 3}, {1, 1, 1}, AboutZ(45)});
  // Turning about z widens x and y to sqrt(2) but leaves z at 1.
  ExpectNear(box.min, {1 - kRoot2, 2 - kRoot2, 2});
  ExpectNear(box.max, {1 + kRoot2, 2 + kRoot2, 4});
  const Bounds sphere = BoundsOf(Sphere{{1, 2, 3}, 0.5f});
  ExpectNear(sphere.Size(), {1, 1, 1});
  ExpectNear(sphere.Center(), {1, 2, 3});
}

}  // namespace
}  // namespace engine
