/*
 * Checks that a recorded input session, written as script text, parsed and played back, gives the
 * same input states as the live one. Events go both to a live InputState and to the recorder; the
 * recorder's text then passes through ParseInputScript and ScriptedInput into a second InputState.
 * In both passes a frame's events are fed before BeginFrame, and the state is read after it.
 * Further tests cover the exact text, writing to disk and key names the format cannot hold.
 */
#include "engine/input/InputRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {
namespace {

struct Snapshot {
  bool pressed, held, released;
  Vector2 pointer;
  float axisX, axisY;
  bool spacePressed, kReleased;
  // Compares floats exactly, so coordinates have to survive the trip through text without any
  // loss.
  bool operator==(const Snapshot&) const = default;
};

// Fills the members by position, so the order here must match the declaration of Snapshot.
Snapshot Take(const InputState& state) {
  return {state.ButtonPressed("Fire1"), state.ButtonHeld("Fire1"), state.ButtonReleased("Fire1"),
          state.PointerPosition(),      state.Axis("Mouse X"),     state.Axis("Mouse Y"),
          state.KeyPressed("Space"),    state.KeyReleased("K")};
}

// The false flag marks the position as not given: the press happens wherever the pointer already
// is. PressAt sets it to true.
InputEvent Press() { return {InputEvent::Kind::PressButton, {}, false, ""}; }
InputEvent PressAt(float x, float y) { return {InputEvent::Kind::PressButton, {x, y}, true, ""}; }
InputEvent Release() { return {InputEvent::Kind::ReleaseButton, {}, false, ""}; }
InputEvent Move(float x, float y) { return {InputEvent::Kind::MovePointer, {x, y}, false, ""}; }
InputEvent Key(InputEvent::Kind kind, const char* name) { return {kind, {}, false, name}; }

TEST(InputRecorder, ReplayGivesTheSameStates) {
  // A live session: frame number -> events fed before that frame.
  const std::multimap<int, InputEvent> session = {
      {2, Move(10.25f, 20.0f)},
      {3, Press()},  // at the pointer's place
      {4, Move(13.333333f, 19.1f)},
      {4, Move(1e-3f, 1919.99f)},
      {6, Release()},
      {6, PressAt(-4.5f, 700.125f)},
      {7, Key(InputEvent::Kind::PressKey, "Space")},
      {7, Release()},
      {9, PressAt(0.1f, 0.2f)},
      {9, Release()},
      {9, Key(InputEvent::Kind::ReleaseKey, "K")},
  };
  const int frames = 11;

  InputRecorder recorder;
  // If the line break got through, "3 press 1 1" would be parsed as an event and the replay would
  // differ.
  recorder.AddComment("replay: --dt 0.02\n3 press 1 1");  // a comment stays one comment line
  InputState live;
  std::vector<Snapshot> liveStates;
  for (int frame = 1; frame <= frames; ++frame) {
    // Events with equal keys keep their insertion order, so in frame 6 the release comes before
    // the new press.
    const auto [first, last] = session.equal_range(frame);
    for (auto it = first; it != last; ++it) {
      live.Feed(it->second);
      recorder.Record(frame, it->second);
    }
    live.BeginFrame();
    liveStates.push_back(Take(live));
  }
  ASSERT_TRUE(recorder.Problems().empty());

  const ParsedInputScript script = ParseInputScript(recorder.Text(), "recorded.input");
  ASSERT_TRUE(script.Ok()) << testing::PrintToString(script.problems) << recorder.Text();
  // No function for placing objects is needed, because recorded events hold coordinates and no
  // "@id" targets.
  ScriptedInput replay(script.events, nullptr, "recorded.input");
  InputState replayed;
  std::vector<Snapshot> replayedStates;
  for (int frame = 1; frame <= frames; ++frame) {
    EXPECT_TRUE(replay.FeedFrame(frame, replayed).empty());
    replayed.BeginFrame();
    replayedStates.push_back(Take(replayed));
  }
  EXPECT_TRUE(replayedStates == liveStates) << recorder.Text();
  // The last event is in frame 9 and is not a tap, so nothing is left for a later frame.
  EXPECT_TRUE(replay.Finished(9));
}

TEST(InputRecorder, WritesTheScriptFormat) {
  InputRecorder recorder;
  recorder.Record(10, PressAt(640, 360));
  recorder.Record(11, Move(700.5f, 360));
  recorder.Record(14, Release());
  recorder.Record(30, Key(InputEvent::Kind::ReleaseKey, "K"));
  // Compares just the end, leaving whatever the recorder writes ahead of the events open.
  EXPECT_THAT(recorder.Text(),
              testing::EndsWith("\n10 press 640 360\n11 move 700.5 360\n14 release\n30 key-release K\n"));

  const auto path = std::filesystem::path(TEST_BINARY_DIR) / "recorder-test.input";
  ASSERT_TRUE(recorder.WriteFile(path));
  std::ifstream file(path);
  std::stringstream written;
  written << file.rdbuf();
  EXPECT_EQ(written.str(), recorder.Text());
  std::filesystem::remove(path);
  EXPECT_FALSE(recorder.WriteFile("/no/such/dir/x.input"));
}

// Each name would break a script line: a blank splits it into two arguments, an empty one leaves
// the argument out, and "#" starts a comment. The text must stay unchanged, and each refusal is
// reported with its frame.
TEST(InputRecorder, ReportsKeyNamesItCannotWrite) {
  InputRecorder recorder;
  const std::string before = recorder.Text();
  recorder.Record(3, Key(InputEvent::Kind::PressKey, "Left Shift"));
  recorder.Record(3, Key(InputEvent::Kind::ReleaseKey, ""));
  recorder.Record(4, Key(InputEvent::Kind::ReleaseKey, "#"));
  EXPECT_EQ(recorder.Text(), before);
  EXPECT_THAT(recorder.Problems(), testing::ElementsAre(testing::HasSubstr("frame 3: key \"Left Shift\" not recorded"),
                                                        testing::HasSubstr("frame 3: key \"\" not recorded"),
                                                        testing::HasSubstr("frame 4: key \"#\" not recorded")));
}

}  // namespace
}  // namespace engine
