/*
 * Checks how controllers are read, refused and joined with their clips. Reading turns JSON into
 * parameters, states and transitions, with references between them held as indices. Attaching then
 * fetches the clips through a loader function and gives tracks with the same target one shared
 * channel. Both steps add their problems to a list of messages that name the place of the fault. A
 * table of broken inputs covers the refusals of the reader, and separate tests cover accepted
 * input and attaching.
 */
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimTestAssets.h"
#include "engine/anim/Controller.h"

namespace engine {
namespace {

TEST(ParseController, ReadsTheFadeFixture) {
  std::vector<std::string> problems;
  const auto controller = test::ParseController(test::LoadFixture("fade.controller.json"), problems);
  ASSERT_TRUE(controller) << test::Joined(problems);
  ASSERT_EQ(controller->parameters.size(), 1u);
  EXPECT_EQ(controller->parameters[0].kind, ParameterKind::Trigger);
  ASSERT_EQ(controller->states.size(), 3u);
  EXPECT_EQ(controller->states[controller->defaultState].name, "Idle");
  EXPECT_EQ(controller->states[1].clipPath, "clips/fade_out.clip.json");
  // outgoing holds indices into transitions, so {0} means that transitions[0] leaves the first
  // state.
  EXPECT_EQ(controller->states[0].outgoing, (std::vector<std::uint32_t>{0}));
  EXPECT_EQ(controller->transitions[1].exitTime, 1.0);
}

// Both fade clips drive the same target, an image color on the empty path, so one channel serves
// them. trackChannel gives the channel index for each track of the state's clip; with one track
// per clip, both states hold {0}.
TEST(AttachClips, SharesOneChannelPerTargetAcrossStates) {
  const auto controller = test::BuildController(test::LoadFixture("fade.controller.json"));
  ASSERT_EQ(controller->channels.size(), 1u);
  EXPECT_EQ(controller->channels[0], (AnimTarget{"", AnimProperty::ImageColor, ""}));
  EXPECT_EQ(controller->states[1].trackChannel, (std::vector<std::uint32_t>{0}));
  EXPECT_EQ(controller->states[2].trackChannel, (std::vector<std::uint32_t>{0}));
}

TEST(AttachClips, NamesTheStateWhoseClipDoesNotLoad) {
  std::vector<std::string> problems;
  auto controller = test::ParseController(test::LoadFixture("fade.controller.json"), problems);
  ASSERT_TRUE(controller);
  // This loader fails for every path. ElementsAre demands exactly these messages in this order, so
  // the check also shows that parsing left the list empty, that attaching goes on after the first
  // failure, and that the state without a clip is not reported.
  test::AttachClips(
      *controller, [](const std::string&) { return nullptr; }, problems);
  EXPECT_THAT(problems, testing::ElementsAre("states[1].clip: cannot load \"clips/fade_out.clip.json\"",
                                             "states[2].clip: cannot load \"clips/fade_in.clip.json\""));
  EXPECT_EQ(controller->states[1].clip, nullptr);
}

// The json text has to be well-formed, because nlohmann::json::parse throws on a syntax error
// before the controller is looked at. The message may be just a part of the full problem text.
struct BrokenController {
  const char* json;
  const char* message;
};

// Names the case by its message (test names must not change from run to run).
void PrintTo(const BrokenController& broken, std::ostream* out) { *out << broken.message; }

class ParseControllerRejects : public testing::TestWithParam<BrokenController> {};

// The first check proves the refusal, the second that it came for the expected reason. Further
// problems in the list are accepted.
TEST_P(ParseControllerRejects, WithLocatedMessage) {
  std::vector<std::string> problems;
  EXPECT_FALSE(test::ParseController(nlohmann::json::parse(GetParam().json), problems));
  EXPECT_THAT(problems, testing::Contains(testing::HasSubstr(GetParam().message))) << test::Joined(problems);
}

// Both fragments end in a comma, so another field has to follow them, and each case that uses them
// adds the opening brace itself. There is one parameter of each kind, since triggers and bools
// follow different rules in conditions.
#define PARAMS R"("parameters": [ { "name": "open", "kind": "trigger" }, { "name": "on", "kind": "bool" } ], )"
// Closed has no clip and Open has one, which matters for exit times: leaving Closed with exitTime
// 1 is refused for lack of a clip to time, while the -0.5 case leaves Open, so that the number
// itself is at fault.
#define STATES R"("states": [ { "name": "Closed" }, { "name": "Open", "clip": "clips/open.clip.json" } ], )"

// Condition rules depend on the parameter: a bool must say which value it waits for, and a trigger
// must not give one. A transition needs conditions or an exit time, as it would otherwise have
// nothing to wait for. "Any" is reserved: it can start a transition, but it cannot name a state,
// be a destination or wait for an exit time.
INSTANTIATE_TEST_SUITE_P(
    Formats, ParseControllerRejects,
    testing::Values(
        BrokenController{R"("Closed")", "a controller is an object with fields"},
        BrokenController{R"({})", "states: missing required field"},
        BrokenController{R"({"states": []})", "states: needs at least one state"},
        BrokenController{R"({"states": [ { "name": "A" } ], "layers": []})", "layers: unknown field \"layers\""},
        BrokenController{R"({"states": [ { "name": "A" }, { "name": "A" } ]})",
                         "states[1].name: a second state called \"A\""},
        BrokenController{R"({"states": [ { "name": "Any" } ]})", "states[0].name: \"Any\" names every state"},
        BrokenController{R"({"states": [ { "name": "" } ]})", "states[0].name: must not be empty"},
        BrokenController{R"({"states": [ { } ]})", "states[0].name: missing"},
        BrokenController{R"({"states": [ { "name": "A", "clip": "../secret.clip.json" } ]})",
                         "states[0].clip: \"../secret.clip.json\" is not a path inside content/"},
        BrokenController{R"({"states": [ { "name": "A", "clip": "/etc/a.clip.json" } ]})",
                         "states[0].clip: \"/etc/a.clip.json\" is not a path inside content/"},
        BrokenController{R"({"states": [ { "name": "A", "clip": "clips/a.json" } ]})",
                         "states[0].clip: \"clips/a.json\" is not a *.clip.json file"},
        BrokenController{R"({"states": [ { "name": "A", "speed": -1 } ]})", "states[0].speed: must be 0 or more"},
        BrokenController{R"({"states": [ { "name": "A", "loop": "yes" } ]})", "states[0].loop: expected true or false"},
        BrokenController{R"({"states": [ { "name": "A", "speed": "fast" } ]})", "states[0].speed: expected a number"},
        BrokenController{R"({"states": [ { "name": "A", "clip": 7 } ]})", "states[0].clip: expected a string"},
        BrokenController{R"({"states": [ { "name": "A" } ], "transitions": {}})", "transitions: expected a list"},
        BrokenController{R"({"states": [ { "name": "A" } ], "transitions": [ { "from": "A", "exitTime": 1 } ]})",
                         "transitions[0].to: missing required field"},
        BrokenController{R"({"states": [ { "name": "A" } ], "defaultState": "B"})",
                         "defaultState: unknown state \"B\""},
        BrokenController{R"({"parameters": [ { "name": "t", "kind": "float" } ], "states": [ { "name": "A" } ]})",
                         "parameters[0].kind: unknown kind \"float\"; use \"trigger\" or \"bool\""},
        BrokenController{
            R"({"parameters": [ { "name": "t", "kind": "trigger", "default": true } ], "states": [ { "name": "A" } ]})",
            "parameters[0].default: only bool parameters take a default"},
        BrokenController{
            R"({"parameters": [ { "name": "t", "kind": "bool" }, { "name": "t", "kind": "trigger" } ], "states": [ { "name": "A" } ]})",
            "parameters[1].name: a second parameter called \"t\""},
        BrokenController{
            "{" PARAMS STATES
            R"("transitions": [ { "from": "Closed", "to": "Opn", "conditions": [ { "parameter": "open" } ] } ]})",
            "transitions[0].to: unknown state \"Opn\""},
        BrokenController{
            "{" PARAMS STATES
            R"("transitions": [ { "from": "Close", "to": "Open", "conditions": [ { "parameter": "open" } ] } ]})",
            "transitions[0].from: unknown state \"Close\""},
        BrokenController{
            "{" PARAMS STATES
            R"("transitions": [ { "from": "Closed", "to": "Any", "conditions": [ { "parameter": "open" } ] } ]})",
            "transitions[0].to: \"Any\" can only be a transition's \"from\""},
        BrokenController{
            "{" PARAMS STATES
            R"("transitions": [ { "from": "Closed", "to": "Open", "conditions": [ { "parameter": "opne" } ] } ]})",
            "transitions[0].conditions[0].parameter: unknown parameter \"opne\""},
        BrokenController{
            "{" PARAMS STATES
            R"("transitions": [ { "from": "Closed", "to": "Open", "conditions": [ { "parameter": "on" } ] } ]})",
            "transitions[0].conditions[0].equals: missing; bool \"on\" needs true or false"},
        BrokenController{
            "{" PARAMS STATES
            R"("transitions": [ { "from": "Closed", "to": "Open", "conditions": [ { "parameter": "open", "equals": true } ] } ]})",
            "transitions[0].conditions[0].equals: trigger \"open\" takes no value"},
        BrokenController{"{" PARAMS STATES R"("transitions": [ { "from": "Closed", "to": "Open" } ]})",
                         "transitions[0]: needs conditions or an exitTime"},
        BrokenController{"{" PARAMS STATES R"("transitions": [ { "from": "Closed", "to": "Open", "exitTime": 1 } ]})",
                         "transitions[0].exitTime: state \"Closed\" has no clip to time"},
        BrokenController{"{" PARAMS STATES R"("transitions": [ { "from": "Any", "to": "Closed", "exitTime": 1 } ]})",
                         "transitions[0].exitTime: transitions from \"Any\" cannot wait for an exit time"},
        BrokenController{"{" PARAMS STATES
                         R"("transitions": [ { "from": "Open", "to": "Closed", "exitTime": -0.5 } ]})",
                         "transitions[0].exitTime: must be 0 or more"},
        BrokenController{"{" PARAMS STATES
                         R"("transitions": [ { "from": "Open", "to": "Closed", "exitTime": 1, "duration": 0.25 } ]})",
                         "transitions[0].duration: states do not blend; use 0"},
        BrokenController{"{" PARAMS STATES
                         R"("transitions": [ { "from": "Open", "to": "Closed", "exitTime": 1, "blend": 0 } ]})",
                         "transitions[0].blend: unknown field \"blend\""}));

// Shows the accepted side of limits tested above: duration 0 passes where 0.25 was refused, and
// clip may be null where the number 7 was not allowed. B sets speed and loop without having a
// clip, which is accepted too.
TEST(ParseController, AcceptsNullClipAndZeroDuration) {
  std::vector<std::string> problems;
  const auto controller = test::ParseController(nlohmann::json::parse(R"({
    "parameters": [ { "name": "on", "kind": "bool", "default": true } ],
    "states": [ { "name": "A", "clip": null }, { "name": "B", "speed": 0.5, "loop": true } ],
    "defaultState": "B",
    "transitions": [ { "from": "Any", "to": "A", "duration": 0, "conditions": [ { "parameter": "on", "equals": false } ] } ]
  })"),
                                                problems);
  ASSERT_TRUE(controller) << test::Joined(problems);
  EXPECT_TRUE(controller->parameters[0].defaultValue);
  // B is the second state, so its name becomes index 1.
  EXPECT_EQ(controller->defaultState, 1u);
  EXPECT_EQ(controller->states[1].speed, 0.5);
  EXPECT_EQ(controller->states[1].loop, true);
  // A transition from "Any" is listed here because it belongs to no single state.
  EXPECT_EQ(controller->anyStateTransitions, (std::vector<std::uint32_t>{0}));
  // False is a value to wait for, not a sign that equals was left out; for a bool, leaving it out
  // is refused.
  EXPECT_FALSE(controller->transitions[0].conditions[0].equals);
}

}  // namespace
}  // namespace engine
