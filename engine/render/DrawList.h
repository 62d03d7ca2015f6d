// One camera's draw list for a frame, which the component layer fills and the Renderer draws:
// the camera's matrices and clear colour, the light, and the mesh, line and sprite items.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/space/Math.h"

namespace engine {

struct MeshItem {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;  // null: the built-in lit material
  Matrix4 model{1};                    // local to world
  Color color{1};                      // the shader's inColor
};

struct SpriteItem {
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Material> material;  // null: the built-in sprite material
  Matrix4 model{1};
  Color color{1};
  int sortingOrder = 0;  // higher draws later, on top
};

/// A polyline through world points, drawn as a strip of quads that face the camera.
struct LineItem {
  std::vector<Vector3> points;  // world units
  float width = 0.05f;          // world units
  Color color{1};
  std::shared_ptr<Material> material;  // null: the built-in sprite material (untextured)
};

struct DrawList {
  Matrix4 view{1};        // world to camera
  Matrix4 projection{1};  // camera to clip (GL clip depth -1..1)
  bool clear = true;
  Color clearColor{0, 0, 0, 1};
  Vector3 lightDirection{0.3f, -1.0f, 0.5f};  // the way the light shines, world
  Color lightColor{1, 1, 1, 1};
  Color ambientColor{0.3f, 0.3f, 0.3f, 1};

  std::vector<MeshItem> meshes;
  std::vector<LineItem> lines;
  std::vector<SpriteItem> sprites;
};

}  // namespace engine
