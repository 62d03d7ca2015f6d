// Placement of UI rectangles on the screen. A canvas is laid out in reference pixels (default
// 1920 x 1080) and scaled to the screen by matching heights: one reference pixel is
// screenHeight / referenceHeight screen pixels, in x and in y alike. The game runs 16:9
// landscape letterboxed, so the canvas's screen area (the viewport) normally has the reference
// aspect and matching heights equals matching widths; on another aspect the canvas keeps its
// height and anchors spread the elements over the wider or narrower width.
//
// Screen rectangles are in pixels with the origin at the bottom-left and y up.
#pragma once

#include <span>

#include "engine/space/Math.h"

namespace engine {

inline constexpr Vector2 kDefaultReferenceResolution{1920, 1080};

/// An axis-aligned rectangle in screen pixels (origin bottom-left, y up).
struct ScreenRect {
  Vector2 min{0, 0};
  Vector2 max{0, 0};

  Vector2 Size() const { return max - min; }
  Vector2 Center() const { return (min + max) * 0.5f; }
  /// True when `point` (pixels) lies inside: min edges included, max edges excluded, so two
  /// rectangles that share an edge never both claim a tap on it.
  bool Contains(Vector2 point) const;
};

/// Where a rectangle sits inside its parent, in the parent's fractions and reference pixels.
/// - anchorMin, anchorMax: corners of the anchor area as fractions of the parent (0..1).
/// - size: the rectangle's size minus the anchor area's size, in reference pixels; with equal
///   anchors it is the plain size, with stretched anchors 0 fills the area and -20 insets 10
///   on each side.
/// - pivot: the point of the rectangle (fractions of its own size) that `position` places.
/// - position: offset of the pivot from the anchor area's point at `pivot`, reference pixels.
struct RectPlacement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{0, 0};
  Vector2 size{100, 100};
};

/// Screen pixels per reference pixel: screenSize.y / referenceResolution.y. A non-positive
/// reference height (rejected by the level checker) gives 1.
float CanvasScale(Vector2 referenceResolution, Vector2 screenSize);

/// The largest area of the given aspect (width / height) centred in a window of `windowSize`
/// pixels, with bars above and below or left and right.
ScreenRect LetterboxViewport(Vector2 windowSize, float aspect);

/// The screen rectangle of `rect` inside `parent` (screen pixels), at `canvasScale` screen
/// pixels per reference pixel. A negative computed size is kept as is (min above max), and
/// such a rectangle contains no point.
ScreenRect PlaceRect(const RectPlacement& rect, const ScreenRect& parent, float canvasScale);

/// The screen rectangle of the last of `chain`, each entry placed inside the one before it,
/// the first inside `canvasArea` (the canvas's screen area, usually the viewport).
ScreenRect PlaceRectChain(std::span<const RectPlacement> chain, const ScreenRect& canvasArea, float canvasScale);

}  // namespace engine
