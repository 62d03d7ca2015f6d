/*
 * Plays controllers step by step: set a trigger or bool, advance by a frame time, then look at the
 * current state and the samples of its clip. The expectations pin down an order inside Advance: it
 * first takes at most one transition, judged by the time already played, and then adds the frame
 * time to the state it is now in. An exit time reached during one advance is therefore acted on in
 * the next. Each test plays an instance of its own, built from JSON text or a fixture.
 */
#include "engine/anim/ControllerInstance.h"

#include <gtest/gtest.h>

#include <limits>

#include "AnimTestAssets.h"

namespace engine {
namespace {

// A one-second clip moving x from 0 to 1; `loop` as given.
std::string RampClip(bool loop) {
  // The track names no interpolation and so blends linearly, which makes x equal to the clip time:
  // 0.25 s gives 0.25. The tests below read the played time straight from x.
  return std::string(R"({"length": 1, "loop": )") + (loop ? "true" : "false") +
         R"(, "tracks": [ { "property": "position",
             "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [1, 0, 0] } ] } ]})";
}

// The keys are the clip paths written in the controllers below. The two clips differ only in
// looping.
const std::map<std::string, std::string> kRamps{{"clips/ramp.clip.json", RampClip(false)},
                                                {"clips/loop.clip.json", RampClip(true)}};

// A and B toggle on trigger "go"; "Any" returns to A on trigger "reset"; C follows B after one play.
constexpr const char* kToggle = R"({
  "parameters": [ { "name": "go", "kind": "trigger" }, { "name": "reset", "kind": "trigger" },
                  { "name": "on", "kind": "bool" } ],
  "states": [ { "name": "A" }, { "name": "B", "clip": "clips/ramp.clip.json" }, { "name": "C" } ],
  "transitions": [
    { "from": "A", "to": "B", "conditions": [ { "parameter": "go" } ] },
    { "from": "B", "to": "A", "conditions": [ { "parameter": "go" } ] },
    { "from": "B", "to": "C", "exitTime": 1 },
    { "from": "Any", "to": "A", "conditions": [ { "parameter": "reset" } ] }
  ]})";

// Returns -1 when the state yields no samples. The ramps stay between 0 and 1, so this cannot be
// mistaken for a sampled value. Only the first sample is read, which fits clips with one track.
float SampledX(const ControllerInstance& instance) {
  return instance.Samples().empty() ? -1.0f : instance.Samples()[0].value.x;
}

TEST(ControllerInstance, FadeRunsOutInAndBackToIdleOnOneTrigger) {
  ControllerInstance fade(test::BuildController(test::LoadFixture("fade.controller.json")));
  EXPECT_EQ(fade.CurrentStateName(), "Idle");
  fade.Advance(0.1);
  EXPECT_TRUE(fade.Samples().empty());  // Idle has no clip

  ASSERT_TRUE(fade.SetTrigger("fade"));
  std::vector<std::string> states;
  std::vector<float> alpha;
  // FadeOut fills indices 0 to 14 and FadeIn 15 to 29, fifteen advances or 1.5 s each, and Idle
  // starts at 30. The last advance shows that Idle does not start the fade again.
  for (int frame = 1; frame <= 32; ++frame) {
    fade.Advance(0.1);
    states.push_back(fade.CurrentStateName());
    alpha.push_back(fade.Samples().empty() ? -1.0f : fade.Samples()[0].value.w);
  }
  EXPECT_EQ(states[0], "FadeOut");  // the trigger is seen in the advance after it is set
  // The advance that enters FadeOut also plays it for 0.1 s, on a ramp that would reach 1 after
  // 1.25 s, so alpha is already 0.08 and not 0.
  EXPECT_NEAR(alpha[0], 0.1f / 1.25f, 1e-5);
  EXPECT_EQ(states[14], "FadeOut");  // 1.5 s played: fully covered
  EXPECT_NEAR(alpha[14], 1.0f, 1e-5);
  EXPECT_EQ(states[15], "FadeIn");
  EXPECT_NEAR(alpha[15], 1.0f, 1e-5);  // still covered on the frame a camera waiting 1.5 s jumps
  EXPECT_EQ(states[29], "FadeIn");
  EXPECT_NEAR(alpha[29], 0.0f, 1e-5);
  EXPECT_EQ(states[30], "Idle");
  EXPECT_EQ(states[31], "Idle");
  EXPECT_FALSE(fade.IsTriggerSet("fade"));
}

