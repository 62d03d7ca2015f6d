/*
 * Turns a scene into one JSON value and can write it to a file. WriteSceneState opens the file,
 * then calls DumpSceneState, which records the frame count and time and visits the objects;
 * DumpObject builds each entry from the object's own state and its components' declared fields.
 * Nothing is kept between calls.
 */
#include "engine/level/StateDump.h"

#include <fstream>

#include "engine/base/FieldCodec.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

Json DumpVector(Vector3 value) { return FieldCodec<Vector3>::Encode(value, EncodeContext{}); }

Json DumpObject(const SceneObject& object) {
  const Transform& transform = object.transform();
  Json entry = Json::object();
  entry["path"] = object.Path();
  entry["name"] = object.name;
  // An empty id is written as null, so the key is present in every entry.
  entry["id"] = object.id.empty() ? Json(nullptr) : Json(object.id);
  entry["tag"] = object.tag.str();
  entry["layer"] = object.layer;
  entry["active"] = object.activeSelf();
  entry["activeInHierarchy"] = object.activeInHierarchy();
  entry["position"] = DumpVector(transform.position());
  entry["localPosition"] = DumpVector(transform.localPosition());
  entry["rotation"] = DumpVector(transform.eulerAngles());
  entry["localRotation"] = DumpVector(transform.localEulerAngles());
  entry["scale"] = DumpVector(transform.localScale());
  Json components = Json::array();
  const EncodeContext context;
  for (const auto& component : object.components()) {
    Json dumped = Json::object();
    dumped["type"] = component->type().name;
    dumped["enabled"] = component->enabled();
    // The type's field table drives this: each field encodes itself from the component, so a newly
    // declared field appears without a change here.
    for (const FieldInfo& field : component->type().fields) dumped[field.name] = field.encode(component.get(), context);
    components.push_back(std::move(dumped));
  }
  entry["components"] = std::move(components);
  return entry;
}

}  // namespace

Json DumpSceneState(const Scene& scene) {
  Json dump = Json::object();
  dump["scene"] = scene.name();
  dump["frame"] = Time::FrameCount();
  dump["time"] = Time::Now();
  Json objects = Json::array();
  scene.ForEachObject([&](SceneObject& object) { objects.push_back(DumpObject(object)); });
  dump["objects"] = std::move(objects);
  return dump;
}

bool WriteSceneState(const Scene& scene, const std::string& path) {
  // Opening truncates, so the old contents are gone even if a later write fails.
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  out << DumpSceneState(scene).dump(2) << '\n';
  out.close();  // a full disk shows only when the buffered text goes out
  // Stream errors stick, so this one test covers both writing and closing.
  return !out.fail();
}

}  // namespace engine
