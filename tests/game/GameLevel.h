// Test harness for the game's behaviour: a fixture scene run in the game's session (every system
// of the real loop but rendering, the UI taking the taps that land on it first) on a fixed
// 0.02 s frame, taps fed into the input state, every log line kept and the mixed sound
// captured. Each level gets a fresh content folder: tests/fixtures/game/common (the fade
// controller, a pass-through outline shader), then tests/fixtures/game/FIXTURE, then generated
// clips (sounds/voice.wav and voice2.wav, 0.01 s of a steady tone; blip.wav 0.05 s; click.wav
// 0.25 s) and 4 x 4 pictures (art/face.png and first.png red, art/other.png and second.png blue).
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/Session.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/base/AssetStore.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/level/SceneLoader.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Image.h"
#include "engine/ui/UISystem.h"
#include "game/GameComponents.h"
#include "game/Scripts/GameManager.h"

namespace gametest {

namespace fs = std::filesystem;

inline constexpr double kFrame = 0.02;

/// A press queued for the next frame, released in the frame after it.
class QueuedInput {
 public:
  explicit QueuedInput(engine::InputState& state) : state(state) {}
  /// Feeds the queued press or release; called before each frame.
  void Feed() {
    if (pressNext)
      state.PressButton(pressAt);
    else if (releaseNext)
      state.ReleaseButton();
    releaseNext = pressNext;
    pressNext = false;
  }
  void PressNextFrame(engine::Vector2 pixels) {
    pressAt = pixels;
    pressNext = true;
  }

