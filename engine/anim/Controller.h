// Animation controller assets (`*.controller.json`): trigger and bool parameters, states that
// play clips, and transitions between states on conditions or exit time. One asset is shared
// by every ControllerInstance that plays it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimTarget.h"
#include "engine/anim/Clip.h"
#include "engine/base/Asset.h"
#include "engine/base/Problem.h"

namespace engine {

class DecodeContext;

enum class ParameterKind : std::uint8_t {
  Trigger,  // set by a call, cleared by the transition that uses it
  Bool,     // holds its value until set again
};

struct ControllerAsset {
  static constexpr int kAnyState = -1;  // Transition::from for transitions out of every state

  struct Parameter {
    std::string name;
    ParameterKind kind = ParameterKind::Trigger;
    bool defaultValue = false;  // bools only
  };

  struct Condition {
    std::uint32_t parameter = 0;  // index into `parameters`
    bool equals = true;           // bools: the value needed; triggers: always true
  };

  struct Transition {
    int from = kAnyState;  // index into `states`, or kAnyState
    std::uint32_t to = 0;
    std::vector<Condition> conditions;
    std::optional<double> exitTime;  // fraction of the state's clip played (1 = once through)
  };

  struct State {
    std::string name;
    std::string clipPath;                     // relative to content/; empty for a state without a clip
    std::shared_ptr<const Clip> clip;         // filled by AttachClips
    double speed = 1;                         // clip seconds per second, 0 or more
    std::optional<bool> loop;                 // overrides the clip's own loop flag
    std::vector<std::uint32_t> outgoing;      // indices into `transitions`, file order
    std::vector<std::uint32_t> trackChannel;  // channel of each of the clip's tracks

    bool Loops() const { return loop.value_or(clip && clip->loop); }
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::vector<std::uint32_t> anyStateTransitions;  // indices into `transitions`, file order
  std::uint32_t defaultState = 0;
  std::vector<AnimTarget> channels;  // every distinct target of every state's clip

  /// Index of the parameter called `name`, or -1.
  int FindParameter(std::string_view name) const;

  /// Index of the state called `name`, or -1.
  int FindState(std::string_view name) const;
};

/// Decodes a controller from `json` (its declared records, then the checks across them); nothing
/// when there are problems, each reported to `context` at its place. Clips are named but not
/// loaded: see AttachClips.
std::optional<ControllerAsset> DecodeController(const nlohmann::ordered_json& json, DecodeContext& context);

/// Loads a clip by its path relative to content/; nullptr when it cannot (the source reports why).
using ClipSource = std::function<std::shared_ptr<const Clip>(const std::string& clipPath)>;

/// Loads every state's clip through `source` and numbers the distinct targets as channels.
/// A clip that does not load is one problem at the state's `clip` (reported to `context`, which
/// decoded the controller); that state then plays no clip.
void AttachClips(ControllerAsset& controller, const ClipSource& source, DecodeContext& context);

/// Reads a `*.controller.json` and the clips it names through the asset store (so clip paths
/// stay inside content/); problems are placed in the files (AnimationAssets.cpp). A controller
/// with any problem, its clips' included, does not load.
template <>
struct AssetTraits<ControllerAsset> {
  static std::shared_ptr<ControllerAsset> Load(const AssetSource& source, std::vector<Problem>& problems);
};

}  // namespace engine
