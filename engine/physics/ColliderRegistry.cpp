#include "engine/physics/ColliderRegistry.h"

#include <cstdint>
#include <cstring>
#include <variant>

#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeOf.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

bool SameGeometry(const ShapeGeometry& a, const ShapeGeometry& b) {
  if (a.index() != b.index()) return false;
  if (const auto* box = std::get_if<BoxShape>(&a)) {
    const auto& other = std::get<BoxShape>(b);
    return box->center == other.center && box->size == other.size;
  }
  if (const auto* sphere = std::get_if<SphereShape>(&a)) {
    const auto& other = std::get<SphereShape>(b);
    return sphere->center == other.center && sphere->radius == other.radius;
  }
  if (const auto* mesh = std::get_if<MeshShape>(&a)) return mesh->mesh == std::get<MeshShape>(b).mesh;
  const auto& polygon = std::get<PolygonShape>(a);
  const auto& other = std::get<PolygonShape>(b);
  return polygon.sortingOrder == other.sortingOrder && polygon.distanceToCamera == other.distanceToCamera &&
         polygon.points == other.points;
}

bool SameFlags(const ShapeDefinition& a, const ShapeDefinition& b) {
  return a.owner == b.owner && a.group == b.group && a.layer == b.layer && a.enabled == b.enabled &&
         a.isTrigger == b.isTrigger && a.wantsCollisionEvents == b.wantsCollisionEvents;
}

bool SamePose(const Pose& a, const Pose& b) {
  return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

// By type record rather than dynamic_cast: this runs for every collider before every query.
bool HasEnabledBody(const SceneObject& object) {
  const ComponentType& body = TypeOf<Body>();
  for (const auto& component : object.components())
    if (&component->type() == &body && component->enabled() && !component->destroyPending()) return true;
  return false;
}

bool IsPolygon(const Collider& collider) { return dynamic_cast<const PolygonCollider*>(&collider) != nullptr; }

// The camera's world placement stamp, 0 without a camera: polygons remember it with their shape.
std::uint64_t PlacementStamp(const Camera* camera) { return camera ? camera->transform().WorldChangeStamp() : 0; }

}  // namespace

ShapeDefinition ColliderRegistry::Describe(const Collider& collider, const Camera* camera) {
  const SceneObject& object = collider.object();
  const bool layerValid = object.layer >= 0 && object.layer < kLayerCount;
  ShapeDefinition definition;
  definition.owner = collider.owner;
  definition.group = reinterpret_cast<std::uintptr_t>(&object);
  definition.layer = layerValid ? object.layer : 0;
  definition.enabled = layerValid && collider.enabled() && object.activeInHierarchy();
  definition.isTrigger = collider.isTrigger;
  definition.wantsCollisionEvents = HasEnabledBody(object);
  const Transform& transform = object.transform();
  definition.pose = Pose{transform.position(), transform.rotation(), transform.lossyScale()};
  definition.geometry = collider.GeometrySeenFrom(camera);
  return definition;
}

void ColliderRegistry::Add(Collider& collider) {
  if (collider.registry.lock().get() == this) return;
  if (auto previous = collider.registry.lock()) previous->Remove(collider);
  const std::uint64_t owner = ++nextOwner;
  collider.owner = owner;
  collider.registry = weak_from_this();
  const bool polygon = IsPolygon(collider);
  const Camera* camera = polygon ? Camera::Main() : nullptr;
  const ShapeDefinition definition = Describe(collider, camera);
  collider.handle = shapes.Add(definition);
  indexOf[owner] = entries.size();
  polygonEntries += polygon ? 1 : 0;
  Entry entry;
  entry.collider = Ref<Collider>(collider);
  entry.owner = owner;
  entry.handle = collider.handle;
  entry.polygon = polygon;
  Remember(entry, collider, camera, PlacementStamp(camera), definition.geometry);
  entries.push_back(std::move(entry));
}

void ColliderRegistry::Remove(Collider& collider) {
  if (collider.registry.lock().get() != this) return;
  if (auto found = indexOf.find(collider.owner); found != indexOf.end()) Erase(found->second);
  collider.registry.reset();
  collider.handle = ShapeHandle{};
  collider.owner = 0;
}

void ColliderRegistry::Erase(std::size_t index) {
  polygonEntries -= entries[index].polygon ? 1 : 0;
  shapes.Remove(entries[index].handle);
  indexOf.erase(entries[index].owner);
  if (index + 1 != entries.size()) {
    entries[index] = std::move(entries.back());
    indexOf[entries[index].owner] = index;
  }
  entries.pop_back();
}

