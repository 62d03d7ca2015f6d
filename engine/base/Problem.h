// A problem found in content (a level or asset file): where it is and what is wrong.
// Loaders collect every problem they find and print each as one `FILE:LINE:COL: message` line.
#pragma once

#include <string>

namespace engine {

/// One located problem in a content file. `line` and `column` are 1-based; 0 means unknown.
struct Problem {
  std::string file;
  int line = 0, column = 0;
  std::string message;

  /// `file:line:column: message`, or `file: message` when the place is unknown.
  [[nodiscard]] std::string ToString() const {
    if (line <= 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
  }
};

}  // namespace engine
