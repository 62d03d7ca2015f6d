#include "engine/anim/AnimationAssets.h"

#include <optional>

#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"
#include "engine/base/AssetStore.h"
#include "engine/base/AssetKinds.h"

namespace engine {

std::string AssetPathToJsonPointer(std::string_view path) {
  if (path == "(top)") return "";
  std::string pointer;
  std::size_t at = 0;
  while (at < path.size()) {
    if (path[at] == '.') {
      ++at;
    } else if (path[at] == '[') {
      const std::size_t close = path.find(']', at);
      if (close == std::string_view::npos) break;
      pointer += "/";
      pointer += path.substr(at + 1, close - at - 1);
      at = close + 1;
    } else {
      const std::size_t end = std::min(path.find_first_of(".[", at), path.size());
      pointer = JsonPointerChild(pointer, path.substr(at, end - at));
      at = end;
    }
  }
  return pointer;
}

Problem LocateAssetProblem(const ParsedJson& parsed, const std::string& problem) {
  const std::size_t colon = problem.find(": ");
  if (colon == std::string::npos) return parsed.ProblemAt("", problem);
  const std::string pointer = AssetPathToJsonPointer(std::string_view(problem).substr(0, colon));
  if (problem.compare(colon + 2, 11, "unknown key") == 0) return parsed.ProblemAtKey(pointer, problem);
  return parsed.ProblemAt(pointer, problem);
}

namespace {

// The file's text parsed with places; nothing (the problems recorded) when it cannot be read.
std::optional<ParsedJson> ReadAssetJson(const AssetSource& source, std::vector<Problem>& problems) {
  std::string text, problem;
  if (!source.store || !source.store->ReadFile(source.path, text, problem)) {
    problems.push_back({source.store ? AssetStore::ShownPath(source.path) : source.path, 0, 0,
                        problem.empty() ? "no asset store to read from" : problem});
    return std::nullopt;
  }
  ParsedJson parsed = ParseJsonText(text, AssetStore::ShownPath(source.path));
  if (!parsed.Ok()) {
    problems.insert(problems.end(), parsed.problems.begin(), parsed.problems.end());
    return std::nullopt;
  }
  return parsed;
}

void AddLocated(const ParsedJson& parsed, const std::vector<std::string>& lines, std::vector<Problem>& problems) {
  for (const std::string& line : lines) problems.push_back(LocateAssetProblem(parsed, line));
}

}  // namespace

std::shared_ptr<Clip> AssetTraits<Clip>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  const auto parsed = ReadAssetJson(source, problems);
  if (!parsed) return nullptr;
  std::vector<std::string> lines;
  auto clip = ParseClip(nlohmann::json(parsed->value), lines);
  AddLocated(*parsed, lines, problems);
  return clip ? std::make_shared<Clip>(std::move(*clip)) : nullptr;
}

std::shared_ptr<ControllerAsset> AssetTraits<ControllerAsset>::Load(const AssetSource& source,
                                                                    std::vector<Problem>& problems) {
  const auto parsed = ReadAssetJson(source, problems);
  if (!parsed) return nullptr;
  std::vector<std::string> lines;
  std::vector<Problem> clipProblems;
  auto controller = ParseController(nlohmann::json(parsed->value), lines);
  if (controller) {
    // Clips go through the store, which keeps their paths inside content/ and shares them.
    AttachClips(
        *controller,
        [&](const std::string& clipPath) -> std::shared_ptr<const Clip> {
          return source.store->Get<Clip>(clipPath, &clipProblems);
        },
        lines);
  }
  AddLocated(*parsed, lines, problems);
  problems.insert(problems.end(), clipProblems.begin(), clipProblems.end());
  if (!controller || !lines.empty() || !clipProblems.empty()) return nullptr;
  return std::make_shared<ControllerAsset>(std::move(*controller));
}

namespace {

void CheckClip(AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
  store.Get<Clip>(path, &problems);
}

// A controller's broken clip is reported where the clip itself is checked; here only the
// controller's own lines and the clips that cannot be read at all.
void CheckController(AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
  std::vector<Problem> found;
  store.Get<ControllerAsset>(path, &found);
  const std::string file = AssetStore::ShownPath(path);
  for (Problem& problem : found)
    if (problem.line == 0 || problem.file == file) problems.push_back(std::move(problem));
}

}  // namespace

void RegisterAnimationAssetChecks() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AssetKinds::Register(".clip.json", CheckClip);
  AssetKinds::Register(".controller.json", CheckController);
}

}  // namespace engine
