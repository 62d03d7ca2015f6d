/*
 * Compares a scene's links and caches with its tree as it should stand after the end of a frame,
 * and reports each mismatch to the log and as a failed assertion. The walk from the roots comes
 * first, because it collects the components that the cached lists are then held against;
 * registered checks run last. It reads the raw fields, since the usual accessors would refresh the
 * very caches being tested.
 */
#include "engine/core/SceneValidation.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

std::vector<SceneInvariant>& Invariants() {
  // Built on the first call, so a check can be registered during static initialization, whatever
  // the order of the source files.
  static std::vector<SceneInvariant> checks;
  return checks;
}

}  // namespace

// A friend of Scene, SceneObject and Component: it reads their links and caches.
struct SceneValidation {
  const Scene& scene;
  std::vector<const Component*> order;  // every component, in scene order
  // Cached pointers are only looked up here, not followed, so even one to a deleted component can
  // be tested.
  std::unordered_set<const Component*> live;

  // `parentActive`: whether every parent is active, worked out afresh down the walk.
  void CheckObject(const SceneObject& object, const SceneObject* parent, bool parentActive) {
    // The line is passed in because __LINE__ inside the lambda would name the lambda, not the
    // failed check.
    auto broken = [&](int line, const char* what) { ReportBrokenInvariant(__FILE__, line, what, object.Path()); };
    if (object.owningScene != &scene) broken(__LINE__, "an object's scene is the scene whose tree holds it");
    if (object.parentObject != parent) broken(__LINE__, "an object's parent is the object whose children hold it");
    if (object.pendingDestroy) broken(__LINE__, "no destroyed object is left in the tree after the end of the frame");
    if (object.RefsExpired()) broken(__LINE__, "an object in the tree keeps its references");
    const bool active = parentActive && object.selfActive;
    // A flag stamped with an older version is recomputed when next asked for, so only a current
    // stamp can be wrong. Example: with the root off, a child stamped now and cached as active is
    // reported.
    if (object.activeCheckedAt == scene.activityVersion && object.hierarchyActive != active)
      broken(__LINE__, "a cached active-in-hierarchy flag agrees with the object's parents");
    for (const auto& component : object.componentList) {
      if (!component) {
        broken(__LINE__, "an object holds no empty component slot");
        continue;
      }
      order.push_back(component.get());
      live.insert(component.get());
      if (component->owner != &object) broken(__LINE__, "a component's object is the object that holds it");
      if (!component->componentType) broken(__LINE__, "a component knows its type");
      if (component->pendingDestroy) broken(__LINE__, "no destroyed component is left after the end of the frame");
      if (component->RefsExpired()) broken(__LINE__, "a component in the tree keeps its references");
      if (component->runningSequences < 0) broken(__LINE__, "a component's count of running sequences is not negative");
    }
    for (const auto& child : object.childObjects) {
      if (child)
        CheckObject(*child, &object, active);
      else
        broken(__LINE__, "an object holds no empty child slot");
    }
  }

  void CheckScene() {
    auto broken = [&](int line, const char* what) {
      ReportBrokenInvariant(__FILE__, line, what, "scene " + scene.name());
    };
    for (const auto& root : scene.rootObjects) {
      if (root)
        CheckObject(*root, nullptr, true);
      else
        broken(__LINE__, "the scene holds no empty root slot");
    }
    if (!scene.objectsToDestroy.empty() || !scene.componentsToDestroy.empty())
      broken(__LINE__, "the destruction queues are empty after the end of the frame");
    // A dirty order is rebuilt before use and may differ. The size test must come first:
    // std::equal reads order.size() elements from inOrder and would run past a shorter list. For
    // byUpdateOrder only the count is compared.
    if (!scene.orderDirty &&
        (scene.inOrder.size() != order.size() || !std::equal(order.begin(), order.end(), scene.inOrder.begin()) ||
         scene.byUpdateOrder.size() != order.size()))
      broken(__LINE__, "the cached component order agrees with the tree");
    for (const Component* component : scene.firstFrameDue)
      if (!live.contains(component)) broken(__LINE__, "every component due a first frame is in the tree");
    for (const auto& [type, list] : scene.typeLists) {
      // TypeListOf refills an outdated list before returning it, so old pointers in it do no harm.
      if (list.builtAt != scene.structureVersion) continue;
      for (const Component* component : list.components)
        if (!live.contains(component))
          broken(__LINE__, "a cached list of components by type holds live components only");
    }
  }
};

void ReportBrokenInvariant(const char* file, int line, const char* what, std::string_view where) {
  // Logged first, because only this message says where the problem is; the assertion is not given
  // the place.
  Log::Error("scene check: " + std::string(where) + ": " + what);
  AssertionFailed(file, line, what);
}

void AddSceneInvariant(SceneInvariant check) {
  // Registering the same check again changes nothing, so it runs once per validation.
  for (SceneInvariant known : Invariants())
    if (known == check) return;
  Invariants().push_back(check);
}

void ValidateScene(const Scene& scene) {
  SceneValidation validation{scene, {}, {}};
  validation.CheckScene();
  for (SceneInvariant check : Invariants()) check(scene);
}

}  // namespace engine
