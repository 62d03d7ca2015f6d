#include "engine/camera/Camera.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {
Vector2 screenSize{1280, 720};
}

Camera* Camera::Main() {
  World* world = World::Current();
  Scene* scene = world ? world->scene() : nullptr;
  if (!scene) return nullptr;
  // Asked many times a frame (taps, queries, drawing): the answer holds until the scene's state
  // version moves (a camera, a tag or an active flag changes, objects come or go).
  struct Cached {
    const Scene* scene = nullptr;
    unsigned long long version = 0;
    Camera* camera = nullptr;
  };
  static Cached cached;
  if (cached.scene == scene && cached.version == scene->stateVersion()) return cached.camera;
  Camera* found = nullptr;
  scene->FindWithTag("MainCamera", [&found](const SceneObject& object) {
    for (const auto& component : object.components()) {
      auto* camera = dynamic_cast<Camera*>(component.get());
      if (camera && !camera->destroyPending() && camera->enabled()) return (found = camera) != nullptr;
    }
    return false;
  });
  cached = Cached{scene, scene->stateVersion(), found};
  return found;
}

Vector2 Camera::ScreenSize() {
  return screenSize;
}
void Camera::SetScreenSize(Vector2 pixels) {
  screenSize = pixels;
}

CameraView Camera::View() const {
  CameraView view;
  view.orthographic = orthographic;
  view.fieldOfView = fieldOfView;
  view.orthographicSize = orthographicSize;
  view.nearClip = nearClip;
  view.farClip = farClip;
  view.position = transform().position();
  view.rotation = transform().rotation();
  view.screenSize = screenSize;
  return view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return engine::WorldToScreenPoint(View(), world);
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return engine::ScreenToWorldPoint(View(), screen);
}
Ray Camera::ScreenPointToRay(Vector2 screen) const {
  return engine::ScreenPointToRay(View(), screen);
}
Vector3 Camera::PointerWorldPoint(Vector3 objectWorldPosition, Vector2 pointer) const {
  return engine::PointerWorldPoint(View(), objectWorldPosition, pointer);
}

}  // namespace engine
