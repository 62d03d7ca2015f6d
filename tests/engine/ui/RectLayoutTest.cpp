/*
 * Checks the arithmetic that turns anchored rectangles into screen pixels, with y pointing up.
 * Single placements are listed as a table of cases, and a chain of nested ones is compared both
 * with repeated calls and with numbers worked out by hand. The remaining tests cover the canvas
 * scale, the letterboxed viewport that such a chain can start from, and which edges belong to a
 * rectangle.
 */
#include "engine/ui/RectLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr ScreenRect kFullHd{{0, 0}, {1920, 1080}};

// Compares with a tolerance of a few float steps, since scales such as 2/3 are not exact.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
  EXPECT_FLOAT_EQ(actual.min.x, expected.min.x);
  EXPECT_FLOAT_EQ(actual.min.y, expected.min.y);
  EXPECT_FLOAT_EQ(actual.max.x, expected.max.x);
  EXPECT_FLOAT_EQ(actual.max.y, expected.max.y);
}

// One case: the rectangle to place, its parent in screen pixels, the canvas scale and the result.
// The name becomes the test's suffix, so it may hold only letters, digits and underscores.
struct Placement {
  const char* name;
  RectPlacement rect;
  ScreenRect parent;
  float scale;
  ScreenRect expected;
};

class PlaceRectCase : public testing::TestWithParam<Placement> {};

TEST_P(PlaceRectCase, GivesScreenRectangle) {
  const Placement& c = GetParam();
  ExpectRect(PlaceRect(c.rect, c.parent, c.scale), c.expected);
}

// A placement lists the lower anchor, the upper anchor, the pivot, the position and the size. The
// size is added to the span between the anchors, and position and size are scaled while the parent
// is already in pixels. In BottomLeftCornerInOffsetParent the anchor is (100, 100), the position
// adds (10, 20) * 2 to give (120, 140), and the size (100, 50) * 2 puts the far corner at (320,
// 240). In StretchWithInset the size of -20 leaves 1900 of 1920, split evenly by the central
// pivot.
INSTANTIATE_TEST_SUITE_P(
    Anchors, PlaceRectCase,
    testing::Values(Placement{"CentredAtReference", {}, kFullHd, 1, {{910, 490}, {1010, 590}}},
                    Placement{"CentredOnHalfSizeScreen", {}, {{0, 0}, {960, 540}}, 0.5f, {{455, 245}, {505, 295}}},
                    Placement{
                        "StretchFillsParent", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, kFullHd, 1, kFullHd},
                    Placement{"StretchWithInset",
                              {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
                              kFullHd,
                              1,
                              {{10, 10}, {1910, 1070}}},
                    Placement{"InsetScalesWithCanvas",
                              {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
                              {{0, 0}, {960, 540}},
                              0.5f,
                              {{5, 5}, {955, 535}}},
                    Placement{"BottomLeftCornerInOffsetParent",
                              {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
                              {{100, 100}, {1060, 640}},
                              2,
                              {{120, 140}, {320, 240}}},
                    Placement{"TopRightCorner",
                              {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}},
                              kFullHd,
                              1,
                              {{1710, 970}, {1910, 1070}}},
                    Placement{"HorizontalBandAcrossTheMiddle",
                              {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 80}},
                              kFullHd,
                              1,
                              {{0, 500}, {1920, 580}}},
                    Placement{"BottomBandRaisedByPosition",
                              {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 300}},
                              kFullHd,
                              1,
                              {{50, 30}, {1870, 330}}},
                    Placement{"TopLeftPivotAtCentre",
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}},
                              kFullHd,
                              1,
                              {{960, 440}, {1060, 540}}}),
    [](const testing::TestParamInfo<Placement>& info) { return info.param.name; });

TEST(PlaceRectChain, PlacesEachInsideThePrevious) {
  const RectPlacement panel{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300}};        // bottom band
  const RectPlacement portrait{{0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {250, -40}};  // left, inset
  const std::vector<RectPlacement> chain{panel, portrait};
  const ScreenRect viewport{{0, 60}, {1280, 780}};
  // The viewport is 720 high against a reference of 1080, so the scale is 2/3; its offset of 60
  // plays no part here.
  const float scale = CanvasScale(kDefaultReferenceResolution, viewport.Size());
  const ScreenRect expected = PlaceRect(portrait, PlaceRect(panel, viewport, scale), scale);
  ExpectRect(PlaceRectChain(chain, viewport, scale), expected);
  // The panel is 300 units high and the portrait 40 less, centred on it, so it runs from 20 to 280
  // above the viewport's lower edge at 60.
  ExpectRect(expected, {{20 * scale, 60 + 20 * scale}, {270 * scale, 60 + 280 * scale}});
  // With nothing to place, the viewport itself comes back.
  ExpectRect(PlaceRectChain({}, viewport, scale), viewport);
}

TEST(CanvasScale, MatchesHeight) {
  EXPECT_FLOAT_EQ(CanvasScale(kDefaultReferenceResolution, {1280, 720}), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(CanvasScale(kDefaultReferenceResolution, {3840, 2160}), 2);
  EXPECT_FLOAT_EQ(CanvasScale(kDefaultReferenceResolution, {1000, 1080}), 1);  // narrower: height wins
  // A reference without height falls back to a scale of 1, where dividing would give infinity.
  EXPECT_FLOAT_EQ(CanvasScale({1920, 0}, {1280, 720}), 1);
}

TEST(LetterboxViewport, CentresTheReferenceAspect) {
  const float aspect = 16.0f / 9.0f;
  // A height of 1080 needs a width of 1920, and the 80 pixels left over are split into two bars of
  // 40.
  ExpectRect(LetterboxViewport({2000, 1080}, aspect), {{40, 0}, {1960, 1080}});  // bars left, right
  ExpectRect(LetterboxViewport({1920, 1200}, aspect), {{0, 60}, {1920, 1140}});  // bars top, bottom
  ExpectRect(LetterboxViewport({1280, 720}, aspect), {{0, 0}, {1280, 720}});
  // An empty window gives an empty rectangle and no NaN.
  ExpectRect(LetterboxViewport({0, 0}, aspect), {{0, 0}, {0, 0}});
}

TEST(ScreenRect, ContainsIncludesMinEdgesOnly) {
  // With the max edges left out, a point on the border between two touching rectangles belongs to
  // just one of them.
  const ScreenRect rect{{10, 20}, {110, 70}};
  EXPECT_TRUE(rect.Contains({10, 20}));
  EXPECT_TRUE(rect.Contains({109.9f, 69.9f}));
  EXPECT_FALSE(rect.Contains({110, 30}));
  EXPECT_FALSE(rect.Contains({50, 70}));
  EXPECT_FALSE(rect.Contains({9.9f, 30}));
  // No x is both at least 110 and below 10, so a rectangle turned inside out contains nothing.
  const ScreenRect inverted{{110, 70}, {10, 20}};
  EXPECT_FALSE(inverted.Contains({50, 50}));
  EXPECT_FLOAT_EQ(rect.Center().x, 60);
  EXPECT_FLOAT_EQ(rect.Center().y, 45);
}

}  // namespace
}  // namespace engine
