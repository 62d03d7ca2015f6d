/*
 * Reads layer masks from level files, writes them back as numbers, and casts rays from the
 * pointer. The forms Decode accepts all end in the same 32-bit value, so a mask written by Encode
 * reads back unchanged.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/ProjectorSupport.h"

#include "engine/base/FieldCodec.h"
#include "engine/base/Json.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

engine::Json engine::FieldCodec<LayerMaskValue>::Encode(const LayerMaskValue& value, const EncodeContext&) {
  return value.bits;
}

bool engine::FieldCodec<LayerMaskValue>::Decode(const Json& value, LayerMaskValue& out, DecodeContext& context) {
  out.bits = 0;
  auto addName = [&](const Json& name) {
    int layer = -1;
    if (name.is_string())
      layer = Layers::Index(name.get<std::string>());
    else if (name.is_number_integer() && name.get<long long>() >= 0 && name.get<long long>() < Layers::kCount)
      layer = static_cast<int>(name.get<long long>());
    // Still -1 when the entry was neither a string nor a layer number in range.
    if (layer < 0) {
      context.Report(name.is_string() ? "unknown layer \"" + name.get<std::string>() + "\" (see content/layers.json)"
                                      : "expected a layer name or a layer number from 0 to 31");
      return false;
    }
    // Entries add up: [3, 8] gives 8 + 256 = 264, and a repeated layer changes nothing.
    out.bits |= 1u << layer;
    return true;
  };
  // A bare number is the mask itself, but inside a list it is a layer: 8 selects layer 3, while
  // [8] selects layer 8.
  if (value.is_number_unsigned() || (value.is_number_integer() && value.get<long long>() >= 0)) {
    const long long bits = value.get<long long>();
    // Rejected here because the cast below would silently drop the higher bits.
    if (bits > 0xffffffffLL) return context.Report("a layer mask has 32 bits"), false;
    out.bits = static_cast<unsigned>(bits);
    return true;
  }
  if (value.is_string()) return addName(value);
  if (value.is_array()) {
    // The first bad entry ends the loop; out then keeps the bits of the entries before it.
    for (const Json& name : value)
      if (!addName(name)) return false;
    return true;
  }
  return context.Report("expected a list of layer names, a layer name or a bit mask"), false;
}

namespace projector {

bool RaycastFromPointer(const engine::Ref<engine::Camera>& camera, const engine::Component& holder,
                        engine::RaycastHit& hit, unsigned mask) {
  const engine::Camera* view = camera.Get();
  if (!view) {
    holder.ReportEmpty("mainCamera");
    return false;
  }
  return engine::Physics::Raycast(view->ScreenPointToRay(engine::Input::PointerPosition()), hit,
                                  std::numeric_limits<float>::infinity(), mask);
}

bool HitsObject(const engine::RaycastHit& hit, const engine::SceneObject* object) {
  // Without the null test, a hit that carries no object would match an empty one.
  return object && hit.object == object;
}

}  // namespace projector
