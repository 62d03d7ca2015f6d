// Collider components: 2D polygon areas for taps, and 3D boxes, spheres and meshes for ray
// casts, triggers and collisions. A collider registers its shape with the scene's collision
// world and keeps its pose in step with its object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Fields.h"
#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Shape.h"

namespace engine {

class Camera;
class ColliderRegistry;
class FieldChecker;

class Collider : public Component {
 public:
  bool isTrigger = false;

  /// The collider's axis-aligned bounding box in world space.
  Bounds WorldBounds() const;

  void OnAttach() override;
  void OnDetach() override;

  /// The world pose and shape as they are now (the physics system reads them each step).
  virtual ShapeGeometry Geometry() const = 0;
  ShapeHandle Handle() const { return handle; }
  void SetHandle(ShapeHandle value) { handle = value; }

 private:
  friend class ColliderRegistry;
  /// The geometry with anything that depends on the main camera measured from `camera`.
  virtual ShapeGeometry GeometrySeenFrom(const Camera* /*camera*/) const { return Geometry(); }
  /// Whether `shape` is the geometry the collider has now, leaving out what the registry checks
  /// itself (placement, the camera's position); compared in place, without copying.
  virtual bool GeometryMatches(const ShapeGeometry& shape) const = 0;

  ShapeHandle handle{};
  // Where the collider is registered, and the owner number its shape carries there.
  std::weak_ptr<ColliderRegistry> registry;
  std::uint64_t owner = 0;
};

/// A 2D area for the point query (taps on sprites): local [x, y] points of a simple polygon.
class PolygonCollider : public Collider {
 public:
  std::vector<Vector2> points;
  static constexpr auto fields =
      Fields(Designer("points", &PolygonCollider::points), Designer("isTrigger", &PolygonCollider::isTrigger));
  ShapeGeometry Geometry() const override;
  void CheckFields(FieldChecker& checker) const;

 private:
  /// The polygon with its draw order: sorting order of the object's sprite, distance to `camera`.
  friend class ColliderRegistry;  // compares the points and sorting order with its own copy
  ShapeGeometry GeometrySeenFrom(const Camera* camera) const override;
  bool GeometryMatches(const ShapeGeometry& shape) const override;
  int SortingOrder() const;
  /// SortingOrder() when the scene's state version is known to be `version`. Asked of every
  /// polygon before every query: the sprite found before is read in place.
  int SortingOrderAt(unsigned long long version) const {
    if (spriteFoundAt != version) [[unlikely]]
      FindSpriteOrder(version);
    return spriteOrder ? *spriteOrder : 0;
  }
  void FindSpriteOrder(unsigned long long version) const;

  // The sorting order of the object's sprite renderer (its declared field), as of the scene's
  // state version `spriteFoundAt`; null without a sprite.
  mutable const int* spriteOrder = nullptr;
  mutable unsigned long long spriteFoundAt = 0;
};

class BoxCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
  static constexpr auto fields = Fields(Designer("center", &BoxCollider::center), Designer("size", &BoxCollider::size),
                                        Designer("isTrigger", &BoxCollider::isTrigger));
  ShapeGeometry Geometry() const override;

 private:
  bool GeometryMatches(const ShapeGeometry& shape) const override;
};

class SphereCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
  static constexpr auto fields =
      Fields(Designer("center", &SphereCollider::center), Designer("radius", &SphereCollider::radius, AtLeast(0)),
             Designer("isTrigger", &SphereCollider::isTrigger));
  ShapeGeometry Geometry() const override;

 private:
  bool GeometryMatches(const ShapeGeometry& shape) const override;
};

/// The triangles of a mesh ("primitive:quad", ... or a mesh file), moved by `center` in local
/// space; reports texture coordinates.
class MeshCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};
  std::string mesh = "primitive:box";
  static constexpr auto fields =
      Fields(Designer("center", &MeshCollider::center), Designer("mesh", &MeshCollider::mesh),
             Designer("isTrigger", &MeshCollider::isTrigger));
  ShapeGeometry Geometry() const override;
  void CheckFields(FieldChecker& checker) const;

 private:
  bool GeometryMatches(const ShapeGeometry& shape) const override;

  // Loaded on first use and again when `mesh` changes.
  mutable std::shared_ptr<const TriangleMesh> triangles;
  mutable std::string trianglesFrom;
  // The triangles moved by `center` (the loaded ones when it is zero).
  mutable std::shared_ptr<const TriangleMesh> placed;
  mutable Vector3 placedCenter{0, 0, 0};
};

/// Asks for collision begin/end notifications for the object's solid colliders.
class Body : public Component {
 public:
  static constexpr auto fields = Fields();
};

}  // namespace engine
