// Parses arbitrary bytes as an input script and plays the events that parse, checking that
// neither step crashes, hangs or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::ParsedInputScript script = engine::ParseInputScript(text, "fuzz.input");
  const int lastFrame = script.events.empty() ? 0 : script.events.back().frame;
  engine::ScriptedInput player(
      std::move(script.events),
      [](std::string_view id) -> std::optional<engine::Vector2> {
        if (id.size() % 2 == 0) return std::nullopt;
        return engine::Vector2{static_cast<float>(id.size()), 1};
      },
      "fuzz.input");
  engine::InputState state;
  // Skip ahead to the last event so huge frame numbers cost nothing.
  player.FeedFrame(lastFrame, state);
  state.BeginFrame();
  player.FeedFrame(lastFrame + 1, state);
  state.BeginFrame();
  (void)state.Axis("Mouse X");
  return 0;
}
