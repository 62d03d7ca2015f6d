// Debug assertions and the scene's validation pass: a broken invariant reaches the hook, and
// the frames of an ordinary scene pass.
#include <functional>
#include <stdexcept>

#include <gmock/gmock.h>

#include "engine/base/Assert.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneValidation.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine {

// Breaks the links and caches that validation reads, as a fault in the engine would.
struct SceneTestAccess {
  // These return references to the fields themselves, so a test can break one and later put back
  // what was there.
  static SceneObject*& Parent(SceneObject& object) { return object.parentObject; }
  static SceneObject*& Owner(Component& component) { return component.owner; }
  static bool& SelfActive(SceneObject& object) { return object.selfActive; }
  static bool& Enabled(Component& component) { return component.isEnabled; }
  static std::vector<Component*>& CachedOrder(Scene& scene) {
    // Asking for the order first fills the cache, so the caller changes a list that is in use and
    // has a last entry to take away.
    scene.ComponentsInOrder();
    return scene.inOrder;
  }
};

}  // namespace engine

namespace coretest {
namespace {

using testing::Contains;
using testing::IsEmpty;

// The list is shared by the whole program because the hook is a plain function pointer and cannot
// carry an object to record into.
std::vector<std::string>& Failures() {
  static std::vector<std::string> conditions;
  return conditions;
}

/// Installs a hook for its lifetime: recording (the code goes on) or throwing.
class HookForTest {
 public:
  explicit HookForTest(bool throwing) {
    // Emptied here so that failures recorded by an earlier test do not count in this one.
    Failures().clear();
    previous = SetAssertionHook(throwing ? &Throw : &Record);
  }
  // The earlier hook comes back even when a test leaves early or an exception passes through.
  ~HookForTest() { SetAssertionHook(previous); }
  // A copy would put the earlier hook back a second time, perhaps while another is meant to be in
  // place.
  HookForTest(const HookForTest&) = delete;
  HookForTest& operator=(const HookForTest&) = delete;

 private:
  static void Record(const AssertionFailure& failure) { Failures().push_back(failure.condition); }
  // Throwing leaves the faulty code at the assertion, before it goes on to use the bad pointer.
  static void Throw(const AssertionFailure& failure) { throw std::logic_error(failure.condition); }
  AssertionHook previous;
};

// The child has two probes so that one can be destroyed or given a wrong owner while the other
// stays. "parent" has a probe of its own, which the ordinary run destroys.
constexpr const char* kScene = R"({"objects": [
  {"name": "cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "parent", "components": [{"type": "Probe"}], "children": [
    {"name": "child", "components": [{"type": "Probe"}, {"type": "Probe"}]}]}]})";

struct Broken {
  const char* name;
  // Breaks one invariant of the loaded scene; returns what puts it right for the teardown.
  std::function<std::function<void()>(FixedWorld&)> breakIt;
  // The exact text of the check that should fail, looked for both in the recorded failures and in
  // the log.
  const char* condition;
};

class Validation : public testing::TestWithParam<Broken> {};

// Loads a scene and runs one frame, breaks a single invariant, validates, then repairs it so that
// the scene can be torn down in order.
TEST_P(Validation, ReportsTheBrokenInvariantToTheHook) {
  // The scene text names the type "Camera", so it is registered before loading.
  ComponentRegistry::Register<Camera>("Camera");
  FixedWorld fixed;
  fixed.Load(kScene);
  fixed.Run();
  const std::function<void()> repair = GetParam().breakIt(fixed);
  LogCapture log;
  {
    // Installed only after the frame has run and the scene is broken, so what it records comes
    // from the validation alone.
    HookForTest hook(false);
    ValidateScene(fixed.scene());
    // Looks for one condition among the failures, since a single break may upset other checks too.
    EXPECT_THAT(Failures(), Contains(GetParam().condition));
  }
  EXPECT_TRUE(log.ContainsPart(GetParam().condition));  // the error line names the object
  // Breaks that need no repair return an empty function, and calling one would throw.
  if (repair) repair();
}

SceneObject& Child(FixedWorld& fixed) { return fixed.Object("child"); }

