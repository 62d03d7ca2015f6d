// The collision world: shapes registered by handle, ray casts and 2D point queries against them,
// and the per-step overlap tracking that yields trigger-entry and collision begin/end events. It
// knows nothing of scene objects: each shape carries an opaque `owner`, which the component adapter
// maps back to its collider.
//
// Conventions:
// - Ray casts see boxes, spheres and meshes (not polygons); triggers are hit like solids. A ray
//   that starts inside a box or a sphere does not hit it; meshes are two-sided. The texture
//   coordinate of a hit is interpolated from the triangle's corners on meshes; boxes, spheres and
//   meshes without texture coordinates report (0, 0). Equal distances go to the shape with the
//   lower handle index.
// - Point queries see only polygons, in world x and y. When several contain the point, the one
//   drawn on top wins: highest sortingOrder, then smallest distanceToCamera, then the lower handle
//   index.
// - Overlaps: boxes as oriented boxes, spheres, meshes by their oriented local bounds; every
//   pairing of those, touching counts. Shapes sharing a non-zero group never pair.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Shape.h"
#include "engine/space/Math.h"
#include "engine/space/Ray.h"

namespace engine {

struct RayHit {
  std::uint64_t owner = 0;
  ShapeHandle shape;
  Vector3 point{0, 0, 0};
  float distance = 0;       // world units from the ray origin
  Vector3 normal{0, 0, 0};  // unit, facing the ray
  Vector2 textureCoordinate{0, 0};
};

enum class ContactKind { TriggerEntry, CollisionBegin, CollisionEnd };

/// One notification for a pair of shapes; `first` has the lower handle index. The end of a pair
/// whose shape was removed names that shape by a dead handle: its owner is still given.
struct ContactEvent {
  ContactKind kind = ContactKind::TriggerEntry;
  ShapeHandle first;
  ShapeHandle second;
  std::uint64_t firstOwner = 0;
  std::uint64_t secondOwner = 0;
};

class CollisionWorld {
 public:
  /// Registers a shape. Throws std::invalid_argument when the layer is not 0 to 31.
  ShapeHandle Add(const ShapeDefinition& definition);
  /// Unregisters a shape; its solid pairs end (queued for the next StepOverlaps). False when the
  /// handle is dead.
  bool Remove(ShapeHandle shape);
  /// Replaces a shape's whole definition. Throws std::invalid_argument for a bad layer; false when
  /// the handle is dead.
  bool Update(ShapeHandle shape, const ShapeDefinition& definition);
  /// Moves a shape; false when the handle is dead.
  bool SetPose(ShapeHandle shape, const Pose& pose);
  /// Disabling ends the shape's solid pairs like removal does; false when the handle is dead.
  bool SetEnabled(ShapeHandle shape, bool enabled);

  /// True while the handle names a registered shape.
  bool Contains(ShapeHandle shape) const;
  /// The shape's definition, or nullptr for a dead handle (valid until the next change).
  const ShapeDefinition* Find(ShapeHandle shape) const;
  /// Number of registered shapes.
  std::size_t Count() const { return slots.size() - freeSlots.size(); }

  /// The world axis-aligned bounds (enabled or not); nullopt for a dead handle.
  std::optional<Bounds> WorldBounds(ShapeHandle shape) const;

  /// The nearest hit within `maxDistance` world units among enabled shapes on `layerMask`. The
  /// direction need not be unit length; a zero direction hits nothing.
  std::optional<RayHit> RayCast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                LayerMask layerMask = kDefaultRaycastMask) const;

  /// The owner of the top-most enabled polygon on `layerMask` containing the world point.
  std::optional<std::uint64_t> PointQuery2D(Vector2 worldPoint, LayerMask layerMask = kAllLayers) const;

  /// Runs once per physics step: finds the overlapping pairs and returns what changed since the
  /// last step. Order: collision ends queued by Remove/SetEnabled/Update (in call order), then ends
  /// found by this step, then trigger entries and collision begins, the last two groups by (first
  /// index, second index). A pair with a trigger gives one TriggerEntry when it begins; a solid
  /// pair where either side wants collision events gives CollisionBegin and, exactly once,
  /// CollisionEnd.
  std::vector<ContactEvent> StepOverlaps();

 private:
  enum class Volume : std::uint8_t { None, Box, Sphere };
  enum class PairKind : std::uint8_t { Silent, Trigger, Collision };

  struct Slot {
    ShapeDefinition definition;
    std::uint32_t generation = 0;
    bool alive = false;
    // Derived from the definition on every change.
    Volume volume = Volume::None;
    Bounds bounds;
    OrientedBox box;  // a box, or a mesh's oriented local bounds
    Sphere sphere;
    std::vector<Vector2> polygon;  // world x and y of a polygon's points
  };

  struct Pair {
    std::uint32_t first = 0;  // the lower slot index
    std::uint32_t second = 0;
    PairKind kind = PairKind::Silent;
  };

  const Slot* Live(ShapeHandle shape) const;
  Slot* Live(ShapeHandle shape);
  void Refresh(Slot& slot);
  void EndPairsOf(std::uint32_t index);
  PairKind KindOf(const Slot& a, const Slot& b) const;
  bool VolumesOverlap(const Slot& a, const Slot& b) const;
  int SweepAxis() const;
  struct SweepEntry {
    float low, high;            // along the sweep axis
    float firstLow, firstHigh;  // along the two other axes
    float secondLow, secondHigh;
    std::uint32_t index;
  };
  void FindPairs(std::vector<Pair>& found);
  ContactEvent EventFor(ContactKind kind, const Pair& pair) const;
  std::optional<RayHit> CastAgainst(const Slot& slot, const Ray& ray) const;
  std::optional<RayHit> CastAgainstMesh(const Slot& slot, const Ray& ray) const;

  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::size_t volumeSlots = 0;  // live slots whose volume is not None
  // The world bounds of the live polygons in slot order, for the point query's first test; rebuilt
  // on the first query after a polygon changed.
  struct PolygonBounds {
    float minX, minY, maxX, maxY;
    std::uint32_t slot;
  };
  void RebuildPolygonIndex() const;
  mutable std::vector<PolygonBounds> polygonIndex;
  mutable bool polygonIndexDirty = false;
  std::vector<Pair> pairs;  // pairs that report, sorted by (first, second)
  std::vector<ContactEvent> pendingEnds;
  // Scratch of StepOverlaps, kept for its storage.
  std::vector<SweepEntry> sweep;
  std::vector<Pair> foundPairs;
};

}  // namespace engine
