// The world: the running scene, the clock, the sequence queue, the random source, the screen
// size and the engine systems, and the frame loop that calls them in the fixed frame order.
//
// The world is the one "current" slot of the engine: a World is current from when it is made
// until another is made, and again once that one goes (an RAII scope), and everything else the
// game's code reaches through a static call (the clock behind Time, the sequences, the asset
// store, the input state, the audio system, the screen size, the random source) hangs off the
// current world.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"
#include "engine/space/Math.h"

namespace engine {

class World;

/// An engine system plugged into the frame loop; each hook runs at its fixed step.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void ReadInput(World&) {}         // step 1
  virtual void AfterPhysicsStep(World&) {}  // step 3, after OnPhysicsStep
  virtual void DispatchPointer(World&) {}   // step 4
  virtual void Animate(World&) {}           // step 8
  virtual void Render(World&) {}            // step 9
  virtual void FrameDone(World&) {}         // after rendering (audio, captures)
  virtual void SceneChanged(World&) {}      // a new scene is in place
};

/// Makes the scene of a name, or returns nullptr after logging why it cannot.
using SceneSource = std::function<std::unique_ptr<Scene>(const std::string& name)>;

class World {
 public:
  /// Physics steps every 0.02 s of scene time.
  static constexpr std::int64_t kPhysicsStepMicroseconds = 20000;
  /// Live frame times are capped so that a stall does not flood the physics steps.
  static constexpr double kMaxLiveFrameTime = 0.1;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Clock& clock() { return frameClock; }
  const Clock& clock() const { return frameClock; }
  SequenceScheduler& sequences() { return scheduler; }
  Scene* scene() const { return currentScene.get(); }
  /// The game's random source (Random:: reads it); --seed seeds it.
  RandomSource& random() { return randomSource; }
  /// The game's screen size in pixels (the window's game area, or --size; 1280x720 by default).
  Vector2 screenSize() const { return screenPixels; }
  void SetScreenSize(Vector2 pixels) { screenPixels = pixels; }

  /// Hangs a service of the run off the world (the asset store, the input state), not owned;
  /// nullptr takes it off. The service's own `Current()` finds it through the current world
  /// (engine/base/CurrentServices.h).
  template <class T>
  void Attach(T* service) {
    AttachType(typeid(T), service);
  }
  /// The attached service of type T, or nullptr.
  template <class T>
  T* Service() const {
    return static_cast<T*>(ServiceOfType(typeid(T)));
  }

  /// Puts `scene` in place now, creating its components (OnCreate). Every class-wide value
  /// (engine/core/ClassWide.h) is reset first.
  void SetScene(std::unique_ptr<Scene> scene);
  void SetSceneSource(SceneSource source) { sceneSource = std::move(source); }
  /// Loads the named scene at the end of this frame (the old scene is destroyed whole).
  void RequestSceneLoad(std::string name);
  /// Loads the named scene now; false when it cannot be made. Called during a frame (from a
  /// hook or a sequence), it waits for the end of the frame like RequestSceneLoad, since the
  /// running scene's components are still on the call stack.
  bool LoadScene(const std::string& name);

  /// Adds a system (not owned); systems run in the order added.
  void AddSystem(FrameSystem& system);
  void RemoveSystem(FrameSystem& system);
  template <class S>
  S* System() const;

  /// Runs one frame of `frameTime` seconds (ignored with a fixed frame time).
  void RunFrame(double frameTime);
  /// Physics steps run so far.
  long long PhysicsSteps() const { return physicsSteps; }

  /// The world of the running game: the one made last of those alive (nullptr outside one).
  static World* Current() { return current; }

 private:
  static void* FindCurrentService(const std::type_info& type);
  void AttachType(std::type_index type, void* service);
  void* ServiceOfType(std::type_index type) const;
  void RunOwedPhysicsSteps();
  void EndFrame();
  static void MakeCurrent(World* world);
  static std::uint64_t NextSystemsVersion();

  // Read by every hook that asks for the clock, the input or a system: kept in a plain pointer.
  static inline World* current = nullptr;
  // The last answer of System<S>() and the systems version it was found at.
  template <class S>
  struct SystemAnswer {
    std::uint64_t version;  // 0: never asked
    S* system;
  };
  template <class S>
  static inline SystemAnswer<S> rememberedSystem{0, nullptr};

  Clock frameClock;
  SequenceScheduler scheduler{frameClock};
  std::unique_ptr<Scene> currentScene;
  std::vector<FrameSystem*> systems;
  // Changes with every system added or removed, never repeating across worlds.
  std::uint64_t systemsVersion = NextSystemsVersion();
  std::vector<std::pair<std::type_index, void*>> services;
  RandomSource randomSource;
  Vector2 screenPixels{1280, 720};
  SceneSource sceneSource;
  std::string pendingScene;
  bool sceneLoadPending = false;
  bool inFrame = false;
  long long physicsSteps = 0;
};

template <class S>
S* World::System() const {
  // Systems are asked for on every query and frame; the list changes only while a run is set up.
  SystemAnswer<S>& answer = rememberedSystem<S>;
  if (answer.version == systemsVersion) return answer.system;
  S* found = nullptr;
  for (FrameSystem* system : systems)
    if ((found = dynamic_cast<S*>(system))) break;
  answer = {systemsVersion, found};
  return found;
}

}  // namespace engine
