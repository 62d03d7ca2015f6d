#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/anim/AssetReader.h"

namespace engine {

Vector4 ClipTrack::Evaluate(double seconds) const {
  if (keys.empty()) return Vector4(0);
  const auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                      [](double time, const ClipKey& key) { return time < key.time; });
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const ClipKey& from = *(after - 1);
  if (interpolation == Interpolation::Step) return from.value;
  const float fraction = static_cast<float>((seconds - from.time) / (after->time - from.time));
  return from.value + (after->value - from.value) * fraction;
}

double Clip::LocalTime(double elapsed, bool looping) const {
  if (elapsed <= 0) return 0;
  if (!looping) return std::min(elapsed, length);
  return std::fmod(elapsed, length);
}

namespace {

std::string SecondsText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

std::optional<Vector4> ReadValue(AssetReader& reader, const nlohmann::json& value, const std::string& path,
                                 AnimProperty property) {
  const int count = ComponentCount(property);
  if (property == AnimProperty::Active) {
    const auto flag = reader.Bool(value, path);
    if (!flag) return std::nullopt;
    return Vector4(*flag ? 1.0f : 0.0f, 0, 0, 0);
  }
  if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
    reader.Problem(path, "expected " + std::to_string(count) + " numbers");
    return std::nullopt;
  }
  Vector4 result(0);
  for (int i = 0; i < count; ++i) {
    const auto number = reader.Number(value[i], ItemPath(path, i));
    if (!number) return std::nullopt;
    if (std::fabs(*number) > std::numeric_limits<float>::max()) {
      reader.Problem(ItemPath(path, i), "out of the range of a float (at most 3.4e38 either way)");
      return std::nullopt;
    }
    result[i] = static_cast<float>(*number);
  }
  return result;
}

std::optional<ClipKey> ReadKey(AssetReader& reader, const nlohmann::json& json, const std::string& path,
                               AnimProperty property, double length) {
  if (!reader.Object(json, path, {"time", "value"})) return std::nullopt;
  const nlohmann::json* time = reader.Member(json, path, "time", true);
  const nlohmann::json* value = reader.Member(json, path, "value", true);
  ClipKey key;
  bool ok = time && value;
  if (time) {
    const std::string timePath = FieldPath(path, "time");
    key.time = reader.Number(*time, timePath).value_or(-1);
    if (key.time < 0 || key.time > length) {
      if (time->is_number()) reader.Problem(timePath, "outside the clip (0 to " + SecondsText(length) + " s)");
      ok = false;
    }
  }
  if (value) {
    const auto sampled = ReadValue(reader, *value, FieldPath(path, "value"), property);
    ok = ok && sampled;
    key.value = sampled.value_or(Vector4(0));
  }
  if (!ok) return std::nullopt;
  return key;
}

bool ReadKeys(AssetReader& reader, const nlohmann::json& json, const std::string& path, double length,
              ClipTrack& track) {
  const nlohmann::json* keys = reader.Array(json, path);
  if (!keys) return false;
  if (keys->empty()) {
    reader.Problem(path, "needs at least one key");
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const std::string keyPath = ItemPath(path, i);
    auto key = ReadKey(reader, (*keys)[i], keyPath, track.target.property, length);
    if (!key) {
      ok = false;
      continue;
    }
    if (!track.keys.empty() && key->time <= track.keys.back().time) {
      reader.Problem(FieldPath(keyPath, "time"), "not after the previous key's time; keys must be in time order");
      ok = false;
      continue;
    }
    track.keys.push_back(*key);
  }
  return ok;
}

bool ValidTrackPath(std::string_view path) { return path.empty() || IsContentRelativePath(path); }

