// The render step of the frame loop (step 9): the main camera draws the scene's active and
// enabled renderers (meshes, then lines, then sprites by sorting order), cleared to the
// camera's colour; then the camera object's image passes run in component order (no pass is
// followed by a copy: the target holding the last image becomes the frame); then the
// overlay (the UI) draws over the result; then the frame is shown. With no main camera the
// frame is cleared to black and only the overlay draws.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/ImagePassChain.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Camera;

class RenderSystem : public FrameSystem {
 public:
  /// A system drawing into `context` (not owned), its built-in shaders from `store`. Null with
  /// problems when they do not load.
  static std::unique_ptr<RenderSystem> Create(RenderContext& context, AssetStore& store,
                                              std::vector<std::string>& problems);

  void Render(World& world) override;

  /// Called each frame after the image passes with the frame, before it is shown (the UI).
  void SetOverlay(std::function<void(RenderTarget&)> overlay) { drawOverlay = std::move(overlay); }
  /// Whether Render shows the frame in the window at its end (on; benchmarks turn it off).
  void SetPresent(bool value) { present = value; }
  /// Asked at each frame's render step whether to draw it (every frame while unset). A frame not
  /// drawn leaves the last drawn one in place; nothing else of the frame changes.
  void SetDrawWanted(std::function<bool()> wanted) { drawWanted = std::move(wanted); }

  /// The draw-list renderer, for overlays that draw lists of their own.
  [[nodiscard]] DrawListRenderer& Renderer() { return *renderer; }
  [[nodiscard]] RenderContext& Context() { return context; }
  /// The draw list of the last frame with a main camera.
  [[nodiscard]] const DrawList& LastDrawList() const { return list; }
  [[nodiscard]] const RenderStats& LastStats() const { return renderer->LastStats(); }
  /// What the image passes of the last drawn frame did (all zero without a pass).
  [[nodiscard]] const ImagePassStats& LastImagePassStats() const { return imagePassStats; }

 private:
  RenderSystem(RenderContext& context, AssetStore& store) : context(context), assets(store) {}
  void FillDrawList(const Scene& scene, const Camera& camera);
  void RunImagePasses(const Camera& camera);
  void ClearFrame();

  RenderContext& context;
  RenderAssets assets;
  std::unique_ptr<DrawListRenderer> renderer;
  ImagePassChain chain;
  ImagePassStats imagePassStats;
  std::vector<PixelRect> alphaRegion;   // of the last frame, kept to reuse its storage
  std::vector<Component*> imagePasses;  // likewise
  DrawList list;
  std::function<void(RenderTarget&)> drawOverlay;
  std::function<bool()> drawWanted;
  bool present = true;
};

/// Fills `list` with what `camera` sees of `scene`: its matrices and clear colour and an item for
/// every active, enabled renderer with something to draw, in scene order. A mesh whose vertices'
/// box lies wholly outside the camera's view is left out (its shader is taken to place vertices
/// by the model, view and projection matrices, as every mesh shader does).
void BuildDrawList(const Scene& scene, const Camera& camera, DrawList& list);

}  // namespace engine
