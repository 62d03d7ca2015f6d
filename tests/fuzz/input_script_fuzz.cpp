// Parses arbitrary bytes as an input script and plays the events that parse, checking that
// neither step crashes, hangs or reads out of bounds. Some waits see their line, some never do.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::ParsedInputScript script = engine::ParseInputScript(text, "fuzz.input");
  long long span = 1;  // past the last frame of any section
  std::vector<std::string> awaited;
  for (const engine::ScriptEvent& event : script.events) {
    span = std::max(span, static_cast<long long>(event.frame) + 2);
    if (event.kind == engine::ScriptEvent::Kind::WaitLog && event.text.size() % 3 != 0) awaited.push_back(event.text);
  }
  const std::size_t sections = script.events.empty() ? 0 : static_cast<std::size_t>(script.events.back().section);
  engine::ScriptedInput player(
      std::move(script.events),
      [](std::string_view id) -> std::optional<engine::Vector2> {
        if (id.size() % 2 == 0) return std::nullopt;
        return engine::Vector2{static_cast<float>(id.size()), 1};
      },
      "fuzz.input");
  engine::InputState state;
  // Skips ahead a section at a time so huge frame numbers cost nothing.
  long long frame = 1;
  for (std::size_t step = 0; step <= std::min<std::size_t>(sections, 64) && !player.Failed(); ++step) {
    player.FeedFrame(frame, state);
    state.BeginFrame();
    for (const std::string& line : awaited) player.LineLogged(line, frame);
    player.FeedFrame(frame + 1, state);
    state.BeginFrame();
    (void)player.MarksFed();
    frame += span;
  }
  (void)state.Axis("Mouse X");
  (void)player.Finished(frame);
  return 0;
}
