// A scene: the tree of scene objects of one level, its per-frame hook lists, and the
// end-of-frame destruction queue.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class World;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return sceneName; }
  World* world() const { return owningWorld; }

  /// Makes a new active object at the root or under `parent` (local placement zero).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return rootObjects; }

  // Finding. Lenient forms return nullptr when absent; Require forms throw naming the scene.
  /// The first active object of that name, depth first in scene order.
  SceneObject* FindObject(std::string_view name) const;
  SceneObject& RequireObject(std::string_view name) const;
  /// The object with this file id (active or not).
  SceneObject* FindById(std::string_view id) const;
  /// The first active object with this tag, and all of them.
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  /// The first active object with this tag that `accept` takes, in the same order; no allocation.
  template <class Accept>
  SceneObject* FindWithTag(std::string_view tag, Accept&& accept) const;
  /// The first enabled T on an active object, and all of them.
  template <class T>
  T* FindComponent() const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;
  /// Calls `visit` on every object, depth first in scene order.
  template <class Visit>
  void ForEachObject(Visit&& visit) const;

  /// Destroys the object (and its subtree) at the end of the frame.
  void Destroy(SceneObject& object);
  /// Destroys the component at the end of the frame.
  void Destroy(Component& component);
  /// Copies `original`'s subtree (objects, components, fields; references inside the subtree
  /// point to the copies) under `parent`, keeping the original's world placement.
  SceneObject& Clone(const SceneObject& original, SceneObject* parent = nullptr);

  // Frame steps, called by the World.
  void CreateComponents();  // OnCreate for every component due one (after loading)
  void RunFirstFrames();
  void RunFrameHooks();
  void RunPhysicsStepHooks();
  void EndFrame();

  /// Changes whenever an object or component is added, removed or moved in the tree, an active
  /// flag, an enabled flag or a tag changes. Never repeats, across scenes too: caches of
  /// look-ups by tag, activity or component (the main camera) keep the version they were made at.
  unsigned long long stateVersion() const { return stateVer; }
  /// Engine-internal: an enabled flag or a tag changed.
  void MarkStateChanged() { stateVer = NextVersion(); }

  /// Every live component in scene order (cached between structural changes).
  const std::vector<Component*>& ComponentsInOrder() const;

  /// The live components that are a T, in scene order, active or not. The list is cached
  /// between structural changes, so per-frame systems walk it without searching or allocating.
  template <class T>
  class ComponentsOf;
  template <class T>
  ComponentsOf<T> ComponentsOfType() const;

 private:
  friend class SceneObject;
  friend class World;
  // Validation reads the links and caches; tests break them through SceneTestAccess.
  friend struct SceneValidation;
  friend struct SceneTestAccess;

  void Attached(Component& component);
  void MarkStructureChanged() {
    orderDirty = true;
    ++structureVersion;
    MarkActivityChanged();
  }
  void MarkActivityChanged() {
    activityVersion = NextVersion();
    stateVer = activityVersion;
  }
  static unsigned long long NextVersion();
  template <class T>
  const std::vector<Component*>& TypeListOf() const;
  void DestroyNow(std::unique_ptr<SceneObject> object);
  void DetachAll(SceneObject& object);
  void RebuildOrder() const;
  bool ActiveAndEnabled(const Component& component) const;

  std::string sceneName;
  World* owningWorld = nullptr;
  std::vector<std::unique_ptr<SceneObject>> rootObjects;
  std::vector<SceneObject*> objectsToDestroy;
  std::vector<Component*> componentsToDestroy;
  std::vector<Component*> firstFrameDue;
  // Caches rebuilt after structural changes (mutable: reading them does not change the scene).
  mutable std::vector<Component*> inOrder;
  mutable std::vector<Component*> byUpdateOrder;
  // byUpdateOrder narrowed to the components whose class overrides the hook.
  mutable std::vector<Component*> frameHooks;
  mutable std::vector<Component*> physicsStepHooks;
  struct TypeList {
    std::vector<Component*> components;
    unsigned long long builtAt = 0;
  };
  mutable std::unordered_map<std::type_index, TypeList> typeLists;
  unsigned long long structureVersion = 1;
  unsigned long long activityVersion = NextVersion();
  unsigned long long stateVer = activityVersion;
  mutable bool orderDirty = true;
  bool tearingDown = false;
};

/// A view of Scene::ComponentsOfType. It walks the cached list by index, so a rebuild during
/// the walk (a component added meanwhile) cannot leave it dangling.
template <class T>
class Scene::ComponentsOf {
 public:
  class Iterator {
   public:
    Iterator(const std::vector<Component*>* list, std::size_t index) : list(list), index(index) {}
    T* operator*() const { return static_cast<T*>((*list)[index]); }
    Iterator& operator++() { return ++index, *this; }
    bool operator!=(const Iterator& end) const { return index < list->size() && index != end.index; }

   private:
    const std::vector<Component*>* list;
    std::size_t index;
  };
  explicit ComponentsOf(const std::vector<Component*>& list) : list(&list) {}
  Iterator begin() const { return {list, 0}; }
  Iterator end() const { return {list, list->size()}; }
  std::size_t size() const { return list->size(); }

 private:
  const std::vector<Component*>* list;
};

template <class T>
const std::vector<Component*>& Scene::TypeListOf() const {
  TypeList& entry = typeLists[std::type_index(typeid(T))];
  if (entry.builtAt != structureVersion) {
    entry.components.clear();
    for (Component* component : ComponentsInOrder())
      if (dynamic_cast<T*>(component)) entry.components.push_back(component);
    entry.builtAt = structureVersion;
  }
  return entry.components;
}

template <class T>
Scene::ComponentsOf<T> Scene::ComponentsOfType() const {
  return ComponentsOf<T>(TypeListOf<T>());
}

template <class Accept>
SceneObject* Scene::FindWithTag(std::string_view tag, Accept&& accept) const {
  const SceneObject* found = nullptr;
  for (const auto& root : rootObjects) {
    if (!root->activeSelf()) continue;
    root->VisitDepthFirst(false, [&](const SceneObject& object) {
      if (object.tag == tag && accept(const_cast<SceneObject&>(object))) found = &object;
      return found != nullptr;
    });
    if (found) break;
  }
  return const_cast<SceneObject*>(found);
}

template <class Visit>
void Scene::ForEachObject(Visit&& visit) const {
  for (const auto& root : rootObjects)
    root->VisitDepthFirst(true, [&](const SceneObject& object) {
      visit(const_cast<SceneObject&>(object));
      return false;
    });
}

template <class T>
T* Scene::FindComponent() const {
  for (const auto& root : rootObjects) {
    if (!root->activeSelf()) continue;
    T* found = nullptr;
    root->VisitDepthFirst(false, [&](const SceneObject& object) {
      for (T* match : object.GetComponents<T>())
        if (match->enabled()) return (found = match) != nullptr;
      return false;
    });
    if (found) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
  std::vector<T*> found;
  for (const auto& root : rootObjects) {
    if (!includeInactive && !root->activeSelf()) continue;
    for (T* match : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(match);
  }
  return found;
}

}  // namespace engine
