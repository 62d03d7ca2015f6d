/*
 * Checks JSON values one at a time and turns each mismatch into a line of text in a problem list
 * that the caller owns. The typed reads hand back the value or an empty result, so a caller can
 * skip a bad field and go on to the next. Callers build each location with the path helpers and
 * pass it in with the value, as the reader does not track where it is in the JSON.
 */
#include "engine/anim/AssetReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string FieldPath(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  std::string result(path);
  result += '.';
  result += key;
  return result;
}

std::string ItemPath(std::string_view path, std::size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

// Walks the segments between slashes. The loop also runs with start equal to the size, which
// catches a trailing slash: "a/" has size 2, the second pass starts at 2, finds an empty segment
// and refuses the path.
bool IsContentRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  if (path.find(':') != std::string_view::npos) return false;  // drive letters and URLs
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

void AssetReader::Problem(std::string_view path, std::string_view message) {
  std::string line(path.empty() ? "(top)" : path);
  line += ": ";
  line += message;
  problems_.push_back(std::move(line));
}

bool AssetReader::Object(const nlohmann::json& value, std::string_view path,
                         std::initializer_list<std::string_view> allowed) {
  if (!value.is_object()) {
    Problem(path, "expected an object");
    return false;
  }
  for (const auto& [key, member] : value.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      Problem(FieldPath(path, key), "unknown key \"" + key + "\"");
    }
  }
  // Unknown keys do not make this false, so the caller can still read the known members.
  return true;
}

const nlohmann::json* AssetReader::Member(const nlohmann::json& object, std::string_view path, std::string_view key,
                                          bool required) {
  const auto found = object.find(key);
  // The pointer refers into `object` and is valid only while that JSON lives unchanged.
  if (found != object.end()) return &*found;
  if (required) Problem(FieldPath(path, key), "missing");
  return nullptr;
}

std::optional<std::string> AssetReader::String(const nlohmann::json& value, std::string_view path) {
  if (value.is_string()) return value.get<std::string>();
  Problem(path, "expected a string");
  return std::nullopt;
}

std::optional<double> AssetReader::Number(const nlohmann::json& value, std::string_view path) {
  if (value.is_number()) {
    const double number = value.get<double>();
    // Infinity and NaN are reported like a wrong type, so callers receive finite numbers only.
    if (std::isfinite(number)) return number;
  }
  Problem(path, "expected a number");
  return std::nullopt;
}

std::optional<bool> AssetReader::Bool(const nlohmann::json& value, std::string_view path) {
  if (value.is_boolean()) return value.get<bool>();
  Problem(path, "expected true or false");
  return std::nullopt;
}

const nlohmann::json* AssetReader::Array(const nlohmann::json& value, std::string_view path) {
  if (value.is_array()) return &value;
  Problem(path, "expected an array");
  return nullptr;
}

}  // namespace engine
