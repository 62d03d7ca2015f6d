// Reads the fields of an animation asset's JSON and collects every problem as one line
// "json.path: what is wrong". Paths look like `states[2].transitions[0].to`; the file loader
// maps them to file positions. Used by the clip and controller parsers.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// `path.key`, or `key` at the top level.
std::string FieldPath(std::string_view path, std::string_view key);

/// `path[index]`.
std::string ItemPath(std::string_view path, std::size_t index);

/// A path relative to content/ that stays inside it: no absolute path, no "..", no "\", no
/// empty segment.
bool IsContentRelativePath(std::string_view path);

class AssetReader {
 public:
  explicit AssetReader(std::vector<std::string>& problems) : problems_(problems) {}

  /// Records one problem at `path` (the top level is written "(top)").
  void Problem(std::string_view path, std::string_view message);

  /// True when `value` is an object; reports keys outside `allowed` as unknown.
  bool Object(const nlohmann::json& value, std::string_view path, std::initializer_list<std::string_view> allowed);

  /// The member `key` of `object`, or nullptr when absent (a problem if `required`).
  const nlohmann::json* Member(const nlohmann::json& object, std::string_view path, std::string_view key,
                               bool required);

  /// Typed reads of a value; each reports a wrong type at `path` and returns nothing.
  std::optional<std::string> String(const nlohmann::json& value, std::string_view path);
  std::optional<double> Number(const nlohmann::json& value, std::string_view path);
  std::optional<bool> Bool(const nlohmann::json& value, std::string_view path);
  const nlohmann::json* Array(const nlohmann::json& value, std::string_view path);

  std::size_t ProblemCount() const { return problems_.size(); }

 private:
  std::vector<std::string>& problems_;
};

}  // namespace engine
