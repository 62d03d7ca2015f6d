// The debug log: plain and error lines, stamped with the frame number and the clock.
// Each line is written as FRAME<TAB>TIME<TAB>LEVEL<TAB>TEXT to standard error and to any
// extra sinks (a --log file, a test capture).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  long long frame = 0;
  double time = 0;
  LogLevel level = LogLevel::Info;
  std::string text;

  /// The line as written: "FRAME\tTIME\tLEVEL\tTEXT" with the time to three decimals.
  std::string Format() const;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  /// Writes a plain debug line.
  static void Info(std::string_view text);
  /// Writes an error line.
  static void Error(std::string_view text);

  /// Adds a sink that receives every line; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Whether lines also go to standard error (on by default).
  static void SetStandardErrorEnabled(bool enabled);
  /// Writes every further line to this file too; false when it cannot be opened.
  static bool OpenFile(const std::string& path);
  /// Closes the file; false when a line could not be written to it (a full disk).
  static bool CloseFile();
};

/// Collects every log line written while it lives (for tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines; }
  /// Whether some line's text equals `text` exactly.
  bool Contains(std::string_view text) const;
  /// Whether some line's text contains `part`.
  bool ContainsPart(std::string_view part) const;
  /// How many lines have exactly this text.
  int Count(std::string_view text) const;
  /// The texts alone, in order.
  std::vector<std::string> Texts() const;
  void Clear() { lines.clear(); }

 private:
  std::vector<LogLine> lines;
  int sinkId = 0;
};

}  // namespace engine