 private:
  engine::InputState& state;
  engine::Vector2 pressAt{0, 0};
  bool pressNext = false, releaseNext = false;
};

/// Collects the mix; a voice play shows as one burst of non-zero samples.
class CaptureOutput final : public engine::AudioOutput {
 public:
  void Write(const float* samples, int frameCount) override {
    for (int i = 0; i < frameCount; ++i) left.push_back(samples[static_cast<std::ptrdiff_t>(i) * 2]);
  }
  /// How many separate bursts of sound the mix holds so far.
  int Bursts() const {
    int count = 0;
    bool sounding = false;
    for (float sample : left) {
      const bool now = sample != 0.0f;
      if (now && !sounding) ++count;
      sounding = now;
    }
    return count;
  }
  std::vector<float> left;
};

/// Writes `seconds` of a steady tone as a 16-bit stereo WAV file.
inline void WriteTone(const fs::path& path, double seconds) {
  const std::vector<float> tone(static_cast<std::size_t>(seconds * 48000) * 2, 0.25f);
  const auto bytes = engine::EncodeWav16(tone);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// A fresh content folder for one fixture, removed with this object.
class ContentFolder {
 public:
  explicit ContentFolder(const std::string& fixture) : root(UniqueRoot(fixture)) {
    fs::remove_all(root.parent_path());
    fs::create_directories(root);
    const fs::path fixtures = fs::path(TEST_SOURCE_DIR) / "fixtures/game";
    fs::copy(fixtures / "common", root, fs::copy_options::recursive);
    fs::copy(fixtures / fixture, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(root / "sounds");
    for (const char* name : {"sounds/voice.wav", "sounds/voice2.wav"}) WriteTone(root / name, 0.01);
    WriteTone(root / "sounds/blip.wav", 0.05);
    WriteTone(root / "sounds/click.wav", 0.25);
    fs::create_directories(root / "art");
    for (const char* name : {"art/face.png", "art/first.png"})
      engine::WritePng((root / name).string(), engine::Image(4, 4, engine::Color(1, 0, 0, 1)));
    for (const char* name : {"art/other.png", "art/second.png"})
      engine::WritePng((root / name).string(), engine::Image(4, 4, engine::Color(0, 0, 1, 1)));
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;
  ~ContentFolder() {
    std::error_code ignored;
    fs::remove_all(root.parent_path(), ignored);
  }
  const fs::path root;

 private:
  // Per process and per folder: tests run in parallel, and a test may hold two levels.
  static fs::path UniqueRoot(const std::string& fixture) {
    static int made = 0;
    return fs::temp_directory_path() /
           ("game_" + fixture + "_" + std::to_string(::getpid()) + "_" + std::to_string(++made)) / "content";
  }
};

inline std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class GameLevel {
 public:
  /// Loads `scene` of tests/fixtures/game/`fixture`; load problems are test failures.
  GameLevel(const std::string& fixture, const std::string& scene)
      : folder(fixture),
        content(folder.root),
        store(content.string()),
        session(StartSession(store, capture)),
        world(session->world()),
        inputState(session->input()),
        physics(session->physics()),
        animation(session->animation()),
        audio(session->audio()),
        ui(session->ui()),
        input(inputState) {
    // A scene load finds NAME.scene.json in the fixture, or an empty scene of that name.
    world.SetSceneSource([this](const std::string& name) -> std::unique_ptr<engine::Scene> {
      loadedScenes.push_back(name);
      if (!fs::exists(content / (name + ".scene.json"))) return std::make_unique<engine::Scene>(name);
      return Load(name + ".scene.json", name);
    });
    world.SetScene(Load(scene, "Test"));
  }

  /// The game's systems with no rendering, on the fixed frame, random seed 7, mixing into a
  /// capture (`capture` is set to it).
  static std::unique_ptr<engine::Session> StartSession(engine::AssetStore& store, CaptureOutput*& capture) {
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::Log::SetStandardErrorEnabled(false);
    auto output = std::make_unique<CaptureOutput>();
    capture = output.get();
    std::vector<std::string> problems;
    auto session = engine::Session::Create(
        {.assets = &store, .fixedFrameTime = kFrame, .seed = 7, .audioOutput = std::move(output)}, problems);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    return session;
  }

  /// Loads a scene file of the fixture; its problems are test failures.
  std::unique_ptr<engine::Scene> Load(const std::string& file, const std::string& name) {
    auto result = engine::LoadSceneText(ReadText(content / file), file, name, &store);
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
    if (!found) throw std::runtime_error("no such component on @" + id);
    return *found;
  }
  template <class T>
  std::shared_ptr<T> Asset(const std::string& path) {
    return store.Get<T>(path);
  }

  /// Runs one frame, after feeding a queued press or release.
  void RunFrame() {
    input.Feed();
    session->StepFrame(kFrame);
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
  }
  /// Runs frames until the clock has reached `seconds` of scene time.
  void RunUntil(double seconds) {
    while (world.clock().Seconds() + 1e-9 < seconds) RunFrame();
  }
  double Now() { return world.clock().Seconds(); }
  long long Frame() { return world.clock().Frame(); }

  /// Presses the primary button in the next frame (at a pixel away from every test object).
  void PressNextFrame(engine::Vector2 pixels = {1, 1}) { input.PressNextFrame(pixels); }
  /// Presses in the next frame and runs that frame and the release frame.
  void Tap(engine::Vector2 pixels = {1, 1}) {
    PressNextFrame(pixels);
    RunFrames(2);
  }
  /// Presses the primary button in the next frame over the world point (x, y, 0) of the main
  /// camera's view; the caller runs the frames.
  void PressOverWorld(engine::Vector2 point) {
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 screen = camera->WorldToScreenPoint({point.x, point.y, 0});
    PressNextFrame({screen.x, screen.y});
  }
  /// Taps over the world position of an object of the room.
  void TapObject(const std::string& id) {
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 screen = camera->WorldToScreenPoint(Object(id).transform().position());
    Tap({screen.x, screen.y});
  }

  bool Logged(const std::string& text) const { return log.Contains(text); }
  int LoggedCount(const std::string& text) const { return log.Count(text); }
  /// The clock at the first line with exactly this text, or -1.
  double LoggedAt(const std::string& text) const {
    for (const auto& line : log.Lines())
      if (line.text == text) return line.time;
    return -1;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
  }
  int VoiceSounds() const { return capture->Bursts(); }

  ContentFolder folder;
  fs::path content;
  engine::LogCapture log;
  engine::AssetStore store;
  CaptureOutput* capture = nullptr;  // before the session, which sets it
  std::unique_ptr<engine::Session> session;
  engine::World& world;
  engine::InputState& inputState;
  engine::PhysicsSystem& physics;
  engine::AnimationSystem& animation;
  engine::AudioSystem& audio;
  engine::UISystem& ui;
  QueuedInput input;
  std::vector<std::string> loadedScenes;
};

}  // namespace gametest
