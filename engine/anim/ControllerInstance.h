// One playing copy of an animation controller: its parameter values, its current state and the
// time spent there. The animation step advances it once a frame and applies its samples.
//
// Advance(seconds) does, in order:
//   1. Picks at most one transition: first those from "Any" (skipping any into the current
//      state), then the current state's own, each group in file order. The first whose
//      conditions all hold fires: bools must equal their value, triggers must be set, and an
//      exit time must have been reached (the state's played fraction of its clip, counted
//      across loops, at least exitTime). Firing clears the triggers the transition names and
//      enters the target state at time 0; a state's own transition back to itself restarts it.
//   2. Adds `seconds` times the state's speed to the state's time.
//   3. Samples every track of the state's clip into Samples().
// Triggers stay set until a transition uses them; at most one transition fires per advance, so
// a chain of states takes one advance per step. States do not blend: a target that the new
// clip does not animate keeps the value last applied to it.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/Controller.h"

namespace engine {

class ControllerInstance {
 public:
  /// Starts in the asset's default state at time 0 with every parameter at its default.
  explicit ControllerInstance(std::shared_ptr<const ControllerAsset> asset);

  /// Sets a trigger; false (and nothing changes) when no trigger has that name.
  bool SetTrigger(std::string_view name);

  /// Clears a trigger; false when no trigger has that name.
  bool ResetTrigger(std::string_view name);

  /// Sets a bool; false (and nothing changes) when no bool has that name.
  bool SetBool(std::string_view name, bool value);

  /// A bool's value; false when no bool has that name.
  bool GetBool(std::string_view name) const;

  /// Whether a trigger is set and waiting for a transition; false when no trigger has that name.
  bool IsTriggerSet(std::string_view name) const;

  /// Name of the current state.
  const std::string& CurrentStateName() const;

  /// Seconds of clip time spent in the current state (already scaled by the state's speed).
  double StateTime() const { return stateTime; }

  /// Fraction of the current state's clip played, counted across loops; 0 without a clip.
  double NormalizedTime() const;

  /// One frame: at most one transition, then `seconds` (0 or more) of play, then sampling.
  void Advance(double seconds);

  /// The values sampled by the last Advance, one per track of the current state's clip.
  /// The storage is reused: no allocation happens per advance.
  std::span<const ChannelSample> Samples() const { return lastSamples; }

  /// The targets that ChannelSample::channel numbers, shared by every instance of the asset.
  const std::vector<AnimTarget>& Channels() const { return controllerAsset->channels; }

  /// Back to the default state at time 0 with every parameter at its default.
  void Restart();

  const ControllerAsset& Asset() const { return *controllerAsset; }

 private:
  int FindParameter(std::string_view name, ParameterKind kind) const;
  bool Holds(const ControllerAsset::Transition& transition) const;
  bool TryTransitions(const std::vector<std::uint32_t>& candidates, bool fromAny);
  void Enter(std::uint32_t state);
  void SampleState();

  std::shared_ptr<const ControllerAsset> controllerAsset;
  std::vector<bool> parameterValues;  // trigger set or bool value, by parameter index
  std::uint32_t currentState = 0;
  double stateTime = 0;
  std::vector<ChannelSample> lastSamples;
};

}  // namespace engine
