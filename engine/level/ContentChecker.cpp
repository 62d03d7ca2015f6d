#include "engine/level/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/base/AssetKinds.h"
#include "engine/base/AssetStore.h"
#include "engine/base/ResourceLimits.h"
#include "engine/level/SceneLoader.h"

namespace engine {
namespace {

constexpr std::string_view kScenesFolder = "scenes/", kSceneSuffix = ".scene.json";

// A scene under scenes/ is checked by the name that loads it: its path there without the
// suffix ("chapter/Level2" for scenes/chapter/Level2.scene.json). A layout elsewhere (the pause
// overlay under ui/) is loaded by its path, and checked at that path.
void CheckScene(AssetStore& store, const std::string& path, std::vector<Problem>& problems) {
  if (path.starts_with(kScenesFolder)) {
    const std::string name =
        path.substr(kScenesFolder.size(), path.size() - kScenesFolder.size() - kSceneSuffix.size());
    SceneLoadResult result = LoadSceneByName(store, name);
    problems.insert(problems.end(), result.problems.begin(), result.problems.end());
    return;
  }
  std::string text, problem;
  if (!store.ReadFile(path, text, problem, limits::kSceneFileBytes, "a scene file")) {
    problems.push_back({AssetStore::ShownPath(path), 0, 0, problem});
    return;
  }
  std::string name = std::filesystem::path(path).filename().string();
  name.resize(name.size() - kSceneSuffix.size());
  SceneLoadResult result = LoadSceneText(text, AssetStore::ShownPath(path), name, &store);
  problems.insert(problems.end(), result.problems.begin(), result.problems.end());
}

}  // namespace

std::vector<Problem> ContentChecker::CheckAll(AssetStore& store) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(store.root(), error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Named by where the walk found it: a link keeps its own name, and the store refuses it
    // when it leads out of the content folder.
    if (it->is_regular_file()) files.push_back(it->path().lexically_relative(store.root()).generic_string());
  }
  std::sort(files.begin(), files.end());
  std::vector<Problem> problems;
  if (error) problems.push_back({store.root(), 0, 0, "cannot list the content folder: " + error.message()});
  for (const std::string& file : files) {
    if (file.ends_with(".scene.json")) {
      CheckScene(store, file, problems);
      continue;
    }
    for (const auto& [suffix, check] : AssetKinds::All())
      if (file.ends_with(suffix)) {
        check(store, file, problems);
        break;
      }
  }
  return problems;
}

}  // namespace engine
