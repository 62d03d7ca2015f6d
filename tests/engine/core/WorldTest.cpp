// The world's frame loop: scene loads at the end of the frame, class-wide state across
// scenes, and the physics steps owed by the clock.
#include <gmock/gmock.h>

#include <map>

#include "engine/core/ClassWide.h"

#include "tests/engine/core/CoreTestSupport.h"

namespace coretest {
namespace {

using testing::ElementsAre;

/// Asks for a scene load in frame 2 and counts, class-wide, how often any instance was created.
class Loader : public Probe {
 public:
  using FieldBase = Probe;
  // Name of the scene to load; empty, as in scene B, means no request is made.
  std::string next;
  // Lives as long as the process, so a test that checks it has to reset it first.
  static inline int created = 0;
  static inline ClassWide<int> createdSinceSceneStart{0};
  static constexpr auto fields = Fields(Designer("next", &Loader::next));
  void OnCreate() override {
    ++created;
    ++*createdSinceSceneStart;
    // Keeps the base class's journal note, which the override would otherwise lose.
    Probe::OnCreate();
  }
  void OnFrame() override {
    Probe::OnFrame();
    // Only files the request. The scene, and this component with it, stays in place until the
    // frame ends.
    if (!next.empty() && Time::FrameCount() == 2) World::Current()->RequestSceneLoad(next);
  }
};

TEST(World, ALoadRequestedDuringAFrameReplacesTheSceneWholeAtItsEnd) {
  FixedWorld fixed;
  ComponentRegistry::Register<Loader>("Loader");
  const std::map<std::string, std::string> scenes = {
      {"A", R"({"objects": [{"name": "a", "components": [{"type": "Loader", "next": "B"}],
                             "children": [{"name": "a child", "components": [{"type": "Probe"}]}]},
                            {"name": "a2", "components": [{"type": "Probe"}]}]})"},
      {"B", R"({"objects": [{"name": "b", "components": [{"type": "Loader"}]}]})"}};
  // Captures the map by reference, so no load may happen after it goes out of scope. A name that
  // is not in the map makes at() throw.
  fixed.world.SetSceneSource([&scenes](const std::string& name) {
    return std::move(LoadSceneText(scenes.at(name), name + ".scene.json", name, nullptr).scene);
  });
  Loader::created = 0;
  ASSERT_TRUE(fixed.world.LoadScene("A"));
  // A weak handle: it turns false once the object is destroyed with scene A.
  Ref<SceneObject> old = fixed.Object("a");
  Journal().clear();
  fixed.Run(3);
  EXPECT_EQ(fixed.scene().name(), "B");
  EXPECT_FALSE(old);
  // One Loader in scene A and one in scene B; the class-wide count below saw just the second.
  EXPECT_EQ(Loader::created, 2);                  // a plain static survives the load
  EXPECT_EQ(*Loader::createdSinceSceneStart, 1);  // a class-wide value starts afresh with the scene
  // The frame of the request runs to its end in the old scene.
  EXPECT_THAT(Journal(), ElementsAre("a.OnFirstFrame", "a child.OnFirstFrame", "a2.OnFirstFrame",    //
                                     "a.OnFrame", "a child.OnFrame", "a2.OnFrame",                   //
                                     "a.OnFrame", "a child.OnFrame", "a2.OnFrame",                   // 2
                                     "a child.OnDetach", "a.OnDetach", "a2.OnDetach", "b.OnCreate",  //
                                     "b.OnFirstFrame", "b.OnFrame"));                                // 3
}

/// Loads the next scene at once from its OnFrame, in frame 1.
class EagerLoader : public Probe {
 public:
  using FieldBase = Probe;
  void OnFrame() override {
    Probe::OnFrame();
    // During a frame this does not replace the scene yet, so the component is still alive for the
    // Name() call that follows.
    if (Time::FrameCount() == 1) World::Current()->LoadScene("B");
    NoteAt(Name() + " still running");
  }
};

