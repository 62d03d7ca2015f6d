#include "engine/render/ShaderSource.h"

#include "engine/base/FloatChars.h"

#include <algorithm>
#include <charconv>
#include <regex>
#include <sstream>

namespace engine {
namespace {

// The lines gathered for one part of the file, each with the file and line where it stands.
struct Chunk {
  struct Line {
    std::string text;
    int source = 0;  // index in the parse's `files`
    int number = 0;
  };
  std::vector<Line> lines;

  void Append(std::string_view line, int source, int number) { lines.push_back({std::string(line), source, number}); }
};

// Drivers do not all keep `#line`'s source number in their messages, so the line numbers alone
// say where a line stands: line N of file S is written as line S * kLineStride + N.
constexpr int kLineStride = 1'000'000;
// The last line of the last file is 999 * 1,000,000 + 999,999 = 999,999,999, below the
// 2,147,483,647 of a 32-bit int.
constexpr int kMaxFiles = 1000;  // so that every written line number fits an int

// Writes chunks' lines, each block led by a `#line` directive, so the compiler's line numbers
// tell the file and line where each line stands.
class StageWriter {
 public:
  explicit StageWriter(std::string header) : text(std::move(header)) {}

  void Write(const Chunk& chunk) {
    for (const Chunk::Line& line : chunk.lines) {
      const int number = line.source * kLineStride + line.number;
      if (number != nextLine) text += "#line " + std::to_string(number) + "\n";
      text += line.text;
      text += '\n';
      nextLine = number + 1;
    }
  }
  std::string text;

 private:
  // Real numbers start at 1, so 0 makes the first written line get a directive.
  int nextLine = 0;  // the line number that the next written line must have to continue the block
};

// A pass while it is being read: its lines stay in separate chunks until Finish joins them,
// because the file's shared lines go into every pass.
struct PassChunks {
  ShaderPassSource source;
  Chunk prelude, vertex, fragment;
  bool hasVertex = false, hasFragment = false;
};

enum class Section { FilePrelude, PassPrelude, Vertex, Fragment };

// Link looks for the first ": " in this form to insert its label, so the separator matters there
// too.
std::string Located(const std::string& fileName, int line, const std::string& message) {
  return fileName + ":" + std::to_string(line) + ": " + message;
}

std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

// "#pragma word rest" -> word and rest; false when the line is no pragma.
bool SplitPragma(std::string_view line, std::string& word, std::string& rest) {
  // Most lines are no directive: only a line whose first word starts with '#' needs reading.
  const std::size_t first = line.find_first_not_of(" \t\n\v\f\r");
  if (first == std::string_view::npos || line[first] != '#') return false;
  std::istringstream in{std::string(Trimmed(line))};
  std::string hash;
  in >> hash;
  if (hash == "#") in >> hash, hash = "#" + hash;
  if (hash != "#pragma") return false;
  in >> word;
  // When nothing follows the word, rest stays as it was passed in, which is empty for the callers
  // here.
  std::getline(in >> std::ws, rest);
  return true;
}

bool ParseImageOutput(const std::string& value, ImageOutput& output) {
  if (value == "opaque")
    output = ImageOutput::Opaque;
  else if (value == "opaque-copy")
    output = ImageOutput::OpaqueCopy;
  else if (value == "alpha-edges")
    output = ImageOutput::AlphaEdges;
  else
    return false;
  return true;
}

// A number 0..1 written alone; false otherwise.
bool ParseUnitFloat(const std::string& value, float& number) {
  // The whole text must be the number, so "0.5 x" fails; NaN fails both range comparisons.
  const std::string_view text = Trimmed(value);
  const auto [end, error] = FloatFromChars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && number >= 0 && number <= 1;
}

bool ParseBlend(const std::string& value, PassBlend& blend) {
  if (value == "off")
    blend = PassBlend::Off;
  else if (value == "alpha")
    blend = PassBlend::Alpha;
  else if (value == "additive")
    blend = PassBlend::Additive;
  else
    return false;
  return true;
}

std::string Stage(const Chunk& filePrelude, const PassChunks& pass, const Chunk& body, bool fragment) {
  // "#version" must come first in the source, so it is in the header. Fragment stages have no
  // default float precision in GLSL ES, hence the extra lines.
  StageWriter writer(fragment ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                              : "#version 300 es\n");
  writer.Write(filePrelude);
  writer.Write(pass.prelude);
  writer.Write(body);
  // The text is a member of a local object, which a plain return would copy.
  return std::move(writer.text);
}

// The path of `#pragma include "path"`; false when `rest` is not one quoted, non-empty path.
bool ParseIncludePath(const std::string& rest, std::string& path) {
  const std::string_view quoted = Trimmed(rest);
  // Three characters are the least for a non-empty path in quotes. A quote left inside, as in "a"
  // "b", is refused below.
  if (quoted.size() < 3 || quoted.front() != '"' || quoted.back() != '"') return false;
  path = std::string(quoted.substr(1, quoted.size() - 2));
  return path.find('"') == std::string::npos;
}

// Calls `line(text, number)` for each line of `text`, numbered from 1.
template <class LineFunction>
void ForEachLine(std::string_view text, LineFunction line) {
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    ++number;
    // A final newline starts no further line: "a\n" gives one line, and empty text gives none.
    if (end == text.size() && content.empty()) break;
    line(content, number);
    start = end + 1;
  }
}

class Parser {
 public:
  Parser(const std::string& fileName, const ShaderIncludeReader& include) : include(include) {
    parse.files.push_back(fileName);
  }

