// Small helpers shared by the projector puzzle's components: the screw ray casts' layer mask
// as a level-file value, the main camera's ray through the pointer, and timed glides.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Fields.h"
#include "engine/base/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/space/Math.h"

namespace engine {
class Camera;
class Component;
class SceneObject;
}  // namespace engine

/// A set of physics layers for a ray cast. Level files give a list of layers, by name or
/// number (["Default", 8]), one layer name, or the bit mask as a number; the state dump shows
/// the bit mask.
struct LayerMaskValue {
  unsigned bits = 0;
};

template <>
struct engine::FieldCodec<LayerMaskValue> {
  static std::string TypeName() { return "layer mask"; }
  static bool Decode(const Json& value, LayerMaskValue& out, DecodeContext& context);
  static Json Encode(const LayerMaskValue& value, const EncodeContext&);
  static void Copy(const LayerMaskValue& from, LayerMaskValue& to, const CloneMap&) { to = from; }
};

namespace projector {

/// The 3D ray cast from `camera` through the pointer position (unlimited length, `mask`).
/// An empty camera writes one error line naming `holder` and its `mainCamera` field.
bool RaycastFromPointer(const engine::Ref<engine::Camera>& camera, const engine::Component& holder,
                        engine::RaycastHit& hit, unsigned mask = engine::Layers::kDefaultRaycastMask);

/// Whether a hit's collider belongs to `object` (false for an empty object).
bool HitsObject(const engine::RaycastHit& hit, const engine::SceneObject* object);

}  // namespace projector
