// Renderer components: what the main camera draws each frame. A renderer has a material
// (shared: changing it changes every renderer that holds it) and a colour.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/FieldChecker.h"
#include "engine/base/Fields.h"
#include "engine/core/MaterialColored.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace engine {

class Renderer : public MaterialColored {
 public:
  /// The material; its value may be replaced at run time by one made from a shader.
  Asset<Material> material;
  Color color{1, 1, 1, 1};

  /// The material in use (the renderer's own, or nullptr for the renderer's default).
  Material* GetMaterial() const { return material.get(); }
  void SetMaterial(std::shared_ptr<Material> value) {
    material.path.clear();
    material.value = std::move(value);
  }
  bool SetMaterialColor(const std::string& property, Color value) override {
    Material* used = GetMaterial();
    if (used) used->SetColor(property, value);
    return used != nullptr;
  }
};

class SpriteRenderer : public Renderer {
 public:
  Asset<Sprite> sprite;
  int sortingOrder = 0;
  static constexpr auto fields =
      Fields(Designer("sprite", &SpriteRenderer::sprite), Designer("color", &SpriteRenderer::color),
             Designer("material", &SpriteRenderer::material), Designer("sortingOrder", &SpriteRenderer::sortingOrder));
};

class MeshRenderer : public Renderer {
 public:
  /// "primitive:box", "primitive:sphere", "primitive:cylinder", "primitive:plane",
  /// "primitive:quad", or a mesh file under content/.
  std::string mesh = "primitive:box";
  static constexpr auto fields =
      Fields(Designer("mesh", &MeshRenderer::mesh), Designer("material", &MeshRenderer::material),
             Designer("color", &MeshRenderer::color));

  /// The mesh, loaded on first use (nullptr when it cannot be loaded; the error is logged once).
  std::shared_ptr<Mesh> GetMesh() const;
  /// Load-time check: a known primitive, or an OBJ file that loads.
  void CheckFields(FieldChecker& checker) const;

 private:
  mutable std::shared_ptr<Mesh> loaded;
  mutable std::string loadedFrom;
  mutable bool loadTried = false;
};

/// A line through a list of world points (world units, not moved by the object's transform).
class LineDrawing : public Renderer {
 public:
  std::vector<Vector3> points;
  float width = 0.05f;
  static constexpr auto fields =
      Fields(Designer("points", &LineDrawing::points), Designer("width", &LineDrawing::width, AtLeast(0)),
             Designer("color", &LineDrawing::color), Designer("material", &LineDrawing::material));

  void SetPoints(std::vector<Vector3> newPoints) { points = std::move(newPoints); }
};

}  // namespace engine
