/*
 * Stamps each message with the frame count and clock, writes the formatted text to standard error
 * and the open file, then hands the unformatted line to the sinks in the order they were added.
 * These outputs share one process-wide state. LogCapture is itself a sink, registered for as long
 * as the object lives.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool toStandardError = true;
  std::unique_ptr<std::ofstream> file;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view text) {
  LogLine line{Time::FrameCount(), Time::Now(), level, std::string(text)};
  LogState& state = State();
  if (state.toStandardError || state.file) {
    const std::string formatted = line.Format();
    if (state.toStandardError) std::fprintf(stderr, "%s\n", formatted.c_str());
    if (state.file) *state.file << formatted << '\n' << std::flush;
  }
  // Copy: a sink may add or remove sinks.
  auto sinks = state.sinks;
  // Walking the copy means a sink removed during this line still receives it, and one added waits
  // for the next line.
  for (auto& [id, sink] : sinks) sink(line);
}

}  // namespace

std::string LogLine::Format() const {
  char stamp[64];
  // Only the stamp goes through the fixed buffer; the text is appended afterwards and may be any
  // length. Frame 12 at 1.5 seconds gives 12, 1.500 and the level, each followed by a tab.
  std::snprintf(stamp, sizeof stamp, "%lld\t%.3f\t%s\t", frame, time, level == LogLevel::Info ? "info" : "error");
  return stamp + text;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  state.sinks.emplace_back(state.nextId, std::move(sink));
  // The counter moves on after the id is stored, so a removed sink's id is not handed out again.
  return state.nextId++;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStandardErrorEnabled(bool enabled) { State().toStandardError = enabled; }

bool Log::OpenFile(const std::string& path) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::trunc);
  // A failed open returns before the swap, so a file already in use stays open.
  if (!*file) return false;
  State().file = std::move(file);
  return true;
}

bool Log::CloseFile() {
  LogState& state = State();
  if (!state.file) return true;
  state.file->close();
  // The stream's failure state persists, so this reports earlier failed writes as well as a failed
  // close.
  const bool written = !state.file->fail();
  state.file.reset();
  return written;
}

LogCapture::LogCapture() {
  // The sink captures this object's address, so the object must not be copied or moved and the
  // destructor must remove the sink.
  sinkId = Log::AddSink([this](const LogLine& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsPart(std::string_view part) const {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  return texts;
}

}  // namespace engine
