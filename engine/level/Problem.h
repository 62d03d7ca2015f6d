// One problem found in a content file: where it is and what is wrong.
#pragma once

#include <string>

namespace engine {

struct Problem {
  std::string file;
  int line = 0, column = 0;
  std::string message;

  /// "FILE:LINE:COL: message" (position parts left out when unknown).
  std::string ToString() const {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line) + ":" + std::to_string(column);
    return text + ": " + message;
  }
};

}  // namespace engine
