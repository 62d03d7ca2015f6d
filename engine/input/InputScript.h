// Input scripts: text files of timed input events that drive a run instead of a live user.
//
//   10 press 640 360      # primary button down at pixel (640, 360)
//   11 move 700 360       # pointer moves (the axes report the movement)
//   14 release
//   20 tap @wheelUp       # press on frame 20 at the object's screen point, release on 21
//   30 key-release K
//   +5 tap @wheelDown     # five frames after the line before: frame 35
//   wait-log "Finished puzzle" within 400
//   +0 tap @dialoguePanel # the first frame after that line was logged
//   +8 mark keyShown      # names this frame, for --screenshot FILE@keyShown
//
// One event a line: a frame number (frames count from 1) or `+N` (N frames after the line
// before), an event and its arguments; `#` starts a comment. Frame numbers never go down;
// several lines may share a frame and then run in file order. Coordinates are screen pixels,
// origin bottom-left, y up.
//
// `wait-log "TEXT" [within N]` holds the lines after it until a log line whose text is exactly
// TEXT is written (info or error, on the frame the wait is reached or later); the `+N` frames of
// the following lines count from the first frame after that line, and absolute frame numbers
// are refused after a wait. A wait that has not seen its line within N frames (default
// kDefaultLogWaitFrames) fails the script with a message naming its line. The text is taken
// between the double quotes as written (it may hold `#`, not `"`).
//
// `mark NAME` names its frame (a letter, then letters, digits, `_` and `-`); it feeds no input.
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
/// How long a wait-log without `within` waits, in frames.
inline constexpr int kDefaultLogWaitFrames = 1000;

struct ScriptEvent {
  enum class Kind { Press, Move, Release, Tap, KeyPress, KeyRelease, WaitLog, Mark };

  /// The frame, counted from the end of the last wait before this line (its section), or from
  /// the run's start in section 0. A WaitLog's frame is where it starts waiting.
  int frame = 1;
  int section = 0;  // how many waits come before this line
  int line = 0;     // 1-based line in the script, for messages
  Kind kind = Kind::Release;
  Vector2 position{0, 0};               // pixels, when `target` is empty
  std::string target;                   // object id without the '@', for Press, Move and Tap
  std::string key;                      // for KeyPress and KeyRelease
  std::string text;                     // WaitLog: the log text awaited; Mark: the name
  int timeout = kDefaultLogWaitFrames;  // WaitLog: frames to wait at most
};

struct ParsedInputScript {
  std::vector<ScriptEvent> events;    // in file order
  std::vector<std::string> problems;  // each "FILE:LINE: message"
  [[nodiscard]] bool Ok() const { return problems.empty(); }
};

/// Whether `name` may name a mark: a letter, then letters, digits, '_' and '-'.
[[nodiscard]] bool IsMarkName(std::string_view name);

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
  /// Returns run-time problems, each "FILE:LINE: message"; the event concerned is skipped. A
  /// wait that timed out is one problem, and the script then feeds nothing more (Failed()).
  std::vector<std::string> FeedFrame(long long frame, InputState& state);

  /// Tells a waiting script that a line with `text` was logged on `frame`.
  void LineLogged(std::string_view text, long long frame);

  /// The names of the marks fed by the last FeedFrame, in file order.
  [[nodiscard]] const std::vector<std::string>& MarksFed() const { return marksFed; }
  /// True once a wait timed out.
  [[nodiscard]] bool Failed() const { return failed; }
  /// True when no event is due after `frame`: every wait has ended and the last event (a tap's
  /// release included) is not after `frame`.
  [[nodiscard]] bool Finished(long long frame) const {
    return currentSection == lastSection && !waitStarted && frame >= sectionStart + lastFrame;
  }

 private:
  bool EndWait(long long frame, std::vector<std::string>& problems);
  void FeedEvent(const ScriptEvent& event, long long due, InputState& state, std::vector<std::string>& problems);
  void FeedReleaseDueBy(long long frame, InputState& state);

  std::vector<ScriptEvent> scriptEvents;
  ScreenPointResolver targetResolver;
  std::string scriptFile;
  std::size_t nextEvent = 0;
  long long tapReleaseFrame = 0;        // 0: no tap waiting for its release
  int lastSection = 0;                  // the section of the last line
  int lastFrame = 0;                    // the last frame of the last section
  int currentSection = 0;               // the section being fed
  long long sectionStart = 0;           // the frame its frame 0 stands for
  bool waitStarted = false;             // scriptEvents[nextEvent] is a WaitLog that has started
  long long waitStart = 0;              // the frame it started on
  std::optional<long long> waitSeenOn;  // the frame its line was logged on
  bool failed = false;
  std::vector<std::string> marksFed;
};

}  // namespace engine
