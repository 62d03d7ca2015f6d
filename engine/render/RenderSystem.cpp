#include "engine/render/RenderSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererComponent.h"
#include "engine/camera/Camera.h"

namespace engine {
namespace {

void AddItem(const Component& component, DrawList& list) {
  const Matrix4 model = component.transform().LocalToWorld();
  if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&component)) {
    if (sprite->sprite) list.sprites.push_back({sprite->sprite.value, sprite->material.value, model, sprite->color, sprite->sortingOrder});
  } else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&component)) {
    if (std::shared_ptr<Mesh> loaded = mesh->GetMesh()) list.meshes.push_back({std::move(loaded), mesh->material.value, model, mesh->color});
  } else if (const auto* line = dynamic_cast<const LineDrawing*>(&component)) {
    if (line->points.size() >= 2) list.lines.push_back({line->points, line->width, line->color, line->material.value});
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
  list.lines.clear();
  list.sprites.clear();
  for (Renderer* renderer : scene.ComponentsOfType<Renderer>())
    if (!renderer->destroyPending() && renderer->IsActiveAndEnabled()) AddItem(*renderer, list);
}

std::unique_ptr<RenderSystem> RenderSystem::Create(RenderContext& context, AssetStore& store,
                                                   std::vector<std::string>& problems) {
  std::unique_ptr<RenderSystem> system(new RenderSystem(context, store));
  system->renderer = DrawListRenderer::Create(system->assets, problems);
  if (!system->renderer) return nullptr;
  return system;
}

void RenderSystem::Render(World& world) {
  Camera* camera = world.scene() ? Camera::Main() : nullptr;
  if (camera) {
    BuildDrawList(*world.scene(), *camera, list);
    renderer->Draw(list, context.Frame());
    RunImagePasses(*camera);
  } else {
    ClearFrame();
  }
  if (drawOverlay) drawOverlay(context.Frame());
  if (present) context.Present();
}

void RenderSystem::RunImagePasses(const Camera& camera) {
  // Collected first: a pass may enable or disable components of the camera's object.
  std::vector<Component*> passes;
  for (const auto& component : camera.object().components())
    if (component->HasImagePass() && component->IsActiveAndEnabled()) passes.push_back(component.get());
  if (passes.empty()) return;
  chain.Begin(context.Frame());
  for (Component* pass : passes) {
    RenderTexture source(chain.Source()), destination(chain.Destination());
    pass->OnImagePass(source, destination);
    chain.Next();
  }
  chain.End();
}

void RenderSystem::ClearFrame() {
  context.Frame().Bind();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
