// Support for the core tests: the game's session on a fixed frame time, a journal that test components
// write their hooks to, and probe components that record every hook they get.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Session.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/level/SceneLoader.h"

namespace coretest {

using namespace engine;

/// What the test components saw, in order ("a.OnFrame@3").
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}
inline void Note(std::string text) { Journal().push_back(std::move(text)); }
/// "what@FRAME", stamped with the running frame.
inline void NoteAt(const std::string& what) { Note(what + "@" + std::to_string(Time::FrameCount())); }

/// Waits once and notes the frame it resumed on.
inline Sequence WaitOnce(std::string name, double seconds) {
  co_await Wait(seconds);
  NoteAt(name);
}

/// Waits `count` times in a row, noting each resumption.
inline Sequence WaitRepeatedly(std::string name, double seconds, int count) {
  for (int i = 0; i < count; ++i) {
    co_await Wait(seconds);
    NoteAt(name);
  }
}

/// Records every hook as "label.Hook" (the label is its object's name unless given).
class Probe : public Component {
 public:
  std::string label;
  Ref<Probe> peer;
  int frames = 0;
  static constexpr auto fields =
      Fields(Designer("label", &Probe::label), Designer("peer", &Probe::peer), Runtime("frames", &Probe::frames));

  /// Physics steps are noted only when a test asks (one runs every 0.02 s frame).
  static inline bool notePhysicsSteps = false;

  std::string Name() const { return label.empty() ? object().name : label; }
  void OnCreate() override { Note(Name() + ".OnCreate" + (peer ? " peer=" + peer->Name() : "")); }
  void OnFirstFrame() override { Note(Name() + ".OnFirstFrame"); }
  void OnFrame() override {
    ++frames;
    Note(Name() + ".OnFrame");
  }
  void OnPhysicsStep() override {
    if (notePhysicsSteps) Note(Name() + ".OnPhysicsStep");
  }
  void OnDetach() override { Note(Name() + ".OnDetach"); }
};

/// A probe whose class runs before the default update order.
class EarlyProbe : public Probe {
 public:
  using FieldBase = Probe;
  static constexpr int updateOrder = -5;
};

/// Registers the probes under "Probe" and "EarlyProbe" and empties the journal.
inline void ResetProbes() {
  ComponentRegistry::Register<Probe>("Probe");
  ComponentRegistry::Register<EarlyProbe>("EarlyProbe");
  Probe::notePhysicsSteps = false;
  Journal().clear();
}

/// A component with no behaviour of its own: owns sequences in tests.
class Owner : public Component {};

/// A session on a fixed frame time holding one scene, made empty or loaded from text.
class FixedWorld {
 public:
  explicit FixedWorld(double frameTime = 0.02) : session(Start(frameTime)), world(session->world()) {
    ResetProbes();
    world.SetScene(std::make_unique<Scene>("T"));
  }
  static std::unique_ptr<Session> Start(double frameTime) {
    std::vector<std::string> problems;
    return Session::Create({.fixedFrameTime = frameTime}, problems);
  }
  /// Replaces the scene by one loaded from `text`; each load problem fails the test.
  void Load(std::string_view text) {
    SceneLoadResult result = LoadSceneText(text, "t.scene.json", "T", nullptr);
    for (const Problem& problem : result.problems) ADD_FAILURE() << problem.ToString();
    world.SetScene(std::move(result.scene));
  }
  void Run(int frames = 1) {
    for (int i = 0; i < frames; ++i) session->StepFrame(world.clock().FixedFrameTime());
  }
  /// Runs frames until the clock reaches frame `frame`.
  void RunTo(long long frame) {
    while (world.clock().Frame() < frame) Run();
  }
  Scene& scene() { return *world.scene(); }
  SceneObject& Object(std::string_view name) { return scene().RequireObject(name); }
  template <class T>
  T& Get(std::string_view objectName) {
    T* found = Object(objectName).GetComponent<T>();
    if (!found) throw std::runtime_error("no such component on " + std::string(objectName));
    return *found;
  }

  std::unique_ptr<Session> session;
  World& world;
};

}  // namespace coretest
