/*
 * Moves one playing state through a shared, read-only controller asset. Advance drives a frame:
 * TryTransitions asks Holds about each candidate and calls Enter for the first that passes, then
 * time is added and SampleState refills lastSamples. The setters only write parameterValues, so a
 * trigger or bool takes effect at the next Advance. parameterValues runs parallel to the asset's
 * parameters and currentState indexes its states, so Restart has to size and set them before
 * anything else uses them.
 */
#include "engine/anim/ControllerInstance.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Exit times compare with a little slack so that frame times summed in doubles (0.1 fifteen
// times is not exactly 1.5) still reach an exit time on the frame a designer expects.
constexpr double kExitTimeSlack = 1e-9;

// Counts trackChannel because its size also bounds the loop in SampleState. States with 3, 7 and 5
// entries give 7; an asset without states gives 0.
std::size_t MostTracks(const ControllerAsset& asset) {
  std::size_t most = 0;
  for (const auto& state : asset.states) most = std::max(most, state.trackChannel.size());
  return most;
}

}  // namespace

ControllerInstance::ControllerInstance(std::shared_ptr<const ControllerAsset> asset)
    : controllerAsset(std::move(asset)) {
  // clear() keeps this capacity, so the push_back calls in SampleState do not reallocate.
  lastSamples.reserve(MostTracks(*controllerAsset));
  Restart();
}

void ControllerInstance::Restart() {
  parameterValues.assign(controllerAsset->parameters.size(), false);
  for (std::size_t i = 0; i < controllerAsset->parameters.size(); ++i)
    parameterValues[i] = controllerAsset->parameters[i].defaultValue;
  // An index past the end falls back to 0. With no states at all even 0 is invalid, which is why
  // Advance, CurrentStateName and NormalizedTime check for that themselves.
  currentState = controllerAsset->defaultState < controllerAsset->states.size() ? controllerAsset->defaultState : 0;
  stateTime = 0;
  lastSamples.clear();
}

// A name of the other kind gives -1 just as an unknown one does, which keeps SetTrigger from
// writing a bool and SetBool from arming a trigger.
int ControllerInstance::FindParameter(std::string_view name, ParameterKind kind) const {
  const int index = controllerAsset->FindParameter(name);
  if (index < 0 || controllerAsset->parameters[index].kind != kind) return -1;
  return index;
}

bool ControllerInstance::SetTrigger(std::string_view name) {
  const int index = FindParameter(name, ParameterKind::Trigger);
  if (index >= 0) parameterValues[index] = true;
  return index >= 0;
}

bool ControllerInstance::ResetTrigger(std::string_view name) {
  const int index = FindParameter(name, ParameterKind::Trigger);
  if (index >= 0) parameterValues[index] = false;
  return index >= 0;
}

bool ControllerInstance::SetBool(std::string_view name, bool value) {
  const int index = FindParameter(name, ParameterKind::Bool);
  if (index >= 0) parameterValues[index] = value;
  return index >= 0;
}

bool ControllerInstance::GetBool(std::string_view name) const {
  const int index = FindParameter(name, ParameterKind::Bool);
  return index >= 0 && parameterValues[index];
}

bool ControllerInstance::IsTriggerSet(std::string_view name) const {
  const int index = FindParameter(name, ParameterKind::Trigger);
  return index >= 0 && parameterValues[index];
}

const std::string& ControllerInstance::CurrentStateName() const {
  static const std::string kNone;
  return currentState < controllerAsset->states.size() ? controllerAsset->states[currentState].name : kNone;
}

double ControllerInstance::NormalizedTime() const {
  if (currentState >= controllerAsset->states.size()) return 0;
  const auto& clip = controllerAsset->states[currentState].clip;
  // stateTime is not wrapped when a clip loops, so 3 seconds into a 2 second clip gives 1.5, and
  // an exit time above 1 can be reached.
  return clip ? stateTime / clip->length : 0;
}

bool ControllerInstance::Holds(const ControllerAsset::Transition& transition) const {
  if (transition.exitTime && NormalizedTime() + kExitTimeSlack < *transition.exitTime) return false;
  // Without a clip NormalizedTime is 0, so an exit time of 0 would pass the test above; this line
  // refuses it.
  if (transition.exitTime && !controllerAsset->states[currentState].clip) return false;
  // An empty condition list counts as true, so a transition with only an exit time fires on time
  // alone.
  return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [&](const ControllerAsset::Condition& condition) {
                       return parameterValues[condition.parameter] == condition.equals;
                     });
}

bool ControllerInstance::TryTransitions(const std::vector<std::uint32_t>& candidates, bool fromAny) {
  for (const std::uint32_t index : candidates) {
    const ControllerAsset::Transition& transition = controllerAsset->transitions[index];
    // Without this, a transition whose bool stays true would enter its own target again on every
    // frame and hold it at time 0.
    if (fromAny && transition.to == currentState) continue;
    if (!Holds(transition)) continue;
    // Reached only once the whole transition holds, so a trigger whose exit time is still ahead
    // stays set. Bools keep their value.
    for (const auto& condition : transition.conditions) {
      if (controllerAsset->parameters[condition.parameter].kind == ParameterKind::Trigger)
        parameterValues[condition.parameter] = false;
    }
    Enter(transition.to);
    return true;
  }
  return false;
}

void ControllerInstance::Enter(std::uint32_t state) {
  currentState = state;
  stateTime = 0;
}

void ControllerInstance::Advance(double seconds) {
  if (controllerAsset->states.empty()) return;
  if (!TryTransitions(controllerAsset->anyStateTransitions, true))
    TryTransitions(controllerAsset->states[currentState].outgoing, false);
  // Runs after the transition, so a newly entered state gets the whole frame at its own speed: 0.1
  // seconds at speed 2 adds 0.2. A negative, infinite or NaN step adds nothing, yet transitions
  // and sampling still happen.
  if (std::isfinite(seconds) && seconds > 0) stateTime += seconds * controllerAsset->states[currentState].speed;
  SampleState();
}

void ControllerInstance::SampleState() {
  lastSamples.clear();
  const ControllerAsset::State& state = controllerAsset->states[currentState];
  if (!state.clip) return;
  const double local = state.clip->LocalTime(stateTime, state.Loops());
  const auto& tracks = state.clip->tracks;
  for (std::size_t i = 0; i < tracks.size() && i < state.trackChannel.size(); ++i) {
    lastSamples.push_back(ChannelSample{state.trackChannel[i], tracks[i].Evaluate(local)});
  }
}

}  // namespace engine
