#include "engine/ui/UITree.h"

#include <algorithm>

#include "engine/camera/Camera.h"

namespace engine {
namespace {

RectPlacement PlacementOf(const UIRect& rect) {
  if (!rect.mirroredVertically) return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.position, rect.size};
  return {{rect.anchorMin.x, 1 - rect.anchorMax.y},
          {rect.anchorMax.x, 1 - rect.anchorMin.y},
          {rect.pivot.x, 1 - rect.pivot.y},
          {rect.position.x, -rect.position.y},
          rect.size};
}

// The rectangle of `at` inside its parents' up to `canvas` (whose own rect is the screen):
// each UIRect placed inside the one above it, outermost first.
ScreenRect PlaceWithinCanvas(const SceneObject* at, const Canvas* canvas, float canvasScale) {
  if (!at || (canvas && at == &canvas->object())) return CanvasArea();
  const ScreenRect parent = PlaceWithinCanvas(at->parent(), canvas, canvasScale);
  const UIRect* placed = at->GetComponent<UIRect>();
  return placed ? PlaceRect(PlacementOf(*placed), parent, canvasScale) : parent;
}

}  // namespace

bool EntersDrawWalk(const SceneObject& object, const Canvas& canvas) {
  if (!object.activeSelf()) return false;
  if (const Canvas* own = object.GetComponent<Canvas>(); own && own != &canvas) return false;
  const UIRect* rect = object.GetComponent<UIRect>();
  return !rect || !rect->HiddenNow();
}

Canvas* CanvasOf(const SceneObject& object) {
  for (const SceneObject* at = &object; at; at = at->parent())
    if (Canvas* canvas = at->GetComponent<Canvas>()) return canvas;
  return nullptr;
}

ScreenRect CanvasArea() { return {{0, 0}, Camera::ScreenSize()}; }

float ScaleOf(const Canvas* canvas) {
  return CanvasScale(canvas ? canvas->referenceResolution : kDefaultReferenceResolution, Camera::ScreenSize());
}

ScreenRect PlaceUIRect(const UIRect& rect) {
  const Canvas* canvas = CanvasOf(rect.object());
  return PlaceWithinCanvas(&rect.object(), canvas, ScaleOf(canvas));
}

std::vector<Canvas*> ActiveCanvases(const Scene& scene) {
  std::vector<Canvas*> canvases;
  CollectActiveCanvases(scene, canvases);
  return canvases;
}

void CollectActiveCanvases(const Scene& scene, std::vector<Canvas*>& canvases) {
  canvases.clear();
  // Each canvas goes after those of its sortingOrder or lower met before it (a stable insertion,
  // which needs no scratch storage; a scene has few canvases).
  for (Canvas* canvas : scene.ComponentsOfType<Canvas>()) {
    if (canvas->destroyPending() || !canvas->IsActiveAndEnabled()) continue;
    const auto after = std::upper_bound(canvases.begin(), canvases.end(), canvas, [](const Canvas* a, const Canvas* b) {
      return a->sortingOrder < b->sortingOrder;
    });
    canvases.insert(after, canvas);
  }
}

}  // namespace engine