INSTANTIATE_TEST_SUITE_P(SceneInvariants, Validation,
                         testing::Values(Broken{"ParentLink",
                                                [](FixedWorld& fixed) -> std::function<void()> {
                                                  // The repair captures this reference by reference,
                                                  // which binds to the object's field and not to the
                                                  // local name, so it stays good after the lambda
                                                  // returns. The object itself must live until the
                                                  // repair.
                                                  SceneObject*& parent = SceneTestAccess::Parent(Child(fixed));
                                                  SceneObject* was = std::exchange(parent, nullptr);
                                                  return [&parent, was] { parent = was; };
                                                },
                                                "an object's parent is the object whose children hold it"},
                                         Broken{"ComponentOwner",
                                                [](FixedWorld& fixed) -> std::function<void()> {
                                                  SceneObject*& owner =
                                                      SceneTestAccess::Owner(*Child(fixed).components()[1]);
                                                  // The second probe now names "parent" as its object
                                                  // while "child" still holds it.
                                                  SceneObject* was = std::exchange(owner, &fixed.Object("parent"));
                                                  return [&owner, was] { owner = was; };
                                                },
                                                "a component's object is the object that holds it"},
                                         Broken{"DestroyedObjectLeft",
                                                [](FixedWorld& fixed) -> std::function<void()> {
                                                  // Destroying takes effect at the end of a frame. No
                                                  // frame runs before the validation, so the object is
                                                  // still in the tree, marked as destroyed.
                                                  fixed.scene().Destroy(Child(fixed));
                                                  // Nothing was changed behind the scene's back, so
                                                  // there is nothing to put right.
                                                  return {};
                                                },
                                                "no destroyed object is left in the tree after the end of the frame"},
                                         Broken{"DestroyedComponentLeft",
                                                [](FixedWorld& fixed) -> std::function<void()> {
                                                  // The same for a component: it still waits in the
                                                  // queue that should be empty by the time of a
                                                  // validation.
                                                  fixed.scene().Destroy(*Child(fixed).components()[0]);
                                                  return {};
                                                },
                                                "the destruction queues are empty after the end of the frame"},
                                         Broken{"StaleActiveFlag",
                                                [](FixedWorld& fixed) -> std::function<void()> {
                                                  // Asking stores the child's flag as true. The write
                                                  // below turns the parent off directly, so the stored
                                                  // flag no longer agrees with it.
                                                  EXPECT_TRUE(Child(fixed).activeInHierarchy());  // cached now
                                                  bool& active = SceneTestAccess::SelfActive(fixed.Object("parent"));
                                                  active = false;  // without telling the scene
                                                  return [&active] { active = true; };
                                                },
                                                "a cached active-in-hierarchy flag agrees with the object's parents"},
                                         Broken{"StaleComponentOrder",
                                                [](FixedWorld& fixed) -> std::function<void()> {
                                                  std::vector<Component*>& order =
                                                      SceneTestAccess::CachedOrder(fixed.scene());
                                                  Component* last = order.back();
                                                  // The tree keeps the component and only the cached
                                                  // list loses it. The repair puts it back at the end,
                                                  // where it was.
                                                  order.pop_back();
                                                  return [&order, last] { order.push_back(last); };
                                                },
                                                "the cached component order agrees with the tree"},
                                         Broken{"StaleMainCamera",
                                                [](FixedWorld&) -> std::function<void()> {
                                                  // Asking for the main camera fills the cache. Once
                                                  // the camera is disabled directly, a fresh look-up
                                                  // would no longer find it.
                                                  Camera* camera = Camera::Main();
                                                  EXPECT_NE(camera, nullptr);
                                                  bool& enabled = SceneTestAccess::Enabled(*camera);
                                                  enabled = false;  // without telling the scene
                                                  return [&enabled] { enabled = true; };
                                                },
                                                "the cached main camera agrees with a fresh look-up"}),
                         [](const testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

// An ordinary run: objects made, moved, deactivated, cloned and destroyed, sequences waiting,
// the main camera asked for; validation after every frame finds nothing.
TEST(Validation, OrdinaryFramesPass) {
  ComponentRegistry::Register<Camera>("Camera");
  FixedWorld fixed;
  fixed.Load(kScene);
  // One recording hook covers all the frames, so the check at the end sees failures from the
  // assertions along the way as well as from the validation.
  HookForTest hook(false);
  SceneObject& parent = fixed.Object("parent");
  // The sequence waits several times over, so the early frames are validated with a wait in
  // progress.
  fixed.Get<Probe>("child").StartSequence(WaitRepeatedly("w", 0.05, 5));
  for (int frame = 0; frame < 12; ++frame) {
    // The order of these steps matters. "made" must exist before it is moved, and it leaves
    // "parent" in frame 2, so the clone in frame 5 does not contain a second object of that name
    // and frame 6 destroys the one meant.
    if (frame == 1) fixed.scene().CreateObject("made", &parent).AddComponent<Probe>();
    if (frame == 2) fixed.Object("made").SetParent(nullptr);
    if (frame == 3) parent.SetActive(false);
    if (frame == 4) parent.SetActive(true);
    if (frame == 5) fixed.scene().Clone(parent);
    if (frame == 6) fixed.scene().Destroy(fixed.Object("made"));
    if (frame == 7) fixed.scene().Destroy(*parent.components()[0]);
    if (frame == 8) fixed.Object("cam").GetComponent<Camera>()->SetEnabled(false);
    // Asked for in each frame so that there is a cached answer to validate, also after frame 8 has
    // disabled the camera and there is none to find.
    Camera::Main();
    fixed.Run();
    // Comes after Run, because the queues and the tree are only expected to be settled once a
    // frame has ended.
    ValidateScene(fixed.scene());
  }
  EXPECT_THAT(Failures(), IsEmpty());
}

// The engine's own assertions, where this build checks them.
struct Misuse {
  const char* name;
  std::function<void()> misuse;
  const char* condition;
};

class Assertion : public testing::TestWithParam<Misuse> {};

TEST_P(Assertion, FiresForTheMisuse) {
  // Without the checks nothing would stop the misuse, and it would really go through a null
  // pointer.
  if (!kAssertionsOn) GTEST_SKIP() << "assertions are compiled out in this build";
  // The hook must throw here: a recording one would let the misuse go on past the failed check.
  HookForTest hook(true);
  try {
    GetParam().misuse();
    // Reached only when the misuse ran to its end, which means the check is missing.
    ADD_FAILURE() << "no assertion fired";
  } catch (const std::logic_error& failure) {
    EXPECT_STREQ(failure.what(), GetParam().condition);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Assertion,
    testing::Values(Misuse{"CallThroughAnEmptyRef", [] { (void)Ref<Probe>()->frames; }, "pointer != nullptr"},
                    Misuse{"ReadThroughADestroyedRef",
                           [] {
                             FixedWorld fixed;
                             Ref<SceneObject> gone = fixed.scene().CreateObject("gone");
                             fixed.scene().Destroy(*gone.Get());
                             // The object goes at the end of this frame. After that the reference
                             // fails the same check as one that was never set.
                             fixed.Run();
                             (void)(*gone).name;
                           },
                           "pointer != nullptr"},
                    Misuse{"ObjectOfAComponentNeverAttached", [] { (void)Owner().object(); }, "owner != nullptr"}),
    [](const testing::TestParamInfo<Misuse>& info) { return std::string(info.param.name); });

// Awaits one wait twice over: the sequence would be resumed twice for it.
struct DoubleWait {
  // Not being ready makes the sequence suspend in any case, so await_suspend is sure to run.
  bool await_ready() const noexcept { return false; }
  // Hands the same sequence to two waits of length 0. The second finds it already waiting, which
  // is what the assertion forbids.
  void await_suspend(Sequence::Handle handle) const {
    WaitAwaiter{0}.await_suspend(handle);
    WaitAwaiter{0}.await_suspend(handle);
  }
  void await_resume() const noexcept {}
};

Sequence WaitsTwice() {
  co_await DoubleWait{};
  // Notes each time the sequence gets past its wait, so a second resumption would leave a second
  // entry.
  NoteAt("resumed");
}

TEST(Assertion, FiresForASequenceQueuedTwiceForOneWaitAndResumesItOnce) {
  if (!kAssertionsOn) GTEST_SKIP() << "assertions are compiled out in this build";
  FixedWorld fixed;
  SceneObject& holder = fixed.scene().CreateObject("holder");
  // Recording lets the code go on after the failed check, so the test can also see what then
  // becomes of the sequence.
  HookForTest hook(false);
  holder.AddComponent<Owner>().StartSequence(WaitsTwice());
  // The second frame gives a doubled wait the chance to resume the sequence again.
  fixed.Run(2);
  // Exactly one failure: the first wait is in order and only the second breaks the rule.
  EXPECT_THAT(Failures(), testing::ElementsAre("record.running && !record.waiting"));
  EXPECT_THAT(Journal(), testing::ElementsAre("resumed@1"));
}

}  // namespace
}  // namespace coretest
