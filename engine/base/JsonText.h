// Reading JSON level and asset text with the place of every value, for located messages.
//
// Accepts standard JSON plus `//` line comments and `/* */` block comments wherever whitespace
// may stand, and a leading UTF-8 byte order mark. Object keys keep their file order
// (`nlohmann::ordered_json`), since a scene's object and component order is the file order.
// Integers that fit in int64 stay integers; other numbers become doubles.
//
// Syntax errors stop parsing at the first one; the value is then null. Duplicate keys are
// reported but do not stop parsing: the first occurrence is kept.
//
// Lines end at '\n' (a '\r' before it is an ordinary byte); columns count bytes from 1.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Problem.h"
#include "engine/base/SourcePosition.h"

namespace engine {

/// Objects nested deeper than this (arrays and objects together) are a syntax error.
inline constexpr int kMaxJsonDepth = 256;

/// The result of ParseJsonText: the value, its problems, and where each value stands.
/// Values are addressed by JSON pointer (RFC 6901): "" is the whole text,
/// "/objects/0/components/1/points" a nested value; `~` and `/` in keys are `~0` and `~1`.
struct ParsedJson {
  std::string file;
  nlohmann::ordered_json value;
  std::vector<Problem> problems;

  /// True when the text parsed without any problem.
  [[nodiscard]] bool Ok() const { return problems.empty(); }

  /// Where the value at `jsonPointer` starts; nullopt when there is no such value.
  [[nodiscard]] std::optional<SourcePosition> FindPosition(const std::string& jsonPointer) const;
  /// Where the value at `jsonPointer` starts, or else its nearest existing ancestor (so a
  /// missing member points at the object that lacks it); unknown when nothing parsed.
  [[nodiscard]] SourcePosition PositionOf(const std::string& jsonPointer) const;
  /// Where the key of the object member at `jsonPointer` starts (its opening quote); for an
  /// array element or the root, the same as PositionOf.
  [[nodiscard]] SourcePosition KeyPositionOf(const std::string& jsonPointer) const;

  /// A problem in this file placed at the value at `jsonPointer` (see PositionOf).
  [[nodiscard]] Problem ProblemAt(const std::string& jsonPointer, std::string message) const;
  /// A problem in this file placed at the key of the member at `jsonPointer`.
  [[nodiscard]] Problem ProblemAtKey(const std::string& jsonPointer, std::string message) const;

  /// Where a value and, for an object member, its key start (the key is unknown for array
  /// elements and the root). `children` follow the array's elements or the object's members
  /// in order, so a lookup walks `value` and the places side by side.
  struct Place {
    SourcePosition value;
    SourcePosition key;
    std::vector<Place> children;
  };
  Place rootPlace;  // unknown after a syntax error; matches `value` as parsed, so lookups
                    // after reshaping `value` give stale (though always safe) answers
};

/// Parses `text`; `fileName` is only used in problem messages.
[[nodiscard]] ParsedJson ParseJsonText(std::string_view text, std::string_view fileName);

/// The JSON pointer of member `key` of the value at `parent`, escaping `~` and `/`.
[[nodiscard]] std::string JsonPointerChild(std::string_view parent, std::string_view key);
/// The JSON pointer of element `index` of the array at `parent`.
[[nodiscard]] std::string JsonPointerChild(std::string_view parent, std::size_t index);

}  // namespace engine
