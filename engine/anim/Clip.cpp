/*
 * Decodes a clip from JSON and works out a track's value at a given time. Decoding goes from the
 * clip to its tracks to their keys; each level fills a plain record first and then applies the
 * rules that need more than one field. The levels share one context and compare its problem count
 * before and after: an element that added a problem is dropped, its siblings are still checked,
 * and one problem anywhere refuses the whole clip. LocalTime and Evaluate rely on what decoding
 * enforces, a length above zero and keys in strictly rising time order.
 */
#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/base/FieldCodec.h"
#include "engine/base/Fields.h"

namespace engine {

Vector4 ClipTrack::Evaluate(double seconds) const {
  if (keys.empty()) return Vector4(0);
  const auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                      [](double time, const ClipKey& key) { return time < key.time; });
  // Both ends must be handled before `after - 1` and `after` are read, since one of the two would
  // lie outside the list.
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const ClipKey& from = *(after - 1);
  if (interpolation == Interpolation::Step) return from.value;
  // The divisor is above zero: `after` is later than `seconds`, and `from` is not. A key exactly
  // at `seconds` is `from` with fraction 0, so its own value comes out.
  const float fraction = static_cast<float>((seconds - from.time) / (after->time - from.time));
  return from.value + (after->value - from.value) * fraction;
}

// With length 2 and 5 seconds elapsed, a looping clip is at 1 and any other is held at 2. At
// exactly 2 seconds the looping clip is back at 0. The length must not be 0, as fmod would then
// give NaN.
double Clip::LocalTime(double elapsed, bool looping) const {
  if (elapsed <= 0) return 0;
  if (!looping) return std::min(elapsed, length);
  return std::fmod(elapsed, length);
}

namespace {

// The file's shape, declared as records: the field decoder reads them and reports unknown
// fields, missing ones and wrong types; the checks across fields follow below. Lists hold
// JSON values so that each element is decoded (and judged) on its own.
struct KeyFile {
  double time = 0;
  Json value;  // its shape depends on the track's property
  static constexpr auto fields = Fields(Required("time", &KeyFile::time), Required("value", &KeyFile::value));
};

// A path left out stays "", the animated object itself. An interpolation left out stays empty, so
// that DecodeTrack can choose the default by property.
struct TrackFile {
  std::string path;
  std::string property;
  std::optional<std::string> interpolation;
  std::vector<Json> keys;
  static constexpr auto fields =
      Fields(Designer("path", &TrackFile::path), Required("property", &TrackFile::property),
             Designer("interpolation", &TrackFile::interpolation), Required("keys", &TrackFile::keys));
};

struct ClipFile {
  double length = 0;
  bool loop = false;
  std::vector<Json> tracks;
  static constexpr auto fields = Fields(Required("length", &ClipFile::length), Designer("loop", &ClipFile::loop),
                                        Required("tracks", &ClipFile::tracks));
};

// Stream output keeps the message short: 1.5 prints as "1.5", where std::to_string would give
// "1.500000".
std::string SecondsText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

// Whether member `key` of `json` holds a value of the kind `is` tests (so it was decoded).
template <class Test>
bool Holds(const Json& json, std::string_view key, Test is) {
  const auto found = json.find(key);
  return found != json.end() && is(*found);
}

// Packs each kind of value into a Vector4: an active flag becomes 1 or 0 in the first component,
// and numbers fill the components in order, with the unused ones left at 0. The array must have
// exactly as many elements as the property has components.
std::optional<Vector4> DecodeValue(const Json& value, AnimProperty property, DecodeContext& context) {
  if (property == AnimProperty::Active) {
    bool flag = false;
    if (!FieldCodec<bool>::Decode(value, flag, context)) return std::nullopt;
    return Vector4(flag ? 1.0f : 0.0f, 0, 0, 0);
  }
  const int count = ComponentCount(property);
  if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
    context.Report("expected " + std::to_string(count) + " numbers");
    return std::nullopt;
  }
  Vector4 result(0);
  for (int i = 0; i < count; ++i) {
    // The scope adds the index to the path, so a bad number is reported at its own place in the
    // array.
    DecodeContext::Scope element(context, static_cast<std::size_t>(i));
    if (!detail::ReadFloat(value[i], result[i], context)) return std::nullopt;
  }
  return result;
}

std::optional<ClipKey> DecodeKey(const Json& json, AnimProperty property, double length, DecodeContext& context) {
  // The problem count, not the decoder's result, decides at the end whether the key is good. This
  // lets both the time and the value be judged before the key is refused.
  const std::size_t before = context.problems().size();
  KeyFile file;
  FieldCodec<KeyFile>::Decode(json, file, context);
  if (!json.is_object()) return std::nullopt;
  ClipKey key{file.time, Vector4(0)};
  // Both ends are allowed: in a clip of 2 seconds, keys at 0 and 2 pass and one at 2.1 is
  // reported. A time that is not a number is skipped here, so it does not get a second problem.
  if (Holds(json, "time", [](const Json& v) { return v.is_number(); }) && (key.time < 0 || key.time > length))
    context.ReportAtMember("time", "outside the clip (0 to " + SecondsText(length) + " s)");
  if (!file.value.is_null()) {
    DecodeContext::Scope value(context, "value");
    // The zero is only a filler: a value that fails to decode has added a problem, and the check
    // below then drops the key.
    key.value = DecodeValue(file.value, property, context).value_or(Vector4(0));
  }
  if (context.problems().size() != before) return std::nullopt;
  return key;
}

