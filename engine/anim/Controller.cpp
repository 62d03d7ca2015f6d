/*
 * Decodes a controller from JSON into lists of parameters, states and transitions that refer to
 * each other by index, and later connects the states to their loaded clips. Parameters and states
 * are decoded before the default state and the transitions, which look their names up. Elements
 * with problems may still be kept so that later references resolve, but any problem makes
 * DecodeController return nothing. AttachClips is a separate step on a decoded controller: it
 * loads clips through the caller's source and merges their track targets into one channel list.
 * The stored indexes hold only while those lists keep their order.
 */
#include "engine/anim/Controller.h"

#include <algorithm>

#include "engine/base/AssetStore.h"
#include "engine/base/FieldCodec.h"
#include "engine/base/Fields.h"

namespace engine {

// Compares names exactly, one by one, and gives -1 when none matches. Index 0 is a valid result,
// so callers must test the sign.
int ControllerAsset::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// While a file is being decoded this sees only the states accepted so far, which is how
// DecodeState detects a repeated name.
int ControllerAsset::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Reserved: StateReference tests for this name before it searches the states, so DecodeState
// refuses a state that uses it.
constexpr std::string_view kAnyName = "Any";
constexpr std::string_view kClipSuffix = ".clip.json";

// The file's shape, declared as records: the field decoder reads them and reports unknown
// fields, missing ones, empty names and wrong types; the checks across records (names that
// must exist, rules between fields) follow below. Lists hold JSON values so that each element
// is decoded (and judged) on its own, in file order.
struct ParameterFile {
  std::string name;
  std::string kind;
  std::optional<bool> defaultValue;
  static constexpr auto fields =
      Fields(Required("name", &ParameterFile::name, NonEmpty()), Required("kind", &ParameterFile::kind, NonEmpty()),
             Designer("default", &ParameterFile::defaultValue));
};

struct StateFile {
  std::string name;
  Json clip;  // a path, or null for a state without a clip
  double speed = 1;
  // Stays empty when the file does not set it, and DecodeState passes that on instead of choosing
  // false.
  std::optional<bool> loop;
  static constexpr auto fields =
      Fields(Required("name", &StateFile::name, NonEmpty()), Designer("clip", &StateFile::clip),
             Designer("speed", &StateFile::speed), Designer("loop", &StateFile::loop));
};

struct ConditionFile {
  std::string parameter;
  // Must be given for a bool parameter and must be left out for a trigger; DecodeCondition checks
  // this once it knows the parameter's kind.
  std::optional<bool> equals;
  static constexpr auto fields =
      Fields(Required("parameter", &ConditionFile::parameter, NonEmpty()), Designer("equals", &ConditionFile::equals));
};

struct TransitionFile {
  std::string from, to;
  std::vector<Json> conditions;
  // Optional because 0 is a valid exit time and differs from having none.
  std::optional<double> exitTime;
  std::optional<double> duration;
  static constexpr auto fields =
      Fields(Required("from", &TransitionFile::from, NonEmpty()), Required("to", &TransitionFile::to, NonEmpty()),
             Designer("conditions", &TransitionFile::conditions), Designer("exitTime", &TransitionFile::exitTime),
             Designer("duration", &TransitionFile::duration));
};

struct ControllerFile {
  std::vector<Json> parameters;
  std::vector<Json> states;
  std::optional<std::string> defaultState;
  std::vector<Json> transitions;
  static constexpr auto fields = Fields(
      Designer("parameters", &ControllerFile::parameters), Required("states", &ControllerFile::states),
      Designer("defaultState", &ControllerFile::defaultState), Designer("transitions", &ControllerFile::transitions));
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Decodes element `json` as record R; false (its problems reported) when it is not an object.
template <class R>
bool DecodeElement(const Json& json, R& record, DecodeContext& context) {
  FieldCodec<R>::Decode(json, record, context);
  // True even when some fields had problems, so that the caller can go on to judge the others.
  return json.is_object();
}

// Adds the parameter even when its kind or default was reported, so that conditions naming it do
// not bring up a further "unknown parameter". Only a missing or repeated name keeps it out of the
// list.
void DecodeParameter(const Json& json, DecodeContext& context, ControllerAsset& controller) {
  ParameterFile file;
  if (!DecodeElement(json, file, context)) return;
  ControllerAsset::Parameter parameter;
  // Only "bool" assigns a kind; "trigger" keeps the one a new Parameter starts with. An empty kind
  // is passed over below because the field decoder has reported it.
  if (file.kind == "bool") {
    parameter.kind = ParameterKind::Bool;
  } else if (!file.kind.empty() && file.kind != "trigger") {
    context.ReportAtMember("kind", "unknown kind " + Quoted(file.kind) + "; use \"trigger\" or \"bool\"");
  }
  if (parameter.kind == ParameterKind::Trigger && json.contains("default"))
    context.ReportAtMember("default", "only bool parameters take a default");
  else
    parameter.defaultValue = file.defaultValue.value_or(false);
  if (file.name.empty()) return;
  if (controller.FindParameter(file.name) >= 0)
    return context.ReportAtMember("name", "a second parameter called " + Quoted(file.name));
  parameter.name = file.name;
  controller.parameters.push_back(std::move(parameter));
}

// Stores the path only when every check passes. Otherwise clipPath stays empty, which
// DecodeExitTime and AttachClips take to mean a state without a clip.
void DecodeClipPath(const Json& clip, DecodeContext& context, ControllerAsset::State& state) {
  if (clip.is_null()) return;
  DecodeContext::Scope member(context, "clip");
  std::string path;
  if (!FieldCodec<std::string>::Decode(clip, path, context)) return;
  if (!AssetStore::IsContentPath(path)) {
    context.Report(Quoted(path) + " is not a path inside content/ (like \"clips/door_open.clip.json\")");
  } else if (!path.ends_with(kClipSuffix)) {
    context.Report(Quoted(path) + " is not a *.clip.json file");
  } else {
    state.clipPath = path;
  }
}

// A bad clip or speed is reported but the state is still added, so transitions that name it can be
// resolved. A missing, reserved or repeated name ends the decoding before the state joins the
// list.
void DecodeState(const Json& json, DecodeContext& context, ControllerAsset& controller) {
  StateFile file;
  if (!DecodeElement(json, file, context)) return;
  ControllerAsset::State state;
  DecodeClipPath(file.clip, context, state);
  // A speed of 0 is accepted; only negative ones are reported.
  if (file.speed < 0)
    context.ReportAtMember("speed", "must be 0 or more");
  else
    state.speed = file.speed;
  state.loop = file.loop;
  if (file.name.empty()) return;
  if (file.name == kAnyName)
    return context.ReportAtMember("name", "\"Any\" names every state in transitions; call this state otherwise");
  if (controller.FindState(file.name) >= 0)
    return context.ReportAtMember("name", "a second state called " + Quoted(file.name));
  state.name = file.name;
  controller.states.push_back(std::move(state));
}

// The index of the state `name` (decoded from member `key`); kAnyState for "Any" when
// `allowAny`. Nothing when the name was not read (its problem reported already) or names no state.
std::optional<int> StateReference(const std::string& name, std::string_view key, const ControllerAsset& controller,
                                  bool allowAny, DecodeContext& context) {
  if (name.empty()) return std::nullopt;
  if (name == kAnyName) {
    if (allowAny) return ControllerAsset::kAnyState;
    context.ReportAtMember(key, "\"Any\" can only be a transition's \"from\"");
    return std::nullopt;
  }
  // The -1 of a failed search is turned into a problem here, so callers never receive it as an
  // index or confuse it with kAnyState.
  const int state = controller.FindState(name);
  if (state < 0) {
    context.ReportAtMember(key, "unknown state " + Quoted(name));
    return std::nullopt;
  }
  return state;
}

std::optional<ControllerAsset::Condition> DecodeCondition(const Json& json, const ControllerAsset& controller,
                                                          DecodeContext& context) {
  ConditionFile file;
  if (!DecodeElement(json, file, context) || file.parameter.empty()) return std::nullopt;
  const int index = controller.FindParameter(file.parameter);
  if (index < 0) {
    context.ReportAtMember("parameter", "unknown parameter " + Quoted(file.parameter));
    return std::nullopt;
  }
  const bool isBool = controller.parameters[index].kind == ParameterKind::Bool;
  // Looks at the JSON and not at the decoded field, so that a value of the wrong type counts as
  // given and is not also reported as missing.
  const bool given = json.contains("equals");
  if (isBool && !given) {
    context.ReportAtMember("equals", "missing; bool " + Quoted(file.parameter) + " needs true or false");
    return std::nullopt;
  }
  if (!isBool && given) {
    context.ReportAtMember("equals", "trigger " + Quoted(file.parameter) + " takes no value; name it alone");
    return std::nullopt;
  }
  if (given && !file.equals) return std::nullopt;  // not a bool: reported
  // A trigger condition has no "equals" and is stored with true; a bool condition keeps the value
  // from the file.
  return ControllerAsset::Condition{static_cast<std::uint32_t>(index), file.equals.value_or(true)};
}

// A condition that fails is left out and the rest are still checked. The shortened list is not
// used, because the added problem makes DecodeTransition drop the whole transition.
void DecodeConditions(const std::vector<Json>& conditions, const ControllerAsset& controller, DecodeContext& context,
                      ControllerAsset::Transition& transition) {
  DecodeContext::Scope list(context, "conditions");
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    DecodeContext::Scope element(context, i);
    if (auto condition = DecodeCondition(conditions[i], controller, context))
      transition.conditions.push_back(*condition);
  }
}

// `transition.from` must be set before this call, since the clip check reads that state. The test
// for kAnyState has to come before it, because kAnyState is not an index into the states.
void DecodeExitTime(double exitTime, const ControllerAsset& controller, DecodeContext& context,
                    ControllerAsset::Transition& transition) {
  DecodeContext::Scope member(context, "exitTime");
  if (exitTime < 0) {
    context.Report("must be 0 or more");
  } else if (transition.from == ControllerAsset::kAnyState) {
    context.Report("transitions from \"Any\" cannot wait for an exit time");
  } else if (controller.states[transition.from].clipPath.empty()) {
    context.Report("state " + Quoted(controller.states[transition.from].name) + " has no clip to time");
  } else {
    transition.exitTime = exitTime;
  }
}

// Resolves both ends, the conditions and the times before giving up, so one run reports the
// problems of them all. Only a transition without problems is added and linked to its source
// state.
void DecodeTransition(const Json& json, DecodeContext& context, ControllerAsset& controller) {
  const std::size_t before = context.problems().size();
  TransitionFile file;
  if (!DecodeElement(json, file, context)) return;
  ControllerAsset::Transition transition;
  const auto from = StateReference(file.from, "from", controller, true, context);
  const auto to = StateReference(file.to, "to", controller, false, context);
  DecodeConditions(file.conditions, controller, context, transition);
  // The exit time is judged only with a known source state, as its rules depend on that state.
  if (from) {
    transition.from = *from;
    if (file.exitTime) DecodeExitTime(*file.exitTime, controller, context, transition);
  }
  if (file.duration && *file.duration != 0) context.ReportAtMember("duration", "states do not blend; use 0");
  // The tests of `from` and `to` also cover an empty name, for which StateReference returns
  // nothing without a report of its own; both are dereferenced below.
  if (context.problems().size() != before || !from || !to) return;
  // An exit time of 0 counts as given here, because the test is whether the optional holds a
  // value.
  if (transition.conditions.empty() && !transition.exitTime)
    return context.Report("needs conditions or an exitTime, or it would fire on every advance");
  transition.to = static_cast<std::uint32_t>(*to);
  // This is the place the transition takes when it is appended below: with two already stored, it
  // is index 2. Refused transitions use no index, and each list of indexes keeps the file's order.
  const auto index = static_cast<std::uint32_t>(controller.transitions.size());
  if (transition.from == ControllerAsset::kAnyState)
    controller.anyStateTransitions.push_back(index);
  else
    controller.states[transition.from].outgoing.push_back(index);
  controller.transitions.push_back(std::move(transition));
}

// Runs one decoder over every element of a list. The two scopes put the key and the index into the
// problem path, so the decoders name only members of their own element.
template <class DecodeItem>
void DecodeList(const std::vector<Json>& list, std::string_view key, DecodeContext& context,
                ControllerAsset& controller, DecodeItem decodeItem) {
  DecodeContext::Scope member(context, key);
  for (std::size_t i = 0; i < list.size(); ++i) {
    DecodeContext::Scope element(context, i);
    decodeItem(list[i], context, controller);
  }
}

}  // namespace

