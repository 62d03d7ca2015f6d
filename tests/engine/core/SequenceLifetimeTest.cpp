// How long timed sequences live: through a disabled component, not past their object's
// deactivation or destruction (the running step completes first), StopAllSequences,
// CallLater, and a sequence that fails.
#include <gmock/gmock.h>

#include <stdexcept>

#include "tests/engine/core/CoreTestSupport.h"

namespace coretest {
namespace {

using testing::ElementsAre;

/// Notes when the coroutine frame holding it goes, reading its owner as it does: under
/// AddressSanitizer this catches a frame that outlives its component.
struct FrameGuard {
  // Not owned. The destructor dereferences it, so the component must still be alive when the
  // coroutine frame is destroyed.
  const Probe* owner;
  // Uses Note rather than NoteAt, so these entries carry no "@frame" suffix in the expected
  // journals.
  ~FrameGuard() { Note("frame of " + owner->Name() + " gone"); }
};

/// Notes every frame until it ends.
Sequence Ticking(const Probe* owner) {
  // The loop below never ends, so this local goes only when the suspended frame itself is
  // destroyed. It is built once the body starts to run, so a sequence that never started leaves no
  // note.
  FrameGuard guard{owner};
  for (;;) {
    co_await Wait(0);
    NoteAt("tick");
  }
}

// Two frames give two ticks but no OnFirstFrame or OnFrame entry: disabling silences the
// component's hooks, not its sequence. The count stays 1 because Ticking never returns.
TEST(SequenceLifetime, KeepsRunningWhileItsComponentIsDisabled) {
  FixedWorld fixed;
  Probe& owner = fixed.scene().CreateObject("owner").AddComponent<Probe>();
  owner.StartSequence(Ticking(&owner));
  owner.SetEnabled(false);
  fixed.Run(2);
  EXPECT_THAT(Journal(), ElementsAre("owner.OnCreate", "tick@1", "tick@2"));
  EXPECT_EQ(owner.RunningSequenceCount(), 1);
}

enum class Ending { DeactivateSelf, DeactivateParent, DestroySelf, DestroyParent, DestroyComponent };

struct EndingCase {
  const char* name;
  Ending ending;
  std::vector<std::string> journal;  // after frame 1's OnFrame, the test ends it in frame 2's OnFrame
};

/// Ends the sequence's owner in frame 2's OnFrame, the way the case says.
class Ender : public Component {
 public:
  Ending ending = Ending::DeactivateSelf;
  // Not owned, and dereferenced in frame 2, so it must be set before that frame runs. The
  // destroying cases leave it dangling afterwards.
  Probe* target = nullptr;
  void OnFrame() override {
    // Besides picking the frame, this keeps frames 3 and 4 from touching a target that may already
    // be destroyed.
    if (Time::FrameCount() != 2) return;
    // Noted before the switch acts, so a frame that goes at once appears after "end@2" in the
    // journal.
    NoteAt("end");
    SceneObject& object = target->object();
    Scene& scene = object.scene();
    // The two parent cases dereference parent(), so the target's object needs one. The first two
    // endings take effect inside the call; the destroying ones wait for the end of the frame.
    switch (ending) {
      case Ending::DeactivateSelf: object.SetActive(false); break;
      case Ending::DeactivateParent: object.parent()->SetActive(false); break;
      case Ending::DestroySelf: scene.Destroy(object); break;
      case Ending::DestroyParent: scene.Destroy(*object.parent()); break;
      case Ending::DestroyComponent: scene.Destroy(*target); break;
    }
  }
};

class SequenceEnds : public testing::TestWithParam<EndingCase> {};

TEST_P(SequenceEnds, WithItsObject) {
  FixedWorld fixed;
  SceneObject& parent = fixed.scene().CreateObject("parent");
  // Being a child of "parent" lets the parent cases reach the owner through the hierarchy instead
  // of directly.
  Probe& owner = fixed.scene().CreateObject("owner", &parent).AddComponent<Probe>();
  owner.label = "owner";
  owner.SetEnabled(false);  // only the sequence notes frames
  Ender& ender = fixed.scene().CreateObject("ender").AddComponent<Ender>();
  ender.ending = GetParam().ending;
  ender.target = &owner;
  owner.StartSequence(Ticking(&owner));
  // Drops the creation notes, so the expected journals begin with the first tick.
  Journal().clear();
  // Ticks in frame 1, ends in frame 2, then two more frames in which a surviving sequence would
  // add "tick@3" and "tick@4".
  fixed.Run(4);
  EXPECT_EQ(Journal(), GetParam().journal);
}

// Deactivation ends the sequence at once; destruction at the end of the frame, so the
// sequence still resumes in the frame of the call.
INSTANTIATE_TEST_SUITE_P(
    Endings, SequenceEnds,
    testing::Values(
        EndingCase{"DeactivateSelf", Ending::DeactivateSelf, {"tick@1", "end@2", "frame of owner gone"}},
        EndingCase{"DeactivateParent", Ending::DeactivateParent, {"tick@1", "end@2", "frame of owner gone"}},
        EndingCase{
            "DestroySelf", Ending::DestroySelf, {"tick@1", "end@2", "tick@2", "frame of owner gone", "owner.OnDetach"}},
        EndingCase{"DestroyParent",
                   Ending::DestroyParent,
                   {"tick@1", "end@2", "tick@2", "frame of owner gone", "owner.OnDetach"}},
        EndingCase{"DestroyComponent",
                   Ending::DestroyComponent,
                   {"tick@1", "end@2", "tick@2", "frame of owner gone", "owner.OnDetach"}}),
    [](const auto& info) { return std::string(info.param.name); });

/// A sequence that ends its own object part-way through a step.
class SelfEnder : public Probe {
 public:
  using FieldBase = Probe;
  // Chooses how EndOwnObject ends the object; must be set before the sequence resumes in frame 1.
  bool destroy = false;
  Sequence EndOwnObject() {
    FrameGuard guard{this};
    co_await Wait(0);
    NoteAt("before");
    if (destroy)
      object().scene().Destroy(object());
    else
      object().SetActive(false);
    // Still reached because neither call above destroys the frame that is executing; it goes once
    // this step is over.
    NoteAt("rest of the step");
    // The step ends at this suspension, and the frame is destroyed instead of being resumed in the
    // next frame.
    co_await Wait(0);
    NoteAt("never");
  }
};

// The owner stays enabled, so its frame hooks are noted ahead of the sequence's step. There is no
// OnDetach entry, since the object is merely inactive, and so the count can still be read from
// owner.
TEST(SequenceLifetime, ASequenceThatDeactivatesItsObjectFinishesThatStep) {
  FixedWorld fixed;
  SelfEnder& owner = fixed.scene().CreateObject("owner").AddComponent<SelfEnder>();
  owner.StartSequence(owner.EndOwnObject());
  Journal().clear();
  fixed.Run(3);
  EXPECT_THAT(Journal(), ElementsAre("owner.OnFirstFrame", "owner.OnFrame", "before@1", "rest of the step@1",
                                     "frame of owner gone"));
  EXPECT_EQ(owner.RunningSequenceCount(), 0);
}

// The guard's note comes before OnDetach, which shows that the frame goes while its component
// still exists. Afterwards owner is a dangling reference, so the last check asks the scene by
// name.
TEST(SequenceLifetime, ASequenceThatDestroysItsObjectFinishesThatStep) {
  FixedWorld fixed;
  SelfEnder& owner = fixed.scene().CreateObject("owner").AddComponent<SelfEnder>();
  owner.destroy = true;
  owner.StartSequence(owner.EndOwnObject());
  Journal().clear();
  fixed.Run(3);
  EXPECT_THAT(Journal(), ElementsAre("owner.OnFirstFrame", "owner.OnFrame", "before@1", "rest of the step@1",
                                     "frame of owner gone", "owner.OnDetach"));
  EXPECT_EQ(fixed.scene().FindObject("owner"), nullptr);
}

// The frame's end is noted by SetActive(false), between two runs. Two more frames after
// reactivation add no tick, so the old sequence was discarded rather than paused.
TEST(SequenceLifetime, ReactivatingDoesNotBringItBack) {
  FixedWorld fixed;
  Probe& owner = fixed.scene().CreateObject("owner").AddComponent<Probe>();
  owner.SetEnabled(false);
  owner.StartSequence(Ticking(&owner));
  fixed.Run();
  owner.object().SetActive(false);
  owner.object().SetActive(true);
  fixed.Run(2);
  EXPECT_THAT(Journal(), ElementsAre("owner.OnCreate", "tick@1", "frame of owner gone"));
}

// The object is made inactive before the component is added. The journal stays empty even of a
// guard note, so the body of Ticking never began.
TEST(SequenceLifetime, StartingOnAnInactiveObjectRunsNothing) {
  FixedWorld fixed;
  SceneObject& object = fixed.scene().CreateObject("owner");
  object.SetActive(false);
  Probe& owner = object.AddComponent<Probe>();
  owner.StartSequence(Ticking(&owner));
  fixed.Run(2);
  EXPECT_EQ(owner.RunningSequenceCount(), 0);
  EXPECT_THAT(Journal(), ElementsAre());
}

/// Stops its own sequences from inside one and starts a fresh one in the same step.
class Restarter : public Probe {
 public:
  using FieldBase = Probe;
  Sequence Restart() {
    FrameGuard guard{this};
    co_await Wait(0);
    // Covers the calling sequence too: others lose their frames inside this call, while this one
    // keeps running up to its next co_await.
    StopAllSequences();
    NoteAt("rest of the step");
    // Started after the stop, so it is not affected by it. Its wait begins in frame 1 and
    // therefore ends in frame 2.
    StartSequence(Fresh());
    co_await Wait(0);
    NoteAt("never");
  }
  // Holds no FrameGuard, so its end adds nothing to the journal.
  Sequence Fresh() {
    co_await Wait(0);
    NoteAt("fresh");
  }
};

// Ticking began waiting first, so it ticks before Restart resumes in frame 1. The first "gone" is
// Ticking's, noted inside StopAllSequences; the second is Restart's own, after its step. The final
// count is 0 because Fresh returned in frame 2.
TEST(SequenceLifetime, StopAllSequencesEndsEveryOneAndLetsTheRunningStepComplete) {
  FixedWorld fixed;
  Restarter& owner = fixed.scene().CreateObject("owner").AddComponent<Restarter>();
  owner.SetEnabled(false);
  owner.StartSequence(Ticking(&owner));
  owner.StartSequence(owner.Restart());
  EXPECT_EQ(owner.RunningSequenceCount(), 2);
  Journal().clear();
  fixed.Run(3);
  EXPECT_THAT(Journal(),
              ElementsAre("tick@1", "frame of owner gone", "rest of the step@1", "frame of owner gone", "fresh@2"));
  EXPECT_EQ(owner.RunningSequenceCount(), 0);
}

// The stop comes before any frame has run, so both Ticking frames go without a tick. The other
// component's wait is untouched: 0.04 s at 0.02 s a frame ends in frame 2.
TEST(SequenceLifetime, StopAllSequencesFromOutside) {
  FixedWorld fixed;
  Probe& owner = fixed.scene().CreateObject("owner").AddComponent<Probe>();
  Probe& other = fixed.scene().CreateObject("other").AddComponent<Probe>();
  owner.SetEnabled(false);
  other.SetEnabled(false);
  owner.StartSequence(Ticking(&owner));
  owner.StartSequence(Ticking(&owner));
  other.StartSequence(WaitOnce("other", 0.04));
  owner.StopAllSequences();
  fixed.Run(3);
  EXPECT_EQ(owner.RunningSequenceCount(), 0);
  EXPECT_THAT(Journal(),
              ElementsAre("owner.OnCreate", "other.OnCreate", "frame of owner gone", "frame of owner gone", "other@2"));
}

class Delayed : public Probe {
 public:
  using FieldBase = Probe;
  void Ring() { NoteAt("ring"); }
};

// A delay of 0.1 s is five frames of 0.02 s, hence "ring@5". The dropped object is deactivated
// after frame 2, with its call still pending, and the run goes on to frame 7 to show that no
// second ring comes.
TEST(SequenceLifetime, CallLaterCallsAfterTheDelayUnlessTheObjectEnds) {
  FixedWorld fixed;
  Delayed& kept = fixed.scene().CreateObject("kept").AddComponent<Delayed>();
  Delayed& dropped = fixed.scene().CreateObject("dropped").AddComponent<Delayed>();
  kept.SetEnabled(false);
  dropped.SetEnabled(false);
  kept.CallLater(&Delayed::Ring, 0.1);
  dropped.CallLater(&Delayed::Ring, 0.1);
  fixed.Run(2);
  dropped.object().SetActive(false);
  fixed.Run(5);
  EXPECT_THAT(Journal(), ElementsAre("kept.OnCreate", "dropped.OnCreate", "ring@5"));
}

// The message is taken by value so that it is kept in the coroutine frame; a reference to the
// caller's temporary would dangle after the wait.
Sequence Failing(std::string message, bool beforeFirstWait) {
  if (beforeFirstWait) throw std::runtime_error(message);
  co_await Wait(0.02);
  throw std::runtime_error(message);
}

TEST(SequenceLifetime, AFailingSequenceLogsOneErrorAndEndsAlone) {
  FixedWorld fixed;
  // Must exist before the sequences start, because the first failure is logged from within
  // StartSequence, at frame 0.
  LogCapture log;
  Probe& owner = fixed.scene().CreateObject("owner").AddComponent<Probe>();
  owner.SetEnabled(false);
  // Started before and after the failing ones, to show that neighbours on both sides still
  // complete their three waits.
  owner.StartSequence(WaitRepeatedly("neighbour", 0, 3));
  owner.StartSequence(Failing("at once", true));
  owner.StartSequence(Failing("later", false));
  owner.StartSequence(WaitRepeatedly("after", 0, 3));
  fixed.Run(4);
  std::vector<std::string> errors;
  for (const LogLine& line : log.Lines())
    if (line.level == LogLevel::Error) errors.push_back(line.Format());
  // The tab-separated fields begin with the frame number and the clock in seconds: the second
  // failure follows a 0.02 s wait, so it reads frame 1 at 0.020.
  EXPECT_THAT(errors, ElementsAre("0\t0.000\terror\tSequence of Probe on owner failed: at once",
                                  "1\t0.020\terror\tSequence of Probe on owner failed: later"));
  EXPECT_THAT(Journal(), ElementsAre("owner.OnCreate", "neighbour@1", "after@1", "neighbour@2", "after@2",
                                     "neighbour@3", "after@3"));
  EXPECT_EQ(owner.RunningSequenceCount(), 0);
}

TEST(SequenceLifetime, FramesGoWithTheSceneAndTheWorld) {
  // Held by pointer so that the world can be destroyed inside the test and the journal read
  // afterwards.
  auto fixed = std::make_unique<FixedWorld>();
  Probe& first = fixed->scene().CreateObject("first").AddComponent<Probe>();
  first.StartSequence(Ticking(&first));
  // Replaces the scene at once, outside any frame. The first sequence goes without having ticked,
  // and the reference first must not be used from here on.
  fixed->world.SetScene(std::make_unique<Scene>("Next"));
  Probe& second = fixed->scene().CreateObject("second").AddComponent<Probe>();
  second.StartSequence(Ticking(&second));
  fixed->Run();
  fixed.reset();
  EXPECT_THAT(Journal(), ElementsAre("first.OnCreate", "frame of first gone", "first.OnDetach", "second.OnCreate",
                                     "second.OnFirstFrame", "second.OnFrame", "tick@1", "frame of second gone",
                                     "second.OnDetach"));
}

}  // namespace
}  // namespace coretest
