// Animation clips (`*.clip.json`): keyed tracks that set the position, rotation, scale, active
// flag or colours of an object and its named descendants over a length of time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimTarget.h"
#include "engine/base/Asset.h"
#include "engine/base/Problem.h"

namespace engine {

class DecodeContext;

enum class Interpolation : std::uint8_t {
  Linear,  // components blend in a straight line between keys (Euler angles too, per component)
  Step,    // a key's value holds until the next key
};

struct ClipKey {
  double time = 0;  // seconds from the clip's start, 0 to the clip's length
  Vector4 value{0};
};

struct ClipTrack {
  AnimTarget target;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<ClipKey> keys;  // at least one, times strictly increasing

  /// The value at `seconds` into the clip: the first key's before it, the last key's after it.
  Vector4 Evaluate(double seconds) const;
};

struct Clip {
  double length = 1;  // seconds, more than 0
  bool loop = false;
  std::vector<ClipTrack> tracks;

  /// Seconds into the clip after `elapsed` seconds of play: wrapped when `looping`, else held
  /// at the length.
  double LocalTime(double elapsed, bool looping) const;
};

/// Decodes a clip from `json` (its declared records, then the checks across them); nothing when
/// there are problems, each reported to `context` at its place.
std::optional<Clip> DecodeClip(const nlohmann::ordered_json& json, DecodeContext& context);

/// Reads a `*.clip.json` through the asset store; problems are placed in the file
/// (AnimationAssets.cpp).
template <>
struct AssetTraits<Clip> {
  static std::shared_ptr<Clip> Load(const AssetSource& source, std::vector<Problem>& problems);
};

}  // namespace engine
