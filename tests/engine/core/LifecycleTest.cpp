// The order of component hooks: OnCreate at load (active objects) or at first activation,
// OnFirstFrame just before the first OnFrame, disabled components, update order, and the
// steps of one frame.
#include <gmock/gmock.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace coretest {
namespace {

using testing::ElementsAre;

// Runs small scenes, mostly loaded from JSON text, for a known number of frames and compares the
// entire journal, so an extra, missing or reordered hook fails a test. The probes write the lines,
// and a test clears the journal where the OnCreate lines of loading would be in the way. The
// FixedWorld at the start of each test must come before Load, because it registers the probe types
// that the JSON names and empties the journal left by the test before.
TEST(Lifecycle, OnCreateRunsAtLoadForActiveObjectsOnceReferencesResolve) {
  FixedWorld fixed;
  fixed.Load(R"({"objects": [
    {"name": "a", "id": "a", "components": [{"type": "Probe", "peer": "@b"}]},
    {"name": "hidden", "active": false, "components": [{"type": "Probe"}],
     "children": [{"name": "hiddenChild", "components": [{"type": "Probe"}]}]},
    {"name": "b", "id": "b", "components": [{"type": "Probe", "peer": "@a"}]}]})");
  // `a` is created first and yet sees `b`, so references are resolved before any OnCreate.
  // `hiddenChild` is silent although its own flag is on, because its parent is off.
  EXPECT_THAT(Journal(), ElementsAre("a.OnCreate peer=b", "b.OnCreate peer=a"));
}

TEST(Lifecycle, ActivationCreatesTheActivePartOfTheSubtreeOnce) {
  FixedWorld fixed;
  fixed.Load(R"({"objects": [{"name": "root", "components": [{"type": "Probe"}], "children": [
    {"name": "hidden", "id": "hidden", "active": false, "components": [{"type": "Probe"}],
     "children": [{"name": "child", "components": [{"type": "Probe"}]},
                  {"name": "offChild", "id": "off", "active": false, "components": [{"type": "Probe"}]}]}]}]})");
  // Uses up the root's OnFirstFrame, which would otherwise appear in the list below.
  fixed.Run();
  Journal().clear();
  SceneObject& hidden = *fixed.scene().FindById("hidden");
  hidden.SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("hidden.OnCreate", "child.OnCreate"));
  fixed.Run();
  // Switching off and on between frames adds no lines: OnCreate and OnFirstFrame each run once per
  // component.
  hidden.SetActive(false);
  hidden.SetActive(true);
  fixed.scene().FindById("off")->SetActive(true);
  fixed.Run();
  EXPECT_THAT(Journal(), ElementsAre("hidden.OnCreate", "child.OnCreate",                //
                                     "hidden.OnFirstFrame", "child.OnFirstFrame",        // frame 2
                                     "root.OnFrame", "hidden.OnFrame", "child.OnFrame",  //
                                     "offChild.OnCreate",                                // no second OnCreate
                                     "offChild.OnFirstFrame", "root.OnFrame", "hidden.OnFrame", "child.OnFrame",
                                     "offChild.OnFrame"));
}

TEST(Lifecycle, OneFrameRunsItsStepsInOrder) {
  // 0.05 s holds two physics steps of 0.02 s, with 0.01 s left over.
  FixedWorld fixed(0.05);
  fixed.Load(R"({"objects": [{"name": "a", "components": [{"type": "Probe"}]},
                             {"name": "b", "components": [{"type": "Probe"}]}]})");
  // The lambda captures nothing, which matters because the closure is gone after this statement
  // while the sequence still has to resume.
  fixed.Get<Probe>("a").StartSequence([]() -> Sequence {
    co_await Wait(0);
    NoteAt("sequence");
  }());
  Journal().clear();
  // Must follow the FixedWorld, whose constructor switches this shared flag off.
  Probe::notePhysicsSteps = true;
  fixed.Run();
  // Two physics steps are owed after 0.05 s; first frames before any frame hook; sequences last.
  EXPECT_THAT(Journal(), ElementsAre("a.OnPhysicsStep", "b.OnPhysicsStep", "a.OnPhysicsStep", "b.OnPhysicsStep",
                                     "a.OnFirstFrame", "b.OnFirstFrame", "a.OnFrame", "b.OnFrame", "sequence@1"));
}

TEST(Lifecycle, DisabledComponentsGetNoFrameHooksAndTheirFirstFrameWhenEnabled) {
  FixedWorld fixed;
  fixed.Load(R"({"objects": [{"name": "a", "components": [{"type": "Probe", "enabled": false}]}]})");
  fixed.Run(3);
  // Being disabled holds back the frame hooks but not OnCreate.
  EXPECT_THAT(Journal(), ElementsAre("a.OnCreate"));
  Probe& probe = fixed.Get<Probe>("a");
  probe.SetEnabled(true);
  fixed.Run(2);
  probe.SetEnabled(false);
  fixed.Run();
  probe.SetEnabled(true);
  fixed.Run();
  // Two OnFrame lines come from Run(2) and one from the last Run. Enabling a second time does not
  // repeat OnFirstFrame.
  EXPECT_THAT(Journal(), ElementsAre("a.OnCreate", "a.OnFirstFrame", "a.OnFrame", "a.OnFrame", "a.OnFrame"));
}

TEST(Lifecycle, FrameHooksRunByUpdateOrderThenSceneOrder) {
  FixedWorld fixed;
  fixed.Load(R"({"objects": [
    {"name": "p1", "components": [{"type": "Probe"}], "children": [{"name": "e1", "components": [{"type": "EarlyProbe"}]}]},
    {"name": "p2", "components": [{"type": "Probe"}, {"type": "EarlyProbe", "label": "e2"}]},
    {"name": "e3", "components": [{"type": "EarlyProbe"}]}]})");
  fixed.Run();
  Journal().clear();
  fixed.Run();
  // Update order -5 comes first and scene order settles ties, so `e2` runs before `p1` and before
  // the Probe that precedes it on its own object.
  EXPECT_THAT(Journal(), ElementsAre("e1.OnFrame", "e2.OnFrame", "e3.OnFrame", "p1.OnFrame", "p2.OnFrame"));
}

/// Adds a probe to a new object during its OnFrame.
class Spawner : public Component {
 public:
  void OnFrame() override {
    // Without this guard each frame would spawn another object.
    if (Time::FrameCount() != 1) return;
    SceneObject& made = object().scene().CreateObject("spawned");
    made.AddComponent<Probe>();
  }
};

TEST(Lifecycle, ComponentsAddedDuringAFrameStartOnTheNextFrame) {
  FixedWorld fixed;
  fixed.Load(R"({"objects": [{"name": "a", "components": [{"type": "Probe"}]}]})");
  fixed.Object("a").AddComponent<Spawner>();
  fixed.Run(2);
  // OnCreate runs inside AddComponent, still in frame 1, while OnFirstFrame and OnFrame wait for
  // frame 2.
  EXPECT_THAT(Journal(), ElementsAre("a.OnCreate", "a.OnFirstFrame", "a.OnFrame", "spawned.OnCreate",
                                     "spawned.OnFirstFrame", "a.OnFrame", "spawned.OnFrame"));
}

}  // namespace
}  // namespace coretest
