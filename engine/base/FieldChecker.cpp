/*
 * Turns a field path relative to a component into both a JSON pointer for the position and a
 * readable name for the message, then reports through the decode context.
 */
#include "engine/base/FieldChecker.h"

#include <algorithm>

#include "engine/base/DecodeContext.h"

namespace engine {

std::string FieldChecker::Label(std::string_view field) {
  // "onTap/0/operation" reads as "onTap[0].operation", as the loader names fields.
  std::string label;
  std::size_t start = 0;
  // For "onTap/0/operation" the passes append "onTap", "[0]" and ".operation"; the last sets start
  // past the size, which ends the loop.
  while (start <= field.size()) {
    std::size_t end = field.find('/', start);
    if (end == std::string_view::npos) end = field.size();
    const std::string_view part = field.substr(start, end - start);
    const bool index =
        !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (index)
      label += "[" + std::string(part) + "]";
    else
      label += (label.empty() ? "" : ".") + std::string(part);
    start = end + 1;
  }
  return label;
}

AssetStore* FieldChecker::assets() const { return context.assets(); }

void FieldChecker::Report(std::string_view field, const std::string& message) {
  context.ReportAt(componentPointer + "/" + std::string(field), label + "." + Label(field) + ": " + message, false);
}

}  // namespace engine