std::optional<ControllerAsset> DecodeController(const Json& json, DecodeContext& context) {
  if (!json.is_object()) {
    context.Report("a controller is an object with fields");
    return std::nullopt;
  }
  const std::size_t before = context.problems().size();
  ControllerFile file;
  FieldCodec<ControllerFile>::Decode(json, file, context);
  ControllerAsset controller;
  // The order matters: transitions look up parameters and states by name, so both lists must be
  // complete before the transitions are read.
  DecodeList(file.parameters, "parameters", context, controller, DecodeParameter);
  DecodeList(file.states, "states", context, controller, DecodeState);
  // Reports only a real empty array; a missing or mistyped "states" is left to the field decoder.
  // The contains test must come first, since [] on a const JSON object needs an existing key.
  if (file.states.empty() && json.contains("states") && json["states"].is_array())
    context.ReportAtMember("states", "needs at least one state");
  if (file.defaultState) {
    // StateReference stays silent on an empty name, and this field has no NonEmpty rule, so the
    // problem is reported here.
    if (file.defaultState->empty()) context.ReportAtMember("defaultState", "must not be empty");
    const auto state = StateReference(*file.defaultState, "defaultState", controller, false, context);
    if (state) controller.defaultState = static_cast<std::uint32_t>(*state);
  }
  DecodeList(file.transitions, "transitions", context, controller, DecodeTransition);
  // Covers every step above, so a returned controller has no dropped elements and no unresolved
  // names.
  if (context.problems().size() != before) return std::nullopt;
  return controller;
}

