// A session for UI tests: the engine's components registered, a scene loaded from JSON text, an
// input state fed between frames, and the game's systems (the UI after the input step).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/EngineComponents.h"
#include "engine/app/Session.h"
#include "engine/base/AssetStore.h"
#include "engine/camera/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/level/SceneLoader.h"
#include "engine/ui/UISystem.h"

namespace engine::test {

/// Counts calls of its operations, and the presses of "Fire1" the scene sees.
class TapCounter : public Component {
 public:
  int adds = 0, amount = 0, pressesSeen = 0;
  double addedAt = -1;  // the clock when Add last ran
  std::string said;
  void Add() {
    ++adds;
    addedAt = World::Current()->clock().Seconds();
  }
  void AddAmount(int value) { amount += value; }
  void Say(std::string words) { said = std::move(words); }
  void OnFrame() override {
    if (Input::ButtonPressed("Fire1")) ++pressesSeen;
  }
  static constexpr auto operations =
      Operations(Operation("Add", &TapCounter::Add), Operation("AddAmount", &TapCounter::AddAmount),
                 Operation("Say", &TapCounter::Say));
};

/// The build's content folder, which holds the fonts, once the content target has run; else
/// the source one.
inline std::string TestContentDir() {
  const std::string built = std::string(TEST_BINARY_DIR) + "/content";
  return std::filesystem::exists(built + "/fonts/DejaVuSans.ttf") ? built : TEST_CONTENT_DIR;
}

class UIScene {
 public:
  explicit UIScene(Vector2 screenSize = {960, 540})
      : store(TestContentDir()),
        session(Start(store, screenSize)),
        world(session->world()),
        input(session->input()),
        ui(session->ui()) {}

  static std::unique_ptr<Session> Start(AssetStore& store, Vector2 screenSize) {
    RegisterEngineComponents();
    ComponentRegistry::Register<TapCounter>("TapCounter");
    std::vector<std::string> problems;
    return Session::Create({.assets = &store, .fixedFrameTime = 0.02, .screenSize = screenSize}, problems);
  }

  /// Loads `objectsJson` (the scene's "objects" array); false, after failing the test, on problems.
  bool Load(const std::string& objectsJson) {
    SceneLoadResult result = LoadSceneText(R"({"objects":)" + objectsJson + "}", "ui.scene.json", "UI", &store);
    for (const Problem& problem : result.problems) ADD_FAILURE() << problem.ToString();
    if (!result.scene || !result.problems.empty()) return false;
    world.SetScene(std::move(result.scene));
    return true;
  }
  /// A press at `point` (pixels) in the next frame, released in the one after.
  void Tap(Vector2 point) {
    input.PressButton(point);
    world.RunFrame(0.02);
    input.ReleaseButton();
    world.RunFrame(0.02);
  }
  template <class T>
  T& Get(const char* id) {
    SceneObject* object = world.scene()->FindById(id);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error(std::string("no such component on @") + id);
    return *component;
  }
  ScreenRect RectOf(const char* id) {
    const Vector4 rect = Get<UIRect>(id).ScreenRect();
    return {{rect.x, rect.y}, {rect.x + rect.z, rect.y + rect.w}};
  }

  AssetStore store;
  std::unique_ptr<Session> session;
  World& world;
  InputState& input;
  UISystem& ui;
};

}  // namespace engine::test
