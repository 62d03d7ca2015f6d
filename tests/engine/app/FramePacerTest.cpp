#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using PacerClock = FramePacer::Clock;
using std::chrono::milliseconds;

TEST(FramePacer, KeepsAnExactScheduleAndStartsOverWhenFarBehind) {
  const PacerClock::time_point t0{};
  FramePacer pacer(0.010);
  // Frames that take no time wait for the schedule: 10 ms apart from the first frame's end.
  EXPECT_EQ(pacer.NextStart(t0), t0 + milliseconds(10));
  EXPECT_EQ(pacer.NextStart(t0 + milliseconds(10)), t0 + milliseconds(20));
  // A frame a little late (less than an interval) keeps the schedule, so the rate stays exact.
  EXPECT_EQ(pacer.NextStart(t0 + milliseconds(26)), t0 + milliseconds(30));
  // One more than an interval behind: a new schedule from the late frame's end, no catching up.
  EXPECT_EQ(pacer.NextStart(t0 + milliseconds(55)), t0 + milliseconds(65));
  EXPECT_EQ(pacer.NextStart(t0 + milliseconds(66)), t0 + milliseconds(75));
}

TEST(FramePacer, ZeroIntervalNeverWaits) {
  FramePacer pacer(0);
  const PacerClock::time_point t{milliseconds(7)};
  EXPECT_EQ(pacer.NextStart(t), t);
  EXPECT_EQ(pacer.NextStart(t), t);
}

}  // namespace
}  // namespace engine
