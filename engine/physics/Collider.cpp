/*
 * Connects colliders to the collision world and produces their shapes. OnAttach registers a
 * collider if its scene has a world with a physics system, OnDetach removes it, and WorldBounds
 * asks the registry or else measures the shape in a temporary world. Geometry builds a shape from
 * the current fields, and GeometryMatches tells whether a given shape still agrees with them.
 * Sprite orders and mesh triangles are cached in mutable members because these methods are const.
 */
#include "engine/physics/Collider.h"

#include "engine/base/FieldChecker.h"
#include "engine/camera/Camera.h"
#include "engine/core/FieldAccess.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::OnAttach() {
  // A scene still loading has no world yet: the physics system registers it when it arrives.
  World* world = object().scene().world();
  if (PhysicsSystem* physics = world ? world->System<PhysicsSystem>() : nullptr) physics->Colliders(*world).Add(*this);
}

void Collider::OnDetach() {
  // The weak pointer locks to null once the registry is gone, and then there is nothing to leave.
  if (auto registered = registry.lock()) registered->Remove(*this);
}

Bounds Collider::WorldBounds() const {
  if (auto registered = registry.lock()) {
    registered->Sync(*this);
    if (auto bounds = registered->world().WorldBounds(handle)) return *bounds;
  }
  // Not in a running world: measure the shape on its own.
  CollisionWorld scratch;
  const ShapeHandle alone = scratch.Add(ColliderRegistry::Describe(*this, Camera::Main()));
  return scratch.WorldBounds(alone).value_or(Bounds{});
}

ShapeGeometry PolygonCollider::Geometry() const { return GeometrySeenFrom(Camera::Main()); }

ShapeGeometry PolygonCollider::GeometrySeenFrom(const Camera* camera) const {
  PolygonShape shape;
  shape.points = points;
  shape.sortingOrder = SortingOrder();
  if (camera) shape.distanceToCamera = glm::distance(camera->transform().position(), transform().position());
  return shape;
}

int PolygonCollider::SortingOrder() const { return SortingOrderAt(object().scene().stateVersion()); }

void PolygonCollider::FindSpriteOrder(unsigned long long version) const {
  // The sprite can only come or go with a change of the scene's state version.
  Component* sprite = FindComponentNamed(object(), "SpriteRenderer");
  // Points into the sprite's own field, so a new sorting order is seen without another search. The
  // pointer holds only while the state version equals spriteFoundAt.
  spriteOrder = sprite ? FieldValue<int>(*sprite, "sortingOrder") : nullptr;
  spriteFoundAt = version;
}

bool PolygonCollider::GeometryMatches(const ShapeGeometry& shape) const {
  const auto* polygon = std::get_if<PolygonShape>(&shape);
  return polygon && polygon->sortingOrder == SortingOrder() && polygon->points == points;
}

bool BoxCollider::GeometryMatches(const ShapeGeometry& shape) const {
  const auto* box = std::get_if<BoxShape>(&shape);
  return box && box->center == center && box->size == size;
}

bool SphereCollider::GeometryMatches(const ShapeGeometry& shape) const {
  const auto* sphere = std::get_if<SphereShape>(&shape);
  return sphere && sphere->center == center && sphere->radius == radius;
}

bool MeshCollider::GeometryMatches(const ShapeGeometry& shape) const {
  const auto* current = std::get_if<MeshShape>(&shape);
  // Comparing pointers is enough: Geometry hands out the same placed mesh until mesh or center
  // changes. The call may load the mesh.
  return current && current->mesh == std::get<MeshShape>(Geometry()).mesh;
}

void PolygonCollider::CheckFields(FieldChecker& checker) const {
  if (points.size() < 3)
    checker.Report("points", "a polygon needs at least 3 points, " + std::to_string(points.size()) + " given");
}

ShapeGeometry BoxCollider::Geometry() const { return BoxShape{center, size}; }

ShapeGeometry SphereCollider::Geometry() const { return SphereShape{center, radius}; }

ShapeGeometry MeshCollider::Geometry() const {
  if (!triangles || trianglesFrom != mesh) {
    std::string problem;
    triangles = LoadColliderMesh(mesh, problem);
    // Set even when loading fails; together with the empty mesh below, it keeps later calls from
    // loading again until the name changes.
    trianglesFrom = mesh;
    if (!triangles) {
      // Reported once per value; an empty mesh takes no part in queries or overlaps.
      ReportProblem("mesh", problem);
      triangles = std::make_shared<const TriangleMesh>();
    }
    // New triangles make the placed copy stale even if center is unchanged.
    placed.reset();
  }
  if (!placed || placedCenter != center) {
    placedCenter = center;
    if (center == Vector3(0, 0, 0)) {
      placed = triangles;
    } else {
      // Shifts a copy of the loaded triangles, not the previous result: when center.x goes from 1
      // to 2, the offset must be 2, not 3.
      auto moved = std::make_shared<TriangleMesh>(*triangles);
      for (Vector3& position : moved->positions) position += center;
      placed = std::move(moved);
    }
  }
  return MeshShape{placed};
}

void MeshCollider::CheckFields(FieldChecker& checker) const {
  if (std::string problem = MeshNameProblem(mesh); !problem.empty()) checker.Report("mesh", problem);
}

}  // namespace engine
