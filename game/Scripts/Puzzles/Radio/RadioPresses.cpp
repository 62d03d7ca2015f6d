/*
 * Casts a ray through the pointer and checks whether it met a component's own object.
 * HitsOwnObject does both; callers that need the hit point use the two steps separately.
 */
#include "game/Scripts/Puzzles/Radio/RadioPresses.h"

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

namespace radio {

bool RaycastFromPointer(engine::RaycastHit& hit) {
  return engine::Physics::RaycastFromScreen(engine::Input::PointerPosition(), hit);
}

bool IsOwnObjectHit(const engine::Component& component, const engine::RaycastHit& hit) {
  // Objects are compared by address, so a collider on a child object does not count.
  return hit.collider && &hit.collider->object() == &component.object();
}

bool HitsOwnObject(const engine::Component& component) {
  engine::RaycastHit hit;
  return RaycastFromPointer(hit) && IsOwnObjectHit(component, hit);
}

}  // namespace radio