// The track's property must be set before this call, because it decides the shape of each value.
void DecodeKeys(const std::vector<Json>& keys, double length, DecodeContext& context, ClipTrack& track) {
  if (keys.empty()) return context.Report("needs at least one key");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    DecodeContext::Scope element(context, i);
    auto key = DecodeKey(keys[i], track.target.property, length, context);
    if (!key) continue;
    // Compares with the last accepted key and refuses equal times too. For times 0, 2, 1, 1.5 both
    // 1 and 1.5 are reported, as each is compared with 2.
    if (!track.keys.empty() && key->time <= track.keys.back().time) {
      context.ReportAtMember("time", "not after the previous key's time; keys must be in time order");
      continue;
    }
    track.keys.push_back(*key);
  }
}

// "" for the animated object, or "Child/Grandchild": the names of the objects on the way down,
// none empty, "." or "..", and no "\\" or ":".
bool ValidTrackPath(std::string_view path) {
  if (path.empty()) return true;
  if (path.front() == '/' || path.find_first_of("\\:") != std::string_view::npos) return false;
  std::size_t start = 0;
  // Running once more when start equals the size makes a trailing slash fail: "Door/" ends in an
  // empty segment.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// Needs the track's property to be set already, since "linear" is refused for an active flag. A
// refused mode leaves the track's default in place.
void DecodeInterpolation(const std::string& mode, DecodeContext& context, ClipTrack& track) {
  DecodeContext::Scope member(context, "interpolation");
  if (mode == "step") {
    track.interpolation = Interpolation::Step;
  } else if (mode == "linear" && track.target.property == AnimProperty::Active) {
    context.Report("an active flag cannot blend; use \"step\" or leave it out");
  } else if (mode == "linear") {
    track.interpolation = Interpolation::Linear;
  } else {
    context.Report("unknown interpolation \"" + mode + "\"; use \"linear\" or \"step\"");
  }
}

std::optional<ClipTrack> DecodeTrack(const Json& json, double length, DecodeContext& context) {
  const std::size_t before = context.problems().size();
  TrackFile file;
  FieldCodec<TrackFile>::Decode(json, file, context);
  if (!json.is_object()) return std::nullopt;
  ClipTrack track;
  track.target.path = file.path;
  // A bad path does not end the decoding, so problems in the property and the keys show up in the
  // same run.
  if (!ValidTrackPath(file.path))
    context.ReportAtMember("path", "\"" + file.path + "\" is not \"\" or \"Child/Grandchild\"");
  // Values and interpolation depend on the property: without one there is nothing to judge.
  if (!Holds(json, "property", [](const Json& v) { return v.is_string(); })) return std::nullopt;
  const auto parsed = ParsePropertyName(file.property, track.target.materialProperty);
  if (!parsed) {
    context.ReportAtMember("property",
                           "unknown property \"" + file.property +
                               "\"; use position, rotation, scale, active, color, imageColor or material:NAME");
    return std::nullopt;
  }
  track.target.property = *parsed;
  track.interpolation = *parsed == AnimProperty::Active ? Interpolation::Step : Interpolation::Linear;
  if (file.interpolation) DecodeInterpolation(*file.interpolation, context, track);
  // When "keys" is missing or not an array, the record's list is empty, and DecodeKeys would
  // wrongly add that the track needs a key.
  if (Holds(json, "keys", [](const Json& v) { return v.is_array(); })) {
    DecodeContext::Scope keys(context, "keys");
    DecodeKeys(file.keys, length, context, track);
  }
  if (context.problems().size() != before) return std::nullopt;
  return track;
}

void DecodeTracks(const std::vector<Json>& tracks, DecodeContext& context, Clip& clip) {
  DecodeContext::Scope list(context, "tracks");
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    DecodeContext::Scope element(context, i);
    auto track = DecodeTrack(tracks[i], clip.length, context);
    if (!track) continue;
    // Two tracks on one target would give it two values at the same moment. Only accepted tracks
    // are compared, so the first good one is kept and later ones are reported.
    const bool duplicate = std::any_of(clip.tracks.begin(), clip.tracks.end(),
                                       [&](const ClipTrack& other) { return other.target == track->target; });
    if (duplicate) {
      context.Report("a second track for \"" + track->target.path + "\" " +
                     PropertyName(track->target.property, track->target.materialProperty));
      continue;
    }
    clip.tracks.push_back(std::move(*track));
  }
}

}  // namespace

std::optional<Clip> DecodeClip(const Json& json, DecodeContext& context) {
  if (!json.is_object()) {
    context.Report("a clip is an object with fields");
    return std::nullopt;
  }
  // The context may already hold problems from its caller, so only an increase from here on counts
  // against this clip.
  const std::size_t before = context.problems().size();
  ClipFile file;
  FieldCodec<ClipFile>::Decode(json, file, context);
  Clip clip;
  clip.length = file.length;
  clip.loop = file.loop;
  if (Holds(json, "length", [](const Json& v) { return v.is_number(); }) && clip.length <= 0)
    context.ReportAtMember("length", "must be more than 0 seconds");
  // Key times are judged against the length: without a good one the tracks wait.
  if (clip.length > 0) DecodeTracks(file.tracks, context, clip);
  if (context.problems().size() != before) return std::nullopt;
  return clip;
}

}  // namespace engine
