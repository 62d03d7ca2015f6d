/*
 * Tests how a set of pixel rectangles is cut up to split a frame into the part inside them and the
 * part outside. The main test compares the split with a plain check of every pixel; the others fix
 * the exact rectangles for small cases. Growing a rectangle by a margin and clipping it to the
 * frame is tested on its own.
 */
#include "engine/render/PixelRegion.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// How many rectangles of `rects` hold each pixel of a width x height frame.
std::vector<int> Coverage(const std::vector<PixelRect>& rects, int width, int height) {
  // Pixels are counted rather than marked, so that two overlapping rectangles show up as a 2.
  std::vector<int> count(static_cast<std::size_t>(width * height), 0);
  for (const PixelRect& rect : rects) {
    EXPECT_FALSE(rect.Empty());
    EXPECT_GE(rect.x, 0);
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.x + rect.width, width);
    EXPECT_LE(rect.y + rect.height, height);
    for (int y = rect.y; y < rect.y + rect.height; ++y)
      for (int x = rect.x; x < rect.x + rect.width; ++x) ++count[static_cast<std::size_t>(y * width + x)];
  }
  return count;
}

TEST(SplitFrame, CoversEveryPixelOnceInsideExactlyTheUnion) {
  constexpr int kWidth = 40, kHeight = 30;
  const std::vector<std::vector<PixelRect>> cases = {
      {},
      {{0, 0, kWidth, kHeight}},
      {{10, 5, 8, 6}},
      {{10, 5, 8, 6}, {14, 8, 10, 10}},                       // overlapping
      {{0, 0, 5, 5}, {35, 25, 5, 5}, {5, 5, 30, 1}},          // touching corners and edges
      {{-10, -10, 15, 15}, {30, 20, 50, 50}, {50, 0, 4, 4}},  // partly or wholly off the frame
      {{3, 3, 0, 7}, {8, 8, 4, -2}},                          // empty
      {{1, 1, 10, 10}, {2, 2, 3, 3}},                         // one inside another
  };
  for (const std::vector<PixelRect>& rects : cases) {
    const RegionSplit split = SplitFrame(rects, kWidth, kHeight);
    const std::vector<int> inside = Coverage(split.inside, kWidth, kHeight);
    const std::vector<int> outside = Coverage(split.outside, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        bool inUnion = false;
        // The raw input is tested, not a clipped copy: x and y stay within the frame, so parts
        // outside never match, and a width or height of zero or less matches nothing.
        for (const PixelRect& rect : rects)
          inUnion = inUnion || (x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height);
        const std::size_t i = static_cast<std::size_t>(y * kWidth + x);
        // A sum of 1 rules out gaps and overlaps at once, both within a list and between the two;
        // the next check says which list must hold the pixel.
        ASSERT_EQ(inside[i] + outside[i], 1) << "pixel " << x << "," << y << " of case " << rects.size();
        ASSERT_EQ(inside[i] == 1, inUnion) << "pixel " << x << "," << y;
      }
    }
  }
}

TEST(SplitFrame, OneRectangleMakesThreeBands) {
  const RegionSplit split = SplitFrame(std::vector<PixelRect>{{10, 5, 8, 6}}, 40, 30);
  EXPECT_EQ(split.inside, (std::vector<PixelRect>{{10, 5, 8, 6}}));
  // The bands are rows 0-4, 5-10 and 11-29. The middle one leaves 10 pixels on the left and 40 -
  // 18 = 22 on the right.
  EXPECT_EQ(split.outside, (std::vector<PixelRect>{{0, 0, 40, 5}, {0, 5, 10, 6}, {18, 5, 22, 6}, {0, 11, 40, 19}}));
  // Bands crossing the same rectangles stack into one: two side by side, each 10 high.
  EXPECT_EQ(SplitFrame(std::vector<PixelRect>{{0, 0, 10, 10}, {20, 5, 10, 5}, {20, 0, 10, 5}}, 40, 10).inside,
            (std::vector<PixelRect>{{0, 0, 10, 10}, {20, 0, 10, 10}}));
  EXPECT_EQ(PixelCount(split.inside) + PixelCount(split.outside), 40 * 30);
}

TEST(GrownAndClipped, GrowsThenClipsToTheFrame) {
  EXPECT_EQ(GrownAndClipped({10, 10, 5, 5}, 2, 40, 30), (PixelRect{8, 8, 9, 9}));
  // Growing by 3 gives x from -2 to 9 and y from 22 to 33; clipping then cuts these to 0..9 and
  // 22..30.
  EXPECT_EQ(GrownAndClipped({1, 25, 5, 5}, 3, 40, 30), (PixelRect{0, 22, 9, 8}));
  EXPECT_TRUE(GrownAndClipped({50, 50, 5, 5}, 3, 40, 30).Empty());
  // An empty rectangle stays empty; the margin must not turn it into a real one.
  EXPECT_TRUE(GrownAndClipped({5, 5, 0, 5}, 3, 40, 30).Empty());
  // Twice this margin no longer fits a 32-bit int, yet the result must still be the whole frame.
  EXPECT_EQ(GrownAndClipped({0, 0, 1, 1}, 2000000000, 40, 30), (PixelRect{0, 0, 40, 30}));
}

}  // namespace
}  // namespace engine