std::optional<ClipTrack> ReadTrack(AssetReader& reader, const nlohmann::json& json, const std::string& path,
                                   double length) {
  if (!reader.Object(json, path, {"path", "property", "interpolation", "keys"})) return std::nullopt;
  const std::size_t before = reader.ProblemCount();
  ClipTrack track;
  if (const nlohmann::json* objectPath = reader.Member(json, path, "path", false)) {
    const auto text = reader.String(*objectPath, FieldPath(path, "path"));
    if (text && !ValidTrackPath(*text)) {
      reader.Problem(FieldPath(path, "path"), "\"" + *text + "\" is not \"\" or \"Child/Grandchild\"");
    }
    if (text) track.target.path = *text;
  }
  const nlohmann::json* property = reader.Member(json, path, "property", true);
  const auto propertyName = property ? reader.String(*property, FieldPath(path, "property")) : std::nullopt;
  if (!propertyName) return std::nullopt;
  const auto parsed = ParsePropertyName(*propertyName, track.target.materialProperty);
  if (!parsed) {
    reader.Problem(FieldPath(path, "property"),
                   "unknown property \"" + *propertyName +
                       "\"; use position, rotation, scale, active, color, imageColor or material:NAME");
    return std::nullopt;
  }
  track.target.property = *parsed;
  track.interpolation = *parsed == AnimProperty::Active ? Interpolation::Step : Interpolation::Linear;
  if (const nlohmann::json* mode = reader.Member(json, path, "interpolation", false)) {
    const std::string modePath = FieldPath(path, "interpolation");
    const auto text = reader.String(*mode, modePath);
    if (text == "step") {
      track.interpolation = Interpolation::Step;
    } else if (text == "linear" && *parsed == AnimProperty::Active) {
      reader.Problem(modePath, "an active flag cannot blend; use \"step\" or leave it out");
    } else if (text == "linear") {
      track.interpolation = Interpolation::Linear;
    } else if (text) {
      reader.Problem(modePath, "unknown interpolation \"" + *text + "\"; use \"linear\" or \"step\"");
    }
  }
  if (const nlohmann::json* keys = reader.Member(json, path, "keys", true)) {
    ReadKeys(reader, *keys, FieldPath(path, "keys"), length, track);
  }
  if (reader.ProblemCount() != before) return std::nullopt;
  return track;
}

void ReadTracks(AssetReader& reader, const nlohmann::json& json, double length, Clip& clip) {
  const nlohmann::json* tracks = reader.Array(json, "tracks");
  if (!tracks) return;
  for (std::size_t i = 0; i < tracks->size(); ++i) {
    const std::string path = ItemPath("tracks", i);
    auto track = ReadTrack(reader, (*tracks)[i], path, length);
    if (!track) continue;
    const bool duplicate = std::any_of(clip.tracks.begin(), clip.tracks.end(),
                                       [&](const ClipTrack& other) { return other.target == track->target; });
    if (duplicate) {
      reader.Problem(path, "a second track for \"" + track->target.path + "\" " +
                               PropertyName(track->target.property, track->target.materialProperty));
      continue;
    }
    clip.tracks.push_back(std::move(*track));
  }
}

}  // namespace

std::optional<Clip> ParseClip(const nlohmann::json& json, std::vector<std::string>& problems) {
  AssetReader reader(problems);
  const std::size_t before = reader.ProblemCount();
  if (!reader.Object(json, "", {"length", "loop", "tracks"})) return std::nullopt;
  Clip clip;
  clip.length = 0;
  if (const nlohmann::json* value = reader.Member(json, "", "length", true)) {
    clip.length = reader.Number(*value, "length").value_or(0);
    if (value->is_number() && clip.length <= 0) reader.Problem("length", "must be more than 0 seconds");
  }
  if (const nlohmann::json* value = reader.Member(json, "", "loop", false)) {
    clip.loop = reader.Bool(*value, "loop").value_or(false);
  }
  if (const nlohmann::json* tracks = reader.Member(json, "", "tracks", true); tracks && clip.length > 0) {
    ReadTracks(reader, *tracks, clip.length, clip);
  }
  if (reader.ProblemCount() != before) return std::nullopt;
  return clip;
}

}  // namespace engine
