/*
 * Owns the object tree and drives its components from attachment through OnCreate and OnFirstFrame
 * to the repeating frame and physics hooks. The hooks run from cached lists of raw pointers,
 * sorted by update order and rebuilt when orderDirty is set. Destroy only flags and queues its
 * target, which stays in memory until EndFrame detaches and frees it, so hooks can request
 * destruction while the lists are being walked.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {

unsigned long long Scene::NextVersion() {
  // All scenes share this counter, so a number given to one is not given to another; the first is
  // 1.
  static unsigned long long last = 0;
  return ++last;
}

Scene::Scene(std::string name) : sceneName(std::move(name)) {}

Scene::~Scene() {
  tearingDown = true;
  // All the roots are detached before any is freed, so an OnDetach that reaches into another tree
  // still finds its objects in memory.
  for (auto& root : rootObjects) DetachAll(*root);
  rootObjects.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  // The reference stays valid after the move below, because moving a unique_ptr leaves the object
  // itself in place.
  SceneObject& made = *object;
  object->parentObject = parent;
  (parent ? parent->childObjects : rootObjects).push_back(std::move(object));
  MarkStructureChanged();
  return made;
}

SceneObject* Scene::FindObject(std::string_view name) const {
  SceneObject* found = nullptr;
  for (const auto& root : rootObjects) {
    // An inactive root rules out its whole tree, so the walk is not started.
    if (!root->activeSelf()) continue;
    root->VisitDepthFirst(false, [&](const SceneObject& object) {
      if (object.name == name) found = const_cast<SceneObject*>(&object);
      return found != nullptr;
    });
    if (found) break;
  }
  return found;
}

SceneObject& Scene::RequireObject(std::string_view name) const {
  if (SceneObject* found = FindObject(name)) return *found;
  throw std::runtime_error("scene " + sceneName + " has no active object named \"" + std::string(name) + "\"");
}

SceneObject* Scene::FindById(std::string_view id) const {
  SceneObject* found = nullptr;
  for (const auto& root : rootObjects) {
    // Unlike FindObject, this search does not skip inactive roots, so an id can be resolved before
    // its object is activated.
    root->VisitDepthFirst(true, [&](const SceneObject& object) {
      if (object.id == id) found = const_cast<SceneObject*>(&object);
      return found != nullptr;
    });
    if (found) break;
  }
  return found;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  return FindWithTag(tag, [](const SceneObject&) { return true; });
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (const auto& root : rootObjects) {
    if (!root->activeSelf()) continue;
    root->VisitDepthFirst(false, [&](const SceneObject& object) {
      if (object.tag == tag) found.push_back(const_cast<SceneObject*>(&object));
      return false;
    });
  }
  return found;
}

void Scene::Destroy(SceneObject& object) {
  // A repeated request stops here, which keeps the object in the queue only once.
  if (object.pendingDestroy) return;
  object.pendingDestroy = true;
  MarkStateChanged();
  objectsToDestroy.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.pendingDestroy) return;
  component.pendingDestroy = true;
  MarkStateChanged();  // look-ups skip components on their way out
  componentsToDestroy.push_back(&component);
}

void Scene::Attached(Component& component) {
  MarkStructureChanged();
  // Queued even if the component is disabled or its object inactive; RunFirstFrames keeps the
  // entry until the hook can run.
  firstFrameDue.push_back(&component);
  component.OnAttach();
}

void Scene::CreateComponents() {
  ForEachObject([](SceneObject& object) {
    // Components on an inactive object stay uncreated, and a later call picks them up once it is
    // active. The enabled flag is not tested, so disabled components do get OnCreate.
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.componentList) {
      if (component->created) continue;
      // Set before the hook, so a nested call made from OnCreate cannot create this component
      // twice.
      component->created = true;
      component->OnCreate();
    }
  });
}

void Scene::RunFirstFrames() {
  // OnFirstFrame may add components: they wait for the next frame.
  const std::size_t count = firstFrameDue.size();
  // Waiting entries are packed to the front during the walk. If only B of A, B and C must wait, B
  // moves to slot 0 and kept ends at 1.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Read by index because OnFirstFrame may grow the vector, which would invalidate iterators.
    Component* component = firstFrameDue[i];
    if (!component->pendingDestroy && component->created && component->IsActiveAndEnabled()) {
      component->firstFrameDone = true;
      component->OnFirstFrame();
    } else if (!component->firstFrameDone) {
      // Uncreated, inactive or disabled components wait here for a later frame. Those pending
      // destruction stay as well, until EndFrame takes them out.
      firstFrameDue[kept++] = component;
    }
  }
  // Keep the entries added during the loop.
  std::move(firstFrameDue.begin() + static_cast<std::ptrdiff_t>(count), firstFrameDue.end(),
            firstFrameDue.begin() + static_cast<std::ptrdiff_t>(kept));
  // With count 3, kept 1 and two entries added by hooks, the size goes from 5 to 1 + (5 - 3) = 3.
  firstFrameDue.resize(kept + (firstFrameDue.size() - count));
}

void Scene::RebuildOrder() const {
  inOrder.clear();
  ForEachObject([this](SceneObject& object) {
    for (const auto& component : object.componentList) inOrder.push_back(component.get());
  });
  byUpdateOrder = inOrder;
  // A stable sort keeps tree order among equal update orders: components with orders 0, -1, 0 run
  // as second, first, third.
  std::stable_sort(byUpdateOrder.begin(), byUpdateOrder.end(), [](const Component* a, const Component* b) {
    return a->type().updateOrder < b->type().updateOrder;
  });
  frameHooks.clear();
  physicsStepHooks.clear();
  for (Component* component : byUpdateOrder) {
    if (component->type().hasFrameHook) frameHooks.push_back(component);
    if (component->type().hasPhysicsStepHook) physicsStepHooks.push_back(component);
  }
  orderDirty = false;
}

const std::vector<Component*>& Scene::ComponentsInOrder() const {
  if (orderDirty) RebuildOrder();
  return inOrder;
}

bool Scene::ActiveAndEnabled(const Component& component) const {
  // Component::IsActiveAndEnabled with the object's cached answer read in place: the frame's
  // hooks ask it of every component.
  if (!component.isEnabled) return false;
  const SceneObject& object = *component.owner;
  // The cached answer counts only if it was worked out at the current activityVersion; otherwise
  // activeInHierarchy is asked.
  return object.activeCheckedAt == activityVersion ? object.hierarchyActive : object.activeInHierarchy();
}

void Scene::RunFrameHooks() {
  if (orderDirty) RebuildOrder();
  // By index: a component added during the walk rebuilds the list (it joins next frame).
  const std::size_t count = frameHooks.size();
  // The size is read again on each pass because a hook may cause the list to be rebuilt with a
  // different length.
  for (std::size_t i = 0; i < count && i < frameHooks.size(); ++i) {
    Component* component = frameHooks[i];
    // Requiring firstFrameDone guarantees that OnFirstFrame has at least begun before OnFrame is
    // called.
    if (component->pendingDestroy || !component->firstFrameDone || !ActiveAndEnabled(*component)) continue;
    component->OnFrame();
  }
}

void Scene::RunPhysicsStepHooks() {
  if (orderDirty) RebuildOrder();
  const std::size_t count = physicsStepHooks.size();
  for (std::size_t i = 0; i < count && i < physicsStepHooks.size(); ++i) {
    Component* component = physicsStepHooks[i];
    // This asks only for created, so a physics step can reach a component before its OnFirstFrame
    // has run.
    if (component->pendingDestroy || !component->created || !ActiveAndEnabled(*component)) continue;
    component->OnPhysicsStep();
  }
}

void Scene::DetachAll(SceneObject& object) {
  // Children are detached before their parent's own components. For each component, sequences stop
  // first, then OnDetach runs, and its refs expire last.
  for (auto& child : object.childObjects) DetachAll(*child);
  for (auto& component : object.componentList) {
    component->StopAllSequences();
    component->OnDetach();
    component->ExpireRefs();
  }
  object.ExpireRefs();
}

void Scene::DestroyNow(std::unique_ptr<SceneObject> object) {
  DetachAll(*object);
  object.reset();
}

void Scene::EndFrame() {
  // Components first (their objects may survive), then whole objects. Destroying may queue
  // more destruction (OnDetach): loop until the queues are empty.
  while (!componentsToDestroy.empty() || !objectsToDestroy.empty()) {
    // The queue is moved out so that OnDetach can add requests without disturbing this walk; the
    // outer loop handles them on its next pass.
    auto components = std::move(componentsToDestroy);
    componentsToDestroy.clear();
    for (Component* component : components) {
      if (component->owner->pendingDestroy) continue;  // goes with its object
      auto& list = component->owner->componentList;
      auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
      if (found == list.end()) continue;
      // The list holds raw pointers, so an entry left behind would be dereferenced by the next
      // RunFirstFrames.
      std::erase(firstFrameDue, component);
      component->StopAllSequences();
      component->OnDetach();
      component->ExpireRefs();
      list.erase(found);
    }
    auto objects = std::move(objectsToDestroy);
    objectsToDestroy.clear();
    for (SceneObject* object : objects) {
      // A parent destroyed in the same frame takes this one with it.
      bool parentGoes = false;
      for (SceneObject* p = object->parentObject; p; p = p->parentObject) parentGoes = parentGoes || p->pendingDestroy;
      if (parentGoes) continue;
      std::erase_if(firstFrameDue, [object](Component* c) { return c->owner->IsDescendantOf(*object); });
      auto& siblings = object->parentObject ? object->parentObject->childObjects : rootObjects;
      auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == object; });
      if (found == siblings.end()) continue;
      // Ownership leaves the sibling list before teardown, so erasing the slot frees nothing and
      // OnDetach hooks run with the object already out of that list.
      std::unique_ptr<SceneObject> owned = std::move(*found);
      siblings.erase(found);
      DestroyNow(std::move(owned));
    }
    // The cached hook lists may still point at what was just freed, so they must not be walked
    // again before a rebuild.
    MarkStructureChanged();
  }
}

}  // namespace engine
