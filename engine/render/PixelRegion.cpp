/*
 * Cuts a frame into rectangles inside and outside a set of possibly overlapping ones. SplitFrame
 * clips the input, collects the bottom and top rows of the results as cuts, and sweeps each band
 * between two cuts from left to right. The pieces go through AddStacked, which joins them to
 * matching ones from the band below. All results and scratch lists live in the caller's
 * RegionSplit.
 */
#include "engine/render/PixelRegion.h"

#include <algorithm>

namespace engine {

// With x 2, width 5, margin 3 and a frame 8 wide, the left edge is max(0, -1) = 0 and the right
// edge min(8, 10) = 8, so the result is 8 wide.
PixelRect GrownAndClipped(PixelRect rect, int margin, int width, int height) {
  // Tested before growing, or the margin would turn an empty rectangle into a real one.
  if (rect.Empty()) return {};
  // The sums are made in 64 bits, as x + width + margin could overflow an int.
  const long long left = std::max(0LL, static_cast<long long>(rect.x) - margin);
  const long long bottom = std::max(0LL, static_cast<long long>(rect.y) - margin);
  const long long right = std::min<long long>(width, static_cast<long long>(rect.x) + rect.width + margin);
  const long long top = std::min<long long>(height, static_cast<long long>(rect.y) + rect.height + margin);
  if (left >= right || bottom >= top) return {};
  return {static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right - left),
          static_cast<int>(top - bottom)};
}

namespace {

// Adds `rect` to `rects`, growing the rectangle just below it instead when that one has the
// same columns, so that bands crossing the same rectangles become one.
void AddStacked(std::vector<PixelRect>& rects, PixelRect rect) {
  for (PixelRect& below : rects) {
    // Bands arrive bottom to top, so growing upwards is enough. The whole list is searched because
    // other pieces of the same band may have been added since.
    if (below.x == rect.x && below.width == rect.width && below.y + below.height == rect.y) {
      below.height += rect.height;
      return;
    }
  }
  rects.push_back(rect);
}

}  // namespace

void SplitFrame(std::span<const PixelRect> rects, int margin, int width, int height, RegionSplit& split) {
  split.inside.clear();
  split.outside.clear();
  split.clipped.clear();
  split.rows.clear();
  if (width <= 0 || height <= 0) return;
  // The frame's own edges are cuts too, so the bands cover its full height even with no
  // rectangles.
  split.rows.push_back(0);
  split.rows.push_back(height);
  for (const PixelRect& rect : rects) {
    const PixelRect inFrame = GrownAndClipped(rect, margin, width, height);
    if (inFrame.Empty()) continue;
    split.clipped.push_back(inFrame);
    split.rows.push_back(inFrame.y);
    split.rows.push_back(inFrame.y + inFrame.height);
  }
  std::vector<int>& rows = split.rows;
  std::sort(rows.begin(), rows.end());
  // Repeated cuts would make bands of zero height.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // Each band between two neighbouring row edges crosses the same rectangles all the way up.
  std::vector<std::pair<int, int>>& spans = split.spans;
  for (std::size_t band = 0; band + 1 < rows.size(); ++band) {
    const int bottom = rows[band], top = rows[band + 1];
    spans.clear();
    for (const PixelRect& rect : split.clipped)
      if (rect.y <= bottom && rect.y + rect.height >= top) spans.emplace_back(rect.x, rect.x + rect.width);
    std::sort(spans.begin(), spans.end());
    // Everything left of x is already handed out. With width 10 and spans 1-4, 3-6 and 8-9, the
    // inside pieces are 1-6 and 8-9, the outside ones 0-1, 6-8 and 9-10.
    int x = 0;
    for (std::size_t i = 0; i < spans.size();) {
      const int start = spans[i].first;
      int end = spans[i].second;
      // Spans that overlap or just touch are merged. The max matters when a span lies within the
      // one before it and ends earlier.
      for (++i; i < spans.size() && spans[i].first <= end; ++i) end = std::max(end, spans[i].second);
      if (start > x) AddStacked(split.outside, {x, bottom, start - x, top - bottom});
      AddStacked(split.inside, {start, bottom, end - start, top - bottom});
      x = end;
    }
    if (x < width) AddStacked(split.outside, {x, bottom, width - x, top - bottom});
  }
}

RegionSplit SplitFrame(std::span<const PixelRect> rects, int width, int height) {
  RegionSplit split;
  SplitFrame(rects, 0, width, height, split);
  return split;
}

long long PixelCount(const std::vector<PixelRect>& rects) {
  long long count = 0;
  // Widened before multiplying, so a large rectangle does not overflow. Overlapping rectangles
  // would be counted twice.
  for (const PixelRect& rect : rects) count += static_cast<long long>(rect.width) * rect.height;
  return count;
}

}  // namespace engine
