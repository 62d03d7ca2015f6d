// Support for the tests that run the real `game` executable on the built content: running it,
// reading what it writes (the --state dump, the --log, the --audio-out mix, the screenshots)
// and measuring the screenshots' pixels in boxes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <unistd.h>

namespace gamerun {

namespace fs = std::filesystem;
using nlohmann::json;

// --- Running the game ---------------------------------------------------------------------------

/// A fresh scratch folder for one suite's runs: `name`-PID in the temp directory.
inline fs::path MakeOutDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

inline void RemoveOutDir(const fs::path& dir) {
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

/// Where a run stops (--frames): after a frame, or after the frame its input script feeds a mark on.
struct Until {
  Until(int frame) : value(std::to_string(frame)) {}   // NOLINT: both convert implicitly
  Until(const char* mark) : value(mark) {}             // NOLINT
  Until(std::string mark) : value(std::move(mark)) {}  // NOLINT
  std::string value;
};

/// Runs the game binary on `content` until `frames` at 960 x 540, --dt 0.05 and --seed 7, with
/// `arguments` for the rest (mode, scene, input, captures), writing its state dump to `state`
/// and its standard error to `errors`. Returns std::system's status.
inline int RunGame(const std::string& arguments, const Until& frames, const fs::path& state, const fs::path& errors,
                   const std::string& content = TEST_BINARY_DIR "/content") {
  const std::string command = std::string(TEST_BINARY_DIR "/game") + " --content " + content + " " + arguments +
                              " --size 960x540 --dt 0.05 --seed 7 --frames " + frames.value + " --state " +
                              state.string() + " 2>" + errors.string();
  return std::system(command.c_str());
}

/// Where a run's screenshot of `frame` goes: DIR/PREFIXframeFRAME.png.
inline fs::path ShotPath(const fs::path& dir, int frame, const std::string& prefix = "") {
  return dir / (prefix + "frame" + std::to_string(frame) + ".png");
}

/// Where a run's screenshot of the input script's mark `mark` goes: DIR/PREFIXMARK.png.
inline fs::path ShotPath(const fs::path& dir, const std::string& mark, const std::string& prefix = "") {
  return dir / (prefix + mark + ".png");
}

/// The --screenshot arguments for `frames`, each written to its ShotPath.
inline std::string ScreenshotArguments(const fs::path& dir, const std::vector<int>& frames,
                                       const std::string& prefix = "") {
  std::string arguments;
  for (int frame : frames)
    arguments += " --screenshot " + ShotPath(dir, frame, prefix).string() + "@" + std::to_string(frame);
  return arguments;
}

/// The --screenshot arguments for the input script's `marks`, each written to its ShotPath.
inline std::string ScreenshotArguments(const fs::path& dir, const std::vector<std::string>& marks,
                                       const std::string& prefix = "") {
  std::string arguments;
  for (const std::string& mark : marks)
    arguments += " --screenshot " + ShotPath(dir, mark, prefix).string() + "@" + mark;
  return arguments;
}

// --- What a run writes --------------------------------------------------------------------------

/// A whole file as text; empty when it cannot be read.
inline std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

/// A --state dump; a discarded value when it is missing or not JSON.
inline json ReadState(const fs::path& path) {
  std::ifstream file(path);
  return json::parse(file, nullptr, false);
}

/// The object of a state dump at `path`, or null.
inline const json* Object(const json& state, const std::string& path) {
  for (const json& object : state["objects"])
    if (object["path"] == path) return &object;
  return nullptr;
}

/// The component of `type` on the object at `path` of a state dump, or null.
inline const json* Component(const json& state, const std::string& path, const std::string& type) {
  for (const json& object : state["objects"])
    if (object["path"] == path)
      for (const json& component : object["components"])
        if (component["type"] == type) return &component;
  return nullptr;
}

/// The TEXT column of every line of a --log file, in order; only lines of `level` when given.
inline std::vector<std::string> LogTexts(const fs::path& path, const char* level = nullptr) {
  std::ifstream file(path);
  std::vector<std::string> texts;
  for (std::string line; std::getline(file, line);) {
    std::size_t tab = 0;  // the tab before the LEVEL column
    for (int field = 0; field < 2 && tab != std::string::npos; ++field) tab = line.find('\t', tab + 1);
    if (tab == std::string::npos) continue;
    const std::size_t levelEnd = line.find('\t', tab + 1);
    if (levelEnd == std::string::npos) continue;
    if (level && line.substr(tab + 1, levelEnd - tab - 1) != level) continue;
    texts.push_back(line.substr(levelEnd + 1));
  }
  return texts;
}

/// How many of `steps` are found in `texts` in that order (all of them when none is missing).
inline std::size_t StepsInOrder(const std::vector<std::string>& texts, const std::vector<std::string>& steps) {
  std::size_t next = 0;
  for (const std::string& text : texts)
    if (next < steps.size() && text == steps[next]) ++next;
  return next;
}

// --- Sound --------------------------------------------------------------------------------------

/// One channel of a 16-bit PCM WAV file, from -1 to 1.
struct Wave {
  int rate = 0;
  std::vector<float> samples;
  double At(std::size_t i) const { return samples[i % samples.size()]; }
};

/// Channel `channel` (0 the first) of a 16-bit PCM WAV file, read by its RIFF chunks; empty
/// when the file is missing.
inline Wave ReadWave(const fs::path& path, int channel = 0) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Wave wave;
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
  if (bytes.size() < 12) return wave;
  int channels = 1;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.data() + at, 4);
    const std::size_t size = u32(at + 4);
    if (id == "fmt ") {
      channels = static_cast<int>(u16(at + 10));
      wave.rate = static_cast<int>(u32(at + 12));
    } else if (id == "data" && channel < channels) {
      const auto frameBytes = 2 * static_cast<std::size_t>(channels);
      const std::size_t frames = std::min(size, bytes.size() - at - 8) / frameBytes;
      for (std::size_t i = 0; i < frames; ++i) {
        std::int16_t value;
        std::memcpy(&value, bytes.data() + at + 8 + i * frameBytes + 2 * static_cast<std::size_t>(channel), 2);
        wave.samples.push_back(value / 32768.0f);
      }
    }
    at += 8 + size + (size & 1);
  }
  return wave;
}

