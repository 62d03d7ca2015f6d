/*
 * Keeps collision shapes in reusable slots and answers ray casts, 2D point queries and overlap
 * steps. Add, Update and SetPose store a definition, from which Refresh derives the world-space
 * form: a box or sphere with bounds, or a flat polygon. Ray casts and StepOverlaps read the boxes
 * and spheres, among which a mesh stands as a box; PointQuery2D reads the polygons through an
 * index rebuilt after changes. StepOverlaps compares the pairs found now with those of the last
 * step and returns the differences as events, after the ends left waiting by Remove, Update or
 * SetEnabled.
 */
#include "engine/physics/CollisionWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace engine {
namespace {

void CheckLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    throw std::invalid_argument("collision shape layer " + std::to_string(layer) + " is outside 0 to 31");
  }
}

// Scale, then rotation, then position. With scale 2, a quarter turn about z and position (5, 0,
// 0), the local point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
Vector3 Apply(const Pose& pose, Vector3 local) { return pose.position + pose.rotation * (pose.scale * local); }

// A sphere stays a sphere under uneven scale by taking the largest factor: scale (1, -3, 2) gives
// 3, so a radius of 0.5 becomes 1.5.
float LargestScale(const Pose& pose) {
  const Vector3 scale = glm::abs(pose.scale);
  return std::max({scale.x, scale.y, scale.z});
}

// Slab test of a ray (origin, 1 / direction) against bounds, up to `maxDistance`.
bool RayTouchesBounds(Vector3 origin, Vector3 inverseDirection, const Bounds& bounds, float maxDistance) {
  // The stretch of the ray inside the slabs met so far. Starting at 0 rejects bounds behind the
  // origin, as their exit is negative.
  float enter = 0;
  float exit = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    float first = (bounds.min[axis] - origin[axis]) * inverseDirection[axis];
    float second = (bounds.max[axis] - origin[axis]) * inverseDirection[axis];
    // A zero direction component has an infinite inverse, and 0 times infinity is NaN. Off the
    // planes, an origin outside the slab gives two infinities of one sign, which the enter and
    // exit test below rejects.
    if (std::isnan(first) || std::isnan(second)) {  // parallel and on a slab plane
      if (origin[axis] < bounds.min[axis] || origin[axis] > bounds.max[axis]) return false;
      continue;
    }
    if (first > second) std::swap(first, second);
    enter = std::max(enter, first);
    exit = std::min(exit, second);
    if (enter > exit) return false;
  }
  return true;
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Equal distances go to the lower slot index, so the answer to a tie is fixed.
bool Closer(const RayHit& candidate, const std::optional<RayHit>& best) {
  if (!best) return true;
  if (candidate.distance != best->distance) return candidate.distance < best->distance;
  return candidate.shape.index < best->shape.index;
}

}  // namespace

// ---- Registration -------------------------------------------------------------------------------

ShapeHandle CollisionWorld::Add(const ShapeDefinition& definition) {
  // Checked before a slot is taken, so a throw leaves the world as it was.
  CheckLayer(definition.layer);
  std::uint32_t index;
  if (freeSlots.empty()) {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    index = freeSlots.back();
    freeSlots.pop_back();
  }
  Slot& slot = slots[index];
  // A new generation makes handles to the slot's former shape stale. Zero is skipped on
  // wraparound, so no live shape carries generation 0.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot.alive = true;
  slot.definition = definition;
  Refresh(slot);
  return ShapeHandle{index, slot.generation};
}

bool CollisionWorld::Remove(ShapeHandle shape) {
  Slot* slot = Live(shape);
  if (!slot) return false;
  // Must come before the definition is cleared: the end events copy the owner and generation from
  // the slot.
  EndPairsOf(shape.index);
  if (slot->volume != Volume::None) --volumeSlots;
  if (!slot->polygon.empty()) polygonIndexDirty = true;
  slot->volume = Volume::None;
  slot->alive = false;
  slot->definition = ShapeDefinition{};  // drops a shared mesh
  slot->polygon.clear();
  freeSlots.push_back(shape.index);
  return true;
}

