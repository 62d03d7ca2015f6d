// Scene objects: named, tagged nodes of the scene tree that carry a transform and an ordered
// list of components. Destruction and activation follow the frame rules of the Scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class SceneObject;
struct ComponentType;

/// The type record of class T, built once from its declarations. Defined in core/TypeOf.h,
/// which every file that calls it (or AddComponent<T>) includes; the return type is deduced
/// there, so a call without that header fails to compile instead of relying on another file's
/// instantiation.
template <class T>
const auto& TypeOf();

/// An object's tag: reads as a string; assigning it tells the scene (the main camera is found
/// by tag, and that look-up is cached).
class ObjectTag {
 public:
  explicit ObjectTag(SceneObject& owner) : owner(owner) {}
  ObjectTag(const ObjectTag&) = delete;
  ObjectTag& operator=(const ObjectTag& other) { return *this = other.text; }
  ObjectTag& operator=(std::string value);
  ObjectTag& operator=(const char* value) { return *this = std::string(value); }

  const std::string& str() const { return text; }
  operator const std::string&() const { return text; }
  friend bool operator==(const ObjectTag& tag, std::string_view other) { return tag.text == other; }

 private:
  SceneObject& owner;
  std::string text = "Untagged";
};

class SceneObject : public Tracked {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  std::string name;
  ObjectTag tag{*this};
  /// The object's id in its level file ("" for objects made at run time).
  std::string id;
  /// Physics layer, 0 to 31.
  int layer = 0;

  Scene& scene() const { return *owningScene; }
  Transform& transform() { return placement; }
  const Transform& transform() const { return placement; }

  /// The object's own active flag.
  bool activeSelf() const { return selfActive; }
  /// Active, and every parent active too.
  bool activeInHierarchy() const;
  /// Sets the own active flag: newly active components are created; sequences of newly
  /// inactive components end.
  void SetActive(bool active);

  SceneObject* parent() const { return parentObject; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return childObjects; }
  /// Moves this object under `newParent` (nullptr: to the root), keeping its world placement
  /// unless `keepWorldPlacement` is false.
  void SetParent(SceneObject* newParent, bool keepWorldPlacement = true);
  /// Whether `ancestor` is this object or one of its parents.
  bool IsDescendantOf(const SceneObject& ancestor) const;
  /// "Root/Child/Grandchild".
  std::string Path() const;
  /// "Name (@id)" or "Name" for objects without an id: how problems name objects.
  std::string Label() const;

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }
  template <class T>
  T& AddComponent();
  /// Adds a component of a registered type; nullptr for an unknown type name.
  Component* AddComponent(const ComponentType& type);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// The first T on this object or its active descendants, depth first in child order
  /// (this object's own components count even when it is inactive when `includeInactive`).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// The first child (direct or deeper, depth first) named `childName`; "A/B" walks a path.
  SceneObject* FindChild(std::string_view childName) const;

  bool destroyPending() const { return pendingDestroy; }

  // For loaders, before the scene's components are created: no hooks run.
  void InitializeActive(bool active);
  void AttachLoaded(std::unique_ptr<Component> component, const ComponentType& type) {
    AttachComponent(std::move(component), type);
  }

 private:
  friend class Scene;
  friend class Component;
  // Validation reads the links and caches; tests break them through SceneTestAccess.
  friend struct SceneValidation;
  friend struct SceneTestAccess;

  void AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);
  void CreateComponents();
  void OnActiveInHierarchyChanged(bool nowActive);
  template <class Visit>
  bool VisitDepthFirst(bool includeInactive, Visit&& visit) const;

  Scene* owningScene;
  Transform placement{*this};
  bool selfActive = true;
  // activeInHierarchy() as of the scene's activity version `activeCheckedAt`.
  mutable bool hierarchyActive = true;
  mutable unsigned long long activeCheckedAt = 0;
  bool pendingDestroy = false;
  SceneObject* parentObject = nullptr;
  std::vector<std::unique_ptr<SceneObject>> childObjects;
  std::vector<std::unique_ptr<Component>> componentList;
};

template <class Visit>
bool SceneObject::VisitDepthFirst(bool includeInactive, Visit&& visit) const {
  if (visit(*this)) return true;
  for (const auto& child : childObjects) {
    if (!includeInactive && !child->selfActive) continue;
    if (child->VisitDepthFirst(includeInactive, visit)) return true;
  }
  return false;
}

template <class T>
T& SceneObject::AddComponent() {
  return static_cast<T&>(*AddComponent(TypeOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& component : componentList)
    if (auto* match = dynamic_cast<T*>(component.get()); match && !component->pendingDestroy) return match;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : componentList)
    if (auto* match = dynamic_cast<T*>(component.get()); match && !component->pendingDestroy) found.push_back(match);
  return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitDepthFirst(includeInactive,
                  [&](const SceneObject& object) { return (found = object.GetComponent<T>()) != nullptr; });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitDepthFirst(includeInactive, [&](const SceneObject& object) {
    for (T* match : object.GetComponents<T>()) found.push_back(match);
    return false;
  });
  return found;
}

}  // namespace engine
