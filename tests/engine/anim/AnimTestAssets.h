// Builds controllers for the animation tests from JSON text and from the fixtures folder, and
// decodes clips and controllers with their problems as messages.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Controller.h"
#include "engine/anim/ControllerInstance.h"
#include "engine/base/DecodeContext.h"

namespace engine::test {

inline std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& problem : problems) text += problem + "\n";
  return text;
}

/// Runs `decode` with a context of no file: each problem is its message ("tracks[0].keys: ...").
template <class Decode>
auto DecodeWithMessages(std::vector<std::string>& problems, Decode decode) {
  DecodeContext context("", nullptr, nullptr);
  auto result = decode(context);
  // Messages are appended, so one list can gather the problems of several decodes. The result is
  // returned even when there were problems, so the caller has to look at both.
  for (const Problem& problem : context.problems()) problems.push_back(problem.message);
  return result;
}

inline std::optional<Clip> ParseClip(const Json& json, std::vector<std::string>& problems) {
  return DecodeWithMessages(problems, [&](DecodeContext& context) { return DecodeClip(json, context); });
}

inline std::optional<ControllerAsset> ParseController(const Json& json, std::vector<std::string>& problems) {
  return DecodeWithMessages(problems, [&](DecodeContext& context) { return DecodeController(json, context); });
}

// The lambda returns 0 because DecodeWithMessages keeps the result in a variable, which cannot be
// void. The qualified name calls the engine's function, not this wrapper.
inline void AttachClips(ControllerAsset& controller, const ClipSource& source, std::vector<std::string>& problems) {
  DecodeWithMessages(problems, [&](DecodeContext& context) {
    engine::AttachClips(controller, source, context);
    return 0;
  });
}

// A file that does not open is recorded as a failure with its name; parsing the failed stream then
// throws, so the caller gets no value.
inline nlohmann::json LoadFixture(const std::string& name) {
  std::ifstream file(std::string(TEST_SOURCE_DIR) + "/fixtures/anim/" + name);
  EXPECT_TRUE(file) << name;
  return nlohmann::json::parse(file);
}

/// Clips by path; a path not in `clips` is read from fixtures/anim/ by its file name.
inline std::shared_ptr<const ControllerAsset> BuildController(const nlohmann::json& json,
                                                              const std::map<std::string, std::string>& clips = {}) {
  std::vector<std::string> problems;
  auto controller = ParseController(json, problems);
  EXPECT_TRUE(controller) << Joined(problems);
  // The test has already failed here; an empty controller spares callers a null check.
  if (!controller) return std::make_shared<ControllerAsset>();
  AttachClips(
      *controller,
      [&](const std::string& path) -> std::shared_ptr<const Clip> {
        const auto found = clips.find(path);
        // A path "clips/a.clip.json" is read as "a.clip.json". Without a slash rfind gives npos,
        // and adding 1 wraps to 0, so the whole path is the name.
        const nlohmann::json clipJson =
            found != clips.end() ? nlohmann::json::parse(found->second) : LoadFixture(path.substr(path.rfind('/') + 1));
        // Problems in a clip land in the list before those of AttachClips, which are copied only
        // once it has returned.
        auto clip = ParseClip(clipJson, problems);
        return clip ? std::make_shared<const Clip>(std::move(*clip)) : nullptr;
      },
      problems);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  return std::make_shared<const ControllerAsset>(std::move(*controller));
}

// Without this overload a string literal would convert to a JSON string value instead of being
// parsed.
inline std::shared_ptr<const ControllerAsset> BuildController(const char* json,
                                                              const std::map<std::string, std::string>& clips = {}) {
  return BuildController(nlohmann::json::parse(json), clips);
}

}  // namespace engine::test
