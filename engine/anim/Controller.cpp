#include "engine/anim/Controller.h"

#include <algorithm>

#include "engine/anim/AssetReader.h"

namespace engine {

int ControllerAsset::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int ControllerAsset::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {

constexpr std::string_view kAnyName = "Any";
constexpr std::string_view kClipSuffix = ".clip.json";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A required non-empty name, or nothing (the problem recorded).
std::optional<std::string> ReadName(AssetReader& reader, const nlohmann::json& json, const std::string& path,
                                    std::string_view key) {
  const nlohmann::json* member = reader.Member(json, path, key, true);
  auto name = member ? reader.String(*member, FieldPath(path, key)) : std::nullopt;
  if (name && name->empty()) {
    reader.Problem(FieldPath(path, key), "must not be empty");
    return std::nullopt;
  }
  return name;
}

void ReadParameter(AssetReader& reader, const nlohmann::json& json, const std::string& path,
                   ControllerAsset& controller) {
  if (!reader.Object(json, path, {"name", "kind", "default"})) return;
  ControllerAsset::Parameter parameter;
  const auto name = ReadName(reader, json, path, "name");
  const auto kind = ReadName(reader, json, path, "kind");
  if (kind == "bool") {
    parameter.kind = ParameterKind::Bool;
  } else if (kind && kind != "trigger") {
    reader.Problem(FieldPath(path, "kind"), "unknown kind " + Quoted(*kind) + "; use \"trigger\" or \"bool\"");
  }
  if (const nlohmann::json* value = reader.Member(json, path, "default", false)) {
    if (parameter.kind == ParameterKind::Trigger) {
      reader.Problem(FieldPath(path, "default"), "only bool parameters take a default");
    } else {
      parameter.defaultValue = reader.Bool(*value, FieldPath(path, "default")).value_or(false);
    }
  }
  if (!name) return;
  if (controller.FindParameter(*name) >= 0) {
    reader.Problem(FieldPath(path, "name"), "a second parameter called " + Quoted(*name));
    return;
  }
  parameter.name = *name;
  controller.parameters.push_back(std::move(parameter));
}

void ReadClipPath(AssetReader& reader, const nlohmann::json& json, const std::string& path,
                  ControllerAsset::State& state) {
  const nlohmann::json* clip = reader.Member(json, path, "clip", false);
  if (!clip || clip->is_null()) return;
  const std::string clipPath = FieldPath(path, "clip");
  const auto text = reader.String(*clip, clipPath);
  if (!text) return;
  if (!IsContentRelativePath(*text)) {
    reader.Problem(clipPath, Quoted(*text) + " is not a path inside content/ (like \"clips/door_open.clip.json\")");
  } else if (!text->ends_with(kClipSuffix)) {
    reader.Problem(clipPath, Quoted(*text) + " is not a *.clip.json file");
  } else {
    state.clipPath = *text;
  }
}

void ReadState(AssetReader& reader, const nlohmann::json& json, const std::string& path,
               ControllerAsset& controller) {
  if (!reader.Object(json, path, {"name", "clip", "speed", "loop"})) return;
  ControllerAsset::State state;
  const auto name = ReadName(reader, json, path, "name");
  ReadClipPath(reader, json, path, state);
  if (const nlohmann::json* speed = reader.Member(json, path, "speed", false)) {
    const auto value = reader.Number(*speed, FieldPath(path, "speed"));
    if (value && *value < 0) reader.Problem(FieldPath(path, "speed"), "must be 0 or more");
    if (value && *value >= 0) state.speed = *value;
  }
  if (const nlohmann::json* loop = reader.Member(json, path, "loop", false)) {
    state.loop = reader.Bool(*loop, FieldPath(path, "loop"));
  }
  if (!name) return;
  if (*name == kAnyName) {
    reader.Problem(FieldPath(path, "name"), "\"Any\" names every state in transitions; call this state otherwise");
    return;
  }
  if (controller.FindState(*name) >= 0) {
    reader.Problem(FieldPath(path, "name"), "a second state called " + Quoted(*name));
    return;
  }
  state.name = *name;
  controller.states.push_back(std::move(state));
}

template <typename ReadItem>
void ReadList(AssetReader& reader, const nlohmann::json& json, std::string_view key, bool required,
              ControllerAsset& controller, ReadItem readItem) {
  const nlohmann::json* list = reader.Member(json, "", key, required);
  if (!list || !reader.Array(*list, key)) return;
  for (std::size_t i = 0; i < list->size(); ++i) readItem(reader, (*list)[i], ItemPath(key, i), controller);
}


// The index of the state named at `key`; kAnyState for "Any" when `allowAny`.
std::optional<int> ReadStateReference(AssetReader& reader, const nlohmann::json& json, const std::string& path,
                                      std::string_view key, const ControllerAsset& controller, bool allowAny) {
  const auto name = ReadName(reader, json, path, key);
  if (!name) return std::nullopt;
  if (*name == kAnyName) {
    if (allowAny) return ControllerAsset::kAnyState;
    reader.Problem(FieldPath(path, key), "\"Any\" can only be a transition's \"from\"");
    return std::nullopt;
  }
  const int state = controller.FindState(*name);
  if (state < 0) reader.Problem(FieldPath(path, key), "unknown state " + Quoted(*name));
  if (state < 0) return std::nullopt;
  return state;
}

std::optional<ControllerAsset::Condition> ReadCondition(AssetReader& reader, const nlohmann::json& json,
                                                        const std::string& path, const ControllerAsset& controller) {
  if (!reader.Object(json, path, {"parameter", "equals"})) return std::nullopt;
  const auto name = ReadName(reader, json, path, "parameter");
  if (!name) return std::nullopt;
  const int index = controller.FindParameter(*name);
  if (index < 0) {
    reader.Problem(FieldPath(path, "parameter"), "unknown parameter " + Quoted(*name));
    return std::nullopt;
  }
  ControllerAsset::Condition condition{static_cast<std::uint32_t>(index), true};
  const bool isBool = controller.parameters[index].kind == ParameterKind::Bool;
  const nlohmann::json* equals = reader.Member(json, path, "equals", false);
  if (isBool && !equals) {
    reader.Problem(FieldPath(path, "equals"), "missing; bool " + Quoted(*name) + " needs true or false");
    return std::nullopt;
  }
  if (!isBool && equals) {
    reader.Problem(FieldPath(path, "equals"), "trigger " + Quoted(*name) + " takes no value; name it alone");
    return std::nullopt;
  }
  if (equals) {
    const auto value = reader.Bool(*equals, FieldPath(path, "equals"));
    if (!value) return std::nullopt;
    condition.equals = *value;
  }
  return condition;
}

void ReadConditions(AssetReader& reader, const nlohmann::json& json, const std::string& path,
                    const ControllerAsset& controller, ControllerAsset::Transition& transition) {
  const nlohmann::json* list = reader.Member(json, path, "conditions", false);
  const std::string listPath = FieldPath(path, "conditions");
  if (!list || !reader.Array(*list, listPath)) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (auto condition = ReadCondition(reader, (*list)[i], ItemPath(listPath, i), controller)) {
      transition.conditions.push_back(*condition);
    }
  }
}

void ReadExitTime(AssetReader& reader, const nlohmann::json& json, const std::string& path,
                  const ControllerAsset& controller, ControllerAsset::Transition& transition) {
  const nlohmann::json* exitTime = reader.Member(json, path, "exitTime", false);
  if (!exitTime) return;
  const std::string exitPath = FieldPath(path, "exitTime");
  const auto value = reader.Number(*exitTime, exitPath);
  if (!value) return;
  if (*value < 0) {
    reader.Problem(exitPath, "must be 0 or more");
  } else if (transition.from == ControllerAsset::kAnyState) {
    reader.Problem(exitPath, "transitions from \"Any\" cannot wait for an exit time");
  } else if (controller.states[transition.from].clipPath.empty()) {
    reader.Problem(exitPath, "state " + Quoted(controller.states[transition.from].name) + " has no clip to time");
  } else {
    transition.exitTime = *value;
  }
}

void ReadTransition(AssetReader& reader, const nlohmann::json& json, const std::string& path,
                    ControllerAsset& controller) {
  if (!reader.Object(json, path, {"from", "to", "conditions", "exitTime", "duration"})) return;
  const std::size_t before = reader.ProblemCount();
  ControllerAsset::Transition transition;
  const auto from = ReadStateReference(reader, json, path, "from", controller, true);
  const auto to = ReadStateReference(reader, json, path, "to", controller, false);
  ReadConditions(reader, json, path, controller, transition);
  if (from) {
    transition.from = *from;
    ReadExitTime(reader, json, path, controller, transition);
  }
  if (const nlohmann::json* duration = reader.Member(json, path, "duration", false)) {
    const auto value = reader.Number(*duration, FieldPath(path, "duration"));
    if (value && *value != 0) reader.Problem(FieldPath(path, "duration"), "states do not blend; use 0");
  }
  if (reader.ProblemCount() != before || !from || !to) return;
  if (transition.conditions.empty() && !transition.exitTime) {
    reader.Problem(path, "needs conditions or an exitTime, or it would fire on every advance");
    return;
  }
  transition.to = static_cast<std::uint32_t>(*to);
  const auto index = static_cast<std::uint32_t>(controller.transitions.size());
  if (transition.from == ControllerAsset::kAnyState) {
    controller.anyStateTransitions.push_back(index);
  } else {
    controller.states[transition.from].outgoing.push_back(index);
  }
  controller.transitions.push_back(std::move(transition));
}

void ReadDefaultState(AssetReader& reader, const nlohmann::json& json, ControllerAsset& controller) {
  if (!json.contains("defaultState")) return;  // the first state
  if (const auto state = ReadStateReference(reader, json, "", "defaultState", controller, false)) {
    controller.defaultState = static_cast<std::uint32_t>(*state);
  }
}

}  // namespace