// Gives each distinct track target one channel, shared by all states. If one state's clip drives X
// and Y and the next one's drives Y and Z, the channels are X, Y, Z and the states' trackChannel
// lists are 0, 1 and 1, 2.
void AttachClips(ControllerAsset& controller, const ClipSource& source, DecodeContext& context) {
  // Channels, clips and channel lists are all reset, so a repeated call builds them afresh and
  // does not append to old entries.
  controller.channels.clear();
  for (std::size_t i = 0; i < controller.states.size(); ++i) {
    ControllerAsset::State& state = controller.states[i];
    state.clip = nullptr;
    state.trackChannel.clear();
    if (state.clipPath.empty()) continue;
    state.clip = source(state.clipPath);
    if (!state.clip) {
      DecodeContext::Scope states(context, "states");
      DecodeContext::Scope element(context, i);
      context.ReportAtMember("clip", "cannot load \"" + state.clipPath + "\"");
      // The state stays in the list with a null clip and no channels, and the remaining states are
      // still attached.
      continue;
    }
    for (const ClipTrack& track : state.clip->tracks) {
      auto found = std::find(controller.channels.begin(), controller.channels.end(), track.target);
      // The result of insert must replace `found`, because growing the vector can invalidate the
      // old iterator that the index below is computed from.
      if (found == controller.channels.end()) found = controller.channels.insert(found, track.target);
      // One entry is added per track, in track order, so trackChannel[t] belongs to the clip's
      // track t.
      state.trackChannel.push_back(static_cast<std::uint32_t>(found - controller.channels.begin()));
    }
  }
}

}  // namespace engine
