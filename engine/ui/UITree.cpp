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

void VisitActive(SceneObject& object, Canvas& canvas, const std::function<void(SceneObject&)>& visit) {
  if (!object.activeSelf()) return;
  if (Canvas* own = object.GetComponent<Canvas>(); own && own != &canvas) return;
  if (const UIRect* rect = object.GetComponent<UIRect>(); rect && rect->HiddenNow()) return;
  visit(object);
  for (const auto& child : object.children()) VisitActive(*child, canvas, visit);
}

}  // namespace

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
  std::vector<RectPlacement> chain;
  for (const SceneObject* at = &rect.object(); at; at = at->parent()) {
    if (canvas && at == &canvas->object()) break;  // the canvas's own rect is the screen
    if (const UIRect* placed = at->GetComponent<UIRect>()) chain.push_back(PlacementOf(*placed));
  }
  std::reverse(chain.begin(), chain.end());
  return PlaceRectChain(chain, CanvasArea(), ScaleOf(canvas));
}

std::vector<Canvas*> ActiveCanvases(const Scene& scene) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : scene.ComponentsOfType<Canvas>())
    if (!canvas->destroyPending() && canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

void ForEachInDrawOrder(Canvas& canvas, const std::function<void(SceneObject&)>& visit) {
  VisitActive(canvas.object(), canvas, visit);
}

}  // namespace engine
