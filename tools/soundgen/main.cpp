// soundgen: turns a sound recipe (see README.md) into a 16-bit stereo 48000 Hz WAV file.
//   soundgen RECIPE.sound OUTPUT.wav
// Exit status: 0 written, 1 recipe problems (each "FILE:LINE: message" on standard error),
// 2 bad arguments or a file that cannot be read or written.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Recipe.h"
#include "Synth.h"

namespace {

void PutLittleEndian(std::ostream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out << "RIFF";
  PutLittleEndian(out, 36 + dataBytes, 4);
  out << "WAVEfmt ";
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, 2, 2);  // stereo
  PutLittleEndian(out, soundgen::kFrameRate, 4);
  PutLittleEndian(out, soundgen::kFrameRate * 4, 4);
  PutLittleEndian(out, 4, 2);
  PutLittleEndian(out, 16, 2);
  out << "data";
  PutLittleEndian(out, dataBytes, 4);
  for (float sample : samples) {
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    PutLittleEndian(out, static_cast<std::uint32_t>(value), 2);
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: soundgen RECIPE.sound OUTPUT.wav\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot open file\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  const soundgen::Score score = soundgen::ParseRecipe(text.str(), argv[1], problems);
  for (const std::string& problem : problems) std::cerr << problem << '\n';
  if (!problems.empty()) return 1;
  if (!WriteWav(argv[2], soundgen::Render(score))) {
    std::cerr << argv[2] << ": cannot write file\n";
    return 2;
  }
  return 0;
}
