// Loading animation clips and controllers from content files: both decode through the shared
// JSON asset decoding (engine/base/JsonAsset.h), so their problems are placed in the files as
// a scene's are, and the content checker learns both kinds.
#pragma once

namespace engine {

/// Registers the checks of `*.clip.json` and `*.controller.json` with the content checker
/// (once, however often it is called).
void RegisterAnimationAssetChecks();

}  // namespace engine
