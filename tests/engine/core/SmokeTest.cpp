/*
 * Loads small scenes from JSON text and checks the path from text to running components. The
 * component type is registered before loading, so that the loader can resolve its name; the loaded
 * scene is then moved into a World whose frames drive the hooks and the timed sequence. A second
 * test loads a faulty scene and counts the problems reported.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/level/SceneLoader.h"

namespace {

using namespace engine;

class Counter : public Component {
 public:
  int frames = 0;
  float speed = 1;
  Ref<SceneObject> other;
  std::vector<int> sequence;
  // Gives the loader the JSON names and their rules: speed may not be negative, and other must be
  // present.
  static constexpr auto fields =
      Fields(Designer("speed", &Counter::speed, AtLeast(0)), Required("other", &Counter::other),
             Designer("sequence", &Counter::sequence), Runtime("frames", &Counter::frames));
  void OnFrame() override { ++frames; }
  void OnCreate() override { StartSequence(Tick()); }
  Sequence Tick() {
    Log::Info("tick start");
    // Five frames of 0.02 s, so "tick end" is logged in frame 5.
    co_await Wait(0.1);
    Log::Info("tick end");
  }
};

TEST(Smoke, LoadsAndRuns) {
  ComponentRegistry::Register<Counter>("Counter");
  LogCapture log;
  auto result =
      LoadSceneText(R"({"objects":[{"name":"a","id":"a","components":[{"type":"Counter","other":"@b","speed":2}]},
    {"name":"b","id":"b"}]})",
                    "t.scene.json", "T", nullptr);
  for (auto& p : result.problems) ADD_FAILURE() << p.ToString();
  // Stops the test here on failure, since the scene is used below.
  ASSERT_TRUE(result.scene);
  World world;
  world.clock().SetFixedFrameTime(0.02);
  world.SetScene(std::move(result.scene));
  for (int i = 0; i < 10; ++i) world.RunFrame(0.02);
  auto* counter = world.scene()->FindObject("a")->GetComponent<Counter>();
  EXPECT_EQ(counter->frames, 10);
  EXPECT_EQ(counter->other.Get(), world.scene()->FindObject("b"));
  EXPECT_TRUE(log.Contains("tick end"));
  EXPECT_EQ(log.Lines().back().frame, 5);
}

// Four problems: speed below 0, the missing other, "x" among integers, and the unregistered type
// Nope.
TEST(Smoke, ReportsProblems) {
  ComponentRegistry::Register<Counter>("Counter");
  auto result = LoadSceneText(
      R"({"objects":[{"name":"a","id":"a","components":[{"type":"Counter","speed":-1, "sequence":[1,"x"]}]},
    {"name":"b","components":[{"type":"Nope"}]}]})",
      "t.scene.json", "T", nullptr);
  for (auto& p : result.problems) std::printf("%s\n", p.ToString().c_str());
  EXPECT_EQ(result.problems.size(), 4u);
}

}  // namespace