/// The loudest sample of a mix at 48000 frames a second from `from` to `to` seconds.
inline float Peak(const std::vector<float>& mix, double from, double to) {
  const std::size_t end = std::min(mix.size(), static_cast<std::size_t>(to * 48000));
  float peak = 0;
  for (auto i = static_cast<std::size_t>(from * 48000); i < end; ++i) peak = std::max(peak, std::abs(mix[i]));
  return peak;
}

// --- Screenshots --------------------------------------------------------------------------------

struct Rgb {
  int r, g, b;
};

struct Box {
  int x0, y0, x1, y1;  // pixels, top-left origin, end exclusive
};

/// An RGB screenshot; no pixels when it could not be loaded.
struct Image {
  int width = 0, height = 0;
  std::shared_ptr<unsigned char> pixels;

  // Row 0 is the top of the screen.
  Rgb At(int x, int y) const {
    const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
  }
  double Luma(int x, int y) const {
    const Rgb p = At(x, y);
    return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
  }
};

inline Image LoadImage(const fs::path& path) {
  Image image;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  if (data) image.pixels.reset(data, stbi_image_free);
  return image;
}

inline bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// The outline shader's warm gold where it meets a sprite's edge.
inline bool IsOutlineGold(Rgb p) { return p.r > 200 && p.g > 160 && p.b < 150 && p.r - p.b > 80; }

/// How many pixels of a box match.
template <class Predicate>
int Count(const Image& image, Box box, Predicate matches) {
  int count = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) count += matches(image.At(x, y)) ? 1 : 0;
  return count;
}

/// The share of a box's pixels that match, from 0 to 1.
template <class Predicate>
double Share(const Image& image, Box box, Predicate matches) {
  return static_cast<double>(Count(image, box, matches)) / ((box.x1 - box.x0) * (box.y1 - box.y0));
}

/// How many pixels of a box are within `tolerance` of `colour` in each channel.
inline int CountNear(const Image& image, Box box, Rgb colour, int tolerance) {
  return Count(image, box, [&](Rgb p) { return Near(p, colour, tolerance); });
}

/// The mean of (r + g + b) / 3 over a box.
inline double MeanBrightness(const Image& image, Box box) {
  double sum = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const Rgb p = image.At(x, y);
      sum += (p.r + p.g + p.b) / 3.0;
    }
  return sum / ((box.x1 - box.x0) * (box.y1 - box.y0));
}

}  // namespace gamerun
