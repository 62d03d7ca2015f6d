// What the frame loop caches between changes: the main camera, each object's active-in-hierarchy
// flag, the lists of components whose class overrides OnFrame or OnPhysicsStep, and the current
// world's services and systems. Every case asks once (filling the cache), changes one thing, and
// asks again.
#include <functional>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/base/CurrentServices.h"
#include "engine/camera/Camera.h"

namespace coretest {
namespace {

// Asks each question through the engine's public calls, so an answer that is out of date shows up
// as a wrong name, pointer or journal line. The camera cases share one parameterised body that
// receives its change as a function, while the hook tests first read the flags of a type and then
// compare the whole journal of a three-frame run. The journal and the current world are shared by
// the whole process: building a FixedWorld empties the first, and making or destroying a World
// moves the second.
std::string MainCameraName() {
  Camera* camera = Camera::Main();
  return camera ? camera->object().name : "none";
}

// `name` becomes the suffix of the generated test, so it must be unique and made of letters and
// digits. `expected` has to hold both right after the change and one frame later.
struct CameraCase {
  const char* name;
  std::function<void(FixedWorld&)> change;
  const char* expected;
};
class MainCameraAfterAChange : public testing::TestWithParam<CameraCase> {};

// `zero` is tagged but has no camera; `first` and `rig/second` are both main cameras; `plain`
// has a camera but no tag.
TEST_P(MainCameraAfterAChange, IsLookedUpAgain) {
  FixedWorld world;
  // Scene order decides between several candidates, so `zero` is created ahead of `first`: giving
  // it a camera later must move the answer forward, not only on to a later object.
  SceneObject& zero = world.scene().CreateObject("zero");
  zero.tag = "MainCamera";
  SceneObject& first = world.scene().CreateObject("first");
  first.tag = "MainCamera";
  first.AddComponent<Camera>();
  SceneObject& rig = world.scene().CreateObject("rig");
  SceneObject& second = world.scene().CreateObject("second", &rig);
  second.tag = "MainCamera";
  second.AddComponent<Camera>();
  world.scene().CreateObject("plain").AddComponent<Camera>();
  world.Run();
  // An ASSERT, because a case proves nothing unless the answer was "first" before its change.
  ASSERT_EQ(MainCameraName(), "first");
  // No frame runs between the change and the next question, so a refresh done only at a frame
  // boundary would fail. The question after Run catches a frame that brings the old answer back.
  GetParam().change(world);
  EXPECT_EQ(MainCameraName(), GetParam().expected);
  world.Run();
  EXPECT_EQ(MainCameraName(), GetParam().expected) << "a frame later";
}

void Nothing(FixedWorld&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainCameraAfterAChange,
    testing::Values(
        CameraCase{"NoChange", Nothing, "first"},
        CameraCase{"CameraDisabled", [](FixedWorld& w) { w.Get<Camera>("first").SetEnabled(false); }, "second"},
        CameraCase{"ObjectDeactivated", [](FixedWorld& w) { w.Object("first").SetActive(false); }, "second"},
        CameraCase{"Untagged", [](FixedWorld& w) { w.Object("first").tag = "Untagged"; }, "second"},
        CameraCase{"UntaggedAndTheOtherParentDeactivated",
                   [](FixedWorld& w) {
                     // The tag changes by assignment, without a Set call like the one for the
                     // active flag, and the lookup must notice it all the same.
                     w.Object("first").tag = "Untagged";
                     // `second` keeps its own active flag and drops out through its parent. With
                     // `first` untagged and `plain` never tagged, no candidate is left.
                     w.Object("rig").SetActive(false);
                   },
                   "none"},
        CameraCase{"OtherTagged",
                   [](FixedWorld& w) {
                     w.Object("first").SetActive(false);
                     w.Object("rig").SetActive(false);
                     w.Object("plain").tag = "MainCamera";
                   },
                   "plain"},
        CameraCase{"CameraDestroyed", [](FixedWorld& w) { w.scene().Destroy(w.Get<Camera>("first")); }, "second"},
        CameraCase{"CameraAddedEarlier", [](FixedWorld& w) { w.Object("zero").AddComponent<Camera>(); }, "zero"},
        CameraCase{"MovedUnderAnInactiveParent",
                   [](FixedWorld& w) {
                     SceneObject& rig = w.Object("rig");
                     rig.SetActive(false);
                     // `rig` is already inactive when `first` arrives, so the move alone takes
                     // `first` out, and `second` went with `rig`.
                     w.Object("first").SetParent(&rig);
                   },
                   "none"},
        CameraCase{"NewScene",
                   [](FixedWorld& w) {
                     auto scene = std::make_unique<Scene>("Other");
                     SceneObject& other = scene->CreateObject("other");
                     other.tag = "MainCamera";
                     other.AddComponent<Camera>();
                     // The scene is filled before it is handed over; after the move the local
                     // pointer is empty and must not be used.
                     w.world.SetScene(std::move(scene));
                   },
                   "other"}),
    [](const testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

// A destroyed object's camera is found until the end of its frame; then the next one is.
TEST(MainCamera, ADestroyedCameraObjectGivesWayAtTheEndOfTheFrame) {
  FixedWorld world;
  for (const char* name : {"first", "second"}) {
    SceneObject& object = world.scene().CreateObject(name);
    object.tag = "MainCamera";
    object.AddComponent<Camera>();
  }
  world.Run();
  ASSERT_EQ(MainCameraName(), "first");
  world.scene().Destroy(world.Object("first"));
  // A whole frame has to run, since the object only goes at its end. The time matches FixedWorld's
  // default of 0.02 s.
  world.world.RunFrame(0.02);
  EXPECT_EQ(MainCameraName(), "second");
}

TEST(ActiveInHierarchy, FollowsEveryFlagAndParentChange) {
  FixedWorld world;
  SceneObject& top = world.scene().CreateObject("top");
  SceneObject& middle = world.scene().CreateObject("middle", &top);
  SceneObject& leaf = world.scene().CreateObject("leaf", &middle);
  SceneObject& elsewhere = world.scene().CreateObject("elsewhere");
  EXPECT_TRUE(leaf.activeInHierarchy());
  top.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_FALSE(middle.activeInHierarchy());
  EXPECT_TRUE(elsewhere.activeInHierarchy());
  // The leaf's own flag never changes here: it turns active only because its new parent is.
  leaf.SetParent(&elsewhere);
  EXPECT_TRUE(leaf.activeInHierarchy());
  elsewhere.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  // Without a parent only the object's own flag counts, so the inactive `elsewhere` no longer
  // matters.
  leaf.SetParent(nullptr);
  EXPECT_TRUE(leaf.activeInHierarchy());
  top.SetActive(true);
  middle.SetActive(false);
  // `late` is born under an inactive parent, so its very first answer must already be false,
  // without any change to trigger it.
  SceneObject& late = world.scene().CreateObject("late", &middle);
  EXPECT_FALSE(late.activeInHierarchy());
  middle.SetActive(true);
  EXPECT_TRUE(late.activeInHierarchy());
  late.InitializeActive(false);
  EXPECT_FALSE(late.activeInHierarchy());
}

// Hook overrides as the frame loop detects them.
class NoHooks : public Component {
 public:
  // OnCreate is a hook, but not one of the two that the type flags describe, so both must stay
  // false for this class.
  void OnCreate() override { NoteAt(object().name + ".OnCreate"); }
};
class FrameBase : public Component {
 public:
  void OnFrame() override { NoteAt(object().name + ".OnFrame"); }
};
// Declares nothing itself, so a check of the class's own members alone would miss the override it
// inherits.
class InheritsFrame : public FrameBase {};
// Access is checked on the static type of a call, so private overrides still run when called
// through the base and have to be detected too.
class PrivateHooks : public Component {
 private:
  void OnFrame() override { NoteAt(object().name + ".OnFrame"); }
  void OnPhysicsStep() override { NoteAt(object().name + ".OnPhysicsStep"); }
};

TEST(HookOverrides, AreReadFromTheClassAndItsBases) {
  EXPECT_FALSE(TypeOf<NoHooks>().hasFrameHook);
  EXPECT_FALSE(TypeOf<NoHooks>().hasPhysicsStepHook);
  EXPECT_TRUE(TypeOf<FrameBase>().hasFrameHook);
  EXPECT_TRUE(TypeOf<InheritsFrame>().hasFrameHook);
  EXPECT_FALSE(TypeOf<InheritsFrame>().hasPhysicsStepHook);
  EXPECT_TRUE(TypeOf<PrivateHooks>().hasFrameHook);
  EXPECT_TRUE(TypeOf<PrivateHooks>().hasPhysicsStepHook);
}

/// Adds an InheritsFrame to `target` on its first frame, and destroys `victim`'s.
class LookupSpawner : public Component {
 public:
  // Both pointers must be set before frame 2, when OnFrame uses them unchecked.
  SceneObject* target = nullptr;
  SceneObject* victim = nullptr;
  void OnFrame() override {
    // Waits for frame 2 so that frame 1 has already run with the old set of components.
    if (Time::FrameCount() != 2) return;
    target->AddComponent<InheritsFrame>();
    // `spawner` comes before `doomed` in scene order, so this happens before `doomed` has its turn
    // in frame 2. A component waiting for destruction is skipped at once, hence no
    // "doomed.OnFrame@2".
    object().scene().Destroy(*victim->GetComponent<InheritsFrame>());
  }
};

TEST(HookOverrides, ComponentsAddedAndRemovedAtRunTimeJoinAndLeaveTheLists) {
  FixedWorld world;
  SceneObject& spawner = world.scene().CreateObject("spawner");
  SceneObject& born = world.scene().CreateObject("born");
  SceneObject& doomed = world.scene().CreateObject("doomed");
  world.scene().CreateObject("quiet").AddComponent<NoHooks>();
  doomed.AddComponent<InheritsFrame>();
  world.scene().CreateObject("hidden").AddComponent<PrivateHooks>();
  auto& spawn = spawner.AddComponent<LookupSpawner>();
  spawn.target = &born;
  spawn.victim = &doomed;
  world.Run(3);
  // Comparing the full list also proves what is absent: `quiet` is never called by the loop, and
  // `born` gets its component in frame 2 but first runs in frame 3, ahead of `hidden` because it
  // comes earlier in the scene.
  EXPECT_EQ(Journal(), (std::vector<std::string>{
                           "quiet.OnCreate@0",
                           "hidden.OnPhysicsStep@1",
                           "doomed.OnFrame@1",
                           "hidden.OnFrame@1",
                           "hidden.OnPhysicsStep@2",
                           "hidden.OnFrame@2",
                           "hidden.OnPhysicsStep@3",
                           "born.OnFrame@3",
                           "hidden.OnFrame@3",
                       }));
}

struct AttachedValue {
  int value = 0;
};
// Two empty systems that differ only in type, which is all a lookup has to tell them apart.
struct ProbeSystem : FrameSystem {};
struct OtherSystem : FrameSystem {};

// Services and systems are found through the current world, which changes as worlds come and go.
TEST(CurrentWorldLookups, FollowAttachmentsSystemsAndTheWorldMadeLast) {
  // Worlds are given the addresses of these objects, so they are declared first and outlive both
  // worlds.
  AttachedValue first, second;
  ProbeSystem probe;
  OtherSystem other;
  auto outer = std::make_unique<World>();
  outer->Attach<AttachedValue>(&first);
  outer->AddSystem(other);
  EXPECT_EQ(CurrentServices::Find<AttachedValue>(), &first);
  // Asks before the system is added, so that a remembered "not found" must give way after
  // AddSystem.
  EXPECT_EQ(outer->System<ProbeSystem>(), nullptr);
  outer->AddSystem(probe);
  EXPECT_EQ(outer->System<ProbeSystem>(), &probe);
  {
    World inner;
    EXPECT_EQ(World::Current(), &inner);
    // The new world does not fall back on the services of the outer one.
    EXPECT_EQ(CurrentServices::Find<AttachedValue>(), nullptr);
    EXPECT_EQ(inner.System<ProbeSystem>(), nullptr);
    inner.Attach<AttachedValue>(&second);
    EXPECT_EQ(CurrentServices::Find<AttachedValue>(), &second);
    inner.AddSystem(probe);
    EXPECT_EQ(inner.System<ProbeSystem>(), &probe);
    // A world that is not current still answers for its own systems.
    EXPECT_EQ(outer->System<OtherSystem>(), &other);
  }
  EXPECT_EQ(World::Current(), outer.get());
  EXPECT_EQ(CurrentServices::Find<AttachedValue>(), &first);
  outer->RemoveSystem(probe);
  EXPECT_EQ(outer->System<ProbeSystem>(), nullptr);
  // Attaching null takes the service away again.
  outer->Attach<AttachedValue>(nullptr);
  EXPECT_EQ(CurrentServices::Find<AttachedValue>(), nullptr);
  outer.reset();
  EXPECT_EQ(World::Current(), nullptr);
  // With no world left the lookup gives null.
  EXPECT_EQ(CurrentServices::Find<AttachedValue>(), nullptr);
}

}  // namespace
}  // namespace coretest
