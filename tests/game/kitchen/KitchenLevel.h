// A level of tests/fixtures/game/kitchen under test (see tests/game/GameLevel.h), with presses,
// drags and releases over world points of its orthographic view.
#pragma once

#include <string>

#include "engine/camera/Camera.h"
#include "tests/game/GameLevel.h"

namespace kitchentest {

struct KitchenLevel : gametest::GameLevel {
  explicit KitchenLevel(const std::string& sceneFile) : GameLevel("kitchen", sceneFile) {}

  engine::Vector2 Pixel(engine::Vector2 world) const {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0});
    return {screen.x, screen.y};
  }
  /// The primary button goes down over `world` and the frame runs.
  void PressAt(engine::Vector2 world) {
    inputState.PressButton(Pixel(world));
    RunFrames(1);
  }
  /// The pointer moves over `world` (the button held) and the frame runs.
  void MoveTo(engine::Vector2 world) {
    inputState.MovePointer(Pixel(world));
    RunFrames(1);
  }
  void Release() {
    inputState.ReleaseButton();
    RunFrames(1);
  }
  /// Press and release on two frames over `world`, then one more frame.
  void TapAt(engine::Vector2 world) {
    PressAt(world);
    Release();
  }
  void TapOver(const std::string& id) {
    const engine::Vector3 p = Object(id).transform().position();
    TapAt({p.x, p.y});
  }
};

}  // namespace kitchentest
