// The scene loader: reads a level file (JSON with comments) into a Scene, applying defaults,
// resolving "@id" and "@id:Type" references once every object exists, and reporting every
// problem of the file as one located line. A scene with problems is not returned.
//
// A scene is content/scenes/NAME.scene.json, JSON with `//` comments:
//
//   { "objects": [
//       { "name": "Main Camera", "id": "cam", "tag": "MainCamera", "layer": "Default", "active": true,
//         "position": [0, 0, -10], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "Camera", "enabled": true, "fieldOfView": 60 } ],
//         "children": [] } ] }
//
// Every key but "name" is optional. "layer" is a name (content/layers.json, or the built-in
// Default, TransparentFX, IgnoreRays, Water, UI) or a number 0 to 31; "rotation" is Euler
// angles in degrees. A component entry is its "type", an optional "enabled" and its declared
// fields by name (engine/base/Fields.h). A field refers to an object as "@id" and to a
// component as "@id:Type" (the first of that type on the object; "@id" alone finds the first
// of the field's type), to an asset by its path relative to content/ (which it may not leave).
// Enumerations are names (or numbers), vectors and colours arrays, value records objects.
// Each problem is one line, `FILE:LINE:COL: Object (@id) › Type.field: message`, in file order;
// a component's own CheckFields runs when its fields read without a problem.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DecodeContext.h"
#include "engine/base/Problem.h"
#include "engine/core/Scene.h"

namespace engine {

class AssetStore;

struct SceneLoadResult {
  std::unique_ptr<Scene> scene;  // nullptr when there are problems
  std::vector<Problem> problems;
  std::vector<SceneNameUse> sceneNames;  // fields naming scenes to load (engine::SceneName())
};

/// Loads a scene from text; `fileName` names the file in problems.
SceneLoadResult LoadSceneText(std::string_view text, const std::string& fileName, const std::string& sceneName,
                              AssetStore* assets);
/// Loads content/scenes/NAME.scene.json through the asset store (at most
/// limits::kSceneFileBytes); every scene name its fields give must name a scene there too.
SceneLoadResult LoadSceneByName(AssetStore& assets, const std::string& sceneName);

/// The content path of a scene's file: "scenes/NAME.scene.json".
std::string ScenePath(const std::string& sceneName);

}  // namespace engine
