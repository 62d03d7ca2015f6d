// Feeds arbitrary text to the clip and controller readers, the way the asset store does (JSON
// with places first), then plays what they accept. Nothing may crash or hang, and every
// problem of a text that parsed as JSON must be placed in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"
#include "engine/anim/ControllerInstance.h"
#include "engine/base/JsonText.h"

namespace {

void RequirePlaced(const engine::ParsedJson& parsed, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) {
    const engine::Problem placed = engine::LocateAssetProblem(parsed, problem);
    if (placed.line < 1 || placed.column < 1) std::abort();
  }
}

// A clip for every state of a fuzzed controller: the text itself when it is a clip, else a
// one-track clip.
std::shared_ptr<const engine::Clip> SomeClip(const std::optional<engine::Clip>& fuzzed) {
  if (fuzzed) return std::make_shared<const engine::Clip>(*fuzzed);
  engine::Clip clip;
  clip.tracks.push_back({});
  clip.tracks.back().keys.push_back({0, engine::Vector4(1)});
  return std::make_shared<const engine::Clip>(clip);
}

void Play(const std::optional<engine::Clip>& clip) {
  if (!clip) return;
  for (const double elapsed : {-1.0, 0.0, 0.3, clip->length, 1e300})
    for (const bool looping : {false, true}) {
      const double at = clip->LocalTime(elapsed, looping);
      for (const engine::ClipTrack& track : clip->tracks) (void)track.Evaluate(at);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::ParsedJson parsed = engine::ParseJsonText(text, "fuzz.json");
  if (!parsed.Ok()) return 0;
  const nlohmann::json json(parsed.value);

  std::vector<std::string> clipProblems;
  const std::optional<engine::Clip> clip = engine::ParseClip(json, clipProblems);
  RequirePlaced(parsed, clipProblems);
  Play(clip);

  std::vector<std::string> controllerProblems;
  std::optional<engine::ControllerAsset> controller = engine::ParseController(json, controllerProblems);
  RequirePlaced(parsed, controllerProblems);
  if (!controller) return 0;
  engine::AttachClips(*controller, [&](const std::string&) { return SomeClip(clip); }, controllerProblems);
  engine::ControllerInstance instance(std::make_shared<const engine::ControllerAsset>(std::move(*controller)));
  for (const engine::ControllerAsset::Parameter& parameter : instance.Asset().parameters) {
    instance.SetTrigger(parameter.name);
    instance.SetBool(parameter.name, true);
  }
  for (const double seconds : {0.0, 0.02, 0.5, 3.0, 0.02}) instance.Advance(seconds);
  return 0;
}
