/*
 * Makes the engine's component types, asset checks and screen locators known to their registries.
 * RunGame calls RegisterEngineComponents before the game's own registrations and before content is
 * checked or a scene loaded, since those steps rely on the names. Static flags keep the font check
 * and the locators from being added twice.
 */
#include "engine/app/EngineComponents.h"

#include <optional>
#include <utility>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationController.h"
#include "engine/app/PauseOverlay.h"
#include "engine/app/ScriptedInputSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/AssetKinds.h"
#include "engine/base/AssetStore.h"
#include "engine/camera/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderAssetChecks.h"
#include "engine/render/RendererComponent.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

/// "@id" of an object without a UI rectangle: its world position seen through the main camera
/// (nothing when there is no main camera or the object is behind it).
std::optional<Vector2> ProjectedCentre(World&, SceneObject& object) {
  // Objects with a UIRect are left to LocateUIObject, the other locator, so the two do not both
  // answer for one object.
  if (object.GetComponent<UIRect>()) return std::nullopt;
  const Camera* camera = Camera::Main();
  if (!camera) return std::nullopt;
  const Vector3 screen = camera->WorldToScreenPoint(object.transform().position());
  // z tells which side of the camera the point is on; x and y are used only when it is positive.
  if (screen.z <= 0) return std::nullopt;
  return Vector2{screen.x, screen.y};
}

void RegisterFontCheck() {
  static bool registered = false;
  // exchange returns the old flag and sets it in one step: the first call sees false and goes on,
  // later ones return here.
  if (std::exchange(registered, true)) return;
  AssetKinds::Register(".ttf", [](AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
    // Loading the font is the check itself: the result is dropped and what matters is the problems
    // added to the caller's list.
    store.Get<Font>(path, &problems);
  });
}

}  // namespace

void RegisterEngineComponents() {
  // The strings here are the names level files use, so changing one breaks levels that contain it.
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<LineDrawing>("LineDrawing");
  RegisterRenderAssetChecks();
  ComponentRegistry::Register<PolygonCollider>("PolygonCollider");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<MeshCollider>("MeshCollider");
  ComponentRegistry::Register<Body>("Body");
  ComponentRegistry::Register<AudioSource>("AudioSource");
  RegisterAudioClipChecks();
  ComponentRegistry::Register<AnimationController>("AnimationController");
  RegisterAnimationAssetChecks();
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<UIRect>("UIRect");
  ComponentRegistry::Register<ImageElement>("ImageElement");
  ComponentRegistry::Register<TextElement>("TextElement");
  ComponentRegistry::Register<ButtonElement>("ButtonElement");
  ComponentRegistry::Register<PauseMenu>("PauseMenu");
  RegisterFontCheck();
  // Each engine module adds its components here.

  static bool locatorsAdded = false;
  // A repeated call runs the component registrations above again but skips this block.
  if (!locatorsAdded) {
    AddScreenLocator(ProjectedCentre);
    AddScreenLocator(LocateUIObject);  // objects with a UIRect: their rectangle's centre
  }
  locatorsAdded = true;
}

}  // namespace engine
