// A small running session for collider tests: the engine components registered, a scene loaded
// from text, the game's systems in place, and an input state the test feeds between frames (or
// an input script).
// `Recorder` components write every physics and pointer notification they get to `calls`.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/EngineComponents.h"
#include "engine/app/Session.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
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
  /// `objects` is the body of the scene's "objects" array; `assets`, where mesh files come from.
  explicit PhysicsScene(std::string_view objects, std::unique_ptr<engine::ScriptedInput> script = nullptr,
                        engine::AssetStore* assets = nullptr)
      : session(Start(std::move(script), assets)),
        world(session->world()),
        physics(session->physics()),
        input(session->input()) {
    Calls().clear();
    auto loaded = engine::LoadSceneText("{\"objects\": [" + std::string(objects) + "]}", "t.scene.json", "T", nullptr);
    for (const auto& problem : loaded.problems) ADD_FAILURE() << problem.ToString();
    world.SetScene(std::move(loaded.scene));
  }

  static std::unique_ptr<engine::Session> Start(std::unique_ptr<engine::ScriptedInput> script,
                                                engine::AssetStore* assets) {
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Register<Recorder>("Recorder");
    std::vector<std::string> problems;
    return engine::Session::Create({.assets = assets, .fixedFrameTime = 0.02, .script = std::move(script)}, problems);
  }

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
    for (int i = 0; i < count; ++i) session->StepFrame(0.02);
  }

  std::unique_ptr<engine::Session> session;
  engine::World& world;
  engine::PhysicsSystem& physics;
  engine::InputState& input;
};

/// A main camera at z = -10 looking along +z (1280 x 720 pixels).
inline constexpr std::string_view kCamera =
    R"({"name": "Main Camera", "id": "cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera"}]})";

}  // namespace physics_test
