// The renderer's assets as the content folder holds them: textures and sprites (PNG), shaders
// (*.glsl), materials (*.material.json), meshes (primitives and OBJ files).
//
// Every file asset loads through the AssetStore (AssetTraits<Texture>, <Sprite>, <Shader>,
// <Material>, <Mesh> are declared beside those types), so a scene's `Asset<Material>` field and
// the renderer's own lookups share one cache and one object per path. RenderAssets is the
// renderer's view of that store, with problems as "FILE[:LINE[:COLUMN]]: message" lines.
// Loading needs no GL context: GL objects are made at first use while one is live.
//
// Material file:
//   { "shader": "shaders/unlit.glsl",
//     "properties": { "_Color": [1, 0, 0, 1], "_Distance": 2, "_MainTex": "art/a.png" } }
// A number is a float property, an array of 4 numbers a colour (2 or 3 numbers: a vector,
// the rest 0), a string a texture path. `//` comments are allowed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

using Problems = std::vector<std::string>;

class RenderAssets {
 public:
  /// Assets of `store` (not owned; it must outlive this).
  explicit RenderAssets(AssetStore& store);
  /// Assets of a store of its own over `contentDir`.
  explicit RenderAssets(std::string contentDir);

  [[nodiscard]] AssetStore& Store() { return *store; }

  std::shared_ptr<Texture> LoadTexture(const std::string& path, Problems& problems);
  /// A sprite of the whole texture at `path`, pivot at the centre, 100 pixels per unit.
  std::shared_ptr<Sprite> LoadSprite(const std::string& path, Problems& problems);
  std::shared_ptr<Shader> LoadShader(const std::string& path, Problems& problems);
  /// The material file at `path`; every renderer naming it shares the one Material.
  std::shared_ptr<Material> LoadMaterial(const std::string& path, Problems& problems);
  /// "primitive:box" (sphere, cylinder, plane, quad) or an OBJ file.
  std::shared_ptr<Mesh> LoadMesh(const std::string& name, Problems& problems);

  /// A material parsed from JSON `text` as if it were the file `path`. Not cached.
  std::shared_ptr<Material> ParseMaterial(const std::string& text, const std::string& path, Problems& problems);

 private:
  template <class T>
  std::shared_ptr<T> Load(const std::string& path, Problems& problems);

  std::unique_ptr<AssetStore> ownStore;
  AssetStore* store;
};

/// Parses a material file's `text` (named `file` in problems), loading its shader and textures
/// through `store`. Null when there was any problem.
std::shared_ptr<Material> ParseMaterialText(const std::string& text, const std::string& file, const std::string& path,
                                            AssetStore& store, std::vector<Problem>& problems);

/// The mesh a MeshRenderer's `mesh` field names: a primitive, or an OBJ file through `store`.
/// Null with problems when it cannot be had.
std::shared_ptr<Mesh> LoadMeshNamed(const std::string& name, AssetStore* store, std::vector<Problem>& problems);

}  // namespace engine