bool CollisionWorld::Update(ShapeHandle shape, const ShapeDefinition& definition) {
  CheckLayer(definition.layer);
  Slot* slot = Live(shape);
  if (!slot) return false;
  slot->definition = definition;
  Refresh(*slot);
  // A shape that still takes part keeps its pairs here; the next StepOverlaps finds out which of
  // them ended or changed kind.
  if (!definition.enabled || slot->volume == Volume::None) EndPairsOf(shape.index);
  return true;
}

bool CollisionWorld::SetPose(ShapeHandle shape, const Pose& pose) {
  Slot* slot = Live(shape);
  if (!slot) return false;
  slot->definition.pose = pose;
  // Pairs are left alone even when the shape has moved away: the next StepOverlaps reports that.
  Refresh(*slot);
  return true;
}

bool CollisionWorld::SetEnabled(ShapeHandle shape, bool enabled) {
  Slot* slot = Live(shape);
  if (!slot) return false;
  // No Refresh is needed, as the world-space form does not depend on the flag and the queries test
  // it themselves.
  slot->definition.enabled = enabled;
  if (!enabled) EndPairsOf(shape.index);
  return true;
}

bool CollisionWorld::Contains(ShapeHandle shape) const { return Live(shape) != nullptr; }

const ShapeDefinition* CollisionWorld::Find(ShapeHandle shape) const {
  const Slot* slot = Live(shape);
  // Points into the slot: Update and SetPose change what it shows and Remove resets it, so compare
  // against it before changing the shape.
  return slot ? &slot->definition : nullptr;
}

std::optional<Bounds> CollisionWorld::WorldBounds(ShapeHandle shape) const {
  const Slot* slot = Live(shape);
  if (!slot) return std::nullopt;
  // A shape with no volume or polygon still has bounds: the point at its position, or default
  // bounds when its numbers were not finite.
  return slot->bounds;
}

const CollisionWorld::Slot* CollisionWorld::Live(ShapeHandle shape) const {
  if (shape.index >= slots.size()) return nullptr;
  const Slot& slot = slots[shape.index];
  return slot.alive && slot.generation == shape.generation ? &slot : nullptr;
}

CollisionWorld::Slot* CollisionWorld::Live(ShapeHandle shape) {
  return const_cast<Slot*>(std::as_const(*this).Live(shape));
}

// Recomputes the world-space forms of a shape after its pose or geometry changed.
void CollisionWorld::Refresh(Slot& slot) {
  const Pose& pose = slot.definition.pose;
  const bool hadPolygon = !slot.polygon.empty();
  // The slot leaves the count under its old form and rejoins it at the end under its new one, so
  // volumeSlots stays exact whichever way the shape changed.
  if (slot.volume != Volume::None) --volumeSlots;
  slot.volume = Volume::None;
  slot.polygon.clear();
  slot.bounds = Bounds{pose.position, pose.position};
  if (const auto* box = std::get_if<BoxShape>(&slot.definition.geometry)) {
    // The box is held by half sizes, made positive for mirrored scales: size 2 with scale -3 gives
    // 3.
    slot.box = OrientedBox{Apply(pose, box->center), glm::abs(box->size * pose.scale) * 0.5f, pose.rotation};
    slot.volume = Volume::Box;
    slot.bounds = BoundsOf(slot.box);
  } else if (const auto* sphere = std::get_if<SphereShape>(&slot.definition.geometry)) {
    slot.sphere = Sphere{Apply(pose, sphere->center), std::abs(sphere->radius) * LargestScale(pose)};
    slot.volume = Volume::Sphere;
    slot.bounds = BoundsOf(slot.sphere);
  } else if (const auto* mesh = std::get_if<MeshShape>(&slot.definition.geometry)) {
    if (mesh->mesh && !mesh->mesh->positions.empty()) {  // an empty mesh takes no part
      const Bounds local = BoundsOf(mesh->mesh->positions);
      // For overlaps a mesh counts as the oriented box around its local bounds; its triangles
      // matter to ray casts alone.
      slot.box = OrientedBox{Apply(pose, local.Center()), glm::abs(local.Extents() * pose.scale), pose.rotation};
      slot.volume = Volume::Box;
      slot.bounds = BoundsOf(slot.box);
    }
  } else if (const auto* polygon = std::get_if<PolygonShape>(&slot.definition.geometry)) {
    // The bounds of the world points as BoundsOf would give them, without a list of them.
    for (std::size_t i = 0; i < polygon->points.size(); ++i) {
      // Points lie at local z 0. The world z goes into the bounds but not into the polygon, which
      // is tested in x and y.
      const Vector3 point = Apply(pose, Vector3{polygon->points[i], 0});
      slot.polygon.emplace_back(point.x, point.y);
      if (i == 0) {
        slot.bounds = Bounds{point, point};
      } else {
        slot.bounds.min = glm::min(slot.bounds.min, point);
        slot.bounds.max = glm::max(slot.bounds.max, point);
      }
    }
  }
  // A pose or size that is not a number (or infinite) would poison sorting and tests: such a shape
  // takes no part until it is given a finite one.
  if (!IsFinite(slot.bounds.min) || !IsFinite(slot.bounds.max)) {
    slot.volume = Volume::None;
    slot.polygon.clear();
    slot.bounds = Bounds{};
  }
  if (slot.volume != Volume::None) ++volumeSlots;
  // A shape that was a polygon counts too, or the index would go on naming a slot whose polygon
  // has gone.
  if (hadPolygon || !slot.polygon.empty()) polygonIndexDirty = true;
}

