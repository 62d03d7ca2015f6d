// Reaches the services attached to the current world (World::Attach) from modules that do not
// know the world: the asset store, the input state. The world installs the lookup when one is
// made; while no world is alive every lookup finds nothing.
//
// Hooks ask for these every frame (every sprite reading the input), so each type keeps the answer
// it found last with the generation it was found at; the world starts a new generation whenever
// the answer may change (a world made or gone, a service attached or taken off).
#pragma once

#include <cstdint>
#include <typeinfo>

namespace engine {

class CurrentServices {
 public:
  using Lookup = void* (*)(const std::type_info& type);
  /// Installed by the world.
  static void SetLookup(Lookup lookup);
  /// Forgets every remembered answer: the current world or its services changed.
  static void Invalidate() { ++generation; }
  /// The current world's service of type T, or nullptr.
  template <class T>
  static T* Find() {
    Answer& answer = remembered<T>;
    if (answer.generation != generation) {
      answer.service = FindType(typeid(T));
      answer.generation = generation;
    }
    return static_cast<T*>(answer.service);
  }

 private:
  struct Answer {
    std::uint64_t generation;  // 0: never asked
    void* service;
  };
  static void* FindType(const std::type_info& type);

  static inline std::uint64_t generation = 1;
  template <class T>
  static inline Answer remembered{0, nullptr};
};

}  // namespace engine