// A trigger is a flag and not a count. If the second call were remembered, the last advance would
// carry the state from B back to A.
TEST(ControllerInstance, TriggerSetTwiceFiresOneTransition) {
  ControllerInstance toggle(test::BuildController(kToggle, kRamps));
  toggle.SetTrigger("go");
  toggle.SetTrigger("go");
  toggle.Advance(0.1);
  EXPECT_EQ(toggle.CurrentStateName(), "B");
  EXPECT_FALSE(toggle.IsTriggerSet("go"));
  toggle.Advance(0.1);
  EXPECT_EQ(toggle.CurrentStateName(), "B");
}

TEST(ControllerInstance, TriggerWaitsUntilATransitionUsesIt) {
  ControllerInstance toggle(test::BuildController(kToggle, kRamps));
  toggle.SetTrigger("reset");  // in A, "Any" skips the state it is already in
  toggle.Advance(0.1);
  EXPECT_EQ(toggle.CurrentStateName(), "A");
  EXPECT_TRUE(toggle.IsTriggerSet("reset"));
  // Both triggers are now set, but only "go" has a usable transition out of A, so "reset" has to
  // wait for another advance.
  toggle.SetTrigger("go");
  toggle.Advance(0.1);
  EXPECT_EQ(toggle.CurrentStateName(), "B");
  toggle.Advance(0.1);  // the old "reset" now fires from B
  EXPECT_EQ(toggle.CurrentStateName(), "A");
  EXPECT_FALSE(toggle.IsTriggerSet("reset"));
}

TEST(ControllerInstance, ResetTriggerCancelsAWaitingTrigger) {
  ControllerInstance toggle(test::BuildController(kToggle, kRamps));
  toggle.SetTrigger("go");
  EXPECT_TRUE(toggle.ResetTrigger("go"));
  toggle.Advance(0.1);
  EXPECT_EQ(toggle.CurrentStateName(), "A");
}

TEST(ControllerInstance, AnyStateTransitionComesBeforeTheStatesOwn) {
  ControllerInstance toggle(test::BuildController(kToggle, kRamps));
  toggle.SetTrigger("go");
  toggle.Advance(0.1);
  // The exit is judged before the 5 s are added, when B has played 0.1 s, so B lasts through this
  // advance.
  toggle.Advance(5.0);  // B's exit time is due; "reset" from Any still wins
  ASSERT_EQ(toggle.CurrentStateName(), "B");
  toggle.SetTrigger("reset");
  toggle.Advance(0.1);
  EXPECT_EQ(toggle.CurrentStateName(), "A");
}

TEST(ControllerInstance, OneTransitionPerAdvance) {
  ControllerInstance toggle(test::BuildController(kToggle, kRamps));
  toggle.SetTrigger("go");
  toggle.Advance(2.0);  // enters B and plays past its exit time in one advance
  EXPECT_EQ(toggle.CurrentStateName(), "B");
  EXPECT_FLOAT_EQ(SampledX(toggle), 1.0f);
  // A zero frame time still checks transitions. B has played 2 s of a 1 s clip, so its exit time
  // of 1 is met.
  toggle.Advance(0.0);
  EXPECT_EQ(toggle.CurrentStateName(), "C");
}

