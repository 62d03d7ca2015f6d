// A small running world for collider tests: the engine components registered, a scene loaded
// from text, the physics system in place, and an input state the test feeds between frames.
// `Recorder` components write every physics and pointer notification they get to `calls`.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/level/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace physics_test {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public engine::Component {
 public:
  static constexpr auto fields = engine::Fields();
  void OnTriggerEntry(engine::Collider& other) override { Note("trigger", &other); }
  void OnCollisionBegin(engine::Collider& other) override { Note("begin", &other); }
  void OnCollisionEnd(engine::Collider& other) override { Note("end", &other); }
  void OnPointerPress() override { Note("press"); }
  void OnPointerDrag() override { Note("drag"); }
  void OnPointerRelease() override { Note("release"); }

 private:
  void Note(const char* what, engine::Collider* other = nullptr) {
    std::string line = object().name + " " + what;
    if (other) line += " " + other->object().name;
    Calls().push_back(line);
  }
};

class PhysicsScene {
 public:
  /// `objects` is the body of the scene's "objects" array.
  explicit PhysicsScene(std::string_view objects, bool feedInputHere = true) : feedInputHere(feedInputHere) {
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Register<Recorder>("Recorder");
    Calls().clear();
    auto loaded = engine::LoadSceneText("{\"objects\": [" + std::string(objects) + "]}", "t.scene.json", "T", nullptr);
    for (const auto& problem : loaded.problems) ADD_FAILURE() << problem.ToString();
    world.clock().SetFixedFrameTime(0.02);
    world.AddSystem(physics);
    world.SetScene(std::move(loaded.scene));
    previousInput = engine::Input::SetCurrent(&input);
  }
  ~PhysicsScene() { engine::Input::SetCurrent(previousInput); }

  engine::SceneObject& Object(std::string_view id) {
    engine::SceneObject* object = world.scene()->FindById(id);
    if (!object) throw std::runtime_error("no object @" + std::string(id));
    return *object;
  }
  template <class T>
  T& Get(std::string_view id) {
    T* component = Object(id).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on @" + std::string(id));
    return *component;
  }
  void RunFrames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      if (feedInputHere) input.BeginFrame();
      world.RunFrame(0.02);
    }
  }

  engine::World world;
  engine::PhysicsSystem physics;
  engine::InputState input;

 private:
  bool feedInputHere;
  engine::InputState* previousInput = nullptr;
};

/// A main camera at z = -10 looking along +z (1280 x 720 pixels).
inline constexpr std::string_view kCamera =
    R"({"name": "Main Camera", "id": "cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera"}]})";

}  // namespace physics_test