// ---- Queries ------------------------------------------------------------------------------------

std::optional<RayHit> CollisionWorld::RayCast(const Ray& ray, float maxDistance, LayerMask layerMask) const {
  const float length = glm::length(ray.direction);
  // Written as negated comparisons so that NaN is refused as well; an infinite maxDistance is
  // accepted.
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance >= 0)) return std::nullopt;
  // With a unit direction, the distances along the ray are world distances and compare directly
  // with maxDistance.
  const Ray unit{ray.origin, ray.direction / length};
  const Vector3 inverseDirection = 1.0f / unit.direction;
  std::optional<RayHit> best;
  for (std::uint32_t index = 0; index < slots.size(); ++index) {
    const Slot& slot = slots[index];
    if (!slot.alive || !slot.definition.enabled || slot.volume == Volume::None) continue;
    if (!(layerMask & LayerBit(slot.definition.layer))) continue;
    // The reach shrinks with each better hit: after one at distance 4, shapes whose bounds begin
    // beyond 4 are skipped without the exact test.
    const float reach = best ? best->distance : maxDistance;
    if (!RayTouchesBounds(unit.origin, inverseDirection, slot.bounds, reach)) continue;
    std::optional<RayHit> hit = CastAgainst(slot, unit);
    // Bounds within reach do not put the surface within reach, so the exact distance is checked
    // again.
    if (!hit || hit->distance > maxDistance || !Closer(*hit, best)) continue;
    hit->owner = slot.definition.owner;
    hit->shape = ShapeHandle{index, slot.generation};
    best = hit;
  }
  return best;
}

std::optional<RayHit> CollisionWorld::CastAgainst(const Slot& slot, const Ray& ray) const {
  // Asked by geometry, since a mesh also has the Box volume and would otherwise be hit on its
  // bounding box.
  if (std::holds_alternative<MeshShape>(slot.definition.geometry)) {
    return CastAgainstMesh(slot, ray);
  }
  const std::optional<SurfaceHit> surface =
      slot.volume == Volume::Sphere ? IntersectRaySphere(ray, slot.sphere) : IntersectRayBox(ray, slot.box);
  if (!surface) return std::nullopt;
  RayHit hit;
  hit.distance = surface->distance;
  hit.point = ray.GetPoint(surface->distance);
  hit.normal = surface->normal;
  return hit;
}

