// Run-time problem lines: a component names its object, its registered type and the field.
#include <functional>

#include <gmock/gmock.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace coretest {
namespace {

// Sends problems through the reporting calls of Component and compares the captured log text. Each
// case pairs one call with the text expected after the component's label, and the shared test body
// makes that call on three components, so that the parts of the label vary too. LogCapture is
// created after loading and before the reports, so only the reports are compared.
struct Line {
  const char* what;
  std::function<void(const Component&)> report;
  const char* expected;
};

class ProblemLines : public testing::TestWithParam<Line> {};

TEST_P(ProblemLines, NameObjectTypeAndField) {
  FixedWorld fixed;
  fixed.Load(R"({"objects": [{"name": "Door", "id": "door", "components": [{"type": "Probe"}, {"type": "EarlyProbe"}]},
                             {"name": "plain", "components": [{"type": "Probe"}]}]})");
  LogCapture log;
  GetParam().report(*fixed.scene().FindById("door")->components()[0]);
  GetParam().report(*fixed.scene().FindById("door")->components()[1]);
  GetParam().report(*fixed.Object("plain").components()[0]);
  // For the case "field" the first line is "Door (@door) › Probe.label: too long". An object
  // without an id has no bracketed part, as "plain › Probe" shows.
  std::vector<std::string> expected;
  for (const char* label : {"Door (@door) \u203a Probe", "Door (@door) \u203a EarlyProbe", "plain \u203a Probe"})
    expected.push_back(label + std::string(GetParam().expected));
  EXPECT_EQ(log.Texts(), expected);
  for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Reporter, ProblemLines,
    testing::Values(Line{"field", [](const Component& c) { c.ReportProblem("label", "too long"); }, ".label: too long"},
                    Line{"element", [](const Component& c) { c.ReportProblem("items[2].target", "gone"); },
                         ".items[2].target: gone"},
                    Line{"whole", [](const Component& c) { c.ReportProblem("no main camera"); }, ": no main camera"},
                    Line{"empty", [](const Component& c) { c.ReportEmpty("peer"); }, ".peer: reference is empty"}),
    [](const testing::TestParamInfo<Line>& info) { return std::string(info.param.what); });

TEST(Reporter, ReportEmptyOnceWritesOneLineUntilTheFlagIsCleared) {
  FixedWorld fixed;
  fixed.Load(R"({"objects": [{"name": "Door", "id": "door", "components": [{"type": "Probe"}]}]})");
  const Probe& probe = fixed.Get<Probe>("Door");
  LogCapture log;
  bool reported = false;
  // The flag belongs to the caller: the first call sets it and the next two stay silent. Clearing
  // it allows one more line, which makes the count 2.
  for (int i = 0; i < 3; ++i) probe.ReportEmptyOnce(reported, "peer");
  EXPECT_TRUE(reported);
  reported = false;
  probe.ReportEmptyOnce(reported, "peer");
  EXPECT_EQ(log.Count("Door (@door) \u203a Probe.peer: reference is empty"), 2);
  EXPECT_EQ(probe.ProblemLabel("peer"), "Door (@door) \u203a Probe.peer");
}

}  // namespace
}  // namespace coretest
