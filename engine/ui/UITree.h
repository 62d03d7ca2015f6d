// Walking UI trees: the canvas an element belongs to, the screen rectangle of a UIRect, and
// the order elements are drawn in (and, reversed, hit by taps).
//
// A canvas covers the whole game screen (Camera::ScreenSize()); its scale is CanvasScale of
// its reference resolution. The objects under a canvas (itself included) are its tree; an
// object with a Canvas of its own below it starts a separate tree. Objects between a UIRect
// and its canvas that have no UIRect pass their parent's rectangle on unchanged.
#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UIComponents.h"

namespace engine {

/// The nearest Canvas on `object` or its parents, or nullptr when it is under none.
Canvas* CanvasOf(const SceneObject& object);

/// The screen area every canvas covers: (0, 0) to Camera::ScreenSize(), pixels.
ScreenRect CanvasArea();

/// Screen pixels per reference pixel for `canvas` (nullptr: the default reference).
float ScaleOf(const Canvas* canvas);

/// Where `rect` is on the screen now, pixels, origin bottom-left.
ScreenRect PlaceUIRect(const UIRect& rect);

/// The scene's active and enabled canvases, by sortingOrder, ties in scene order.
std::vector<Canvas*> ActiveCanvases(const Scene& scene);
/// The same into `canvases`, replacing what it held; its storage is kept from call to call.
void CollectActiveCanvases(const Scene& scene, std::vector<Canvas*>& canvases);

/// Whether `object` and its subtree belong to `canvas`'s walk: active, not hidden behind its
/// UIRect, and not the root of a nested canvas.
bool EntersDrawWalk(const SceneObject& object, const Canvas& canvas);

/// Visits `object` and its subtree in draw order for `canvas` (see ForEachInDrawOrder).
template <class Visit>
void VisitInDrawOrder(SceneObject& object, const Canvas& canvas, Visit& visit) {
  if (!EntersDrawWalk(object, canvas)) return;
  visit(object);
  for (const auto& child : object.children()) VisitInDrawOrder(*child, canvas, visit);
}

/// Visits `canvas`'s tree in draw order: parents before children, children in order, inactive
/// objects and their subtrees skipped, nested canvases left to their own walk. `visit` is
/// called as visit(SceneObject&).
template <class Visit>
void ForEachInDrawOrder(Canvas& canvas, Visit&& visit) {
  VisitInDrawOrder(canvas.object(), canvas, visit);
}

}  // namespace engine
