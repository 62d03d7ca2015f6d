// The state dump (--state): every object of the scene (path, name, id, tag, layer, active,
// activeInHierarchy, world and local position and rotation, scale) and every
// component with all its declared fields, as JSON.
#pragma once

#include <string>

#include "engine/base/Json.h"

namespace engine {

class Scene;

/// The dump of `scene`: {"scene", "frame", "time", "objects": [...]}, objects depth first.
Json DumpSceneState(const Scene& scene);
/// Writes the dump to a file; false when it cannot be written.
bool WriteSceneState(const Scene& scene, const std::string& path);

}  // namespace engine