// Casts in the mesh's local space: the local ray is the world ray mapped by the inverse pose, so
// its parameter is still the world distance.
std::optional<RayHit> CollisionWorld::CastAgainstMesh(const Slot& slot, const Ray& ray) const {
  const Pose& pose = slot.definition.pose;
  // A scale of zero on an axis has no inverse, so a ray passes through a flattened mesh.
  if (pose.scale.x == 0 || pose.scale.y == 0 || pose.scale.z == 0) return std::nullopt;
  const TriangleMesh& mesh = *std::get<MeshShape>(slot.definition.geometry).mesh;
  const Quaternion toLocal = glm::conjugate(pose.rotation);
  // The local direction must not be normalized. With scale 2, a ray from x 10 towards -x starts at
  // local 5 with step -0.5 and meets a face at local x 1 after 8, the world distance from 10 to 2.
  const Ray local{toLocal * (ray.origin - pose.position) / pose.scale, toLocal * ray.direction / pose.scale};
  const std::size_t positionCount = mesh.positions.size();
  std::optional<TriangleHit> best;
  std::size_t bestTriangle = 0;
  // Indices left over after the last full triple are ignored: 7 indices make two triangles.
  for (std::size_t first = 0; first + 2 < mesh.indices.size(); first += 3) {
    const std::uint32_t* corner = &mesh.indices[first];
    // A triangle naming a position the mesh does not have is skipped instead of read out of range.
    if (corner[0] >= positionCount || corner[1] >= positionCount || corner[2] >= positionCount) {
      continue;
    }
    const std::optional<TriangleHit> hit =
        IntersectRayTriangle(local, mesh.positions[corner[0]], mesh.positions[corner[1]], mesh.positions[corner[2]]);
    if (hit && (!best || hit->distance < best->distance)) {
      best = hit;
      bestTriangle = first;
    }
  }
  if (!best) return std::nullopt;
  const std::uint32_t* corner = &mesh.indices[bestTriangle];
  const Vector3 a = mesh.positions[corner[0]];
  const Vector3 localNormal = glm::cross(mesh.positions[corner[1]] - a, mesh.positions[corner[2]] - a);
  // Normals divide by the scale where positions multiply. With scale (2, 1, 1), the normal (1, 1,
  // 0) becomes (0.5, 1, 0), still at right angles to the edge (-1, 1, 0), which is now (-2, 1, 0).
  Vector3 normal = glm::normalize(pose.rotation * (localNormal / pose.scale));
  // Turned to face the ray's origin, whatever the winding of the triangle or a mirrored scale made
  // of it.
  if (glm::dot(normal, ray.direction) > 0) normal = -normal;
  RayHit hit;
  hit.distance = best->distance;
  hit.point = ray.GetPoint(best->distance);
  hit.normal = normal;
  // Blends the corners' coordinates by the hit's weights: (0, 0), (1, 0) and (0, 1) under weights
  // 0.5, 0.25 and 0.25 give (0.25, 0.25).
  if (mesh.textureCoordinates.size() == positionCount) {
    hit.textureCoordinate = mesh.textureCoordinates[corner[0]] * best->weights.x +
                            mesh.textureCoordinates[corner[1]] * best->weights.y +
                            mesh.textureCoordinates[corner[2]] * best->weights.z;
  }
  return hit;
}

void CollisionWorld::RebuildPolygonIndex() const {
  polygonIndex.clear();
  for (std::uint32_t index = 0; index < slots.size(); ++index) {
    const Slot& slot = slots[index];
    // Disabled polygons are indexed too. The query tests flag and layer itself, which is why
    // SetEnabled need not mark the index dirty.
    if (!slot.alive || slot.polygon.empty()) continue;
    polygonIndex.push_back({slot.bounds.min.x, slot.bounds.min.y, slot.bounds.max.x, slot.bounds.max.y, index});
  }
  polygonIndexDirty = false;
}

std::optional<std::uint64_t> CollisionWorld::PointQuery2D(Vector2 worldPoint, LayerMask layerMask) const {
  // The rebuild writes to the world from a const query, so a point query after a change is not a
  // pure read.
  if (polygonIndexDirty) RebuildPolygonIndex();
  const Slot* top = nullptr;
  // The polygons' bounds in slot order first: only a polygon whose bounds hold the point is read.
  for (const PolygonBounds& bounds : polygonIndex) {
    if (worldPoint.x < bounds.minX || worldPoint.x > bounds.maxX || worldPoint.y < bounds.minY ||
        worldPoint.y > bounds.maxY) {
      continue;
    }
    const Slot& slot = slots[bounds.slot];
    if (!slot.definition.enabled || !(layerMask & LayerBit(slot.definition.layer))) continue;
    if (!PolygonContains(slot.polygon, worldPoint)) continue;
    const auto& polygon = std::get<PolygonShape>(slot.definition.geometry);
    if (top) {
      const auto& best = std::get<PolygonShape>(top->definition.geometry);
      // The higher sorting order wins, then the smaller distance: order 2 at distance 9 beats
      // order 1 at distance 3. On a full tie the lower slot stays on top.
      if (polygon.sortingOrder < best.sortingOrder) continue;
      if (polygon.sortingOrder == best.sortingOrder && !(polygon.distanceToCamera < best.distanceToCamera)) {
        continue;
      }
    }
    top = &slot;
  }
  if (!top) return std::nullopt;
  return top->definition.owner;
}

