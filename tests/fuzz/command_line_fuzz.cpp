// Feeds arbitrary arguments to the command-line parser: the input is split into arguments at
// each NUL byte. It must never crash, and what it accepts must be within the documented
// bounds; a refusal must say why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size && arguments.size() < 64; ++i) {
    if (data[i] == '\0')
      arguments.emplace_back();
    else
      arguments.back() += static_cast<char>(data[i]);
  }
  const engine::CommandLineResult result = engine::ParseCommandLine(arguments);
  if (!result.error.empty()) return 0;
  const engine::GameOptions& options = result.options;
  if (options.width < 16 || options.height < 16 || options.width > 8192 || options.height > 8192) std::abort();
  if (options.fixedFrameTime < 0 || options.fixedFrameTime > 1 || options.frames < 0) std::abort();
  for (const engine::Screenshot& shot : options.screenshots) {
    // A screenshot is taken at a frame number or at a mark of the input script, never both.
    const bool atFrame = shot.frame >= 1 && shot.mark.empty();
    const bool atMark = shot.frame == 0 && !shot.mark.empty() && !options.inputScript.empty();
    if (shot.file.empty() || atFrame == atMark) std::abort();
  }
  if (!options.framesMark.empty() && options.inputScript.empty()) std::abort();
  if (options.scene.empty()) std::abort();
  return 0;
}
