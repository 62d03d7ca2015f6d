// What the radio's speakers share: a press of Fire1 on the speaker's own object picks it up,
// it then follows the pointer (keeping its depth) until Fire1 is let go.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Asset.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"

namespace speaker {

/// On a press of Fire1 whose ray from `camera` hits `speaker`'s own object: sets `isDragging`,
/// plays `pickUpSound` and keeps the object's offset from the pointer in `offset`. Without a
/// camera, reports "mainCamera" missing.
void PickUpOnPress(engine::Component& speaker, const engine::Ref<engine::Camera>& camera,
                   const engine::Asset<engine::AudioClip>& pickUpSound, bool& isDragging, engine::Vector3& offset);

/// Ends a drag when Fire1 is released or not held (a release missed while the speaker's object
/// was inactive counts as this frame's). True when a drag ended this frame.
bool EndDragOnRelease(bool& isDragging);

/// Moves `speaker` to the pointer plus `offset`, at depth `zAxisPosition`.
void FollowPointer(engine::Component& speaker, const engine::Ref<engine::Camera>& camera, engine::Vector3 offset,
                   float zAxisPosition);

}  // namespace speaker
