// The dialogues a level can show: every dialogue named by a component of the scene, with the
// field that names it. Checks of end actions that address the scene by number (a puzzle of the
// puzzle manager, a puzzle position of the camera) walk this list when the level loads.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Asset.h"
#include "engine/core/Scene.h"
#include "game/Scripts/Dialogues/SO_Dialogue.h"

struct SceneDialogue {
  const DialogueData* dialogue;
  std::string path;    // the asset path as written
  std::string holder;  // "Object (@id) › Type.field"
};

/// Every set dialogue of `scene`'s components, inactive objects included, in scene order.
std::vector<SceneDialogue> SceneDialogues(const engine::Scene& scene);