std::optional<ControllerAsset> ParseController(const nlohmann::json& json, std::vector<std::string>& problems) {
  AssetReader reader(problems);
  const std::size_t before = reader.ProblemCount();
  if (!reader.Object(json, "", {"parameters", "states", "defaultState", "transitions"})) return std::nullopt;
  ControllerAsset controller;
  ReadList(reader, json, "parameters", false, controller, ReadParameter);
  ReadList(reader, json, "states", true, controller, ReadState);
  if (json.contains("states") && json["states"].is_array() && json["states"].empty()) {
    reader.Problem("states", "needs at least one state");
  }
  ReadDefaultState(reader, json, controller);
  ReadList(reader, json, "transitions", false, controller, ReadTransition);
  if (reader.ProblemCount() != before) return std::nullopt;
  return controller;
}

}  // namespace engine

namespace engine {

void AttachClips(ControllerAsset& controller, const ClipSource& source, std::vector<std::string>& problems) {
  AssetReader reader(problems);
  controller.channels.clear();
  for (std::size_t i = 0; i < controller.states.size(); ++i) {
    ControllerAsset::State& state = controller.states[i];
    state.clip = nullptr;
    state.trackChannel.clear();
    if (state.clipPath.empty()) continue;
    state.clip = source(state.clipPath);
    if (!state.clip) {
      reader.Problem(FieldPath(ItemPath("states", i), "clip"), "cannot load \"" + state.clipPath + "\"");
      continue;
    }
    for (const ClipTrack& track : state.clip->tracks) {
      auto found = std::find(controller.channels.begin(), controller.channels.end(), track.target);
      if (found == controller.channels.end()) found = controller.channels.insert(found, track.target);
      state.trackChannel.push_back(static_cast<std::uint32_t>(found - controller.channels.begin()));
    }
  }
}

}  // namespace engine
