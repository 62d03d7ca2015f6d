/*
 * Writes events as lines of script text, appended to one string that Text() and WriteFile() hand
 * out. Record keeps track of the pointer so that a press without a position can still be written
 * with one, and key names that would not survive being split into words go to the problem list
 * instead.
 */
#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>

#include "engine/base/FloatChars.h"

namespace engine {
namespace {

// Shortest text that reads back as exactly the same float.
std::string FormatCoordinate(float value) {
  std::array<char, 32> buffer{};
  const auto result = FloatToChars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string FormatPoint(Vector2 point) { return FormatCoordinate(point.x) + " " + FormatCoordinate(point.y); }

bool IsOneWord(std::string_view key) {
  return !key.empty() && std::none_of(key.begin(), key.end(), [](char c) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from comparing as negative and being
    // taken for control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == '#' || byte == 0x7f;
  });
}

}  // namespace

InputRecorder::InputRecorder() { scriptText = "# recorded input: FRAME EVENT ARGUMENTS; frames count from 1\n"; }

void InputRecorder::Record(int frame, const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::PressButton:
      if (event.hasPosition) pointerPosition = event.position;
      // The script form of a press needs a place, so one without a position is written where the
      // pointer was left: after a move to 30 40, the press is written at 30 40.
      AppendLine(frame, "press", FormatPoint(pointerPosition));
      break;
    case InputEvent::Kind::ReleaseButton: AppendLine(frame, "release", ""); break;
    case InputEvent::Kind::MovePointer:
      pointerPosition = event.position;
      AppendLine(frame, "move", FormatPoint(pointerPosition));
      break;
    case InputEvent::Kind::PressKey:
    case InputEvent::Kind::ReleaseKey:
      if (!IsOneWord(event.key)) {
        problems.push_back("frame " + std::to_string(frame) + ": key \"" + event.key +
                           "\" not recorded; a recorded key name is one word without '#'");
        break;
      }
      AppendLine(frame, event.kind == InputEvent::Kind::PressKey ? "key-press" : "key-release", event.key);
      break;
  }
}

void InputRecorder::AddComment(std::string_view text) {
  scriptText += "# ";
  for (const char c : text) scriptText += c == '\n' || c == '\r' ? ' ' : c;
  scriptText += '\n';
}

void InputRecorder::AppendLine(int frame, std::string_view event, std::string_view arguments) {
  scriptText += std::to_string(frame);
  scriptText += ' ';
  scriptText += event;
  if (!arguments.empty()) {
    scriptText += ' ';
    scriptText += arguments;
  }
  scriptText += '\n';
}

bool InputRecorder::WriteFile(const std::filesystem::path& path) const {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << scriptText;
  // Flushing first makes a failed write of buffered text show in the stream state that is
  // returned.
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace engine
