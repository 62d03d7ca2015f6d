/*
 * Tests the input script format and its playback. ParseInputScript turns text into events plus a
 * list of located problems; ScriptedInput then feeds those events into an InputState frame by
 * frame. Within a frame the order is FeedFrame, BeginFrame, reading the state, and then LineLogged
 * for lines that a wait-log may be waiting for. Frame numbers after a wait-log are relative to the
 * moment its line appears, so the player works them out as it runs.
 */
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"

namespace engine {
namespace {

using testing::ElementsAre;

struct Broken {
  const char* text;
  const char* problem;
};

class ScriptRejects : public testing::TestWithParam<Broken> {};

// ElementsAre with one entry demands exactly one problem, so a bad line may not cause follow-up
// messages.
TEST_P(ScriptRejects, WithLocatedMessage) {
  const ParsedInputScript script = ParseInputScript(GetParam().text, "play.input");
  EXPECT_THAT(script.problems, ElementsAre(GetParam().problem));
}

// Frame numbers run from 1 to 100000000, and the limit applies to the sum as well: "+100000000"
// after frame 5 is refused. "+0" on the first line counts from 0 and so gives the invalid frame 0.
// Blank lines count towards the line number, as in the first case. In the last case the control
// character is shown as "?" in the message.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptRejects,
    testing::Values(
        Broken{"1 press 1 2\n\n12 presss 3 4", "play.input:3: unknown event \"presss\""},
        Broken{"press 1 2", "play.input:1: expected a frame number"},
        Broken{"10x release", "play.input:1: expected a frame number"},
        Broken{"-3 release", "play.input:1: expected a frame number"},
        Broken{"+ release", "play.input:1: expected a frame number"},
        Broken{"+-3 release", "play.input:1: expected a frame number"},
        Broken{"+0 release", "play.input:1: frames count from 1"},
        Broken{"5 release\n+100000000 release",
               "play.input:2: frame number \"+100000000\" is too large (at most 100000000)"},
        Broken{"+99999999999999999999999 release",
               "play.input:1: frame number \"+99999999999999999999999\" is too large (at most 100000000)"},
        Broken{"wait-log \"a\"\n5 release", "play.input:2: absolute frame number after the wait-log of line 1; use +N"},
        Broken{"wait-log", "play.input:1: wait-log: expected the text in double quotes"},
        Broken{"wait-log Finished", "play.input:1: wait-log: expected the text in double quotes"},
        Broken{"wait-log \"Finished puzzle", "play.input:1: wait-log: the text has no closing double quote"},
        Broken{"wait-log \"\"", "play.input:1: wait-log: expected a text between the quotes"},
        Broken{"wait-log \"a\" within", "play.input:1: wait-log: expected a number of frames after \"within\""},
        Broken{"wait-log \"a\" within 0", "play.input:1: wait-log: within must be at least 1 frame"},
        Broken{"wait-log \"a\" within -4", "play.input:1: wait-log: bad number of frames \"-4\""},
        Broken{"wait-log \"a\" within 100000001",
               "play.input:1: wait-log: within \"100000001\" is too large (at most 100000000)"},
        Broken{"wait-log \"a\" soon", "play.input:1: wait-log: unexpected argument \"soon\" (expected within N)"},
        Broken{"wait-log \"a\" within 5 6", "play.input:1: wait-log: unexpected argument \"6\" (expected within N)"},
        Broken{"3 wait-log \"a\"", "play.input:1: wait-log takes no frame number (it waits from the line before)"},
        Broken{"1 mark", "play.input:1: mark: expected a name"},
        Broken{"1 mark 12", "play.input:1: mark: bad name \"12\" (a letter, then letters, digits, '_' and '-')"},
        Broken{"1 mark a.b", "play.input:1: mark: bad name \"a.b\" (a letter, then letters, digits, '_' and '-')"},
        Broken{"1 mark a b", "play.input:1: mark: unexpected argument \"b\" (expected a name)"},
        Broken{"1 mark room\n+2 mark room", "play.input:2: mark: \"room\" already names line 1"},
        Broken{"0 release", "play.input:1: frames count from 1"},
        Broken{"100000001 release", "play.input:1: frame number \"100000001\" is too large (at most 100000000)"},
        Broken{"99999999999999999999999 release",
               "play.input:1: frame number \"99999999999999999999999\" is too large (at most 100000000)"},
        Broken{"12 release\n10 release", "play.input:2: frame numbers must not go down (10 after 12)"},
        Broken{"5   # only a comment after the frame", "play.input:1: expected an event after the frame number"},
        Broken{"1 press", "play.input:1: press: expected X Y or @id"},
        Broken{"1 move 5", "play.input:1: move: expected X Y or @id"},
        Broken{"1 tap 1 2 3", "play.input:1: tap: unexpected argument \"3\" (expected X Y or @id)"},
        Broken{"1 tap @a b", "play.input:1: tap: unexpected argument \"b\" (expected X Y or @id)"},
        Broken{"1 tap @", "play.input:1: tap: expected an object id after \"@\""},
        Broken{"1 press x 2", "play.input:1: press: bad coordinate \"x\"; expected a number of pixels"},
        Broken{"1 press 2 3px", "play.input:1: press: bad coordinate \"3px\"; expected a number of pixels"},
        Broken{"1 press nan 2", "play.input:1: press: bad coordinate \"nan\"; expected a number of pixels"},
        Broken{"1 press 2 inf", "play.input:1: press: bad coordinate \"inf\"; expected a number of pixels"},
        Broken{"1 move 1e39 0",
               "play.input:1: move: coordinate \"1e39\" is out of range (at most 1000000 pixels either way)"},
        Broken{"1 move 0 -2000000",
               "play.input:1: move: coordinate \"-2000000\" is out of range (at most 1000000 pixels either way)"},
        Broken{"1 release now", "play.input:1: release: unexpected argument \"now\" (expected no arguments)"},
        Broken{"1 key-release", "play.input:1: key-release: expected a key name"},
        Broken{"1 key-press K L", "play.input:1: key-press: unexpected argument \"L\" (expected a key name)"},
        Broken{"1 pr\x01ss", "play.input:1: unknown event \"pr?ss\""}));

TEST(InputScript, CollectsEveryProblemAndKeepsTheGoodLines) {
  const ParsedInputScript script = ParseInputScript("1 press 1 2\n2 jump\n3 release\nfoo\n", "a.input");
  EXPECT_THAT(script.problems, ElementsAre("a.input:2: unknown event \"jump\"", "a.input:4: expected a frame number"));
  ASSERT_EQ(script.events.size(), 2u);
  EXPECT_EQ(script.events[1].line, 3);
}

TEST(InputScript, ParsesEveryEventKind) {
  const ParsedInputScript script = ParseInputScript(
      "# a comment line\r\n"
      "10 press 640 360      # primary button down\r\n"
      "\t11   move 700.5 -3\n"
      "11 move @wheel\n"
      "14 release\n"
      "20 tap @chestWheel1Up\n"
      "20 tap 1e2 0\n"
      "30 key-press Space\n"
      "30 key-release K",
      "play.input");
  ASSERT_TRUE(script.Ok()) << testing::PrintToString(script.problems);
  using Kind = ScriptEvent::Kind;
  // In order: frame, line, kind, x, y, target, key.
  std::vector<std::tuple<int, int, Kind, float, float, std::string, std::string>> seen;
  for (const ScriptEvent& e : script.events) {
    seen.emplace_back(e.frame, e.line, e.kind, e.position.x, e.position.y, e.target, e.key);
  }
  // Parts an event does not use keep their defaults: "@wheel" leaves the position at 0, 0 and is
  // stored without the "@". The coordinate "1e2" is read as 100.
  EXPECT_THAT(seen, ElementsAre(std::tuple(10, 2, Kind::Press, 640.0f, 360.0f, "", ""),
                                std::tuple(11, 3, Kind::Move, 700.5f, -3.0f, "", ""),
                                std::tuple(11, 4, Kind::Move, 0.0f, 0.0f, "wheel", ""),
                                std::tuple(14, 5, Kind::Release, 0.0f, 0.0f, "", ""),
                                std::tuple(20, 6, Kind::Tap, 0.0f, 0.0f, "chestWheel1Up", ""),
                                std::tuple(20, 7, Kind::Tap, 100.0f, 0.0f, "", ""),
                                std::tuple(30, 8, Kind::KeyPress, 0.0f, 0.0f, "", "Space"),
                                std::tuple(30, 9, Kind::KeyRelease, 0.0f, 0.0f, "", "K")));
}

TEST(InputScript, ParsesRelativeFramesWaitsAndMarks) {
  const ParsedInputScript script = ParseInputScript(
      "5 press 1 2\n"
      "+3 move 4 5\n"
      "wait-log \"Finished puzzle\" within 40  # a comment\n"
      "+0 tap @x\n"
      "+4 mark shot-1\n"
      "  wait-log   \"a # b\"\n"
      "+2 release\n",
      "play.input");
  ASSERT_TRUE(script.Ok()) << testing::PrintToString(script.problems);
  using Kind = ScriptEvent::Kind;
  // In order: line, frame, section, kind, text, timeout. The timeout holds the default for events
  // that are not waits, too.
  std::vector<std::tuple<int, int, int, Kind, std::string, int>> seen;
  for (const ScriptEvent& e : script.events) seen.emplace_back(e.line, e.frame, e.section, e.kind, e.text, e.timeout);
  EXPECT_THAT(seen, ElementsAre(std::tuple(1, 5, 0, Kind::Press, "", kDefaultLogWaitFrames),
                                std::tuple(2, 8, 0, Kind::Move, "", kDefaultLogWaitFrames),
                                std::tuple(3, 8, 0, Kind::WaitLog, "Finished puzzle", 40),
                                std::tuple(4, 0, 1, Kind::Tap, "", kDefaultLogWaitFrames),
                                std::tuple(5, 4, 1, Kind::Mark, "shot-1", kDefaultLogWaitFrames),
                                std::tuple(6, 4, 1, Kind::WaitLog, "a # b", kDefaultLogWaitFrames),
                                std::tuple(7, 2, 2, Kind::Release, "", kDefaultLogWaitFrames)));
}

TEST(InputScript, LoadsAFixtureAndReportsAMissingFile) {
  const ParsedInputScript script = LoadInputScript(TEST_SOURCE_DIR "/fixtures/input/drag.input");
  EXPECT_TRUE(script.Ok()) << testing::PrintToString(script.problems);
  EXPECT_FALSE(script.events.empty());

  // A file that cannot be read yields one problem that names the path without a line number.
  const ParsedInputScript missing = LoadInputScript("no/such/file.input");
  EXPECT_THAT(missing.problems, ElementsAre("no/such/file.input: cannot read the input script"));
}

// Runs a script for `frames` frames and returns the primary button as "P"ressed, "H"eld,
// "R"eleased letters per frame, e.g. "PH" for pressed and held.
struct ScriptRun {
  // Entry i belongs to frame i + 1, since frames count from 1; the same holds for pointer.
  std::vector<std::string> button;
  std::vector<Vector2> pointer;
  // Gathered over the whole run, without the frame in which each was reported.
  std::vector<std::string> problems;
};

// `logged` holds the log lines written during a frame, after its input.
ScriptRun RunScript(const char* text, int frames, const std::map<std::string, Vector2, std::less<>>& points = {},
                    const std::multimap<int, std::string>& logged = {}) {
  const ParsedInputScript script = ParseInputScript(text, "run.input");
  EXPECT_TRUE(script.Ok()) << testing::PrintToString(script.problems);
  // The function for placing objects refers to the caller's map, which outlives the player because
  // both are used within this call.
  ScriptedInput player(
      script.events,
      [&points](std::string_view id) -> std::optional<Vector2> {
        // The map's std::less<> comparator allows a lookup by string_view without building a
        // string.
        const auto found = points.find(id);
        // No position makes the player skip the event and report that the object cannot be placed.
        if (found == points.end()) return std::nullopt;
        return found->second;
      },
      "run.input");
  InputState state;
  ScriptRun run;
  for (int frame = 1; frame <= frames; ++frame) {
    for (std::string& problem : player.FeedFrame(frame, state)) run.problems.push_back(problem);
    // Must follow FeedFrame: it turns the events just fed into this frame's pressed, held and
    // released states.
    state.BeginFrame();
    std::string letters;
    if (state.ButtonPressed("Fire1")) letters += 'P';
    if (state.ButtonHeld("Fire1")) letters += 'H';
    if (state.ButtonReleased("Fire1")) letters += 'R';
    run.button.push_back(letters);
    run.pointer.push_back(state.PointerPosition());
    // Lines are passed on after the frame's input, so a wait that ends here can release its
    // followers in the next frame at the earliest.
    for (auto [line, end] = logged.equal_range(frame); line != end; ++line) player.LineLogged(line->second, frame);
  }
  return run;
}

TEST(ScriptedInput, PressHoldRelease) {
  const ScriptRun run = RunScript("2 press 10 20\n4 release", 5);
  EXPECT_THAT(run.button, ElementsAre("", "PH", "H", "R", ""));
  EXPECT_EQ(run.pointer[1], (Vector2{10, 20}));
}

// The tap of frame 2 is released in frame 3, where the second tap presses again. That release
// comes first, so frame 3 shows released and pressed and still ends held; the second release
// follows in frame 4.
TEST(ScriptedInput, TapReleasesOnTheNextFrame) {
  const ScriptRun run = RunScript("2 tap @wheel\n3 tap 5 6\n", 5, {{"wheel", Vector2{40, 50}}});
  EXPECT_THAT(run.button, ElementsAre("", "PH", "PHR", "R", ""));
  EXPECT_EQ(run.pointer[1], (Vector2{40, 50}));
  EXPECT_EQ(run.pointer[2], (Vector2{5, 6}));
  EXPECT_TRUE(run.problems.empty());
}

// In frame 1 the button goes down and up again, so it is pressed and released but not held. In
// frame 2 the release finds the button already up and leaves no "R"; the press after it holds into
// frame 3.
TEST(ScriptedInput, EventsOfOneFrameRunInFileOrder) {
  const ScriptRun run = RunScript("1 press 0 0\n1 release\n2 release\n2 press 3 3", 3);
  EXPECT_THAT(run.button, ElementsAre("PR", "PH", "H"));
}

// The first frame fed is 5, so the tap of frame 2, its release due in frame 3 and the key of frame
// 4 all arrive together. One BeginFrame then shows press and release in the same frame.
TEST(ScriptedInput, SkippedFramesCatchUp) {
  const ParsedInputScript script = ParseInputScript("2 tap 1 1\n4 key-release K", "run.input");
  ScriptedInput player(script.events, nullptr, "run.input");
  InputState state;
  EXPECT_TRUE(player.FeedFrame(5, state).empty());
  state.BeginFrame();
  EXPECT_TRUE(state.ButtonPressed("Fire1"));
  EXPECT_TRUE(state.ButtonReleased("Fire1"));
  EXPECT_TRUE(state.KeyReleased("K"));
}

// No object has a position here, so each of the three events is reported under its own line. A tap
// that was skipped must not leave its release behind, which is why frame 4 shows no "R".
TEST(ScriptedInput, UnplacedObjectSkipsTheEventWithOneProblem) {
  const ScriptRun run = RunScript("1 press 1 1\n1 release\n3 tap @gone\n3 move @gone\n5 press @gone", 6);
  EXPECT_THAT(run.button, ElementsAre("PR", "", "", "", "", ""));
  EXPECT_THAT(run.problems, ElementsAre("run.input:3: cannot place @gone on the screen; event skipped",
                                        "run.input:4: cannot place @gone on the screen; event skipped",
                                        "run.input:5: cannot place @gone on the screen; event skipped"));
}

// The two moves of frame 2 add up: from 100, 100 to 140, 80 is 40 and -20 pixels, read as 4 and
// -2, so a pixel counts 0.1. The first placement of the pointer is no movement, and the axes
// return to 0 in a frame without moves.
TEST(ScriptedInput, AxesFollowMoves) {
  const ParsedInputScript script = ParseInputScript("1 press 100 100\n2 move 120 90\n2 move 140 80\n", "a");
  ScriptedInput player(script.events, nullptr, "a");
  InputState state;
  std::vector<std::pair<float, float>> axes;
  for (int frame = 1; frame <= 3; ++frame) {
    player.FeedFrame(frame, state);
    state.BeginFrame();
    axes.emplace_back(state.Axis("Mouse X"), state.Axis("Mouse Y"));
  }
  EXPECT_THAT(axes, ElementsAre(std::pair(0.0f, 0.0f), std::pair(4.0f, -2.0f), std::pair(0.0f, 0.0f)));
}

// "done" in frame 5 ends the wait, so the following lines count from frame 6: "+0" releases in
// frame 6, and "+2" taps in frame 8 with its release in frame 9. The "done" of frame 6 finds no
// wait left and changes nothing.
TEST(ScriptedInput, WaitLogHoldsTheLinesAfterItUntilTheFrameAfterItsLine) {
  // The wait starts on frame 3; "done" of frame 2 came before it, "other" is not its text.
  const ScriptRun run = RunScript("3 press 0 0\nwait-log \"done\"\n+0 release\n+2 tap 1 1", 10, {},
                                  {{2, "done"}, {4, "other"}, {5, "done"}, {6, "done"}});
  EXPECT_THAT(run.button, ElementsAre("", "", "PH", "H", "H", "R", "", "PH", "R", ""));
  EXPECT_TRUE(run.problems.empty());
}

// "a" in frame 2 ends the first wait and "b" in frame 4 the second. Counting then starts at frame
// 5, so "+1" taps in frame 6.
TEST(ScriptedInput, WaitsInARowEachNeedTheirOwnLine) {
  // The second wait starts on the frame the first ends: the "b" logged beside "a" came before it.
  const ScriptRun run =
      RunScript("1 release\nwait-log \"a\"\nwait-log \"b\"\n+1 tap 0 0", 8, {}, {{2, "a"}, {2, "b"}, {4, "b"}});
  EXPECT_THAT(run.button, ElementsAre("", "", "", "", "", "PH", "R", ""));
}

// The wait starts with the press in frame 1 and covers frames 1 to 3, so the problem appears when
// frame 4 is fed, and just once. The logged "nev" does not end it, because the line has to contain
// the wanted text and not the reverse.
TEST(ScriptedInput, AWaitThatTimesOutNamesItsLineAndStopsTheScript) {
  const ParsedInputScript script =
      ParseInputScript("1 press 0 0\nwait-log \"never\" within 3\n+0 release", "run.input");
  ScriptedInput player(script.events, nullptr, "run.input");
  InputState state;
  std::vector<std::pair<int, std::string>> problems;
  for (int frame = 1; frame <= 6; ++frame) {
    for (const std::string& problem : player.FeedFrame(frame, state)) problems.emplace_back(frame, problem);
    player.LineLogged("nev", frame);
  }
  EXPECT_THAT(problems,
              ElementsAre(std::pair(4,
                                    "run.input:2: wait-log: \"never\" was not logged within 3 frames (frames 1 to "
                                    "3); the script stops")));
  EXPECT_TRUE(player.Failed());
  // A script that failed never counts as finished, however late the frame; a caller waiting for
  // the end has to ask Failed as well.
  EXPECT_FALSE(player.Finished(100));
  // Called once after the loop, so the state gathers what was fed in all six frames.
  state.BeginFrame();
  EXPECT_TRUE(state.ButtonHeld("Fire1"));  // the release after the wait never came
}

// "b" and "c" both fall in frame 3, with a press between them. MarksFed covers the latest
// FeedFrame alone, so the list is empty again in frame 4.
TEST(ScriptedInput, MarksAreFedOnTheirFrames) {
  const ParsedInputScript script = ParseInputScript("2 mark a\n+1 mark b\n+0 press 0 0\n+0 mark c", "a");
  ScriptedInput player(script.events, nullptr, "a");
  InputState state;
  std::vector<std::vector<std::string>> marks;
  for (int frame = 1; frame <= 4; ++frame) {
    player.FeedFrame(frame, state);
    marks.push_back(player.MarksFed());
  }
  using Names = std::vector<std::string>;
  EXPECT_THAT(marks, ElementsAre(Names{}, Names{"a"}, Names{"b", "c"}, Names{}));
}

TEST(ScriptedInput, FinishedAfterTheLastEventIncludingATapRelease) {
  const ParsedInputScript script = ParseInputScript("3 release\n7 tap 1 1\n8 key-press K", "a");
  // Without a wait-log the last frame follows from the script itself, so Finished can answer on a
  // const player that was never fed.
  const ScriptedInput player(script.events, nullptr, "a");
  // The tap of frame 7 still owes its release in frame 8, which is also the frame of the last key
  // press.
  EXPECT_FALSE(player.Finished(7));
  EXPECT_TRUE(player.Finished(8));

  const ParsedInputScript tapLast = ParseInputScript("3 release\n8 tap 1 1", "a");
  // Here the tap comes last, so its release in frame 9 is still open at frame 8. An empty script,
  // below, is finished from the start.
  EXPECT_FALSE(ScriptedInput(tapLast.events, nullptr, "a").Finished(8));
  EXPECT_TRUE(ScriptedInput({}, nullptr, "a").Finished(0));

  // After a wait, the last frame counts from the frame after its line.
  const ParsedInputScript waits = ParseInputScript("1 release\nwait-log \"x\"\n+2 tap 1 1", "a");
  ScriptedInput player2(waits.events, nullptr, "a");
  InputState state;
  // The line logged in frame 10 makes frame 11 the new base: "+2" taps in frame 13, and the
  // release in frame 14 is the end. Until the wait is over the last frame is unknown, so Finished
  // stays false.
  for (int frame = 1; frame <= 13; ++frame) {
    player2.FeedFrame(frame, state);
    if (frame == 10) player2.LineLogged("x", 10);
    EXPECT_FALSE(player2.Finished(frame)) << frame;
  }
  EXPECT_TRUE(player2.Finished(14));
}

}  // namespace
}  // namespace engine