// ---- Overlaps -----------------------------------------------------------------------------------

std::vector<ContactEvent> CollisionWorld::StepOverlaps() {
  std::vector<ContactEvent> events = std::move(pendingEnds);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  pendingEnds.clear();
  // Fewer than two volumes make no pair: with none reporting from the last step, nothing begins
  // or ends (a scene of taps on polygons steps here).
  if (volumeSlots < 2 && pairs.empty()) return events;
  std::vector<Pair>& current = foundPairs;
  FindPairs(current);
  auto key = [](const Pair& pair) { return std::tie(pair.first, pair.second); };
  std::vector<ContactEvent> begins;
  std::size_t before = 0;
  std::size_t now = 0;
  // Merges two lists sorted by slot numbers. With (1,2) and (3,4) before and (1,2) and (2,5) now,
  // (1,2) is in both and passes silently, (2,5) is smaller than (3,4) and begins, then (3,4) ends.
  while (before < pairs.size() || now < current.size()) {
    const bool takeOld = now == current.size() || (before < pairs.size() && key(pairs[before]) < key(current[now]));
    const bool takeNew = before == pairs.size() || (now < current.size() && key(current[now]) < key(pairs[before]));
    const Pair* ended = takeNew ? nullptr : &pairs[before];
    const Pair* begun = takeOld ? nullptr : &current[now];
    // A pair in both lists whose kind changed, say after a shape became a trigger, goes on as an
    // end of the old kind and a begin of the new.
    if (ended && begun && ended->kind == begun->kind) ended = begun = nullptr;
    // A trigger pair ends without an event.
    if (ended && ended->kind == PairKind::Collision) {
      events.push_back(EventFor(ContactKind::CollisionEnd, *ended));
    }
    if (begun) {
      begins.push_back(
          EventFor(begun->kind == PairKind::Trigger ? ContactKind::TriggerEntry : ContactKind::CollisionBegin, *begun));
    }
    if (!takeNew) ++before;
    if (!takeOld) ++now;
  }
  // Begins are gathered apart so that the step's ends come before them.
  events.insert(events.end(), begins.begin(), begins.end());
  pairs.swap(current);  // the old list's storage serves the next step's search
  return events;
}

// The axis along which the shapes' centres spread most: sweeping along it meets the fewest
// candidates (a room laid out left to right sweeps on x, a stack on y).
int CollisionWorld::SweepAxis() const {
  Vector3 sum{0, 0, 0};
  Vector3 sumSquares{0, 0, 0};
  float count = 0;
  for (const Slot& slot : slots) {
    if (!slot.alive || !slot.definition.enabled || slot.volume == Volume::None) continue;
    const Vector3 center = slot.bounds.Center();
    sum += center;
    sumSquares += center * center;
    count += 1;
  }
  if (count == 0) return 0;
  // The variance on each axis, mean of squares less square of mean: centres at 0 and 4 give 8 - 4
  // = 4.
  const Vector3 spread = sumSquares / count - (sum / count) * (sum / count);
  if (spread.x >= spread.y && spread.x >= spread.z) return 0;
  return spread.y >= spread.z ? 1 : 2;
}

