// Draws a frame's draw list into a render target: meshes first (depth tested and written, in
// list order), then lines (depth tested, blended), then sprites (depth tested, not written,
// alpha-blended) sorted by sorting order, then far to near, then list order. Every pass of an
// item's material is drawn, in order. Face culling is off: every triangle is two-sided.
// (Not to be confused with the Renderer component base class of RendererComponent.h.)
#pragma once

#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/VertexArray.h"

namespace engine {

struct RenderStats {
  int drawCalls = 0;
  int sprites = 0;
};

class DrawListRenderer {
 public:
  /// A renderer with the built-in materials from `assets` ("shaders/sprite.glsl" for sprites
  /// and lines, "shaders/lit.glsl" for meshes). Needs a live context; null with problems when
  /// the built-in shaders do not load.
  static std::unique_ptr<DrawListRenderer> Create(RenderAssets& assets, Problems& problems);
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  /// Draws `list` into `target` (the frame, usually).
  void Draw(const DrawList& list, RenderTarget& target);
  /// Counts of the last Draw.
  [[nodiscard]] const RenderStats& LastStats() const { return stats; }

  /// The materials used for items that name none. Shared, so they can be changed.
  std::shared_ptr<Material> defaultSpriteMaterial;
  std::shared_ptr<Material> defaultMeshMaterial;

 private:
  struct DynamicVertex {
    Vector3 position;
    Vector2 texCoord;
    Color color;
  };
  struct SortedSprite {
    const SpriteItem* item;
    float depth;
    std::size_t order;
  };

  DrawListRenderer() = default;
  void DrawMeshes(const DrawList& list);
  void DrawLines(const DrawList& list);
  void DrawSprites(const DrawList& list);
  void DrawSpriteBatch(std::size_t begin, std::size_t end);  // sorted[begin, end)
  void DrawDynamic(Material& material, Texture* mainTexture, int indexCount);
  void UploadDynamic(const std::vector<DynamicVertex>& vertices, const std::vector<std::uint32_t>& indices);
  void SetCameraUniforms(const ShaderPass& pass, const Matrix4& model) const;
  void MakeDynamicBuffers();

  const DrawList* current = nullptr;
  Matrix4 viewProjection{1};
  RenderStats stats;
  VertexArray geometry;  // the dynamic vertices of sprites and lines
  // Kept from draw to draw, so that a frame's drawing reuses their storage.
  std::vector<DynamicVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<LineVertex> lineVertices;
  std::vector<Vector3> linePoints;
  std::vector<SortedSprite> sorted;
};

/// Sets GL blending for a pass: its own `#pragma blend`, or `fallback` when it has none.
void ApplyBlend(PassBlend passBlend, PassBlend fallback);

}  // namespace engine