// The second component of the same object, labelled "a2", still gets its OnFrame after the call,
// and both are detached before b is created. Frame 2 then runs wholly in scene B.
TEST(World, ALoadCalledDuringAFrameWaitsForItsEnd) {
  FixedWorld fixed;
  ComponentRegistry::Register<EagerLoader>("EagerLoader");
  const std::map<std::string, std::string> scenes = {
      {"A",
       R"({"objects": [{"name": "a", "components": [{"type": "EagerLoader"}, {"type": "Probe", "label": "a2"}]}]})"},
      {"B", R"({"objects": [{"name": "b", "components": [{"type": "Probe"}]}]})"}};
  fixed.world.SetSceneSource([&scenes](const std::string& name) {
    return std::move(LoadSceneText(scenes.at(name), name + ".scene.json", name, nullptr).scene);
  });
  ASSERT_TRUE(fixed.world.LoadScene("A"));
  Journal().clear();
  fixed.Run(2);
  EXPECT_EQ(fixed.scene().name(), "B");
  EXPECT_THAT(Journal(),
              ElementsAre("a.OnFirstFrame", "a2.OnFirstFrame", "a.OnFrame", "a still running@1", "a2.OnFrame",
                          "a.OnDetach", "a2.OnDetach", "b.OnCreate", "b.OnFirstFrame", "b.OnFrame"));
}

// Covers two failures: no source set, which is logged, and a source that yields no scene. In both,
// LoadScene returns false and the scene "T" stays current.
TEST(World, AFailedLoadKeepsNothingRunning) {
  FixedWorld fixed;
  LogCapture log;
  EXPECT_FALSE(fixed.world.LoadScene("Missing"));
  EXPECT_TRUE(log.Contains("cannot load scene Missing: no scene source"));
  fixed.world.SetSceneSource([](const std::string&) { return nullptr; });
  EXPECT_FALSE(fixed.world.LoadScene("Missing"));
  EXPECT_EQ(fixed.scene().name(), "T");
}

/// Counts OnPhysicsStep calls per frame.
class StepCounter : public Component {
 public:
  std::vector<int> perFrame;
  // Steps since the last OnFrame. Physics steps run before OnFrame in a frame, so the value pushed
  // belongs to the same frame.
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
  void OnFrame() override {
    perFrame.push_back(steps);
    steps = 0;
  }
};

struct CadenceCase {
  double frameTime;
  // Its length also sets how many frames the test runs.
  std::vector<int> stepsPerFrame;
};

class PhysicsCadence : public testing::TestWithParam<CadenceCase> {};

TEST_P(PhysicsCadence, StepsEvery20MillisecondsOwedByTheClock) {
  FixedWorld fixed(GetParam().frameTime);
  StepCounter& counter = fixed.scene().CreateObject("counter").AddComponent<StepCounter>();
  fixed.Run(static_cast<int>(GetParam().stepsPerFrame.size()));
  EXPECT_EQ(counter.perFrame, GetParam().stepsPerFrame);
}

// A step is owed for each full 20 ms on the clock. At 0.05 s a frame the clock reads 50, 100 and
// 150 ms, so 2, 5 and 7 steps are owed in total, which gives 2, 3, 2. At 0.0166667 s, frame 6
// reaches 100 ms and the fifth step, and frame 7 at about 117 ms owes none.
INSTANTIATE_TEST_SUITE_P(FixedFrameTime, PhysicsCadence,
                         testing::Values(CadenceCase{0.05, {2, 3, 2, 3, 2, 3}}, CadenceCase{0.02, {1, 1, 1, 1}},
                                         CadenceCase{0.0166667, {0, 1, 1, 1, 1, 1, 0, 1}}, CadenceCase{0.1, {5, 5, 5}},
                                         CadenceCase{0.01, {0, 1, 0, 1}}));

// No fixed frame time is set, so the argument of RunFrame counts. Two seconds are cut to 0.1 s,
// which is 100000 microseconds and five steps. A negative time leaves the clock where it is, yet
// the frame number still advances.
TEST(World, LiveFrameTimesAreCapped) {
  World world;
  world.SetScene(std::make_unique<Scene>("T"));
  world.RunFrame(2.0);
  EXPECT_EQ(world.clock().Microseconds(), 100000);
  EXPECT_EQ(world.PhysicsSteps(), 5);
  world.RunFrame(-1);
  EXPECT_EQ(world.clock().Microseconds(), 100000);
  EXPECT_EQ(world.clock().Frame(), 2);
}

}  // namespace
}  // namespace coretest
