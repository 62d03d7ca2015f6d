// The scene loader: reads a level file (JSON with comments) into a Scene, applying defaults,
// resolving "@id" and "@id:Type" references once every object exists, and reporting every
// problem of the file as one located line. A scene with problems is not returned.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/level/Problem.h"

namespace engine {

class AssetStore;

struct SceneLoadResult {
  std::unique_ptr<Scene> scene;  // nullptr when there are problems
  std::vector<Problem> problems;
};

/// Loads a scene from text; `fileName` names the file in problems.
SceneLoadResult LoadSceneText(std::string_view text, const std::string& fileName, const std::string& sceneName,
                              AssetStore* assets);
/// Loads content/scenes/NAME.scene.json through the asset store.
SceneLoadResult LoadSceneByName(AssetStore& assets, const std::string& sceneName);

/// The content path of a scene's file: "scenes/NAME.scene.json".
std::string ScenePath(const std::string& sceneName);

}  // namespace engine
