/*
 * Finds the scene's main camera and converts points between world and screen. Camera::Main answers
 * from a single cached entry shared by the whole program while the scene and its state version
 * match, and searches again otherwise; a registered scene invariant compares that entry with a
 * fresh search. The conversions gather the camera's settings into a CameraView and pass it to free
 * functions.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneValidation.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Camera::Main is asked many times a frame (taps, queries, drawing): the answer holds until the
// scene's state version moves (a camera, a tag or an active flag changes, objects come or go).
struct CachedMain {
  const Scene* scene = nullptr;
  unsigned long long version = 0;
  Camera* camera = nullptr;
};
CachedMain cachedMain;

// Takes the first enabled camera not pending destruction on an object tagged MainCamera. The
// callback returns true on a match, and `found` stays null without one.
Camera* FindMainCamera(const Scene& scene) {
  Camera* found = nullptr;
  scene.FindWithTag("MainCamera", [&found](const SceneObject& object) {
    for (const auto& component : object.components()) {
      auto* camera = dynamic_cast<Camera*>(component.get());
      if (camera && !camera->destroyPending() && camera->enabled()) return (found = camera) != nullptr;
    }
    return false;
  });
  return found;
}

// A cached answer still taken as current must be the one a fresh look-up gives.
void CheckMainCameraCache(const Scene& scene) {
  // An outdated entry is no error, because Main would replace it before use.
  if (cachedMain.scene != &scene || cachedMain.version != scene.stateVersion()) return;
  if (cachedMain.camera != FindMainCamera(scene))
    ReportBrokenInvariant(__FILE__, __LINE__, "the cached main camera agrees with a fresh look-up",
                          "scene " + scene.name());
}

// The comma expression registers the check during static initialization; the constant exists only
// to make that happen.
[[maybe_unused]] const bool mainCameraCheckAdded = (AddSceneInvariant(&CheckMainCameraCache), true);

}  // namespace

Camera* Camera::Main() {
  World* world = World::Current();
  Scene* scene = world ? world->scene() : nullptr;
  if (!scene) return nullptr;
  // A null camera is cached too, so a scene without one is not searched again until its version
  // moves.
  if (cachedMain.scene == scene && cachedMain.version == scene->stateVersion()) return cachedMain.camera;
  Camera* found = FindMainCamera(*scene);
  cachedMain = CachedMain{scene, scene->stateVersion(), found};
  return found;
}

Vector2 Camera::ScreenSize() {
  constexpr Vector2 kOutsideAnyWorld{1280, 720};
  const World* world = World::Current();
  return world ? world->screenSize() : kOutsideAnyWorld;
}

// Built afresh on each call, so it reflects the current transform and screen size.
CameraView Camera::View() const {
  CameraView view;
  view.orthographic = orthographic;
  view.fieldOfView = fieldOfView;
  view.orthographicSize = orthographicSize;
  view.nearClip = nearClip;
  view.farClip = farClip;
  view.position = transform().position();
  view.rotation = transform().rotation();
  view.screenSize = ScreenSize();
  return view;
}

// The engine:: prefix is needed because the member of the same name hides the free function.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return engine::WorldToScreenPoint(View(), world); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return engine::ScreenToWorldPoint(View(), screen); }
Ray Camera::ScreenPointToRay(Vector2 screen) const { return engine::ScreenPointToRay(View(), screen); }
Vector3 Camera::PointerWorldPoint(Vector3 objectWorldPosition, Vector2 pointer) const {
  return engine::PointerWorldPoint(View(), objectWorldPosition, pointer);
}

}  // namespace engine
