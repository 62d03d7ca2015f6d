// Records live input as an input script (see InputScript.h), so that replaying the file
// feeds the same events on the same frames and gives the same InputState each frame.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/space/Math.h"

namespace engine {

class InputRecorder {
 public:
  InputRecorder();

  /// Records an event fed before frame `frame` began (frames count from 1, never going down).
  /// A key name that cannot be written as one word is left out and reported in Problems().
  void Record(int frame, const InputEvent& event);

  /// Adds a comment line (`# text`); line breaks in `text` become spaces.
  void AddComment(std::string_view text);

  /// The script so far.
  [[nodiscard]] const std::string& Text() const { return scriptText; }
  /// Events that could not be recorded, one message each.
  [[nodiscard]] const std::vector<std::string>& Problems() const { return problems; }

  /// Writes the script to `path`; false if the file cannot be written.
  [[nodiscard]] bool WriteFile(const std::filesystem::path& path) const;

 private:
  void AppendLine(int frame, std::string_view event, std::string_view arguments);

  std::string scriptText;
  std::vector<std::string> problems;
  Vector2 pointerPosition{0, 0};  // where the recorded events have left the pointer, pixels
};

}  // namespace engine
