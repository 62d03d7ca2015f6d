// Feeds arbitrary bytes to the level JSON reader: it must never crash, and a text it accepts
// must have a place for its root and yield problems that all carry a place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::ParsedJson parsed = engine::ParseJsonText(text, "fuzz.json");
  for (const engine::Problem& problem : parsed.problems) {
    if (problem.line < 1 || problem.column < 1) std::abort();
  }
  bool syntaxError = !parsed.Ok() && parsed.value.is_null() && !parsed.rootPlace.value.Known();
  if (!syntaxError && !parsed.PositionOf("").Known()) std::abort();
  if (!syntaxError) (void)parsed.value.dump();
  return 0;
}
