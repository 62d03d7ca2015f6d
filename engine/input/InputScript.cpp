/*
 * Parses input scripts and plays them into an InputState. ParseInputScript hands the lines one by
 * one to a LineParser along with the position reached so far, and collects events and located
 * problems; LoadInputScript does the same for a file after checking it. A `wait-log` line closes a
 * section, and the frames after it count from the moment its text is logged. ScriptedInput walks
 * the events in order: FeedFrame feeds what is due, and LineLogged tells it of logged text.
 * FeedFrame must run before a frame's BeginFrame for its events to show in that frame.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/base/FloatChars.h"
#include "engine/base/ResourceLimits.h"

namespace engine {
namespace {

constexpr std::size_t kMaxQuotedLength = 40;

// Carriage return counts as space, so files with CRLF line ends split into the same words; the
// line feed is absent because lines are already cut there.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A token for a message: quoted, non-printable bytes shown as '?', long ones cut short.
std::string Quoted(std::string_view token) {
  std::string out = "\"";
  for (std::size_t i = 0; i < token.size() && i < kMaxQuotedLength; ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  if (token.size() > kMaxQuotedLength) out += "...";
  return out + "\"";
}

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The line up to its comment, if any.
std::string_view WithoutComment(std::string_view line) { return line.substr(0, line.find('#')); }

struct QuotedText {
  std::string_view text;   // between the quotes
  std::string_view after;  // the rest of the line after the closing quote
  bool closed = true;
};

// The double-quoted text after `word` (a view into `line`); empty when none follows it.
std::optional<QuotedText> FindQuotedText(std::string_view line, std::string_view word) {
  // `word` must point into the same buffer as `line`, since its offset comes from subtracting the
  // two pointers.
  std::size_t at = static_cast<std::size_t>(word.data() - line.data()) + word.size();
  while (at < line.size() && IsSpace(line[at])) ++at;
  if (at >= line.size() || line[at] != '"') return std::nullopt;
  // The text ends at the next double quote; there is no escape, so it cannot hold one itself. In
  // `wait-log "a # b" within 30` the text is `a # b` and the rest is ` within 30`.
  const std::size_t close = line.find('"', at + 1);
  if (close == std::string_view::npos) return QuotedText{{}, {}, false};
  return QuotedText{line.substr(at + 1, close - at - 1), line.substr(close + 1)};
}

struct EventName {
  std::string_view name;
  ScriptEvent::Kind kind;
};

// `wait-log` is not in the table: it stands first on its line without a frame number and goes
// through ParseWait.
constexpr EventName kEventNames[] = {
    {"press", ScriptEvent::Kind::Press},        {"move", ScriptEvent::Kind::Move},
    {"release", ScriptEvent::Kind::Release},    {"tap", ScriptEvent::Kind::Tap},
    {"key-press", ScriptEvent::Kind::KeyPress}, {"key-release", ScriptEvent::Kind::KeyRelease},
    {"mark", ScriptEvent::Kind::Mark},
};

std::optional<ScriptEvent::Kind> FindEventKind(std::string_view name) {
  for (const EventName& entry : kEventNames) {
    if (entry.name == name) return entry.kind;
  }
  return std::nullopt;
}

// Where a script's lines have got to: the frame of the line before within its section.
struct ScriptPosition {
  int frame = 0;
  int section = 0;
  int waitLine = 0;  // the line of the last wait-log, 0 before any
};

// Parses one script line into an event; problems are messages without the location.
class LineParser {
 public:
  LineParser(std::vector<std::string_view> words, const ScriptPosition& position)
      : lineWords(std::move(words)), linePosition(position) {}

  std::optional<ScriptEvent> Parse() {
    if (lineWords[0] == "wait-log") {
      Fail("wait-log: expected the text in double quotes");
      return std::nullopt;
    }
    if (!ParseFrame()) return std::nullopt;
    if (lineWords.size() < 2) {
      Fail("expected an event after the frame number");
      return std::nullopt;
    }
    const std::string_view name = lineWords[1];
    if (name == "wait-log") {
      Fail("wait-log takes no frame number (it waits from the line before)");
      return std::nullopt;
    }
    const auto kind = FindEventKind(name);
    if (!kind) {
      Fail("unknown event " + Quoted(name));
      return std::nullopt;
    }
    parsedEvent.kind = *kind;
    eventArguments = {lineWords.begin() + 2, lineWords.end()};
    eventName = name;
    if (!ParseArguments()) return std::nullopt;
    return std::move(parsedEvent);
  }

  // `wait-log "TEXT" [within N]`: `text` is the quoted text, `rest` the words after it.
  std::optional<ScriptEvent> ParseWait(std::string_view text, std::vector<std::string_view> rest) {
    parsedEvent.kind = ScriptEvent::Kind::WaitLog;
    // A wait takes the frame and section of the line before, so it is due together with that line
    // and starts once the events ahead of it are fed. Without `within N` the timeout keeps
    // ScriptEvent's default.
    parsedEvent.frame = linePosition.frame;
    parsedEvent.section = linePosition.section;
    parsedEvent.text = std::string(text);
    eventName = "wait-log";
    if (text.empty()) return Fail("wait-log: expected a text between the quotes"), std::nullopt;
    if (!rest.empty() && rest[0] != "within") {
      return Fail("wait-log: unexpected argument " + Quoted(rest[0]) + " (expected within N)"), std::nullopt;
    }
    if (rest.size() == 1) return Fail("wait-log: expected a number of frames after \"within\""), std::nullopt;
    if (rest.size() > 2) {
      return Fail("wait-log: unexpected argument " + Quoted(rest[2]) + " (expected within N)"), std::nullopt;
    }
    if (rest.size() == 2 && !ParseTimeout(rest[1])) return std::nullopt;
    return std::move(parsedEvent);
  }

  const std::string& Problem() const { return lineProblem; }

 private:
  // Records the problem; returns false so callers can `return Fail(...)`.
  bool Fail(std::string message) {
    lineProblem = std::move(message);
    return false;
  }

  // A count of frames: digits only, at most kMaxScriptFrame. `label` starts the message of a
  // count too large, `shown` is the word it quotes.
  std::optional<int> ParseCount(std::string_view word, std::string_view shown, std::string_view label) {
    unsigned long long count = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
    // A word that is not all digits, such as `12x`, returns empty with no problem set, so the
    // caller words the message. A number too long for the type is still consumed to its end, so it
    // passes on to the "too large" message below.
    if (end != word.data() + word.size() || error == std::errc::invalid_argument) return std::nullopt;
    if (error == std::errc::result_out_of_range || count > kMaxScriptFrame) {
      Fail(std::string(label) + Quoted(shown) + " is too large (at most " + std::to_string(kMaxScriptFrame) + ")");
      return std::nullopt;
    }
    return static_cast<int>(count);
  }

  bool ParseFrame() {
    const std::string_view word = lineWords[0];
    const bool relative = word[0] == '+';
    const std::optional<int> value = ParseCount(relative ? word.substr(1) : word, word, "frame number ");
    if (!value) return lineProblem.empty() ? Fail("expected a frame number") : false;
    parsedEvent.section = linePosition.section;
    if (relative) {
      // Comparing by subtraction keeps the sum below from passing the limit or overflowing an int.
      if (*value > kMaxScriptFrame - linePosition.frame) {
        return Fail("frame number " + Quoted(word) + " is too large (at most " + std::to_string(kMaxScriptFrame) + ")");
      }
      // `+5` after a line on frame 10 gives frame 15; on the first line after a wait it gives 5,
      // since the position was reset to 0.
      parsedEvent.frame = linePosition.frame + *value;
    } else {
      // When a section after a wait begins is known only during play, so an absolute number cannot
      // be placed there.
      if (linePosition.waitLine > 0) {
        return Fail("absolute frame number after the wait-log of line " + std::to_string(linePosition.waitLine) +
                    "; use +N");
      }
      parsedEvent.frame = *value;
    }
    // Section 0 has no frame 0, so `+0` on the first line of a script fails; after a wait `+0` is
    // allowed and means the section's first frame.
    if (parsedEvent.frame < 1 && parsedEvent.section == 0) return Fail("frames count from 1");
    if (!relative && parsedEvent.frame < linePosition.frame) {
      return Fail("frame numbers must not go down (" + std::to_string(parsedEvent.frame) + " after " +
                  std::to_string(linePosition.frame) + ")");
    }
    return true;
  }

  bool ParseTimeout(std::string_view word) {
    const std::optional<int> frames = ParseCount(word, word, "wait-log: within ");
    if (!frames) {
      return lineProblem.empty() ? Fail("wait-log: bad number of frames " + Quoted(word)) : false;
    }
    if (*frames < 1) return Fail("wait-log: within must be at least 1 frame");
    parsedEvent.timeout = *frames;
    return true;
  }

  bool ParseArguments() {
    switch (parsedEvent.kind) {
      case ScriptEvent::Kind::Release: return ExpectArguments(0, "no arguments");
      case ScriptEvent::Kind::KeyPress:
      case ScriptEvent::Kind::KeyRelease:
        if (eventArguments.empty()) return Fail(eventName + ": expected a key name");
        if (!ExpectArguments(1, "a key name")) return false;
        parsedEvent.key = std::string(eventArguments[0]);
        return true;
      case ScriptEvent::Kind::Mark:
        if (eventArguments.empty()) return Fail(eventName + ": expected a name");
        if (!ExpectArguments(1, "a name")) return false;
        if (!IsMarkName(eventArguments[0])) {
          return Fail(eventName + ": bad name " + Quoted(eventArguments[0]) +
                      " (a letter, then letters, digits, '_' and '-')");
        }
        parsedEvent.text = std::string(eventArguments[0]);
        return true;
      case ScriptEvent::Kind::Press:
      case ScriptEvent::Kind::Move:
      case ScriptEvent::Kind::Tap: return ParsePlace();
      case ScriptEvent::Kind::WaitLog: break;  // parsed by ParseWait
    }
    return false;
  }

  bool ExpectArguments(std::size_t count, std::string_view what) {
    // Tests only for too many; callers look for missing arguments first. With `key-press K L` the
    // count is 1 and the message quotes `L`.
    if (eventArguments.size() <= count) return true;
    return Fail(eventName + ": unexpected argument " + Quoted(eventArguments[count]) + " (expected " +
                std::string(what) + ")");
  }

  bool ParsePlace() {
    if (eventArguments.empty()) return Fail(eventName + ": expected X Y or @id");
    if (eventArguments[0][0] == '@') {
      if (eventArguments[0].size() == 1) return Fail(eventName + ": expected an object id after \"@\"");
      if (!ExpectArguments(1, "X Y or @id")) return false;
      parsedEvent.target = std::string(eventArguments[0].substr(1));
      return true;
    }
    if (eventArguments.size() < 2) return Fail(eventName + ": expected X Y or @id");
    if (!ExpectArguments(2, "X Y or @id")) return false;
    return ParseCoordinate(eventArguments[0], parsedEvent.position.x) &&
           ParseCoordinate(eventArguments[1], parsedEvent.position.y);
  }

  // Parsed as float directly, so a recorded float reads back bit for bit.
  bool ParseCoordinate(std::string_view word, float& value) {
    const char* last = word.data() + word.size();
    auto [end, error] = FloatFromChars(word.data(), last, value);
    // A float reports out of range both for huge and for tiny numbers. `1e-50` is taken as 0,
    // while `1e50` goes on to the range message.
    if (error == std::errc::result_out_of_range && end == last && IsTiny(word)) {
      value = 0;
      error = std::errc{};
    }
    // A range error is let through here so that it gets its own message below. Infinity and NaN
    // can parse without an error, so the finite test catches them.
    if (error == std::errc::invalid_argument || end != last || (error == std::errc{} && !std::isfinite(value))) {
      return Fail(eventName + ": bad coordinate " + Quoted(word) + "; expected a number of pixels");
    }
    if (error != std::errc{} || std::abs(value) > kMaxScriptCoordinate) {
      return Fail(eventName + ": coordinate " + Quoted(word) + " is out of range (at most " +
                  std::to_string(static_cast<long>(kMaxScriptCoordinate)) + " pixels either way)");
    }
    return true;
  }

  // True for a number too close to zero for a float (it underflowed rather than overflowed).
  static bool IsTiny(std::string_view word) {
    double wide = 0;
    const auto [end, error] = FloatFromChars(word.data(), word.data() + word.size(), wide);
    // The double's wider range settles words such as `1e-50`, which is below 1, and `1e50`, which
    // is not. When the double fails too, as with `1e-400`, a negative exponent in the text
    // decides.
    if (error == std::errc{}) return std::abs(wide) < 1;
    return end == word.data() + word.size() &&
           (word.find("e-") != std::string_view::npos || word.find("E-") != std::string_view::npos);
  }

  std::vector<std::string_view> lineWords;
  std::vector<std::string_view> eventArguments;
  std::string eventName;
  ScriptPosition linePosition;
  ScriptEvent parsedEvent;
  std::string lineProblem;
};

std::string Located(std::string_view fileName, int line, std::string_view message) {
  std::string out(fileName);
  out += ':';
  out += std::to_string(line);
  out += ": ";
  out += message;
  return out;
}

}  // namespace

bool IsMarkName(std::string_view name) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (name.empty() || !isLetter(name[0])) return false;
  return std::all_of(name.begin(), name.end(),
                     [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-'; });
}

ParsedInputScript ParseInputScript(std::string_view text, std::string_view fileName) {
  ParsedInputScript result;
  std::size_t unlisted = 0;  // problems past the listed ones, counted
  auto report = [&](int line, const std::string& problem) {
    // The list is capped and further problems are counted into one closing line, so a script gives
    // at most kListedProblems + 1 entries.
    if (result.problems.size() < limits::kListedProblems)
      result.problems.push_back(Located(fileName, line, problem));
    else
      ++unlisted;
  };
  ScriptPosition position;
  std::map<std::string, int, std::less<>> markLines;  // the line of each mark's name
  int lineNumber = 0;
  std::size_t start = 0;
  // With `<=`, the nothing after a final line feed is visited as one empty line and skipped. A
  // last line without a line feed moves `start` past size(), which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    auto words = SplitWords(WithoutComment(line));
    if (words.empty()) continue;
    std::optional<ScriptEvent> event;
    LineParser parser(words, position);
    // The quoted text is searched for in the whole line, since it may contain '#'; comments are
    // then cut only from what follows the closing quote.
    if (const std::optional<QuotedText> quoted =
            words[0] == "wait-log" ? FindQuotedText(line, words[0]) : std::nullopt) {
      if (!quoted->closed) {
        report(lineNumber, "wait-log: the text has no closing double quote");
        continue;
      }
      event = parser.ParseWait(quoted->text, SplitWords(WithoutComment(quoted->after)));
    } else {
      event = parser.Parse();
    }
    if (event && event->kind == ScriptEvent::Kind::Mark) {
      // A repeated mark is dropped before it moves the position, as are lines that fail to parse,
      // so later `+N` lines count from the last accepted event.
      if (const auto found = markLines.find(event->text); found != markLines.end()) {
        report(lineNumber, "mark: " + Quoted(event->text) + " already names line " + std::to_string(found->second));
        continue;
      }
      markLines.emplace(event->text, lineNumber);
    }
    if (!event) {
      report(lineNumber, parser.Problem());
      continue;
    }
    event->line = lineNumber;
    if (event->kind == ScriptEvent::Kind::WaitLog) {
      position = {0, position.section + 1, lineNumber};
    } else {
      position.frame = event->frame;
    }
    result.events.push_back(std::move(*event));
  }
  if (unlisted > 0)
    result.problems.push_back(std::string(fileName) + ": and " + std::to_string(unlisted) + " more problems");
  return result;
}

ParsedInputScript LoadInputScript(const std::filesystem::path& path) {
  ParsedInputScript result;
  auto refuse = [&](const std::string& problem) {
    result.problems.push_back(path.string() + ": " + problem);
    return result;
  };
  // Devices, pipes and folders are refused: they may never end, or are no script at all.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return refuse(std::filesystem::exists(path, error) ? "not a regular file" : "cannot read the input script");
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return refuse("cannot read the input script");
  if (size > limits::kInputScriptBytes)
    return refuse(std::to_string(size) + " bytes; an input script may hold at most " +
                  std::to_string(limits::kInputScriptBytes) + " bytes");
  std::ifstream file(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file that shrank after its size was taken sets eof along with fail; that is accepted, and
  // the text is cut to the bytes read.
  if (!file && !file.eof()) return refuse("cannot read the input script");
  text.resize(static_cast<std::size_t>(file.gcount()));
  return ParseInputScript(text, path.string());
}

ScriptedInput::ScriptedInput(std::vector<ScriptEvent> events, ScreenPointResolver resolver, std::string fileName)
    : scriptEvents(std::move(events)), targetResolver(std::move(resolver)), scriptFile(std::move(fileName)) {
  for (const ScriptEvent& event : scriptEvents) {
    // A tap lasts one frame more than its event because of its release: a tap on frame 5 counts
    // until 6.
    const int last = event.kind == ScriptEvent::Kind::Tap ? event.frame + 1 : event.frame;
    if (event.section > lastSection) lastSection = event.section, lastFrame = 0;
    // A wait makes the section after it the last one, with frames from 0 again, even if no event
    // follows.
    if (event.kind == ScriptEvent::Kind::WaitLog)
      lastSection = event.section + 1, lastFrame = 0;
    else
      lastFrame = std::max(lastFrame, last);
  }
}

std::vector<std::string> ScriptedInput::FeedFrame(long long frame, InputState& state) {
  std::vector<std::string> problems;
  marksFed.clear();
  while (!failed && nextEvent < scriptEvents.size()) {
    const ScriptEvent& event = scriptEvents[nextEvent];
    if (waitStarted) {
      // nextEvent stays on the wait until EndWait succeeds; events after it may then be due on
      // this same frame, hence the `continue`.
      if (!EndWait(frame, problems)) break;
      continue;
    }
    const long long due = sectionStart + event.frame;
    // Frames do not go down within a section, so the first event not yet due ends the search.
    // Overdue events are fed now instead of being lost.
    if (due > frame) break;
    // A pending tap release goes first, so a tap on frame 5 and a press on frame 6 feed press,
    // release, press. In the other order the second press would be ignored, as the button would
    // still be down.
    FeedReleaseDueBy(due, state);
    if (event.kind == ScriptEvent::Kind::WaitLog) {
      waitStarted = true;
      waitStart = frame;
      waitSeenOn.reset();
      continue;
    }
    ++nextEvent;
    FeedEvent(event, due, state, problems);
  }
  // Covers a release with no later event to bring it on, also after the script has failed, so that
  // a tap does not leave the button down.
  FeedReleaseDueBy(frame, state);
  return problems;
}

// Ends the wait at scriptEvents[nextEvent] once its line was logged: the next section starts on the frame
// after the line (never before the wait began). False while it goes on, or when it timed out.
bool ScriptedInput::EndWait(long long frame, std::vector<std::string>& problems) {
  const ScriptEvent& wait = scriptEvents[nextEvent];
  if (!waitSeenOn) {
    // With a wait begun on frame 10 and a timeout of 5, frames 10 to 14 count; the call for frame
    // 15 then stops the script.
    if (frame - waitStart < wait.timeout) return false;
    failed = true;
    problems.push_back(Located(scriptFile, wait.line,
                               "wait-log: " + Quoted(wait.text) + " was not logged within " +
                                   std::to_string(wait.timeout) + " frames (frames " + std::to_string(waitStart) +
                                   " to " + std::to_string(waitStart + wait.timeout - 1) + "); the script stops"));
    return false;
  }
  waitStarted = false;
  ++nextEvent;
  ++currentSection;
  // If the wait began on frame 10 and the text came on 12, the section starts at 13: `+0` is due
  // on 13 and `+5` on 18.
  sectionStart = std::max(*waitSeenOn, waitStart) + 1;
  return true;
}

void ScriptedInput::LineLogged(std::string_view text, long long frame) {
  // Text logged before the wait began does not count, the match is exact, and the first one fixes
  // the frame.
  if (waitStarted && !waitSeenOn && text == scriptEvents[nextEvent].text) waitSeenOn = frame;
}

void ScriptedInput::FeedReleaseDueBy(long long frame, InputState& state) {
  if (tapReleaseFrame == 0 || tapReleaseFrame > frame) return;
  tapReleaseFrame = 0;
  state.ReleaseButton();
}

void ScriptedInput::FeedEvent(const ScriptEvent& event, long long due, InputState& state,
                              std::vector<std::string>& problems) {
  if (event.kind == ScriptEvent::Kind::Mark) return marksFed.push_back(event.text);
  Vector2 position = event.position;
  if (!event.target.empty()) {
    // The target is looked up when the event is fed, so the place is the one it has at that
    // moment. With no resolver or no answer the event is skipped and the script goes on.
    const std::optional<Vector2> resolved = targetResolver ? targetResolver(event.target) : std::nullopt;
    if (!resolved) {
      problems.push_back(
          Located(scriptFile, event.line, "cannot place @" + event.target + " on the screen; event skipped"));
      return;
    }
    position = *resolved;
  }
  switch (event.kind) {
    case ScriptEvent::Kind::Press: state.PressButton(position); break;
    case ScriptEvent::Kind::Move: state.MovePointer(position); break;
    case ScriptEvent::Kind::Release: state.ReleaseButton(); break;
    case ScriptEvent::Kind::Tap:
      state.PressButton(position);
      // A release fed right here would make pressed and released both read true in one frame and
      // held false; waiting a frame lets the button read held.
      tapReleaseFrame = due + 1;
      break;
    case ScriptEvent::Kind::KeyPress: state.PressKey(event.key); break;
    case ScriptEvent::Kind::KeyRelease: state.ReleaseKey(event.key); break;
    case ScriptEvent::Kind::WaitLog:
    case ScriptEvent::Kind::Mark: break;  // fed no input
  }
}

}  // namespace engine
