// Rectangles of a frame's pixels, and a region of them split into bands, so that a pass can
// shade some pixels one way and the rest another while touching every pixel once.
#pragma once

#include <span>
#include <utility>
#include <vector>

namespace engine {

/// Pixels x..x+width-1 across and y..y+height-1 up (origin bottom-left).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// `rect` grown by `margin` pixels on every side and clipped to a width x height frame.
[[nodiscard]] PixelRect GrownAndClipped(PixelRect rect, int margin, int width, int height);

/// A width x height frame split into disjoint rectangles: those inside the union of some
/// rectangles (clipped to the frame) and those outside it; together they cover the frame
/// exactly once. Bands that cross the same rectangles are stacked into one.
struct RegionSplit {
  std::vector<PixelRect> inside, outside;
  // Working storage of SplitFrame, kept so that splitting again allocates nothing.
  std::vector<PixelRect> clipped;
  std::vector<int> rows;
  std::vector<std::pair<int, int>> spans;
};
/// Splits the frame by `rects`, each grown by `margin` pixels first, into `split`.
void SplitFrame(std::span<const PixelRect> rects, int margin, int width, int height, RegionSplit& split);
[[nodiscard]] RegionSplit SplitFrame(std::span<const PixelRect> rects, int width, int height);

/// The number of pixels of disjoint `rects`.
[[nodiscard]] long long PixelCount(const std::vector<PixelRect>& rects);

}  // namespace engine