// exitTime counts plays of the clip, not seconds, and speed scales the time first: a 1 s clip at
// speed 2 needs 1.5 s of frame time for three plays.
TEST(ControllerInstance, ExitTimeCountsLoopsAndScalesWithSpeed) {
  const auto asset = test::BuildController(R"({
    "states": [ { "name": "Spin", "clip": "clips/loop.clip.json", "speed": 2 }, { "name": "Done" } ],
    "transitions": [ { "from": "Spin", "to": "Done", "exitTime": 3 } ]})",
                                           kRamps);
  ControllerInstance spin(asset);
  spin.Advance(0.25);
  EXPECT_FLOAT_EQ(SampledX(spin), 0.5f);
  spin.Advance(1.0);  // 2.5 clip seconds: wrapped to 0.5
  EXPECT_FLOAT_EQ(SampledX(spin), 0.5f);
  EXPECT_DOUBLE_EQ(spin.NormalizedTime(), 2.5);
  // This brings the count to 3.0 plays, but the check ran at 2.5, so Spin stays until the next
  // advance. The frame times are exact in binary, so the sum reaches 3 without rounding.
  spin.Advance(0.25);
  EXPECT_EQ(spin.CurrentStateName(), "Spin");
  spin.Advance(0.0);
  EXPECT_EQ(spin.CurrentStateName(), "Done");
}

TEST(ControllerInstance, LoopOverrideOnTheStateWins) {
  const auto asset = test::BuildController(R"({
    "states": [ { "name": "Once", "clip": "clips/loop.clip.json", "loop": false } ]})",
                                           kRamps);
  ControllerInstance once(asset);
  once.Advance(1.5);
  EXPECT_FLOAT_EQ(SampledX(once), 1.0f);  // held at the end, not wrapped to 0.5
}

TEST(ControllerInstance, BoolConditionIsReevaluatedEveryAdvance) {
  const auto asset = test::BuildController(R"({
    "parameters": [ { "name": "LeverOn", "kind": "bool" } ],
    "states": [ { "name": "Down" }, { "name": "Up" } ],
    "transitions": [
      { "from": "Down", "to": "Up", "conditions": [ { "parameter": "LeverOn", "equals": true } ] },
      { "from": "Up", "to": "Down", "conditions": [ { "parameter": "LeverOn", "equals": false } ] } ]})");
  ControllerInstance lever(asset);
  lever.Advance(0.1);
  EXPECT_EQ(lever.CurrentStateName(), "Down");
  ASSERT_TRUE(lever.SetBool("LeverOn", true));
  for (int frame = 0; frame < 3; ++frame) {
    lever.Advance(0.1);
    EXPECT_EQ(lever.CurrentStateName(), "Up");
    EXPECT_TRUE(lever.GetBool("LeverOn"));  // a bool is not used up
  }
  lever.SetBool("LeverOn", false);
  lever.Advance(0.1);
  EXPECT_EQ(lever.CurrentStateName(), "Down");
}

// A state's transition to itself starts the clip over: after 0.75 s, the 0.25 s step counts from
// the start and gives 0.25, where playing on would give 1.0. A transition from "Any" skips the
// current state instead.
TEST(ControllerInstance, OwnTransitionBackToItselfRestartsTheState) {
  const auto asset = test::BuildController(R"({
    "parameters": [ { "name": "Shake", "kind": "trigger" } ],
    "states": [ { "name": "Shaking", "clip": "clips/ramp.clip.json" } ],
    "transitions": [ { "from": "Shaking", "to": "Shaking", "conditions": [ { "parameter": "Shake" } ] } ]})",
                                           kRamps);
  ControllerInstance shaker(asset);
  shaker.Advance(0.75);
  shaker.SetTrigger("Shake");
  shaker.Advance(0.25);
  EXPECT_FLOAT_EQ(SampledX(shaker), 0.25f);
}

TEST(ControllerInstance, UnknownOrMismatchedNamesAreRefused) {
  ControllerInstance toggle(test::BuildController(kToggle, kRamps));
  EXPECT_FALSE(toggle.SetTrigger("Go"));
  EXPECT_FALSE(toggle.SetTrigger("on"));  // a bool, not a trigger
  EXPECT_FALSE(toggle.SetBool("go", true));
  EXPECT_FALSE(toggle.ResetTrigger("missing"));
  EXPECT_FALSE(toggle.GetBool("missing"));
  // The refused SetBool on "go" must leave no mark, or the advance below would move the state to
  // B.
  EXPECT_FALSE(toggle.IsTriggerSet("go"));
  toggle.Advance(0.1);
  EXPECT_EQ(toggle.CurrentStateName(), "A");
}

