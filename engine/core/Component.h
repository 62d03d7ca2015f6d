// Components: the behaviour attached to scene objects. The frame loop calls their hooks;
// each hook is a no-op by default.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class RenderTexture;
struct ComponentType;

class Component : public Tracked {
 public:
  ~Component() override;

  SceneObject& object() const { return *owner; }
  Transform& transform() const;
  /// The class's type record (name, fields, update order).
  const ComponentType& type() const { return *componentType; }

  /// Disabled components get no per-frame hooks; their sequences keep running.
  bool enabled() const { return isEnabled; }
  void SetEnabled(bool value);
  /// Enabled, and its object active in hierarchy.
  bool IsActiveAndEnabled() const;
  /// Destroy() was called; the component goes at the end of the frame.
  bool destroyPending() const { return pendingDestroy; }

  // Hooks.
  virtual void OnCreate() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnTriggerEntry(Collider& /*other*/) {}
  virtual void OnCollisionBegin(Collider& /*other*/) {}
  virtual void OnCollisionEnd(Collider& /*other*/) {}
  virtual void OnPointerPress() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerRelease() {}
  /// A full-screen pass after the camera renders: read `source`, write `destination`.
  /// Only called on components of the camera's object that declare `hasImagePass`.
  virtual void OnImagePass(RenderTexture& /*source*/, RenderTexture& /*destination*/) {}
  virtual bool HasImagePass() const { return false; }

  /// Engine-internal: the component joins or leaves its scene (before OnCreate; when its
  /// destruction takes effect). Engine components register with their systems here.
  virtual void OnAttach() {}
  virtual void OnDetach() {}

  /// Starts a timed sequence: it runs at once up to its first wait.
  void StartSequence(Sequence sequence);
  /// Ends every sequence this component started (a running step completes first).
  void StopAllSequences();
  /// Calls `operation` on this component after `seconds` of scene time.
  template <class T>
  void CallLater(void (T::*operation)(), double seconds);
  /// How many of this component's sequences are running.
  int RunningSequenceCount() const;

 private:
  friend class SceneObject;
  friend class Scene;
  friend struct ComponentType;
  friend class SequenceScheduler;

  SceneObject* owner = nullptr;
  const ComponentType* componentType = nullptr;
  bool isEnabled = true;
  bool created = false;
  bool firstFrameDone = false;
  bool pendingDestroy = false;
  int runningSequences = 0;
};

namespace detail {
template <class T>
Sequence CallAfter(T* self, void (T::*operation)(), double seconds) {
  co_await Wait(seconds);
  (self->*operation)();
}
}  // namespace detail

template <class T>
void Component::CallLater(void (T::*operation)(), double seconds) {
  StartSequence(detail::CallAfter(static_cast<T*>(this), operation, seconds));
}

}  // namespace engine
