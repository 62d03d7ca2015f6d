// The colliders of one scene and their shapes in a collision world. Each collider's shape carries
// an owner number that maps back to the collider through a weak reference, so a hit or an event
// naming a collider that has gone reads as nothing. Poses and flags are copied from the scene
// objects on Sync, which the physics system runs before every query and every physics step; a
// collider whose inputs are as they were at its last sync (its object's and the camera's
// placement stamps, the scene's state version, its layer and fields) is passed over at the cost
// of those comparisons.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/physics/CollisionWorld.h"

namespace engine {

class Camera;
class Collider;

class ColliderRegistry : public std::enable_shared_from_this<ColliderRegistry> {
 public:
  /// Registers the collider's shape (nothing when it is registered here already).
  void Add(Collider& collider);
  /// Unregisters it; its solid pairs end at the next physics step.
  void Remove(Collider& collider);

  /// Which colliders a sync brings up to date: the polygons (all point queries read), the boxes,
  /// spheres and meshes (all ray casts and overlap steps read), or both.
  enum class Kinds { All, Polygons, Volumes };
  /// Copies each collider's pose, layer and flags from its object into the collision world.
  void SyncAll(Kinds kinds = Kinds::All);
  /// The same for one collider.
  void Sync(const Collider& collider);

  /// The live collider whose shape carries `owner`, or nullptr (unknown, or destroyed).
  Collider* Find(std::uint64_t owner) const;
  CollisionWorld& world() { return shapes; }
  std::size_t Count() const { return entries.size(); }

  /// The shape a collider has now: enabled when the collider is enabled and its object active in
  /// hierarchy, on its object's layer (a layer outside 0 to 31 leaves it disabled), grouped by its
  /// object, asking for collision events when the object has an enabled Body. Polygons measure
  /// their distance to `camera` (0 without one).
  static ShapeDefinition Describe(const Collider& collider, const Camera* camera);

 private:
  struct Entry {
    Ref<Collider> collider;
    std::uint64_t owner = 0;
    ShapeHandle handle;
    bool polygon = false;  // needs the camera for its draw order
    // What the shape was made from at the last sync.
    std::uint64_t poseStamp = 0;
    std::uint64_t cameraStamp = 0;
    const Camera* camera = nullptr;
    unsigned long long sceneVersion = 0;
    int layer = 0;
    bool isTrigger = false;
    // A polygon's points and sorting order as its shape has them: compared in place, without
    // reaching into the collision world.
    std::vector<Vector2> points;
    int sortingOrder = 0;
  };
  static bool InputsUnchanged(const Entry& entry, const Collider& collider, const Camera* camera,
                              std::uint64_t cameraStamp);
  static void Remember(Entry& entry, const Collider& collider, const Camera* camera, std::uint64_t cameraStamp,
                       const ShapeGeometry& geometry);
  // `cameraStamp`: the camera's world placement stamp (0 without one).
  bool UpToDate(const Entry& entry, const Collider& collider, const Camera* camera, std::uint64_t cameraStamp) const;
  void SyncEntry(Entry& entry, const Collider& collider, const Camera* camera, std::uint64_t cameraStamp);
  // Out of line: the look at an unchanged collider stays small.
  [[gnu::noinline]] void Resync(Entry& entry, const Collider& collider, const Camera* camera,
                                std::uint64_t cameraStamp);
  void Erase(std::size_t index);

  CollisionWorld shapes;
  std::vector<Entry> entries;
  std::unordered_map<std::uint64_t, std::size_t> indexOf;
  std::size_t polygonEntries = 0;
  std::uint64_t nextOwner = 0;
};

}  // namespace engine