  // The lines of file `source`, `depth` includes deep.
  void File(std::string_view text, int source, int depth) {
    // The files on the stack are those still open; Include looks there for cycles, so each push
    // needs its pop after the last line.
    stack.push_back(source);
    ForEachLine(text, [&](std::string_view line, int number) {
      // A line number of kLineStride or more would read as a line of the next file. Such lines are
      // dropped, and the problem is reported once, at the first of them.
      if (number < kLineStride)
        Line(line, source, number, depth);
      else if (number == kLineStride)
        Report(source, number, "a shader file may have at most " + std::to_string(kLineStride - 1) + " lines");
    });
    stack.pop_back();
  }

  ShaderSourceParse Finish() {
    // A file without any pass still gets one, so that its missing sections are reported.
    if (passes.empty()) passes.emplace_back();
    for (PassChunks& pass : passes) {
      std::string label = pass.source.name.empty() ? "the shader" : "pass '" + pass.source.name + "'";
      if (!pass.hasVertex) Report(0, pass.source.line, label + " has no '#pragma vertex' section");
      if (!pass.hasFragment) Report(0, pass.source.line, label + " has no '#pragma fragment' section");
      pass.source.vertex = Stage(filePrelude, pass, pass.vertex, false);
      pass.source.fragment = Stage(filePrelude, pass, pass.fragment, true);
      parse.passes.push_back(std::move(pass.source));
    }
    // Moves the result out of the parser, so Finish can be called only once.
    return std::move(parse);
  }

 private:
  void Report(int source, int number, const std::string& message) {
    parse.problems.push_back(Located(parse.files[static_cast<std::size_t>(source)], number, message));
  }

  void Line(std::string_view line, int source, int number, int depth) {
    std::string word, rest;
    if (SplitPragma(line, word, rest)) {
      if (word == "include") return Include(rest, source, number, depth);
      if (Directive(word, rest, source, number)) return;
    }
    // The line is dropped even when it is the accepted version, since each stage's header already
    // has one and a second would not stand first.
    if (Trimmed(line).starts_with("#version")) {
      if (Trimmed(line) != "#version 300 es")
        Report(source, number, "only GLSL ES 3.00 is supported; leave out #version");
      return;
    }
    Current().Append(line, source, number);
  }

  void Include(const std::string& rest, int source, int number, int depth) {
    std::string path, text, name, problem;
    if (!ParseIncludePath(rest, path)) return Report(source, number, "'#pragma include' takes a quoted content path");
    // The main file has depth 0, so with a limit of 8 a file at depth 7 may still include one, and
    // a file at depth 8 may not.
    if (depth >= kMaxShaderIncludeDepth)
      return Report(source, number,
                    "'#pragma include' nests deeper than " + std::to_string(kMaxShaderIncludeDepth) + " files");
    if (!include)
      return Report(source, number, "'#pragma include' needs a content folder to read \"" + path + "\" from");
    if (!include(path, text, name, problem)) return Report(source, number, "'#pragma include': " + problem);
    // Finds the file by the name the reader returned, not by the written path. A file included
    // twice keeps one index, and so one set of line numbers.
    int included = 0;
    while (included < static_cast<int>(parse.files.size()) && parse.files[static_cast<std::size_t>(included)] != name)
      ++included;
    // Only open files count: including the same file twice in a row is allowed, including it from
    // within itself is not.
    if (std::find(stack.begin(), stack.end(), included) != stack.end())
      return Report(source, number,
                    "'#pragma include' of \"" + path + "\" is a cycle: the file is being included already");
    if (included == kMaxFiles)
      return Report(source, number, "a shader takes at most " + std::to_string(kMaxFiles) + " files");
    // The name must be in the list before the file is read, because Report looks it up by index.
    if (included == static_cast<int>(parse.files.size())) parse.files.push_back(name);
    File(text, included, depth + 1);
  }

