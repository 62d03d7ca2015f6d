// Test harness for the radio puzzle: a fixture of tests/fixtures/game/radio run as a GameLevel,
// with presses, pointer moves and releases fed one frame at a time (a swipe or a drag), and
// screen points of objects through the main camera.
#pragma once

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/space/Euler.h"
#include "game/Scripts/AudioManager.h"
#include "game/Scripts/InteractableObject.h"
#include "game/Scripts/Puzzles/PuzzleManager.h"
#include "game/Scripts/Puzzles/PuzzleSettings.h"
#include "tests/game/GameLevel.h"

namespace radiotest {

struct RadioLevel : gametest::GameLevel {
  explicit RadioLevel(const std::string& scene) : GameLevel("radio", scene) {}

  /// The primary button goes down at `pixels` in the next frame, which runs.
  void Press(engine::Vector2 pixels) {
    inputState.PressButton(pixels);
    RunFrames(1);
  }
  /// The pointer moves to `pixels` in the next frame (the button keeps its state), which runs.
  void Move(engine::Vector2 pixels) {
    inputState.MovePointer(pixels);
    RunFrames(1);
  }
  /// The primary button goes up in the next frame, which runs.
  void Release() {
    inputState.ReleaseButton();
    RunFrames(1);
  }
  /// Press, release and one frame more: a tap at `pixels`.
  void TapAt(engine::Vector2 pixels) {
    Press(pixels);
    Release();
  }
  /// Where the object's world position lies on the screen (pixels).
  engine::Vector2 ScreenOf(const std::string& id) const {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(Object(id).transform().position());
    return {screen.x, screen.y};
  }
  engine::Vector2 ScreenOf(engine::Vector3 world) const {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  /// The world yaw of an object in degrees, in [0, 360).
  float Yaw(const std::string& id) const { return Object(id).transform().eulerAngles().y; }
  engine::Vector3 Position(const std::string& id) const { return Object(id).transform().position(); }
};

/// The whole radio (fixtures/game/radio/radio.scene.json), its puzzle not yet open.
struct RadioRig : RadioLevel {
  RadioRig() : RadioLevel("radio.scene.json") { RunFrames(1); }
  PuzzleManager& manager() { return Get<PuzzleManager>("puzzles"); }
  /// Opens the radio puzzle as its interactable object would, and runs that frame.
  void OpenRadio() {
    manager().StartPuzzle(&Get<PuzzleSettings>("radioSettings"));
    RunFrames(1);
  }
  /// Leaves the open puzzle unfinished as the level UI would, and runs that frame.
  void LeaveRadio() {
    manager().ExitPuzzle(&Get<InteractableObject>("radioOpener"));
    RunFrames(1);
  }
  /// A tap over the object's world position.
  void Tap(const std::string& id) { TapAt(ScreenOf(id)); }
  bool Exists(const std::string& id) { return world.scene()->FindById(id) != nullptr; }
  bool Muted(const std::string& id) { return Get<engine::AudioSource>(id).mute; }
  bool LayeredMusicRunning() { return !Get<AudioManager>("audio").normalMusicRunning; }
  std::string State(const std::string& id) { return Get<engine::AnimationController>(id).CurrentStateName(); }
};

}  // namespace radiotest
