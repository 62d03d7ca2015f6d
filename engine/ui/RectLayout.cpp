/*
 * Turns anchors, pivots and reference pixels into screen rectangles. The viewport and canvas scale
 * feed PlaceRectChain, which hands each placed rectangle to PlaceRect as the parent of the next.
 */
#include "engine/ui/RectLayout.h"

namespace engine {

bool ScreenRect::Contains(Vector2 point) const {
  return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
}

float CanvasScale(Vector2 referenceResolution, Vector2 screenSize) {
  if (!(referenceResolution.y > 0)) return 1;
  return screenSize.y / referenceResolution.y;
}

ScreenRect LetterboxViewport(Vector2 windowSize, float aspect) {
  if (!(aspect > 0) || !(windowSize.x > 0) || !(windowSize.y > 0)) return {{0, 0}, windowSize};
  Vector2 size = windowSize;
  // A window too wide for the aspect loses width, otherwise height: 2000 x 1000 at 1.5 gives 1500
  // x 1000 starting at x = 250.
  if (windowSize.x / windowSize.y > aspect) {
    size.x = windowSize.y * aspect;
  } else {
    size.y = windowSize.x / aspect;
  }
  const Vector2 min = (windowSize - size) * 0.5f;
  return {min, min + size};
}

ScreenRect PlaceRect(const RectPlacement& rect, const ScreenRect& parent, float canvasScale) {
  const Vector2 parentSize = parent.Size();
  const Vector2 anchorMin = parent.min + rect.anchorMin * parentSize;
  const Vector2 anchorMax = parent.min + rect.anchorMax * parentSize;
  const Vector2 size = (anchorMax - anchorMin) + rect.size * canvasScale;
  // With anchors 0 and 1 on a 1000-pixel parent, size -20, position 0, scale 1 and pivot 0.5, the
  // pivot lands at 500 and the rectangle spans 10 to 990.
  const Vector2 anchorAtPivot = anchorMin + (anchorMax - anchorMin) * rect.pivot;
  const Vector2 pivotPoint = anchorAtPivot + rect.position * canvasScale;
  const Vector2 min = pivotPoint - rect.pivot * size;
  return {min, min + size};
}

ScreenRect PlaceRectChain(std::span<const RectPlacement> chain, const ScreenRect& canvasArea, float canvasScale) {
  ScreenRect placed = canvasArea;
  for (const RectPlacement& rect : chain) placed = PlaceRect(rect, placed, canvasScale);
  return placed;
}

}  // namespace engine
