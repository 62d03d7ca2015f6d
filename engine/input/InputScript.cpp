#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/base/FloatChars.h"
#include "engine/base/ResourceLimits.h"

namespace engine {
namespace {

constexpr std::size_t kMaxQuotedLength = 40;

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

struct EventName {
  std::string_view name;
  ScriptEvent::Kind kind;
};

constexpr EventName kEventNames[] = {
    {"press", ScriptEvent::Kind::Press},         {"move", ScriptEvent::Kind::Move},
    {"release", ScriptEvent::Kind::Release},     {"tap", ScriptEvent::Kind::Tap},
    {"key-press", ScriptEvent::Kind::KeyPress},  {"key-release", ScriptEvent::Kind::KeyRelease},
};

std::optional<ScriptEvent::Kind> FindEventKind(std::string_view name) {
  for (const EventName& entry : kEventNames) {
    if (entry.name == name) return entry.kind;
  }
  return std::nullopt;
}

// Parses one script line into events; problems are messages without the location.
class LineParser {
 public:
  LineParser(std::vector<std::string_view> words, int previousFrame)
      : words_(std::move(words)), previousFrame_(previousFrame) {}

  std::optional<ScriptEvent> Parse() {
    if (!ParseFrame()) return std::nullopt;
    if (words_.size() < 2) {
      Fail("expected an event after the frame number");
      return std::nullopt;
    }
    const std::string_view name = words_[1];
    const auto kind = FindEventKind(name);
    if (!kind) {
      Fail("unknown event " + Quoted(name));
      return std::nullopt;
    }
    event_.kind = *kind;
    args_ = {words_.begin() + 2, words_.end()};
    name_ = name;
    if (!ParseArguments()) return std::nullopt;
    return std::move(event_);
  }

  const std::string& Problem() const { return problem_; }

 private:
  // Records the problem; returns false so callers can `return Fail(...)`.
  bool Fail(std::string message) {
    problem_ = std::move(message);
    return false;
  }

  bool ParseFrame() {
    const std::string_view word = words_[0];
    unsigned long long frame = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), frame);
    const bool digitsOnly = end == word.data() + word.size();
    if (!digitsOnly || error == std::errc::invalid_argument) return Fail("expected a frame number");
    if (error == std::errc::result_out_of_range || frame > kMaxScriptFrame) {
      return Fail("frame number " + Quoted(word) + " is too large (at most " + std::to_string(kMaxScriptFrame) + ")");
    }
    if (frame < 1) return Fail("frames count from 1");
    if (static_cast<int>(frame) < previousFrame_) {
      return Fail("frame numbers must not go down (" + std::to_string(frame) + " after " +
                  std::to_string(previousFrame_) + ")");
    }
    event_.frame = static_cast<int>(frame);
    return true;
  }

  bool ParseArguments() {
    switch (event_.kind) {
      case ScriptEvent::Kind::Release: return ExpectArguments(0, "no arguments");
      case ScriptEvent::Kind::KeyPress:
      case ScriptEvent::Kind::KeyRelease:
        if (args_.empty()) return Fail(name_ + ": expected a key name");
        if (!ExpectArguments(1, "a key name")) return false;
        event_.key = std::string(args_[0]);
        return true;
      case ScriptEvent::Kind::Press:
      case ScriptEvent::Kind::Move:
      case ScriptEvent::Kind::Tap: return ParsePlace();
    }
    return false;
  }

  bool ExpectArguments(std::size_t count, std::string_view what) {
    if (args_.size() <= count) return true;
    return Fail(name_ + ": unexpected argument " + Quoted(args_[count]) + " (expected " + std::string(what) + ")");
  }

  bool ParsePlace() {
    if (args_.empty()) return Fail(name_ + ": expected X Y or @id");
    if (args_[0][0] == '@') {
      if (args_[0].size() == 1) return Fail(name_ + ": expected an object id after \"@\"");
      if (!ExpectArguments(1, "X Y or @id")) return false;
      event_.target = std::string(args_[0].substr(1));
      return true;
    }
    if (args_.size() < 2) return Fail(name_ + ": expected X Y or @id");
    if (!ExpectArguments(2, "X Y or @id")) return false;
    return ParseCoordinate(args_[0], event_.position.x) && ParseCoordinate(args_[1], event_.position.y);
  }

