/*
 * Plays an input script into the input state and finds objects' screen points by id. ReadInput
 * feeds the script once a frame, a log sink tells it of each line logged, and MarkFed looks
 * through the marks it reports.
 */
#include "engine/app/ScriptedInputSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Built on first use, so locators can be added even during static initialisation.
std::vector<std::function<std::optional<Vector2>(World&, SceneObject&)>>& Locators() {
  static std::vector<std::function<std::optional<Vector2>(World&, SceneObject&)>> locators;
  return locators;
}
}  // namespace

void AddScreenLocator(std::function<std::optional<Vector2>(World&, SceneObject&)> locator) {
  Locators().push_back(std::move(locator));
}

std::optional<Vector2> LocateOnScreen(World& world, std::string_view id) {
  Scene* scene = world.scene();
  SceneObject* object = scene ? scene->FindById(id) : nullptr;
  if (!object) return std::nullopt;
  // The first locator to return a point wins, so the order of adding matters.
  for (auto& locator : Locators())
    if (auto point = locator(world, *object)) return point;
  return std::nullopt;
}

ScriptedInputSystem::ScriptedInputSystem(InputState& state, std::unique_ptr<ScriptedInput> script)
    : state(state), script(std::move(script)) {
  // The parameter of the same name is already moved from and null, hence this->. The sink captures
  // this, so the destructor must remove it.
  if (this->script)
    logSink = Log::AddSink([this](const LogLine& line) { this->script->LineLogged(line.text, line.frame); });
}

ScriptedInputSystem::~ScriptedInputSystem() {
  if (logSink) Log::RemoveSink(logSink);
}

bool ScriptedInputSystem::MarkFed(std::string_view name) const {
  if (!script) return false;
  const std::vector<std::string>& marks = script->MarksFed();
  return std::find(marks.begin(), marks.end(), name) != marks.end();
}

void ScriptedInputSystem::ReadInput(World& world) {
  // Step 1 runs before the clock advances: this is the input of the coming frame.
  const int frame = static_cast<int>(world.clock().Frame() + 1);
  // With the clock at 41, the script is fed for frame 42.
  if (script)
    for (const std::string& problem : script->FeedFrame(frame, state)) Log::Error(problem);
  state.BeginFrame();
}

}  // namespace engine
