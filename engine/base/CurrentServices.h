// Reaches the services attached to the current world (World::Attach) from modules that do not
// know the world: the asset store, the input state. The world installs the lookup when one is
// made; while no world is alive every lookup finds nothing.
#pragma once

#include <typeinfo>

namespace engine {

class CurrentServices {
 public:
  using Lookup = void* (*)(const std::type_info& type);
  /// Installed by the world.
  static void SetLookup(Lookup lookup);
  /// The current world's service of type T, or nullptr.
  template <class T>
  static T* Find() {
    return static_cast<T*>(FindType(typeid(T)));
  }

 private:
  static void* FindType(const std::type_info& type);
};

}  // namespace engine
