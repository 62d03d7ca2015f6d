// Input scripts: text files of timed input events that drive a run instead of a live user.
//
//   10 press 640 360      # primary button down at pixel (640, 360)
//   11 move 700 360       # pointer moves (the axes report the movement)
//   14 release
//   20 tap @wheelUp       # press on frame 20 at the object's screen point, release on 21
//   30 key-release K
//
// One event a line: a frame number (frames count from 1), an event and its arguments; `#`
// starts a comment. Frame numbers never go down; several lines may share a frame and then
// run in file order. Coordinates are screen pixels, origin bottom-left, y up.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/space/Math.h"

namespace engine {

/// Frames above this are refused, so frame arithmetic never overflows.
inline constexpr int kMaxScriptFrame = 100'000'000;
/// Coordinates beyond this many pixels either way are refused.
inline constexpr float kMaxScriptCoordinate = 1'000'000.0f;

struct ScriptEvent {
  enum class Kind { Press, Move, Release, Tap, KeyPress, KeyRelease };

  int frame = 1;
  int line = 0;  // 1-based line in the script, for messages
  Kind kind = Kind::Release;
  Vector2 position{0, 0};  // pixels, when `target` is empty
  std::string target;      // object id without the '@', for Press, Move and Tap
  std::string key;         // for KeyPress and KeyRelease
};

struct ParsedInputScript {
  std::vector<ScriptEvent> events;  // in file order
  std::vector<std::string> problems;  // each "FILE:LINE: message"
  [[nodiscard]] bool Ok() const { return problems.empty(); }
};

/// Parses script text; `fileName` only labels the messages. Never throws on bad text. The first
/// limits::kListedProblems problems are listed, then one "FILE: and N more problems".
[[nodiscard]] ParsedInputScript ParseInputScript(std::string_view text, std::string_view fileName);

/// Reads and parses a script file; a file that cannot be read, is not a regular file or holds
/// more than limits::kInputScriptBytes is one problem.
[[nodiscard]] ParsedInputScript LoadInputScript(const std::filesystem::path& path);

/// Maps an object id (without '@') to its screen point in pixels; empty when it cannot.
using ScreenPointResolver = std::function<std::optional<Vector2>(std::string_view id)>;

/// Feeds a parsed script into an InputState, frame by frame.
class ScriptedInput {
 public:
  ScriptedInput(std::vector<ScriptEvent> events, ScreenPointResolver resolver, std::string fileName);

  /// Feeds the events due by `frame` (call once a frame, frames rising, before BeginFrame).
  /// Returns run-time problems, each "FILE:LINE: message"; the event concerned is skipped.
  std::vector<std::string> FeedFrame(int frame, InputState& state);

  /// True when no event is due after `frame`.
  [[nodiscard]] bool Finished(int frame) const { return frame >= lastFrame_; }

 private:
  void FeedEvent(const ScriptEvent& event, InputState& state, std::vector<std::string>& problems);
  void FeedReleaseDueBy(int frame, InputState& state);

  std::vector<ScriptEvent> events_;
  ScreenPointResolver resolver_;
  std::string fileName_;
  std::size_t next_ = 0;
  int tapReleaseFrame_ = 0;  // 0: no tap waiting for its release
  int lastFrame_ = 0;
};

}  // namespace engine
