// The physics frame system: owns the colliders of the running scene (a fresh set on each scene
// change), turns the collision world's overlap changes into trigger-entry and collision
// begin/end notifications after each physics step, and sends pointer press, drag and release
// to the object whose 3D collider is first under the pointer when the primary button goes down.
#pragma once

#include <memory>

#include "engine/base/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderRegistry.h"

namespace engine {

class PhysicsSystem : public FrameSystem {
 public:
  PhysicsSystem();

  void AfterPhysicsStep(World& world) override;
  void DispatchPointer(World& world) override;
  void SceneChanged(World& world) override;

  /// The colliders of `world`'s scene (registering them first if this system joined late).
  ColliderRegistry& Colliders(World& world);
  /// The physics system of the running world, or nullptr.
  static PhysicsSystem* Current();

 private:
  void Deliver(const ContactEvent& event, ColliderRegistry& registry);
  void RegisterScene(World& world);

  std::shared_ptr<ColliderRegistry> registry;
  const Scene* registeredScene = nullptr;
  Ref<SceneObject> pressTarget;  // the object the held press landed on
  bool buttonWasDown = false;
};

}  // namespace engine
