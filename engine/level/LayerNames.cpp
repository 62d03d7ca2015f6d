/*
 * Parses the text as JSON, then walks its "layers" entries and hands each good one to Layers. An
 * entry that fails adds a problem at its own place and does not undo names already set.
 */
#include "engine/level/LayerNames.h"

#include <charconv>

#include "engine/base/JsonText.h"
#include "engine/core/Layers.h"

namespace engine {
namespace {

// Escapes a key for a JSON pointer: "a/b" becomes "a~1b", so that it stays a single step of the
// path.
std::string PointerKey(std::string_view key) {
  std::string escaped;
  for (const char c : key) escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return escaped;
}

}  // namespace

std::vector<Problem> ReadLayerNames(std::string_view text, const std::string& file) {
  ParsedJson parsed = ParseJsonText(text, file);
  std::vector<Problem> problems = std::move(parsed.problems);
  if (!parsed.Ok()) return problems;
  if (!parsed.value.is_object() || !parsed.value.contains("layers") || !parsed.value["layers"].is_object()) {
    problems.push_back(parsed.ProblemAt("", "expected {\"layers\": {\"NUMBER\": \"NAME\", ...}}"));
    return problems;
  }
  for (const auto& [key, value] : parsed.value["layers"].items()) {
    const std::string pointer = "/layers/" + PointerKey(key);
    int layer = -1;
    // The number must use up the whole key: "3x" reads as 3 but stops early and is refused, and an
    // empty key is an error.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), layer);
    if (error != std::errc() || end != key.data() + key.size() || layer < 0 || layer >= Layers::kCount) {
      problems.push_back(parsed.ProblemAtKey(pointer, "layer numbers are keys from 0 to 31, not \"" + key + "\""));
    } else if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
      problems.push_back(parsed.ProblemAt(pointer, "a layer's name is a text that is not empty"));
    } else {
      Layers::SetName(layer, value.get<std::string>());
    }
  }
  return problems;
}

}  // namespace engine
