// Presses that the radio's parts react to: a 3D ray cast from the main camera through the
// pointer, and whether its first hit is a collider of a component's own scene object.
#pragma once

#include "engine/physics/Physics.h"

namespace engine {
class Component;
}

namespace radio {

/// The first collider under the pointer, through the main camera; false when nothing is hit.
bool RaycastFromPointer(engine::RaycastHit& hit);

/// True when the first collider under the pointer belongs to `component`'s own scene object.
bool HitsOwnObject(const engine::Component& component);

/// Whether a hit's collider sits on `component`'s own scene object.
bool IsOwnObjectHit(const engine::Component& component, const engine::RaycastHit& hit);

}  // namespace radio
