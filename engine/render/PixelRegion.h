// Rectangles of a frame's pixels, and a region of them split into bands, so that a pass can
// shade some pixels one way and the rest another while touching every pixel once.
#pragma once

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

/// A width x height frame split into disjoint rectangles: those inside the union of `rects`
/// (clipped to the frame) and those outside it; together they cover the frame exactly once.
struct RegionSplit {
  std::vector<PixelRect> inside, outside;
};
[[nodiscard]] RegionSplit SplitFrame(const std::vector<PixelRect>& rects, int width, int height);

/// The number of pixels of disjoint `rects`.
[[nodiscard]] long long PixelCount(const std::vector<PixelRect>& rects);

}  // namespace engine