  // Parsed as float directly, so a recorded float reads back bit for bit.
  bool ParseCoordinate(std::string_view word, float& value) {
    const char* last = word.data() + word.size();
    auto [end, error] = FloatFromChars(word.data(), last, value);
    if (error == std::errc::result_out_of_range && end == last && IsTiny(word)) {
      value = 0;
      error = std::errc{};
    }
    if (error == std::errc::invalid_argument || end != last || (error == std::errc{} && !std::isfinite(value))) {
      return Fail(name_ + ": bad coordinate " + Quoted(word) + "; expected a number of pixels");
    }
    if (error != std::errc{} || std::abs(value) > kMaxScriptCoordinate) {
      return Fail(name_ + ": coordinate " + Quoted(word) + " is out of range (at most " +
                  std::to_string(static_cast<long>(kMaxScriptCoordinate)) + " pixels either way)");
    }
    return true;
  }

  // True for a number too close to zero for a float (it underflowed rather than overflowed).
  static bool IsTiny(std::string_view word) {
    double wide = 0;
    const auto [end, error] = FloatFromChars(word.data(), word.data() + word.size(), wide);
    if (error == std::errc{}) return std::abs(wide) < 1;
    return end == word.data() + word.size() &&
           (word.find("e-") != std::string_view::npos || word.find("E-") != std::string_view::npos);
  }

  std::vector<std::string_view> words_;
  std::vector<std::string_view> args_;
  std::string name_;
  int previousFrame_;
  ScriptEvent event_;
  std::string problem_;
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

ParsedInputScript ParseInputScript(std::string_view text, std::string_view fileName) {
  ParsedInputScript result;
  std::size_t unlisted = 0;  // problems past the listed ones, counted
  int previousFrame = 1;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    line = line.substr(0, line.find('#'));
    auto words = SplitWords(line);
    if (words.empty()) continue;
    LineParser parser(std::move(words), previousFrame);
    if (auto event = parser.Parse()) {
      event->line = lineNumber;
      previousFrame = event->frame;
      result.events.push_back(std::move(*event));
    } else if (result.problems.size() < limits::kListedProblems) {
      result.problems.push_back(Located(fileName, lineNumber, parser.Problem()));
    } else {
      ++unlisted;
    }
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
  if (!file && !file.eof()) return refuse("cannot read the input script");
  text.resize(static_cast<std::size_t>(file.gcount()));
  return ParseInputScript(text, path.string());
}

ScriptedInput::ScriptedInput(std::vector<ScriptEvent> events, ScreenPointResolver resolver, std::string fileName)
    : events_(std::move(events)), resolver_(std::move(resolver)), fileName_(std::move(fileName)) {
  for (const ScriptEvent& event : events_) {
    const int last = event.kind == ScriptEvent::Kind::Tap ? event.frame + 1 : event.frame;
    lastFrame_ = std::max(lastFrame_, last);
  }
}

std::vector<std::string> ScriptedInput::FeedFrame(int frame, InputState& state) {
  std::vector<std::string> problems;
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const ScriptEvent& event = events_[next_++];
    FeedReleaseDueBy(event.frame, state);
    FeedEvent(event, state, problems);
  }
  FeedReleaseDueBy(frame, state);
  return problems;
}

void ScriptedInput::FeedReleaseDueBy(int frame, InputState& state) {
  if (tapReleaseFrame_ == 0 || tapReleaseFrame_ > frame) return;
  tapReleaseFrame_ = 0;
  state.ReleaseButton();
}

void ScriptedInput::FeedEvent(const ScriptEvent& event, InputState& state, std::vector<std::string>& problems) {
  Vector2 position = event.position;
  if (!event.target.empty()) {
    const std::optional<Vector2> resolved = resolver_ ? resolver_(event.target) : std::nullopt;
    if (!resolved) {
      problems.push_back(Located(fileName_, event.line,
                                 "cannot place @" + event.target + " on the screen; event skipped"));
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
      tapReleaseFrame_ = event.frame + 1;
      break;
    case ScriptEvent::Kind::KeyPress: state.PressKey(event.key); break;
    case ScriptEvent::Kind::KeyRelease: state.ReleaseKey(event.key); break;
  }
}

}  // namespace engine
