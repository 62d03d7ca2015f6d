// Class-wide values: one value shared by every instance of a component class (a puzzle's
// shared counter, a flag that several components read) that lives for the program run.
// The game loops (its last scene loads its first again), so the world starts every such value
// afresh whenever it puts a new scene in place, before that scene's components are created:
// a second play in the same run begins as the first did.
#pragma once

#include <functional>
#include <utility>

namespace engine {

namespace classwide {
/// Adds a reset to the program's list; the list lives as long as the program.
void RegisterReset(std::function<void()> reset);
}  // namespace classwide

/// Puts every class-wide value back to its initial value. Called by World::SetScene.
void ResetClassWideValues();

/// A value shared by all instances of a class: `static inline engine::ClassWide<int> count{0};`
/// reads as `*count` or `count.value()`. Declared at namespace or class scope only (a static
/// object), since the reset list keeps its address for the program run.
template <class T>
class ClassWide {
 public:
  explicit ClassWide(T initial = T{}) : initialValue(initial), current(std::move(initial)) {
    classwide::RegisterReset([this] { current = initialValue; });
  }
  ClassWide(const ClassWide&) = delete;
  ClassWide& operator=(const ClassWide&) = delete;

  T& value() { return current; }
  const T& value() const { return current; }
  T& operator*() { return current; }
  const T& operator*() const { return current; }
  T* operator->() { return &current; }
  const T* operator->() const { return &current; }
  ClassWide& operator=(T newValue) {
    current = std::move(newValue);
    return *this;
  }

 private:
  const T initialValue;
  T current;
};

}  // namespace engine
