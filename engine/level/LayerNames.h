// The physics layers' names from content/layers.json: {"layers": {"3": "Puzzle", ...}}, each
// key a layer number from 0 to 31 and each value its name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Problem.h"

namespace engine {

/// Names the layers that `text` (the file's contents, `file` in problems) names; every entry
/// that is not a layer number with a name is a located problem, and the others still apply.
std::vector<Problem> ReadLayerNames(std::string_view text, const std::string& file);

}  // namespace engine
