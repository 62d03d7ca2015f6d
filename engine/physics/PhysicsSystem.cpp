#include "engine/physics/PhysicsSystem.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

// Calls `hook` on each component of `object` that is live, enabled and active when its turn
// comes: an earlier call may disable, deactivate or destroy the later ones.
template <class Hook>
void NotifyComponents(SceneObject& object, Hook&& hook) {
  std::vector<Ref<Component>> targets;
  targets.reserve(object.components().size());
  for (const auto& component : object.components()) targets.emplace_back(component.get());
  for (const Ref<Component>& target : targets) {
    Component* component = target.Get();
    if (!component || component->destroyPending() || !component->IsActiveAndEnabled()) continue;
    hook(*component);
  }
}

void NotifyContact(ContactKind kind, const Ref<Collider>& receiver, const Ref<Collider>& other) {
  Collider* side = receiver.Get();
  if (!side || !other) return;
  NotifyComponents(side->object(), [&](Component& component) {
    Collider* otherCollider = other.Get();
    if (!otherCollider) return;
    switch (kind) {
      case ContactKind::TriggerEntry: component.OnTriggerEntry(*otherCollider); break;
      case ContactKind::CollisionBegin: component.OnCollisionBegin(*otherCollider); break;
      case ContactKind::CollisionEnd: component.OnCollisionEnd(*otherCollider); break;
    }
  });
}

enum class PointerHook { Press, Drag, Release };

void NotifyPointer(PointerHook hook, const Ref<SceneObject>& target) {
  SceneObject* object = target.Get();
  if (!object) return;
  NotifyComponents(*object, [hook](Component& component) {
    switch (hook) {
      case PointerHook::Press: component.OnPointerPress(); break;
      case PointerHook::Drag: component.OnPointerDrag(); break;
      case PointerHook::Release: component.OnPointerRelease(); break;
    }
  });
}

}  // namespace

PhysicsSystem::PhysicsSystem() : registry(std::make_shared<ColliderRegistry>()) {}

PhysicsSystem* PhysicsSystem::Current() {
  World* world = World::Current();
  return world ? world->System<PhysicsSystem>() : nullptr;
}

ColliderRegistry& PhysicsSystem::Colliders(World& world) {
  if (registeredScene != world.scene()) RegisterScene(world);
  return *registry;
}

void PhysicsSystem::SceneChanged(World& world) { RegisterScene(world); }

void PhysicsSystem::RegisterScene(World& world) {
  // The old scene's colliders have left already; their shapes and pairs go with the old set.
  registry = std::make_shared<ColliderRegistry>();
  registeredScene = world.scene();
  pressTarget.Reset();
  if (!registeredScene) return;
  registeredScene->ForEachObject([this](SceneObject& object) {
    for (const auto& component : object.components())
      if (auto* collider = dynamic_cast<Collider*>(component.get())) registry->Add(*collider);
  });
}

void PhysicsSystem::AfterPhysicsStep(World& world) {
  Colliders(world).SyncAll(ColliderRegistry::Kinds::Volumes);  // polygons take no part in overlaps
  // Held for the whole delivery: a hook that loads another scene replaces `registry`.
  const std::shared_ptr<ColliderRegistry> stepping = registry;
  const std::vector<ContactEvent> events = stepping->world().StepOverlaps();
  for (const ContactEvent& event : events) Deliver(event, *stepping);
}

void PhysicsSystem::Deliver(const ContactEvent& event, ColliderRegistry& colliders) {
  const Ref<Collider> first = colliders.Find(event.firstOwner);
  const Ref<Collider> second = colliders.Find(event.secondOwner);
  // A pair whose collider was destroyed has no one to name as the other side.
  if (!first || !second) return;
  NotifyContact(event.kind, first, second);
  NotifyContact(event.kind, second, first);
}

void PhysicsSystem::DispatchPointer(World& world) {
  const bool pressed = Input::ButtonPressed(kPrimaryButton);
  const bool held = Input::ButtonHeld(kPrimaryButton);
  const bool released = Input::ButtonReleased(kPrimaryButton);
  Colliders(world);  // a scene this system has not seen yet drops an old press
  // A press from an earlier frame that ended this frame (perhaps before a new press).
  if (buttonWasDown && released) {
    Ref<SceneObject> ended = pressTarget;
    pressTarget.Reset();
    NotifyPointer(PointerHook::Release, ended);
  }
  if (pressed) {
    RaycastHit hit;
    pressTarget = Physics::RaycastFromScreen(Input::PointerPosition(), hit) ? Ref<SceneObject>(hit.object) : nullptr;
    NotifyPointer(PointerHook::Press, pressTarget);
    if (!held) {  // pressed and let go within this frame
      Ref<SceneObject> ended = pressTarget;
      pressTarget.Reset();
      NotifyPointer(PointerHook::Release, ended);
    }
  } else if (held && buttonWasDown) {
    NotifyPointer(PointerHook::Drag, pressTarget);
  }
  buttonWasDown = held;
}

}  // namespace engine