TEST(ControllerInstance, SamplesNameTheirChannelAndReuseStorage) {
  const auto asset = test::BuildController(R"({
    "parameters": [ { "name": "open", "kind": "trigger" } ],
    "states": [ { "name": "Closed", "clip": "clips/closed.clip.json" }, { "name": "Open", "clip": "clips/open.clip.json" } ],
    "transitions": [ { "from": "Closed", "to": "Open", "conditions": [ { "parameter": "open" } ] } ]})",
                                           {{"clips/closed.clip.json", R"({"length": 1, "tracks": [
                                               { "path": "Lid", "property": "rotation", "keys": [ { "time": 0, "value": [0, 0, 0] } ] } ]})"},
                                            {"clips/open.clip.json", R"({"length": 1, "tracks": [
                                               { "path": "Glow", "property": "active", "keys": [ { "time": 0, "value": true } ] },
                                               { "path": "Lid", "property": "rotation", "keys": [ { "time": 0, "value": [-90, 0, 0] } ] } ]})"}});
  ControllerInstance chest(asset);
  chest.Advance(0.1);
  // Taken while the state yields one sample; the open clip yields two. Finding the same address
  // afterwards shows that the larger clip needed no new storage.
  const ChannelSample* storage = chest.Samples().data();
  chest.SetTrigger("open");
  chest.Advance(0.1);
  ASSERT_EQ(chest.Samples().size(), 2u);
  EXPECT_EQ(chest.Samples().data(), storage);
  // Samples come in the order of the clip's tracks. The channel of a sample is an index into
  // Channels(), and the test does not assume the order there.
  const ChannelSample glow = chest.Samples()[0];
  const ChannelSample lid = chest.Samples()[1];
  EXPECT_EQ(chest.Channels()[glow.channel], (AnimTarget{"Glow", AnimProperty::Active, ""}));
  EXPECT_TRUE(glow.Flag());
  EXPECT_EQ(chest.Channels()[lid.channel], (AnimTarget{"Lid", AnimProperty::Rotation, ""}));
  EXPECT_FLOAT_EQ(lid.Vector().x, -90.0f);
  EXPECT_EQ(chest.Channels().size(), 2u);  // "Lid" rotation is one channel for both states
}

TEST(ControllerInstance, RestartReturnsToTheDefaults) {
  const auto asset = test::BuildController(R"({
    "parameters": [ { "name": "go", "kind": "trigger" }, { "name": "on", "kind": "bool", "default": true } ],
    "states": [ { "name": "A" }, { "name": "B" } ], "defaultState": "B",
    "transitions": [ { "from": "B", "to": "A", "conditions": [ { "parameter": "on", "equals": false } ] } ]})");
  ControllerInstance instance(asset);
  EXPECT_TRUE(instance.GetBool("on"));
  instance.SetBool("on", false);
  // No transition uses "go", so it is still waiting when Restart is called and has to be cleared
  // there.
  instance.SetTrigger("go");
  instance.Advance(0.1);
  ASSERT_EQ(instance.CurrentStateName(), "A");
  instance.Restart();
  EXPECT_EQ(instance.CurrentStateName(), "B");
  EXPECT_TRUE(instance.GetBool("on"));
  EXPECT_FALSE(instance.IsTriggerSet("go"));
  EXPECT_EQ(instance.StateTime(), 0.0);
}

TEST(ControllerInstance, NegativeOrNonFiniteFrameTimesDoNotMoveTime) {
  ControllerInstance toggle(test::BuildController(kToggle, kRamps));
  toggle.SetTrigger("go");
  // The transition fires although the frame time is refused: "go" moves the state to B and B's
  // time stays 0. NaN or infinity, once added, would stick, since no later frame time could make
  // the sum finite again.
  toggle.Advance(-1.0);
  toggle.Advance(std::numeric_limits<double>::quiet_NaN());
  toggle.Advance(std::numeric_limits<double>::infinity());
  EXPECT_EQ(toggle.CurrentStateName(), "B");
  EXPECT_EQ(toggle.StateTime(), 0.0);
}

}  // namespace
}  // namespace engine
