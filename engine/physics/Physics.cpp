/*
 * Answers component queries by bringing the needed colliders up to date, asking the collision
 * world, and mapping the owner number it returns back to a collider through the same registry.
 * With no running world or physics system, or an owner that no longer maps to a collider, the
 * query reports a miss.
 */
#include "engine/physics/Physics.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// The running scene's colliders, those of the kinds a query reads brought up to date (rays see
// no polygons, point queries nothing else), or nullptr outside a game.
ColliderRegistry* SyncedColliders(ColliderRegistry::Kinds kinds) {
  World* world = World::Current();
  PhysicsSystem* physics = world ? world->System<PhysicsSystem>() : nullptr;
  if (!physics) return nullptr;
  // This call may replace the registry when the scene has changed, so it must come before the
  // sync.
  ColliderRegistry& colliders = physics->Colliders(*world);
  colliders.SyncAll(kinds);
  return &colliders;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned mask) {
  ColliderRegistry* colliders = SyncedColliders(ColliderRegistry::Kinds::Volumes);
  if (!colliders) return false;
  const std::optional<RayHit> found = colliders->world().RayCast(ray, maxDistance, mask);
  Collider* collider = found ? colliders->Find(found->owner) : nullptr;
  if (!collider) return false;
  // Written only on success: after a miss the caller's `hit` keeps its old contents.
  hit =
      RaycastHit{collider, &collider->object(), found->point, found->distance, found->normal, found->textureCoordinate};
  return true;
}

bool Physics::RaycastFromScreen(Vector2 screenPoint, RaycastHit& hit, unsigned mask) {
  const Camera* camera = Camera::Main();
  return camera && Raycast(camera->ScreenPointToRay(screenPoint), hit, std::numeric_limits<float>::infinity(), mask);
}

Collider* Physics::OverlapPoint(Vector2 worldPoint) {
  ColliderRegistry* colliders = SyncedColliders(ColliderRegistry::Kinds::Polygons);
  if (!colliders) return nullptr;
  const std::optional<std::uint64_t> owner = colliders->world().PointQuery2D(worldPoint);
  return owner ? colliders->Find(*owner) : nullptr;
}

}  // namespace engine
