// A level under test: a scene file of tests/fixtures/game/flow run headless (no rendering)
// with a fixed frame time of 0.02 s, taps fed through the input state, and every log line kept.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/EngineComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/level/AssetStore.h"
#include "engine/level/SceneLoader.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/space/Camera.h"
#include "engine/ui/UIComponents.h"
#include "game/GameComponents.h"

namespace flowtest {

inline constexpr double kFrame = 0.02;

inline std::string FixtureDir() { return std::string(TEST_SOURCE_DIR) + "/fixtures/game/flow"; }

/// Writes a short clip of `seconds` (a quiet tone) as a 16-bit WAV file.
inline void WriteClip(const std::filesystem::path& path, double seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 48000) * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * static_cast<float>((i / 40) % 2);
  const std::vector<std::uint8_t> bytes = engine::EncodeWav16(samples);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// The fixture folder copied into the build tree, one copy per test process (tests run in
/// parallel), with its sounds generated there; the copy goes when the process ends.
class FixtureCopy {
 public:
  FixtureCopy() : dir(std::filesystem::path(TEST_BINARY_DIR) / ("game-flow-fixtures-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(FixtureDir(), dir, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir / "sounds");
    WriteClip(dir / "sounds" / "blip.wav", 0.05);
    WriteClip(dir / "sounds" / "click.wav", 0.25);
  }
  ~FixtureCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  const std::filesystem::path dir;
};

inline std::string AssetDir() {
  static const FixtureCopy copy;
  return copy.dir.string();
}

inline std::string ReadFixture(const std::string& name) {
  std::ifstream file(FixtureDir() + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

/// Feeds queued presses into the input state at step 1 of each frame.
class QueuedInput : public engine::FrameSystem {
 public:
  explicit QueuedInput(engine::InputState& state) : state(state) {}
  void ReadInput(engine::World&) override {
    if (pressNext) state.PressButton(pressAt);
    else if (releaseNext) state.ReleaseButton();
    releaseNext = pressNext;
    pressNext = false;
    state.BeginFrame();
  }
  void TapNextFrame(engine::Vector2 pixels) {
    pressAt = pixels;
    pressNext = true;
  }

 private:
  engine::InputState& state;
  engine::Vector2 pressAt{0, 0};
  bool pressNext = false, releaseNext = false;
};

/// The UI element types the fixtures use; registering a type again only renews it.
inline void RegisterUiTypes() {
  engine::ComponentRegistry::Register<engine::Canvas>("Canvas");
  engine::ComponentRegistry::Register<engine::UIRect>("UIRect");
  engine::ComponentRegistry::Register<engine::ImageElement>("ImageElement");
  engine::ComponentRegistry::Register<engine::TextElement>("TextElement");
}

class FlowLevel {
 public:
  /// Loads a fixture scene (assets under the fixture folder); failures are test failures.
  explicit FlowLevel(const std::string& sceneFile) : store(AssetDir()), input(inputState) {
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    RegisterUiTypes();
    engine::AssetStore::SetCurrent(&store);
    engine::Log::SetStandardErrorEnabled(false);
    previousInput = engine::Input::SetCurrent(&inputState);
    world.clock().SetFixedFrameTime(kFrame);
    world.AddSystem(input);
    world.AddSystem(physics);
    world.AddSystem(animation);
    world.AddSystem(audio);
    world.SetSceneSource([this](const std::string& name) -> std::unique_ptr<engine::Scene> {
      loadedScenes.push_back(name);
      return Load(name + ".scene.json", name);
    });
    world.SetScene(Load(sceneFile, "Test"));
  }
  ~FlowLevel() {
    engine::Input::SetCurrent(previousInput);
    engine::AssetStore::SetCurrent(nullptr);
  }

  std::unique_ptr<engine::Scene> Load(const std::string& file, const std::string& name) {
    auto result = engine::LoadSceneText(ReadFixture(file), file, name, &store);
    for (const auto& problem : result.problems) ADD_FAILURE() << problem.ToString();
    if (!result.scene) return std::make_unique<engine::Scene>(name);
    return std::move(result.scene);
  }

  engine::SceneObject& Object(const std::string& id) const {
    engine::SceneObject* found = world.scene()->FindById(id);
    if (!found) throw std::runtime_error("no object @" + id);
    return *found;
  }
  template <class T>
  T& Get(const std::string& id) const {
    T* found = Object(id).GetComponent<T>();
    if (!found) throw std::runtime_error("no component on @" + id);
    return *found;
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(kFrame);
  }
  /// Runs frames until the clock has reached `seconds` (scene time).
  void RunUntil(double seconds) {
    while (world.clock().Seconds() + 1e-9 < seconds) world.RunFrame(kFrame);
  }
  double Now() { return world.clock().Seconds(); }

  /// Presses the primary button next frame over the world point (x, y) of the main camera's view.
  void TapWorld(engine::Vector2 point) {
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 screen = camera->WorldToScreenPoint({point.x, point.y, 0});
    input.TapNextFrame({screen.x, screen.y});
  }
  void TapObject(const std::string& id) {
    const engine::Vector3 p = Object(id).transform().position();
    TapWorld({p.x, p.y});
  }

  bool Logged(const std::string& text) const { return log.Contains(text); }
  int LoggedCount(const std::string& text) const { return log.Count(text); }
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
  }

  engine::LogCapture log;
  engine::AssetStore store;
  engine::InputState inputState;
  QueuedInput input;
  engine::PhysicsSystem physics;
  engine::AnimationSystem animation;
  engine::AudioSystem audio;
  engine::World world;
  std::vector<std::string> loadedScenes;

 private:
  engine::InputState* previousInput = nullptr;
};

}  // namespace flowtest
