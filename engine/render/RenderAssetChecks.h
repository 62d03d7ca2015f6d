// The content checker's (--check) checks of render assets: PNG images, shaders (*.glsl, compiled
// and linked in a headless GL context when one can be made, else parsed only), materials
// (*.material.json) and OBJ meshes.
#pragma once

namespace engine {

/// Registers the checks with ContentChecker; calling it again does nothing.
void RegisterRenderAssetChecks();

}  // namespace engine
