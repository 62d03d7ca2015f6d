// Feeds the input script (--input) into the input state at step 1 of each frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {

class ScriptedInputSystem : public FrameSystem {
 public:
  ScriptedInputSystem(InputState& state, std::unique_ptr<ScriptedInput> script) : state(state), script(std::move(script)) {}
  void ReadInput(World& world) override;

 private:
  InputState& state;
  std::unique_ptr<ScriptedInput> script;
};

/// Where an "@id" of an input script is on the screen: the object's projected centre through
/// the main camera, or the centre of a UI object's rectangle.
std::optional<Vector2> LocateOnScreen(World& world, std::string_view id);

/// Lets modules teach LocateOnScreen about their kinds of object (camera, UI).
void AddScreenLocator(std::function<std::optional<Vector2>(World&, SceneObject&)> locator);

}  // namespace engine
