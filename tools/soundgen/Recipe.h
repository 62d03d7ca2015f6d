// Sound recipes: the text format soundgen reads (described in README.md beside this file),
// parsed into a score: every note with its start, length, pitch and sound settings in seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// The sound settings a note takes from its track when it is written.
struct Voice {
  Wave wave = Wave::Sine;
  double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.02;  // seconds, level, seconds
  double volume = 0.5;                                                // linear gain
  double pan = 0.0;                                                   // -1 left .. 1 right
  double lowpassHz = 0.0;                                             // 0: no filter
  double tremoloHz = 0.0, tremoloDepth = 0.0;
};

struct Note {
  double start = 0, duration = 0;     // seconds; the release tail follows the duration
  double frequency = 0, glideTo = 0;  // Hz; glideTo equals frequency when there is no glide
  Voice voice;
};

struct Score {
  std::vector<Note> notes;
  double length = -1;      // seconds; negative: up to the end of the last release
  bool wrap = false;       // fold what passes `length` back onto the start
  std::uint32_t seed = 1;  // noise generator seed
};

/// Parses `text`; every problem is appended to `problems` as "FILE:LINE: message" (with
/// `fileName` as FILE). The score is meaningful only when no problem was added.
Score ParseRecipe(const std::string& text, const std::string& fileName, std::vector<std::string>& problems);

}  // namespace soundgen
