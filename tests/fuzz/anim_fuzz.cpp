// Feeds arbitrary text to the clip and controller decoders, the way the asset store does (JSON
// with places first), then plays what they accept. Nothing may crash or hang, and every
// problem of a text that parsed as JSON must be placed in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"
#include "engine/anim/ControllerInstance.h"
#include "engine/base/DecodeContext.h"
#include "engine/base/JsonText.h"

namespace {

// A decoding context that places problems in `parsed`, as the asset store's does.
engine::DecodeContext PlacingContext(const engine::ParsedJson& parsed) {
  return engine::DecodeContext(
      "fuzz.json",
      [&parsed](const std::string& pointer) {
        const engine::SourcePosition position = parsed.PositionOf(pointer);
        return std::make_pair(position.line, position.column);
      },
      nullptr);
}

void RequirePlaced(engine::DecodeContext& context) {
  for (const engine::Problem& problem : context.problems())
    if (problem.line < 1 || problem.column < 1) std::abort();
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

  engine::DecodeContext clipContext = PlacingContext(parsed);
  const std::optional<engine::Clip> clip = engine::DecodeClip(parsed.value, clipContext);
  RequirePlaced(clipContext);
  if (clip.has_value() != clipContext.problems().empty()) std::abort();
  Play(clip);

  engine::DecodeContext controllerContext = PlacingContext(parsed);
  std::optional<engine::ControllerAsset> controller = engine::DecodeController(parsed.value, controllerContext);
  RequirePlaced(controllerContext);
  if (controller.has_value() != controllerContext.problems().empty()) std::abort();
  if (!controller) return 0;
  engine::AttachClips(
      *controller, [&](const std::string&) { return SomeClip(clip); }, controllerContext);
  RequirePlaced(controllerContext);
  engine::ControllerInstance instance(std::make_shared<const engine::ControllerAsset>(std::move(*controller)));
  for (const engine::ControllerAsset::Parameter& parameter : instance.Asset().parameters) {
    instance.SetTrigger(parameter.name);
    instance.SetBool(parameter.name, true);
  }
  for (const double seconds : {0.0, 0.02, 0.5, 3.0, 0.02}) instance.Advance(seconds);
  return 0;
}
