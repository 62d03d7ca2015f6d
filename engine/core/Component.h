// Components: the behaviour attached to scene objects. The frame loop calls their hooks;
// each hook is a no-op by default.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Assert.h"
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

  SceneObject& object() const {
    ENGINE_ASSERT(owner != nullptr);  // made by the registry and attached to an object
    return *owner;
  }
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

  // Run-time problems: one error line naming this component's object, its type and the field,
  // "Object (@id) › Type.field: message". The step that met the problem stops; the game goes on.

  /// Writes "Object (@id) › Type.field: message"; `field` may name an operation or an element
  /// ("Play", "covers[2]").
  void ReportProblem(std::string_view field, std::string_view message) const;
  /// Writes "Object (@id) › Type: message", for a problem of the component as a whole.
  void ReportProblem(std::string_view message) const;
  /// Writes "Object (@id) › Type.field: reference is empty".
  void ReportEmpty(std::string_view field) const;
  /// As ReportEmpty, once: writes nothing when `reported` is already set, and sets it. A hook
  /// that meets the same empty reference every frame keeps a flag so the log gets one line.
  void ReportEmptyOnce(bool& reported, std::string_view field) const;
  /// "Object (@id) › Type.field" (or "Object (@id) › Type" for an empty `field`): the start of
  /// this component's problem lines, for messages written elsewhere.
  std::string ProblemLabel(std::string_view field) const;

 private:
  friend class SceneObject;
  friend class Scene;
  friend struct ComponentType;
  friend class SequenceScheduler;
  // Validation reads the links and caches; tests break them through SceneTestAccess.
  friend struct SceneValidation;
  friend struct SceneTestAccess;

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
