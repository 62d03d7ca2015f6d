// A place in a text file: 1-based line and column, as printed in located messages.
#pragma once

namespace engine {

/// Line and column of a byte in a text. Both count from 1; the column counts bytes from the
/// start of the line (a tab or a multi-byte UTF-8 character advances it by its byte count).
/// Line 0 means "no known place".
struct SourcePosition {
  int line = 0;
  int column = 0;

  [[nodiscard]] bool Known() const { return line > 0; }
  friend bool operator==(const SourcePosition&, const SourcePosition&) = default;
};

}  // namespace engine
