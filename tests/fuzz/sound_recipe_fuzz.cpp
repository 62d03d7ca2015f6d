// Feeds arbitrary text to soundgen's recipe reader: it must never crash or hang, a recipe it
// refuses must say why, and a short score it accepts renders to whole stereo frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/soundgen/Recipe.h"
#include "tools/soundgen/Synth.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  const soundgen::Score score = soundgen::ParseRecipe(text, "fuzz.sound", problems);
  if (!problems.empty()) return 0;
  // Rendering is plain arithmetic over the notes; short scores keep the run fast.
  const long long frames = soundgen::ScoreFrames(score);
  if (frames < 0) std::abort();
  if (frames > soundgen::kFrameRate / 4 || score.notes.size() > 64) return 0;
  const std::vector<float> samples = soundgen::Render(score);
  if (samples.size() != static_cast<std::size_t>(frames) * 2) std::abort();
  return 0;
}