void ColliderRegistry::SyncAll(Kinds kinds) {
  // A sync of one kind passes over the other; with none of its kind there is nothing to do (a
  // collider gone without leaving is dropped by the next sync of its kind: no query sees it before).
  if ((kinds == Kinds::Polygons && polygonEntries == 0) ||
      (kinds == Kinds::Volumes && polygonEntries == entries.size()))
    return;
  // Polygons measure their distance to the main camera: looked up once, when one is synced.
  const Camera* camera = kinds != Kinds::Volumes && polygonEntries != 0 ? Camera::Main() : nullptr;
  const std::uint64_t cameraStamp = PlacementStamp(camera);
  for (std::size_t i = entries.size(); i-- > 0;) {
    Entry& entry = entries[i];
    const Collider* collider = entry.collider.Get();
    if (!collider) {  // gone without leaving: its shape goes too
      Erase(i);
      continue;
    }
    if (kinds != Kinds::All && entry.polygon != (kinds == Kinds::Polygons)) continue;
    SyncEntry(entry, *collider, entry.polygon ? camera : nullptr, entry.polygon ? cameraStamp : 0);
  }
}

void ColliderRegistry::Sync(const Collider& collider) {
  auto found = indexOf.find(collider.owner);
  if (found == indexOf.end() || collider.registry.lock().get() != this) return;
  Entry& entry = entries[found->second];
  const Camera* camera = entry.polygon ? Camera::Main() : nullptr;
  SyncEntry(entry, collider, camera, PlacementStamp(camera));
}

// Describe() reads the collider's flags (behind the scene's state version), its layer and
// trigger flag, its object's world pose (behind its placement stamp), its geometry, and for
// polygons the camera's position: when none of those moved, its result is the shape as it is.
// This part covers all but the geometry.
bool ColliderRegistry::InputsUnchanged(const Entry& entry, const Collider& collider, const Camera* camera,
                                       std::uint64_t cameraStamp) {
  const SceneObject& object = collider.object();
  if (entry.sceneVersion != object.scene().stateVersion() || entry.layer != object.layer ||
      entry.isTrigger != collider.isTrigger || entry.poseStamp != object.transform().WorldChangeStamp())
    return false;
  return !entry.polygon || (entry.camera == camera && entry.cameraStamp == cameraStamp);
}

void ColliderRegistry::Remember(Entry& entry, const Collider& collider, const Camera* camera, std::uint64_t cameraStamp,
                                const ShapeGeometry& geometry) {
  const SceneObject& object = collider.object();
  entry.sceneVersion = object.scene().stateVersion();
  entry.layer = object.layer;
  entry.isTrigger = collider.isTrigger;
  entry.poseStamp = object.transform().WorldChangeStamp();
  entry.camera = camera;
  entry.cameraStamp = cameraStamp;
  if (const auto* polygon = std::get_if<PolygonShape>(&geometry)) {
    entry.points.assign(polygon->points.begin(), polygon->points.end());
    entry.sortingOrder = polygon->sortingOrder;
  }
}

// Whether the shape is as Describe() would make it now; asked of every collider of the kinds a
// query reads before every query, so it reads only the entry, the collider and its object.
bool ColliderRegistry::UpToDate(const Entry& entry, const Collider& collider, const Camera* camera,
                                std::uint64_t cameraStamp) const {
  if (!InputsUnchanged(entry, collider, camera, cameraStamp)) return false;
  if (!entry.polygon) {
    const ShapeDefinition* current = shapes.Find(entry.handle);
    return current && collider.GeometryMatches(current->geometry);
  }
  // The points as bytes (the same bytes are the same shape; a -0 for a 0 only costs a sync).
  const auto& polygon = static_cast<const PolygonCollider&>(collider);
  const std::size_t count = polygon.points.size();
  if (count != entry.points.size() ||
      (count != 0 && std::memcmp(polygon.points.data(), entry.points.data(), count * sizeof(Vector2)) != 0))
    return false;
  // The scene's state version is the entry's (checked above).
  return polygon.SortingOrderAt(entry.sceneVersion) == entry.sortingOrder;
}

void ColliderRegistry::SyncEntry(Entry& entry, const Collider& collider, const Camera* camera,
                                 std::uint64_t cameraStamp) {
  if (UpToDate(entry, collider, camera, cameraStamp)) [[likely]]
    return;
  Resync(entry, collider, camera, cameraStamp);
}

void ColliderRegistry::Resync(Entry& entry, const Collider& collider, const Camera* camera, std::uint64_t cameraStamp) {
  const ShapeDefinition* current = shapes.Find(entry.handle);
  const ShapeDefinition wanted = Describe(collider, camera);
  Remember(entry, collider, camera, cameraStamp, wanted.geometry);
  if (current && SameFlags(*current, wanted) && SameGeometry(current->geometry, wanted.geometry)) {
    if (!SamePose(current->pose, wanted.pose)) shapes.SetPose(entry.handle, wanted.pose);
    return;
  }
  shapes.Update(entry.handle, wanted);
}

Collider* ColliderRegistry::Find(std::uint64_t owner) const {
  auto found = indexOf.find(owner);
  return found == indexOf.end() ? nullptr : entries[found->second].collider.Get();
}

}  // namespace engine
