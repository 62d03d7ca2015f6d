// When timed sequences resume on a fixed frame time: the frame each wait lands on, waits
// begun while sequences resume, and the order of resumption.
#include <gmock/gmock.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace coretest {
namespace {

using testing::ElementsAre;

struct WaitCase {
  double frameTime;
  double seconds;
  long long startFrame;  // the frame whose clock the wait starts from
  long long resumeFrame;
};

class WaitLands : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitLands, OnTheFirstFrameWhoseClockReachedIt) {
  const WaitCase c = GetParam();
  FixedWorld fixed(c.frameTime);
  Owner& owner = fixed.scene().CreateObject("owner").AddComponent<Owner>();
  fixed.RunTo(c.startFrame);
  owner.StartSequence(WaitOnce("resumed", c.seconds));
  fixed.RunTo(c.resumeFrame + 2);
  EXPECT_THAT(Journal(), ElementsAre("resumed@" + std::to_string(c.resumeFrame)));
}

INSTANTIATE_TEST_SUITE_P(FixedFrameTime, WaitLands,
                         testing::Values(WaitCase{0.02, 0, 0, 1},         // zero: the next frame
                                         WaitCase{0.02, -1, 3, 4},        // negative: the next frame
                                         WaitCase{0.02, 0.02, 0, 1},      // exactly one frame
                                         WaitCase{0.02, 0.021, 0, 2},     // a little more: one later
                                         WaitCase{0.02, 0.1, 2, 7},       // from a later start
                                         WaitCase{0.02, 10.0, 0, 500},    // no drift over a long wait
                                         WaitCase{1.0 / 60, 0.5, 0, 30},  // a frame time that is not exact
                                         WaitCase{0.0166667, 0.5, 0, 30}, WaitCase{0.0166667, 1.0, 0, 60},
                                         WaitCase{0.1, 0.3, 0, 3},    // 0.1 * 3 is above 0.3 in doubles
                                         WaitCase{0.05, 0.02, 0, 1},  // shorter than a frame
                                         WaitCase{0.05, 0.07, 0, 2}));

TEST(Sequence, RunsAtOnceUpToItsFirstWait) {
  FixedWorld fixed;
  Owner& owner = fixed.scene().CreateObject("owner").AddComponent<Owner>();
  owner.StartSequence([]() -> Sequence {
    NoteAt("started");
    co_await Wait(0);
    NoteAt("resumed");
  }());
  EXPECT_THAT(Journal(), ElementsAre("started@0"));
  fixed.Run();
  EXPECT_THAT(Journal(), ElementsAre("started@0", "resumed@1"));
}

TEST(Sequence, ZeroWaitsInARowResumeOneFrameApart) {
  FixedWorld fixed;
  Owner& owner = fixed.scene().CreateObject("owner").AddComponent<Owner>();
  owner.StartSequence(WaitRepeatedly("zero", 0, 3));
  owner.StartSequence(WaitRepeatedly("negative", -0.5, 3));
  owner.StartSequence(WaitRepeatedly("oneFrame", 0.02, 3));
  fixed.Run(5);
  EXPECT_THAT(Journal(), ElementsAre("zero@1", "negative@1", "oneFrame@1", "zero@2", "negative@2", "oneFrame@2",
                                     "zero@3", "negative@3", "oneFrame@3"));
}

/// Starts a second sequence from inside a resumed one (step 7).
class Starter : public Component {
 public:
  Sequence Outer() {
    co_await Wait(0);
    NoteAt("outer");
    StartSequence(WaitOnce("inner", 0));
    StartSequence(WaitOnce("innerNoWait", -1));
  }
  void OnFrame() override {
    if (Time::FrameCount() == 3) StartSequence(WaitOnce("fromOnFrame", 0));
    if (Time::FrameCount() == 3) StartSequence(WaitOnce("fromOnFrameOneFrame", 0.02));
  }
};

TEST(Sequence, WaitsBegunWhileSequencesResumeWaitForALaterFrame) {
  FixedWorld fixed;
  Starter& starter = fixed.scene().CreateObject("owner").AddComponent<Starter>();
  starter.StartSequence(starter.Outer());
  fixed.Run(5);
  EXPECT_THAT(Journal(), ElementsAre("outer@1", "inner@2", "innerNoWait@2", "fromOnFrame@4", "fromOnFrameOneFrame@4"));
}

TEST(Sequence, DueSequencesResumeInTheOrderTheyBeganWaiting) {
  FixedWorld fixed;
  Owner& owner = fixed.scene().CreateObject("owner").AddComponent<Owner>();
  owner.StartSequence(WaitOnce("first", 0.1));  // due at 0.1, frame 5
  owner.StartSequence(WaitOnce("second", 0.1));
  fixed.RunTo(3);
  owner.StartSequence(WaitOnce("third", 0.03));  // due earlier (0.09), but began waiting last
  fixed.RunTo(6);
  EXPECT_THAT(Journal(), ElementsAre("first@5", "second@5", "third@5"));
}

TEST(Sequence, ResumesAfterTheFrameHooks) {
  FixedWorld fixed;
  Probe& owner = fixed.scene().CreateObject("owner").AddComponent<Probe>();
  owner.StartSequence(WaitOnce("sequence", 0));
  fixed.Run();
  EXPECT_THAT(Journal(), ElementsAre("owner.OnCreate", "owner.OnFirstFrame", "owner.OnFrame", "sequence@1"));
}

}  // namespace
}  // namespace coretest
