/*
 * Keeps a node's place in the scene tree, its active state and its component list in step with the
 * scene's caches. A change of flag or parent follows one pattern: read the effective active state,
 * change the flag or link, renew the scene's activity version, then compare and pass a difference
 * down the subtree. That pass runs OnCreate for components not yet created, or stops sequences.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Scene.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : name(std::move(name)), owningScene(&scene) {}

SceneObject::~SceneObject() = default;

ObjectTag& ObjectTag::operator=(std::string value) {
  // Assigning the same text leaves the scene's state version alone, so look-ups cached by tag stay
  // valid.
  if (value != text) {
    text = std::move(value);
    owner.scene().MarkStateChanged();
  }
  return *this;
}

bool SceneObject::activeInHierarchy() const {
  // Cached until an active flag or the tree changes anywhere in the scene: hooks and queries
  // ask this for every component, every frame.
  const unsigned long long version = owningScene->activityVersion;
  if (activeCheckedAt != version) {
    bool active = true;
    for (const SceneObject* object = this; object && active; object = object->parentObject) active = object->selfActive;
    hierarchyActive = active;
    activeCheckedAt = version;
  }
  return hierarchyActive;
}

void SceneObject::InitializeActive(bool active) {
  if (active == selfActive) return;
  selfActive = active;
  owningScene->MarkActivityChanged();
}

void SceneObject::SetActive(bool active) {
  if (active == selfActive) return;
  // Read before the flag changes. Under an inactive parent both readings are false, so no hook
  // runs.
  const bool wasActive = activeInHierarchy();
  selfActive = active;
  owningScene->MarkActivityChanged();
  if (activeInHierarchy() != wasActive) OnActiveInHierarchyChanged(!wasActive);
}

// The walk visits this object without testing its own flag, which is already off when
// SetActive(false) leads here.
void SceneObject::OnActiveInHierarchyChanged(bool nowActive) {
  // Only the part of the subtree whose own flags are on changes state.
  VisitDepthFirst(false, [&](const SceneObject& visited) {
    auto& object = const_cast<SceneObject&>(visited);
    for (const auto& component : object.componentList) {
      if (nowActive) {
        if (!component->created && !component->pendingDestroy && !owningScene->tearingDown) {
          // Set before the call, so a nested activation from inside OnCreate cannot create the
          // component twice.
          component->created = true;
          component->OnCreate();
        }
      } else {
        component->StopAllSequences();
      }
    }
    return false;
  });
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  // Starts at the object itself, so SetParent also refuses to put an object under itself.
  for (const SceneObject* object = this; object; object = object->parentObject)
    if (object == &ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPlacement) {
  if (newParent == parentObject) return;
  if (newParent && newParent->IsDescendantOf(*this)) return;  // would make a cycle
  const bool wasActive = activeInHierarchy();
  // World values depend on the parent chain, so they are taken before the links change.
  const Vector3 worldPosition = placement.position();
  const Quaternion worldRotation = placement.rotation();
  const Vector3 worldScale = placement.lossyScale();

  auto& from = parentObject ? parentObject->childObjects : owningScene->rootObjects;
  auto found = std::find_if(from.begin(), from.end(), [this](const auto& child) { return child.get() == this; });
  // Ownership leaves the slot before the erase; erasing a filled slot would delete this very
  // object.
  std::unique_ptr<SceneObject> self = std::move(*found);
  from.erase(found);
  auto& to = newParent ? newParent->childObjects : owningScene->rootObjects;
  to.push_back(std::move(self));
  parentObject = newParent;
  owningScene->MarkActivityChanged();
  placement.MarkChanged();  // the world placement follows the new parent

  if (keepWorldPlacement) {
    placement.SetPosition(worldPosition);
    placement.SetRotation(worldRotation);
    const Vector3 parentScale = newParent ? newParent->placement.lossyScale() : Vector3(1);
    // Local scale is world scale over parent scale, per axis: world 6 under parent 2 gives 3. A
    // zero parent axis keeps the world value instead of dividing by zero.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    placement.SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                             divide(worldScale.z, parentScale.z)});
  }
  owningScene->MarkStructureChanged();
  if (activeInHierarchy() != wasActive) OnActiveInHierarchyChanged(!wasActive);
}

std::string SceneObject::Path() const { return parentObject ? parentObject->Path() + "/" + name : name; }

std::string SceneObject::Label() const { return id.empty() ? name : name + " (@" + id + ")"; }

Component* SceneObject::AddComponent(const ComponentType& type) {
  std::unique_ptr<Component> component = type.create();
  Component* added = component.get();
  AttachComponent(std::move(component), type);
  // On an inactive object OnCreate waits for the pass in OnActiveInHierarchyChanged.
  if (activeInHierarchy() && !owningScene->tearingDown) {
    added->created = true;
    added->OnCreate();
  }
  return added;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
  ComponentType::Bind(*component, type);
  component->owner = this;
  Component& attached = *component;
  componentList.push_back(std::move(component));
  owningScene->Attached(attached);
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
  // "A/B/C" finds A at any depth, then looks for "B/C" below it. The first A found is final, even
  // if another A holds the rest.
  if (auto slash = childName.find('/'); slash != std::string_view::npos) {
    SceneObject* first = FindChild(childName.substr(0, slash));
    return first ? first->FindChild(childName.substr(slash + 1)) : nullptr;
  }
  // Direct children win over deeper matches, even over those under an earlier sibling. Active
  // flags play no part.
  for (const auto& child : childObjects)
    if (child->name == childName) return child.get();
  for (const auto& child : childObjects)
    if (SceneObject* deeper = child->FindChild(childName)) return deeper;
  return nullptr;
}

}  // namespace engine
