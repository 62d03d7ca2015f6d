/*
 * Turns the world's scene into a finished frame on each Render call. BuildDrawList flattens the
 * scene into a draw list, the renderer draws that list into the context's frame, and the image
 * passes and the overlay then work on the result. The list is filled before the passes run because
 * they derive the frame's alpha region from it. The list and the pass vectors live on between
 * frames so that their storage is reused, which means each frame has to clear or trim what the
 * last one left.
 */
#include "engine/render/RenderSystem.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameAlphaRegion.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererComponent.h"

namespace engine {
namespace {

// Whether the mesh's box, under `toClip` (projection, view and model), lies wholly beyond one
// plane of the view volume, so that none of it can show. Clip space is linear in the corners, so
// the test holds for corners behind the camera too.
bool OutsideView(const Matrix4& toClip, const Mesh& mesh) {
  const Vector3 low = mesh.BoundsMin(), high = mesh.BoundsMax();
  Vector4 corners[8];
  // The bits of i choose low or high for each axis: i = 5 (binary 101) is high x, low y, high z.
  for (int i = 0; i < 8; ++i)
    corners[i] = toClip * Vector4(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z, 1);
  // All eight corners must be beyond the same plane. A box whose corners lie beyond different
  // planes is kept, even if none of it shows, because it might cross the view.
  for (int axis = 0; axis < 3; ++axis) {
    bool allBelow = true, allAbove = true;
    for (const Vector4& corner : corners) {
      allBelow = allBelow && corner[axis] < -corner.w;
      allAbove = allAbove && corner[axis] > corner.w;
    }
    if (allBelow || allAbove) return true;
  }
  return false;
}

// Puts a line into the list's next line item, reusing the storage of the item there.
void AddLine(const LineDrawing& line, std::size_t& lineCount, DrawList& list) {
  // The list grows only when this frame has more lines than it has items; otherwise an item of the
  // last frame is overwritten, every field of it.
  if (lineCount == list.lines.size()) list.lines.emplace_back();
  LineItem& item = list.lines[lineCount++];
  item.points.assign(line.points.begin(), line.points.end());
  item.width = line.width;
  item.color = line.color;
  item.material = line.material.value;
}

void AddItem(const Component& component, const Matrix4& viewProjection, std::size_t& lineCount, DrawList& list) {
  const Matrix4 model = component.transform().LocalToWorld();
  // A renderer of none of these three types adds nothing, and neither does a sprite renderer
  // without a sprite.
  if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&component)) {
    if (sprite->sprite)
      list.sprites.push_back(
          {sprite->sprite.value, sprite->material.value, model, sprite->color, sprite->sortingOrder});
  } else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&component)) {
    std::shared_ptr<Mesh> loaded = mesh->GetMesh();
    if (loaded && !OutsideView(viewProjection * model, *loaded))
      list.meshes.push_back({std::move(loaded), mesh->material.value, model, mesh->color});
  } else if (const auto* line = dynamic_cast<const LineDrawing*>(&component)) {
    // Fewer than two points make no segment to draw.
    if (line->points.size() >= 2) AddLine(*line, lineCount, list);
  }
}

}  // namespace

void BuildDrawList(const Scene& scene, const Camera& camera, DrawList& list) {
  const CameraView view = camera.View();
  list.view = ViewMatrix(view);
  list.projection = ProjectionMatrix(view);
  list.clear = true;
  list.clearColor = camera.clearColor;
  list.meshes.clear();
  list.sprites.clear();
  std::size_t lineCount = 0;  // the line items are refilled in place: their points keep their storage
  const Matrix4 viewProjection = list.projection * list.view;
  for (Renderer* renderer : scene.ComponentsOfType<Renderer>())
    if (!renderer->destroyPending() && renderer->IsActiveAndEnabled())
      AddItem(*renderer, viewProjection, lineCount, list);
  // Drops the items the last frame left over. With 5 lines then and 3 now, items 0 to 2 were
  // overwritten and items 3 and 4 go.
  list.lines.erase(list.lines.begin() + static_cast<std::ptrdiff_t>(lineCount), list.lines.end());
}

std::unique_ptr<RenderSystem> RenderSystem::Create(RenderContext& context, AssetStore& store,
                                                   std::vector<std::string>& problems) {
  std::unique_ptr<RenderSystem> system(new RenderSystem(context, store));
  // The renderer loads through the system's own assets member, so the system has to exist first.
  // On failure the half-made system is released and the problems stay with the caller.
  system->renderer = DrawListRenderer::Create(system->assets, problems);
  if (!system->renderer) return nullptr;
  return system;
}

void RenderSystem::Render(World& world) {
  // Leaves before anything is touched, so the overlay and Present are skipped too.
  if (drawWanted && !drawWanted()) return;
  Camera* camera = world.scene() ? Camera::Main() : nullptr;
  if (camera) {
    BuildDrawList(*world.scene(), *camera, list);
    renderer->Draw(list, context.Frame());
    RunImagePasses(*camera);
  } else {
    ClearFrame();
  }
  // The frame is asked for again here, since the image passes may have made another target the
  // frame.
  if (drawOverlay) drawOverlay(context.Frame());
  if (present) context.Present();
}

void RenderSystem::RunImagePasses(const Camera& camera) {
  // Collected first: a pass may enable or disable components of the camera's object.
  imagePasses.clear();
  for (const auto& component : camera.object().components())
    if (component->HasImagePass() && component->IsActiveAndEnabled()) imagePasses.push_back(component.get());
  if (imagePasses.empty()) {
    // Without this the stats would still tell of an earlier frame that had passes.
    imagePassStats = {};
    return;
  }
  FrameAlphaRegion(list, context.GameWidth(), context.GameHeight(), renderer->defaultSpriteMaterial.get(), alphaRegion);
  chain.Begin(context, alphaRegion, true);
  for (Component* pass : imagePasses) {
    // Fetched anew for each pass, because Next() moves the chain on in between.
    RenderTexture source = chain.SourceTexture(), destination = chain.DestinationTexture();
    pass->OnImagePass(source, destination);
    chain.Next();
  }
  chain.End();
  imagePassStats = chain.LastStats();
}

void RenderSystem::ClearFrame() {
  context.Frame().Bind();
  // glClear obeys the scissor test and the depth mask, so state left by earlier draws could keep
  // part of the colour or all of the depth from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
