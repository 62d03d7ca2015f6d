// Feeds the input script (--input) into the input state at step 1 of each frame, and tells it
// every log line written, for its waits.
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
  ScriptedInputSystem(InputState& state, std::unique_ptr<ScriptedInput> script);
  ~ScriptedInputSystem() override;
  ScriptedInputSystem(const ScriptedInputSystem&) = delete;
  ScriptedInputSystem& operator=(const ScriptedInputSystem&) = delete;

  void ReadInput(World& world) override;

  /// Whether the script fed the mark `name` this frame.
  [[nodiscard]] bool MarkFed(std::string_view name) const;
  /// True once the script failed (a wait timed out): the run should end.
  [[nodiscard]] bool Failed() const { return script && script->Failed(); }

 private:
  InputState& state;
  std::unique_ptr<ScriptedInput> script;
  int logSink = 0;
};

/// Where an "@id" of an input script is on the screen: the object's projected centre through
/// the main camera, or the centre of a UI object's rectangle.
std::optional<Vector2> LocateOnScreen(World& world, std::string_view id);

/// Lets modules teach LocateOnScreen about their kinds of object (camera, UI).
void AddScreenLocator(std::function<std::optional<Vector2>(World&, SceneObject&)> locator);

}  // namespace engine
