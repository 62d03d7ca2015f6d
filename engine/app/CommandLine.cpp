/*
 * Turns the argument list into GameOptions or the first error met. One pass handles plain flags in
 * an if chain and looks up options that take a value in a map of readers, which write straight
 * into the result. Rules that span several options wait until the loop is over, so the order of
 * arguments does not affect them. After an error the options may be half filled, so callers must
 * look at the error first.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/input/InputScript.h"

namespace engine {
namespace {

// from_chars skips no leading space and reports overflow as an error; comparing `end` refuses
// trailing text, so "12x" fails although 12 was read.
bool ParseInteger(const std::string& text, long long& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// stod throws when there is no number or it is out of range, hence the catch. It also stops early
// and accepts "inf" and "nan": "0.5s" uses 3 of 4 characters and fails on the length, the other
// two on isfinite.
bool ParseSeconds(const std::string& text, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x, so "1280x720x2" leaves "720x2" for the height, which ParseInteger
  // refuses.
  const auto x = text.find('x');
  long long w, h;
  if (x == std::string::npos || !ParseInteger(text.substr(0, x), w) || !ParseInteger(text.substr(x + 1), h))
    return false;
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  // Written only after both numbers pass, so a refused size leaves width and height as they were;
  // the range check also makes the casts lossless.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

const char* Usage() {
  return "usage: game [--content DIR] [--scene NAME] [--size WxH] [--headless | --no-render]\n"
         "            [--dt SECONDS] [--frames N|MARK] [--input FILE] [--record FILE] [--seed N]\n"
         "            [--log FILE] [--state FILE] [--screenshot FILE@FRAME|FILE@MARK]... [--render-only-captures]\n"
         "            [--audio-out FILE.wav] [--mute] [--dev-shortcuts]\n"
         "       game --check [--content DIR]\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLineResult result;
  GameOptions& o = result.options;
  using Reader = std::function<bool(const std::string&)>;
  // Readers return whether the value is acceptable. Those with a comma expression store first and
  // test second, so an empty value is written even though it is refused. They capture the local
  // result by reference and must not outlive this call.
  const std::map<std::string, Reader> valued = {
      {"--content", [&](const std::string& v) { return o.contentDir = v, !v.empty(); }},
      {"--scene", [&](const std::string& v) { return o.scene = v, !v.empty(); }},
      {"--size", [&](const std::string& v) { return ParseSize(v, o.width, o.height); }},
      {"--dt",
       [&](const std::string& v) {
         // 0 is refused here although it is the default meaning real time; leaving --dt out is how
         // to get that.
         return ParseSeconds(v, o.fixedFrameTime) && o.fixedFrameTime > 0 && o.fixedFrameTime <= 1;
       }},
      {"--frames",
       [&](const std::string& v) {
         // The mark test comes first; any other text has to be a positive whole number.
         if (IsMarkName(v)) return o.framesMark = v, true;
         return ParseInteger(v, o.frames) && o.frames > 0;
       }},
      {"--input", [&](const std::string& v) { return o.inputScript = v, !v.empty(); }},
      {"--record", [&](const std::string& v) { return o.recordFile = v, !v.empty(); }},
      {"--seed",
       [&](const std::string& v) {
         long long seed;
         if (!ParseInteger(v, seed) || seed < 0) return false;
         o.seed = static_cast<std::uint64_t>(seed);
         return true;
       }},
      {"--log", [&](const std::string& v) { return o.logFile = v, !v.empty(); }},
      {"--state", [&](const std::string& v) { return o.stateFile = v, !v.empty(); }},
      {"--screenshot",
       [&](const std::string& v) {
         const auto at = v.rfind('@');
         if (at == std::string::npos || at == 0) return false;
         const std::string moment = v.substr(at + 1);
         // Frame 0 is free to stand for "named by a mark" because numbered frames start at 1.
         if (IsMarkName(moment)) return o.screenshots.push_back({v.substr(0, at), 0, moment}), true;
         long long frame;
         if (!ParseInteger(moment, frame) || frame < 1) return false;
         o.screenshots.push_back({v.substr(0, at), frame, {}});
         return true;
       }},
      {"--audio-out", [&](const std::string& v) { return o.audioOut = v, !v.empty(); }},
  };
  bool headless = false, noRender = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--headless") {
      headless = true;
    } else if (argument == "--no-render") {
      noRender = true;
    } else if (argument == "--mute") {
      o.mute = true;
    } else if (argument == "--render-only-captures") {
      o.renderOnlyCaptures = true;
    } else if (argument == "--dev-shortcuts") {
      o.devShortcuts = true;
    } else if (argument == "--check") {
      o.check = true;
    } else if (argument == "--help" || argument == "-h") {
      o.help = true;
    } else if (auto reader = valued.find(argument); reader != valued.end()) {
      if (i + 1 >= arguments.size()) return result.error = argument + " needs a value", result;
      // Advancing `i` consumes the value, so it is not read as an option itself, even when it
      // begins with dashes.
      const std::string& value = arguments[++i];
      if (!reader->second(value)) return result.error = "bad value for " + argument + ": \"" + value + "\"", result;
    } else {
      return result.error = "unknown argument \"" + argument + "\"", result;
    }
  }
  // The two flags are collected separately because writing the mode directly would let the later
  // one win and hide the conflict.
  if (headless && noRender) return result.error = "--headless and --no-render exclude each other", result;
  o.render = headless ? RenderMode::Headless : noRender ? RenderMode::None : RenderMode::Window;
  if (o.render == RenderMode::None && !o.screenshots.empty())
    return result.error = "--screenshot needs rendering (use --headless)", result;
  if (o.renderOnlyCaptures && o.render != RenderMode::Headless)
    return result.error = "--render-only-captures needs --headless", result;
  // Only the presence of a script is tested here; whether it has the mark is found out when
  // GameMain.cpp loads it.
  if (!o.framesMark.empty() && o.inputScript.empty())
    return result.error = "--frames " + o.framesMark + " names a mark but no --input script", result;
  for (const Screenshot& shot : o.screenshots)
    if (!shot.mark.empty() && o.inputScript.empty())
      return result.error = "--screenshot " + shot.file + "@" + shot.mark + " names a mark but no --input script",
             result;
  return result;
}

}  // namespace engine
