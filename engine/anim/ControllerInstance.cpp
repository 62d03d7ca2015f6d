#include "engine/anim/ControllerInstance.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Exit times compare with a little slack so that frame times summed in doubles (0.1 fifteen
// times is not exactly 1.5) still reach an exit time on the frame a designer expects.
constexpr double kExitTimeSlack = 1e-9;

std::size_t MostTracks(const ControllerAsset& asset) {
  std::size_t most = 0;
  for (const auto& state : asset.states) most = std::max(most, state.trackChannel.size());
  return most;
}

}  // namespace

ControllerInstance::ControllerInstance(std::shared_ptr<const ControllerAsset> asset) : asset_(std::move(asset)) {
  samples_.reserve(MostTracks(*asset_));
  Restart();
}

void ControllerInstance::Restart() {
  values_.assign(asset_->parameters.size(), false);
  for (std::size_t i = 0; i < asset_->parameters.size(); ++i) values_[i] = asset_->parameters[i].defaultValue;
  state_ = asset_->defaultState < asset_->states.size() ? asset_->defaultState : 0;
  stateTime_ = 0;
  samples_.clear();
}

int ControllerInstance::FindParameter(std::string_view name, ParameterKind kind) const {
  const int index = asset_->FindParameter(name);
  if (index < 0 || asset_->parameters[index].kind != kind) return -1;
  return index;
}

bool ControllerInstance::SetTrigger(std::string_view name) {
  const int index = FindParameter(name, ParameterKind::Trigger);
  if (index >= 0) values_[index] = true;
  return index >= 0;
}

bool ControllerInstance::ResetTrigger(std::string_view name) {
  const int index = FindParameter(name, ParameterKind::Trigger);
  if (index >= 0) values_[index] = false;
  return index >= 0;
}

bool ControllerInstance::SetBool(std::string_view name, bool value) {
  const int index = FindParameter(name, ParameterKind::Bool);
  if (index >= 0) values_[index] = value;
  return index >= 0;
}

bool ControllerInstance::GetBool(std::string_view name) const {
  const int index = FindParameter(name, ParameterKind::Bool);
  return index >= 0 && values_[index];
}

bool ControllerInstance::IsTriggerSet(std::string_view name) const {
  const int index = FindParameter(name, ParameterKind::Trigger);
  return index >= 0 && values_[index];
}

const std::string& ControllerInstance::CurrentStateName() const {
  static const std::string kNone;
  return state_ < asset_->states.size() ? asset_->states[state_].name : kNone;
}

double ControllerInstance::NormalizedTime() const {
  if (state_ >= asset_->states.size()) return 0;
  const auto& clip = asset_->states[state_].clip;
  return clip ? stateTime_ / clip->length : 0;
}

bool ControllerInstance::Holds(const ControllerAsset::Transition& transition) const {
  if (transition.exitTime && NormalizedTime() + kExitTimeSlack < *transition.exitTime) return false;
  if (transition.exitTime && !asset_->states[state_].clip) return false;
  return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [&](const ControllerAsset::Condition& condition) {
                       return values_[condition.parameter] == condition.equals;
                     });
}

bool ControllerInstance::TryTransitions(const std::vector<std::uint32_t>& candidates, bool fromAny) {
  for (const std::uint32_t index : candidates) {
    const ControllerAsset::Transition& transition = asset_->transitions[index];
    if (fromAny && transition.to == state_) continue;
    if (!Holds(transition)) continue;
    for (const auto& condition : transition.conditions) {
      if (asset_->parameters[condition.parameter].kind == ParameterKind::Trigger) values_[condition.parameter] = false;
    }
    Enter(transition.to);
    return true;
  }
  return false;
}

void ControllerInstance::Enter(std::uint32_t state) {
  state_ = state;
  stateTime_ = 0;
}

void ControllerInstance::Advance(double seconds) {
  if (asset_->states.empty()) return;
  if (!TryTransitions(asset_->anyStateTransitions, true)) TryTransitions(asset_->states[state_].outgoing, false);
  if (std::isfinite(seconds) && seconds > 0) stateTime_ += seconds * asset_->states[state_].speed;
  SampleState();
}

void ControllerInstance::SampleState() {
  samples_.clear();
  const ControllerAsset::State& state = asset_->states[state_];
  if (!state.clip) return;
  const double local = state.clip->LocalTime(stateTime_, state.Loops());
  const auto& tracks = state.clip->tracks;
  for (std::size_t i = 0; i < tracks.size() && i < state.trackChannel.size(); ++i) {
    samples_.push_back(ChannelSample{state.trackChannel[i], tracks[i].Evaluate(local)});
  }
}

}  // namespace engine
