#include "engine/render/ShaderSource.h"

#include <charconv>
#include <regex>
#include <sstream>

namespace engine {
namespace {

// Lines of text gathered for one part of the file, each block starting with `#line`.
struct Chunk {
  std::string text;
  int nextLine = 0;  // the file line that the next appended line must have to continue the block

  void Append(std::string_view line, int lineNumber) {
    if (lineNumber != nextLine) text += "#line " + std::to_string(lineNumber) + "\n";
    text.append(line);
    text += '\n';
    nextLine = lineNumber + 1;
  }
};

struct PassChunks {
  ShaderPassSource source;
  Chunk prelude, vertex, fragment;
  bool hasVertex = false, hasFragment = false;
};

enum class Section { FilePrelude, PassPrelude, Vertex, Fragment };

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
  std::istringstream in{std::string(Trimmed(line))};
  std::string hash;
  in >> hash;
  if (hash == "#") in >> hash, hash = "#" + hash;
  if (hash != "#pragma") return false;
  in >> word;
  std::getline(in >> std::ws, rest);
  return true;
}

bool ParseBlend(const std::string& value, PassBlend& blend) {
  if (value == "off") blend = PassBlend::Off;
  else if (value == "alpha") blend = PassBlend::Alpha;
  else if (value == "additive") blend = PassBlend::Additive;
  else return false;
  return true;
}

std::string Stage(const Chunk& filePrelude, const PassChunks& pass, const Chunk& body, bool fragment) {
  std::string text = "#version 300 es\n";
  if (fragment) text += "precision highp float;\nprecision highp int;\n";
  return text + filePrelude.text + pass.prelude.text + body.text;
}

class Parser {
 public:
  explicit Parser(const std::string& fileName) : fileName(fileName) {}

  void Line(std::string_view line, int number) {
    std::string word, rest;
    if (SplitPragma(line, word, rest) && Directive(word, rest, number)) return;
    if (Trimmed(line).starts_with("#version")) {
      if (Trimmed(line) != "#version 300 es")
        parse.problems.push_back(Located(fileName, number, "only GLSL ES 3.00 is supported; leave out #version"));
      return;
    }
    Current().Append(line, number);
  }

  ShaderSourceParse Finish() {
    if (passes.empty()) passes.emplace_back();
    for (PassChunks& pass : passes) {
      std::string label = pass.source.name.empty() ? "the shader" : "pass '" + pass.source.name + "'";
      if (!pass.hasVertex) parse.problems.push_back(Located(fileName, pass.source.line, label + " has no '#pragma vertex' section"));
      if (!pass.hasFragment) parse.problems.push_back(Located(fileName, pass.source.line, label + " has no '#pragma fragment' section"));
      pass.source.vertex = Stage(filePrelude, pass, pass.vertex, false);
      pass.source.fragment = Stage(filePrelude, pass, pass.fragment, true);
      parse.passes.push_back(std::move(pass.source));
    }
    return std::move(parse);
  }

 private:
  bool Directive(const std::string& word, const std::string& rest, int number) {
    if (word == "pass") {
      if (rest.empty()) parse.problems.push_back(Located(fileName, number, "'#pragma pass' needs a name"));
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
      if (seen) parse.problems.push_back(Located(fileName, number, "a second '#pragma " + word + "' in the same pass"));
      seen = true;
      section = word == "vertex" ? Section::Vertex : Section::Fragment;
      return true;
    }
    if (word == "blend") {
      if (passes.empty()) passes.emplace_back().source.line = number;
      if (!ParseBlend(rest, passes.back().source.blend))
        parse.problems.push_back(Located(fileName, number, "'#pragma blend' takes off, alpha or additive, not '" + rest + "'"));
      return true;
    }
    return false;  // other pragmas belong to GLSL
  }

  Chunk& Current() {
    switch (section) {
      case Section::FilePrelude: return filePrelude;
      case Section::PassPrelude: return passes.back().prelude;
      case Section::Vertex: return passes.back().vertex;
      case Section::Fragment: return passes.back().fragment;
    }
    return filePrelude;
  }

  const std::string& fileName;
  ShaderSourceParse parse;
  Chunk filePrelude;
  std::vector<PassChunks> passes;
  Section section = Section::FilePrelude;
};

}  // namespace

ShaderSourceParse ParseShaderSource(std::string_view text, const std::string& fileName) {
  Parser parser(fileName);
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    if (end == text.size() && line.empty()) break;
    parser.Line(line, number);
    start = end + 1;
  }
  return parser.Finish();
}

std::vector<std::string> LocateShaderLog(std::string_view log, const std::string& fileName, int fallbackLine) {
  // Drivers write "0:12(5): error: ..." (Mesa) or "ERROR: 0:12: ..." (others).
  static const std::regex located(R"(^\s*(?:ERROR:\s*|WARNING:\s*)?\d+:(\d+)(?:\(\d+\))?:\s*(.*)$)");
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
      std::from_chars(digits.data(), digits.data() + digits.size(), number);
      messages.push_back(Located(fileName, number, match[2].str()));
    } else {
      messages.push_back(Located(fileName, fallbackLine, line));
    }
  }
  return messages;
}

}  // namespace engine
