// Cloning a subtree: objects, components and declared fields are copied; references that
// point inside the subtree are remapped to the copies, references outside stay as they are.
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

struct ComponentCopy {
  const Component* original;
  std::unique_ptr<Component> copy;
  SceneObject* owner;
};

SceneObject& CopyStructure(Scene& scene, const SceneObject& original, SceneObject* parent, CloneMap& map,
                           std::vector<ComponentCopy>& components) {
  SceneObject& copy = scene.CreateObject(original.name, parent);
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.InitializeActive(original.activeSelf());
  copy.transform().SetLocalPosition(original.transform().localPosition());
  copy.transform().SetLocalRotation(original.transform().localRotation());
  copy.transform().SetLocalScale(original.transform().localScale());
  map[&original] = &copy;
  for (const auto& component : original.components()) {
    if (component->destroyPending()) continue;
    std::unique_ptr<Component> made = component->type().create();
    map[component.get()] = made.get();
    components.push_back({component.get(), std::move(made), &copy});
  }
  for (const auto& child : original.children())
    if (!child->destroyPending()) CopyStructure(scene, *child, &copy, map, components);
  return copy;
}

}  // namespace

SceneObject& Scene::Clone(const SceneObject& original, SceneObject* parent) {
  CloneMap map;
  std::vector<ComponentCopy> components;
  const bool copyStartsActive = original.activeSelf();
  SceneObject& root = CopyStructure(*this, original, nullptr, map, components);
  // The copy starts inactive while it is assembled, so that nothing is created half-made.
  root.InitializeActive(false);
  root.transform().SetPosition(original.transform().position());
  root.transform().SetRotation(original.transform().rotation());
  root.transform().SetLocalScale(original.transform().lossyScale());

  for (auto& [from, to, owner] : components) {
    to->SetEnabled(from->enabled());
    for (const FieldInfo& field : from->type().fields) field.copy(from, to.get(), map);
  }
  for (auto& [from, to, owner] : components) owner->AttachLoaded(std::move(to), from->type());
  if (parent) root.SetParent(parent, true);
  root.SetActive(copyStartsActive);
  return root;
}

}  // namespace engine