// Sorted sweep along one axis over the world bounds, then the exact test; only pairs that report.
// The sweep reads only its own dense entries until two bounds truly overlap.
void CollisionWorld::FindPairs(std::vector<Pair>& found) {
  const int axis = SweepAxis();
  const int first = (axis + 1) % 3;
  const int second = (axis + 2) % 3;
  std::vector<SweepEntry>& entries = sweep;  // kept between steps: no allocation once grown
  entries.clear();
  found.clear();
  for (std::uint32_t index = 0; index < slots.size(); ++index) {
    const Slot& slot = slots[index];
    if (!slot.alive || !slot.definition.enabled || slot.volume == Volume::None) continue;
    const Bounds& b = slot.bounds;
    entries.push_back(
        SweepEntry{b.min[axis], b.max[axis], b.min[first], b.max[first], b.min[second], b.max[second], index});
  }
  // The inner loop below relies on this order; the index settles equal lows.
  std::sort(entries.begin(), entries.end(), [](const SweepEntry& a, const SweepEntry& b) {
    return a.low != b.low ? a.low < b.low : a.index < b.index;
  });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SweepEntry& e = entries[i];
    // Sorted by low end, the first entry starting beyond e.high rules out the rest: for a span of
    // 0 to 3 and following lows 1, 2 and 5, the search stops at 5. Bounds that just touch still
    // count.
    for (std::size_t j = i + 1; j < entries.size() && entries[j].low <= e.high; ++j) {
      // Overlapping along the sweep axis by the order; the other two tested without branches, since
      // most candidates miss there.
      const SweepEntry& o = entries[j];
      const bool overlaps = (o.firstLow <= e.firstHigh) & (e.firstLow <= o.firstHigh) & (o.secondLow <= e.secondHigh) &
                            (e.secondLow <= o.secondHigh);
      if (!overlaps) continue;
      const Slot& a = slots[e.index];
      const Slot& b = slots[o.index];
      // The kind is a few flag comparisons, so silent pairs are dropped before the costlier shape
      // test.
      const PairKind kind = KindOf(a, b);
      if (kind == PairKind::Silent || !VolumesOverlap(a, b)) continue;
      // The lower slot goes first, so a pair has the same key in each step, whichever shape the
      // sweep met first.
      const auto [low, high] = std::minmax(e.index, o.index);
      found.push_back(Pair{low, high, kind});
    }
  }
  // StepOverlaps merges this list with the last one and needs both in this order.
  std::sort(found.begin(), found.end(),
            [](const Pair& a, const Pair& b) { return std::tie(a.first, a.second) < std::tie(b.first, b.second); });
}

CollisionWorld::PairKind CollisionWorld::KindOf(const Slot& a, const Slot& b) const {
  const ShapeDefinition& first = a.definition;
  const ShapeDefinition& second = b.definition;
  // Shapes of one group never report each other; group 0 means no group, so two such shapes can.
  if (first.group != 0 && first.group == second.group) return PairKind::Silent;
  // One trigger makes the pair a trigger pair, even when the other shape wants collision events.
  if (first.isTrigger || second.isTrigger) return PairKind::Trigger;
  if (first.wantsCollisionEvents || second.wantsCollisionEvents) return PairKind::Collision;
  return PairKind::Silent;
}

bool CollisionWorld::VolumesOverlap(const Slot& a, const Slot& b) const {
  if (a.volume == Volume::Sphere && b.volume == Volume::Sphere) {
    return SpheresOverlap(a.sphere, b.sphere);
  }
  // The sphere test takes the sphere first, so the arguments swap when the second shape is the
  // sphere.
  if (a.volume == Volume::Sphere) return SphereOverlapsBox(a.sphere, b.box);
  if (b.volume == Volume::Sphere) return SphereOverlapsBox(b.sphere, a.box);
  return BoxesOverlap(a.box, b.box);
}

// Ends every reporting pair of a shape that is going away or stops taking part.
void CollisionWorld::EndPairsOf(std::uint32_t index) {
  // Dropping the pair now keeps the next step from ending it twice. A shape disabled and enabled
  // again between steps while still touching reports a collision end, then a begin.
  std::erase_if(pairs, [&](const Pair& pair) {
    if (pair.first != index && pair.second != index) return false;
    if (pair.kind == PairKind::Collision) {
      pendingEnds.push_back(EventFor(ContactKind::CollisionEnd, pair));
    }
    return true;
  });
}

// Reads the slots as they are now, so both shapes must still be in place; Remove ends its pairs
// first for this reason.
ContactEvent CollisionWorld::EventFor(ContactKind kind, const Pair& pair) const {
  const Slot& first = slots[pair.first];
  const Slot& second = slots[pair.second];
  return ContactEvent{kind, ShapeHandle{pair.first, first.generation}, ShapeHandle{pair.second, second.generation},
                      first.definition.owner, second.definition.owner};
}

}  // namespace engine
