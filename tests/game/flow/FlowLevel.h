// A level of tests/fixtures/game/flow under test (see tests/game/GameLevel.h).
#pragma once

#include <string>

#include "tests/game/GameLevel.h"

namespace flowtest {

using gametest::kFrame;

struct FlowLevel : gametest::GameLevel {
  explicit FlowLevel(const std::string& sceneFile) : GameLevel("flow", sceneFile) {}
};

}  // namespace flowtest
