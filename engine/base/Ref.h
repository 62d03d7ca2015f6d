// Weak references to scene objects and components: a Ref reads as empty once its target is
// destroyed, so holders (fields, sequences, lambdas) never dangle.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/base/Assert.h"

namespace engine {

/// Base of everything a Ref can point at; owns the anchor that Refs watch.
class Tracked {
 public:
  Tracked() : anchor(std::make_shared<Tracked*>(this)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  /// Ends every Ref to this target now (destruction taking effect).
  void ExpireRefs() { anchor.reset(); }
  bool RefsExpired() const { return !anchor; }
  std::weak_ptr<Tracked*> Anchor() const { return anchor; }

 private:
  std::shared_ptr<Tracked*> anchor;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* pointer) { Reset(pointer); }
  Ref(T& object) { Reset(&object); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  /// The target, or nullptr once it is destroyed or when never set.
  T* Get() const { return anchor.expired() ? nullptr : target; }
  /// Calling through an empty reference is a bug: test it first (`if (ref) ref->...`).
  T* operator->() const {
    T* pointer = Get();
    ENGINE_ASSERT(pointer != nullptr);
    return pointer;
  }
  T& operator*() const {
    T* pointer = Get();
    ENGINE_ASSERT(pointer != nullptr);
    return *pointer;
  }
  explicit operator bool() const { return Get() != nullptr; }
  /// Whether a target was ever set, even if it is gone now.
  bool WasSet() const { return set; }

  void Reset(T* newTarget = nullptr) {
    target = newTarget;
    set = newTarget != nullptr;
    anchor = newTarget ? static_cast<const Tracked*>(newTarget)->Anchor() : std::weak_ptr<Tracked*>{};
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* target = nullptr;
  std::weak_ptr<Tracked*> anchor;
  bool set = false;
};

}  // namespace engine
