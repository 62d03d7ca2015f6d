/*
 * Turns the text of a sound recipe into a Score of settings and timed notes. The text is cut into
 * numbered lines of words, and a parser walks them while keeping a current voice, a time cursor in
 * seconds and a tempo, which a note reads when it is added. A first pass gathers problems without
 * writing notes; a second, which plays the repeats, runs when the first added none. Either pass
 * can add to the caller's problem list, and that list is the sign of failure, since a Score comes
 * back in every case.
 */
#include "Recipe.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace soundgen {
namespace {

// The messages passed to Stop spell out 600 and 200000 as text, so a change to these limits must
// be made there too.
constexpr double kMaxSeconds = 600;
constexpr long long kMaxNotes = 200000;
// Bounds nested repeats that write no notes, such as loops of "rest 0", which the limits on notes
// and seconds would not end.
constexpr long long kMaxSteps = 10000000;

struct Line {
  int number = 0;
  std::vector<std::string> words;
};

// A comment starts at a '#' that begins a word, so "F#3" stays a pitch.
std::string WithoutComment(const std::string& raw) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) return raw.substr(0, i);
  }
  return raw;
}

// Numbers count from 1 and include blank and comment lines, so a reported number matches the
// recipe text. Lines without words are dropped, which is why the parser can read words[0]
// unchecked.
std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream input(text);
  std::string raw;
  for (int number = 1; std::getline(input, raw); ++number) {
    std::istringstream words(WithoutComment(raw));
    Line line{number, {}};
    for (std::string word; words >> word;) line.words.push_back(word);
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// The whole word must be a finite number: "", "3x", "inf" and "nan" are refused. `value` is
// overwritten even on failure.
bool ParseNumber(const std::string& word, double& value) {
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

// "A4" = 440 Hz, "C#5", "Bb2", or a frequency in Hz.
bool ParsePitch(const std::string& word, double& hertz) {
  if (ParseNumber(word, hertz)) return hertz > 0 && hertz < 24000;
  // Semitones above C, because an octave number changes at C, not at A.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word.empty() ? ' ' : word[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitones[letter - 'A'];
  std::size_t at = 1;
  if (at < word.size() && (word[at] == '#' || word[at] == 'b')) semitone += word[at++] == '#' ? 1 : -1;
  double octave = 0;
  // An octave is required: a bare "A" leaves an empty word, which ParseNumber refuses.
  if (!ParseNumber(word.substr(at), octave) || octave != std::floor(octave) || octave < -1 || octave > 9) return false;
  // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; Bb2 gives 12 * 3 + 10 = 46, about 116.5 Hz. Cb4 gives
  // 59, the same pitch as B3.
  const double midi = 12 * (octave + 1) + semitone;
  hertz = 440.0 * std::pow(2.0, (midi - 69) / 12);
  return true;
}

bool ParseWave(const std::string& word, Wave& wave) {
  static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                        {"square", Wave::Square},
                                                        {"triangle", Wave::Triangle},
                                                        {"saw", Wave::Saw},
                                                        {"noise", Wave::Noise}};
  for (const auto& [name, value] : kWaves) {
    if (word == name) {
      wave = value;
      return true;
    }
  }
  return false;
}

class Parser {
 public:
  Parser(std::vector<Line> lines, const std::string& fileName, std::vector<std::string>& problems)
      : lines(std::move(lines)), fileName(fileName), problems(problems) {}

  // A dry run checks every line once (each repeat body once) and reports problems; a real
  // run plays the repeats and writes the notes.
  Score Run(bool dry) {
    // Both passes use one Parser, so whatever the dry run changed goes back to its start value
    // here, except the problem list.
    dryRun = dry;
    score = Score{};
    voice = Voice{};
    cursor = 0;
    beatsPerMinute = 60;
    steps = 0;
    stopped = false;
    RunBlock(0, lines.size());
    return score;
  }

 private:
  void RunBlock(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end && !stopped; ++i) {
      const Line& line = lines[i];
      // A line inside a repeat counts again on each pass, so nested repeats multiply: 1000 times
      // 1000 around one line is over a million steps.
      if (++steps > kMaxSteps) return Stop(line, "recipe takes too many steps; lower the repeat counts");
      if (line.words[0] == "end") {
        Problem(line, "'end' without 'repeat'");
      } else if (line.words[0] == "repeat") {
        // With no matching 'end', `close` equals `end`: the rest of the block is checked as the
        // body, and the loop then finishes.
        const std::size_t close = MatchingEnd(i, end);
        if (close == end) Problem(line, "'repeat' without 'end'");
        double count = 0;
        if (Arguments(line, 1) &&
            !(ParseNumber(line.words[1], count) && count >= 0 && count <= 10000 && count == std::floor(count))) {
          Problem(line, "repeat count must be a whole number from 0 to 10000");
        }
        if (close != end) Arguments(lines[close], 0);
        // The cast relies on the dry run having refused bad counts. A body under "repeat 0" is
        // still checked once, though it plays no notes.
        for (int pass = 0; pass < (dryRun ? 1 : static_cast<int>(count)); ++pass) RunBlock(i + 1, close);
        // The loop's ++i then steps past the matching 'end', so an 'end' that reaches the branch
        // above has no partner.
        i = close;
      } else {
        RunStatement(line);
      }
    }
  }

  std::size_t MatchingEnd(std::size_t repeat, std::size_t end) const {
    int depth = 0;
    for (std::size_t i = repeat + 1; i < end; ++i) {
      if (lines[i].words[0] == "repeat") ++depth;
      // In "repeat repeat end end", searched from the first, the inner repeat raises depth to 1,
      // the first 'end' lowers it to 0 and the second is the match.
      if (lines[i].words[0] == "end" && depth-- == 0) return i;
    }
    return end;
  }

  // Words are tried as score settings, then voice settings, then timed statements; the last of
  // these reports an unknown word.
  void RunStatement(const Line& line) {
    const std::string& word = line.words[0];
    if (word == "length") {
      One(line, 0.001, kMaxSeconds, score.length);
    } else if (word == "wrap") {
      if (Arguments(line, 0)) score.wrap = true;
    } else if (word == "seed") {
      double seed = 1;
      // The upper bound is the largest 32-bit value, so the cast fits; a fraction is cut off, 2.7
      // becoming 2.
      if (One(line, 0, 4294967295.0, seed)) score.seed = static_cast<std::uint32_t>(seed);
    } else if (word == "tempo") {
      One(line, 1, 1000, beatsPerMinute);
    } else if (word == "track") {
      if (Arguments(line, 0)) {
        // A new track starts at time 0 with the default voice, but the tempo carries over from the
        // track before.
        voice = Voice{};
        cursor = 0;
      }
    } else {
      RunVoiceStatement(line);
    }
  }

  void RunVoiceStatement(const Line& line) {
    const std::string& word = line.words[0];
    if (word == "wave") {
      if (Arguments(line, 1) && !ParseWave(line.words[1], voice.wave)) {
        Problem(line, "unknown wave '" + line.words[1] + "'; use sine, square, triangle, saw or noise");
      }
    } else if (word == "envelope") {
      // Each number is checked separately, so one line can report several problems.
      if (Arguments(line, 4)) {
        Number(line, 1, 0, 60, voice.attack);
        Number(line, 2, 0, 60, voice.decay);
        Number(line, 3, 0, 1, voice.sustain);
        Number(line, 4, 0, 60, voice.release);
      }
    } else if (word == "volume") {
      One(line, 0, 4, voice.volume);
    } else if (word == "pan") {
      One(line, -1, 1, voice.pan);
    } else if (word == "lowpass") {
      One(line, 0, 24000, voice.lowpassHz);
    } else if (word == "tremolo") {
      if (Arguments(line, 2)) {
        Number(line, 1, 0, 100, voice.tremoloHz);
        Number(line, 2, 0, 1, voice.tremoloDepth);
      }
    } else {
      RunTimeStatement(line);
    }
  }

  void RunTimeStatement(const Line& line) {
    const std::string& word = line.words[0];
    double beats = 0;
    if (word == "rest") {
      if (One(line, 0, 100000, beats)) MoveCursor(line, cursor + Seconds(beats));
    } else if (word == "at") {
      // Beats count from the start of the track at the current tempo, whatever tempo earlier
      // statements used.
      if (One(line, 0, 100000, beats)) MoveCursor(line, Seconds(beats));
    } else if (word == "note") {
      AddNote(line);
    } else if (word == "noise") {
      Note note{cursor, 0, 0, 0, voice};
      // Changes the note's own copy, so later notes keep the wave set by 'wave'.
      note.voice.wave = Wave::Noise;
      if (One(line, 0.0001, 100000, beats)) Write(line, note, beats);
    } else {
      Problem(line, "unknown word '" + word + "'");
    }
  }

  void AddNote(const Line& line) {
    if (line.words.size() != 3 && line.words.size() != 4) {
      return Problem(line, "'note' takes a pitch, a length in beats and an optional glide pitch");
    }
    Note note{cursor, 0, 0, 0, voice};
    double beats = 0;
    if (!ParsePitch(line.words[1], note.frequency)) return Problem(line, "bad pitch '" + line.words[1] + "'");
    // Without a glide pitch the note ends on the pitch it began with.
    note.glideTo = note.frequency;
    if (line.words.size() == 4 && !ParsePitch(line.words[3], note.glideTo)) {
      return Problem(line, "bad pitch '" + line.words[3] + "'");
    }
    if (!ParseNumber(line.words[2], beats) || beats <= 0 || beats > 100000) {
      return Problem(line, "note length must be a number of beats above 0");
    }
    Write(line, note, beats);
  }

  // The release counts towards the time limit but does not move the cursor, so the next note
  // starts while this one's release is still sounding. The dry run moves the cursor too, and so
  // can report a recipe that is too long.
  void Write(const Line& line, Note note, double beats) {
    note.duration = Seconds(beats);
    if (note.start + note.duration + note.voice.release > kMaxSeconds) return Stop(line, "sound runs past 600 seconds");
    if (!dryRun) {
      if (static_cast<long long>(score.notes.size()) >= kMaxNotes) return Stop(line, "more than 200000 notes");
      score.notes.push_back(note);
    }
    cursor += note.duration;
  }

  void MoveCursor(const Line& line, double seconds) {
    if (seconds > kMaxSeconds) return Stop(line, "sound runs past 600 seconds");
    cursor = seconds;
  }

  // At tempo 120, 3 beats last 1.5 seconds. 'tempo' accepts 1 to 1000, so the divisor is never
  // zero.
  double Seconds(double beats) const { return beats * 60.0 / beatsPerMinute; }

  bool Arguments(const Line& line, std::size_t count) {
    if (line.words.size() == count + 1) return true;
    Problem(line, "'" + line.words[0] + "' takes " + std::to_string(count) + (count == 1 ? " argument" : " arguments") +
                      ", not " + std::to_string(line.words.size() - 1));
    return false;
  }

  // Reads the only argument as a number in [low, high] into `value`.
  bool One(const Line& line, double low, double high, double& value) {
    return Arguments(line, 1) && Number(line, 1, low, high, value);
  }

  // Reads argument `index` as a number in [low, high] into `value`.
  bool Number(const Line& line, std::size_t index, double low, double high, double& value) {
    // Parsed into a local because ParseNumber writes even on failure; a refused argument leaves
    // the old setting in place.
    double number = 0;
    if (!ParseNumber(line.words[index], number) || number < low || number > high) {
      std::ostringstream message;
      message << "'" << line.words[0] << "' wants a number from " << low << " to " << high << ", not '"
              << line.words[index] << "'";
      Problem(line, message.str());
      return false;
    }
    value = number;
    return true;
  }

  // Records the problem and lets the run go on, so one dry run can report many lines.
  void Problem(const Line& line, const std::string& message) {
    problems.push_back(fileName + ":" + std::to_string(line.number) + ": " + message);
  }

  // For limits: the flag ends the enclosing RunBlock loops too, so one overrun is not reported
  // again on each later pass.
  void Stop(const Line& line, const std::string& message) {
    Problem(line, message);
    stopped = true;
  }

  std::vector<Line> lines;
  std::string fileName;
  std::vector<std::string>& problems;
  bool dryRun = true;
  bool stopped = false;
  Score score;
  Voice voice;
  double cursor = 0;
  double beatsPerMinute = 60;
  long long steps = 0;
};

}  // namespace

Score ParseRecipe(const std::string& text, const std::string& fileName, std::vector<std::string>& problems) {
  Parser parser(SplitLines(text), fileName, problems);
  // Compared by count, so problems already in the caller's list do not block the real run. If the
  // real run hits a limit, the Score returned holds the notes written up to then.
  const std::size_t before = problems.size();
  Score score = parser.Run(true);
  if (problems.size() == before) score = parser.Run(false);
  return score;
}

}  // namespace soundgen