  bool Directive(const std::string& word, const std::string& rest, int source, int number) {
    if (word == "pass") {
      if (rest.empty()) Report(source, number, "'#pragma pass' needs a name");
      passes.emplace_back();
      passes.back().source.name = rest;
      passes.back().source.line = number;
      section = Section::PassPrelude;
      return true;
    }
    if (word == "vertex" || word == "fragment") {
      if (passes.empty()) passes.emplace_back().source.line = number;
      PassChunks& pass = passes.back();
      bool& seen = word == "vertex" ? pass.hasVertex : pass.hasFragment;
      // The repeat is reported but reading goes on, so that later problems are found too.
      if (seen) Report(source, number, "a second '#pragma " + word + "' in the same pass");
      seen = true;
      section = word == "vertex" ? Section::Vertex : Section::Fragment;
      return true;
    }
    if (word == "blend") {
      if (passes.empty()) passes.emplace_back().source.line = number;
      if (!ParseBlend(rest, passes.back().source.blend))
        Report(source, number, "'#pragma blend' takes off, alpha or additive, not '" + rest + "'");
      return true;
    }
    if (word == "image") {
      if (!ParseImageOutput(rest, parse.imageOutput))
        Report(source, number, "'#pragma image' takes opaque, opaque-copy or alpha-edges, not '" + rest + "'");
      return true;
    }
    if (word == "frame-alpha") {
      if (!ParseUnitFloat(rest, parse.frameAlpha)) {
        // The failed parse may have stored a number out of range, such as 1.5; -1 restores "none
        // declared".
        parse.frameAlpha = -1;
        Report(source, number, "'#pragma frame-alpha' takes one number from 0 to 1, not '" + rest + "'");
      }
      return true;
    }
    return false;  // other pragmas belong to GLSL
  }

  // The section leaves FilePrelude only after a pass has been added, so passes.back() exists in
  // the other cases.
  Chunk& Current() {
    switch (section) {
      case Section::FilePrelude: return filePrelude;
      case Section::PassPrelude: return passes.back().prelude;
      case Section::Vertex: return passes.back().vertex;
      case Section::Fragment: return passes.back().fragment;
    }
    return filePrelude;
  }

  const ShaderIncludeReader& include;
  ShaderSourceParse parse;
  std::vector<int> stack;  // the files being read, outermost first
  Chunk filePrelude;
  std::vector<PassChunks> passes;
  Section section = Section::FilePrelude;
};

}  // namespace

ShaderSourceParse ParseShaderSource(std::string_view text, const std::string& fileName,
                                    const ShaderIncludeReader& include) {
  Parser parser(fileName, include);
  parser.File(text, 0, 0);
  return parser.Finish();
}

// Lists only the includes written in this text, in order and with repeats; it does not open them,
// and it skips malformed ones, which the parser reports.
std::vector<std::string> ShaderIncludePaths(std::string_view text) {
  std::vector<std::string> paths;
  ForEachLine(text, [&](std::string_view line, int) {
    std::string word, rest, path;
    if (SplitPragma(line, word, rest) && word == "include" && ParseIncludePath(rest, path)) paths.push_back(path);
  });
  return paths;
}

std::vector<std::string> LocateShaderLog(std::string_view log, const std::vector<std::string>& files,
                                         int fallbackLine) {
  // Drivers write "0:12(5): error: ..." (Mesa) or "ERROR: 0:12: ..." (others).
  static const std::regex located(R"(^\s*(?:ERROR:\s*|WARNING:\s*)?\d+:(\d+)(?:\(\d+\))?:\s*(.*)$)");
  const std::string mainFile = files.empty() ? std::string() : files.front();
  std::vector<std::string> messages;
  std::istringstream in{std::string(log)};
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::smatch match;
    if (std::regex_match(line, match, located)) {
      int number = fallbackLine;
      const std::string digits = match[1].str();
      // Digits too large for an int leave the number unchanged, so the fallback line is used.
      std::from_chars(digits.data(), digits.data() + digits.size(), number);
      const auto source = static_cast<std::size_t>(number / kLineStride);
      // A number beyond the known files was not packed by StageWriter, so it is given as it
      // stands, under the main file.
      if (source < files.size())
        messages.push_back(Located(files[source], number % kLineStride, match[2].str()));
      else
        messages.push_back(Located(mainFile, number, match[2].str()));
    } else {
      // Text without a position, as link messages often are, is kept whole at the fallback line.
      messages.push_back(Located(mainFile, fallbackLine, line));
    }
  }
  return messages;
}

}  // namespace engine
