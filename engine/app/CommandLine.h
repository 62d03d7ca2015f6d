// The game's command line:
//   game [--content DIR] [--scene NAME] [--size WxH] [--headless | --no-render]
//        [--dt SECONDS] [--frames N|MARK] [--input FILE] [--record FILE] [--seed N]
//        [--log FILE] [--state FILE] [--screenshot FILE@FRAME|FILE@MARK]... [--render-only-captures]
//        [--audio-out FILE.wav] [--mute] [--dev-shortcuts]
//   game --check [--content DIR]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class RenderMode { Window, Headless, None };

struct Screenshot {
  std::string file;
  long long frame = 0;  // 0 when `mark` names the moment
  std::string mark;     // a mark of the input script: the frame it is fed on
};

struct GameOptions {
  std::string contentDir;  // empty: the content folder beside the executable
  std::string scene = "Intro";
  int width = 1280, height = 720;
  RenderMode render = RenderMode::Window;
  double fixedFrameTime = 0;  // 0: real time
  long long frames = 0;       // 0: run until quit (or until `framesMark`)
  std::string framesMark;     // --frames MARK: stop after the frame the input script feeds it on
  std::string inputScript;
  std::string recordFile;
  std::optional<std::uint64_t> seed;
  std::string logFile;
  std::string stateFile;
  std::vector<Screenshot> screenshots;
  bool renderOnlyCaptures = false;  // --headless: draw only the frames a screenshot takes
  std::string audioOut;
  bool mute = false;
  bool devShortcuts = false;  // development keyboard shortcuts (DevelopmentOptions.h)
  bool check = false;
  bool help = false;
};

struct CommandLineResult {
  GameOptions options;
  std::string error;  // non-empty: bad arguments (exit status 2)
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
/// The usage text printed for --help and after a bad argument.
const char* Usage();

}  // namespace engine
