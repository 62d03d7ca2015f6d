// Loading and sharing the renderer's assets from the content folder: textures and sprites (PNG),
// shaders (*.glsl), materials (*.material.json), meshes (primitives and OBJ files).
// Each asset is loaded once and shared. Paths are relative to the content folder and may not
// leave it. Problems are returned as "content/PATH[:LINE]: message" lines; a failed load is null.
//
// Material file:
//   { "shader": "shaders/unlit.glsl",
//     "properties": { "_Color": [1, 0, 0, 1], "_Distance": 2, "_MainTex": "art/a.png" } }
// A number is a float property, an array of 4 numbers a colour (2 or 3 numbers: a vector,
// the rest 0), a string a texture path. `//` comments are allowed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

using Problems = std::vector<std::string>;

class RenderAssets {
 public:
  /// Assets under `contentDir`; messages name files as `displayPrefix` + path.
  explicit RenderAssets(std::string contentDir, std::string displayPrefix = "content/");

  /// True for a relative path that stays inside the content folder (no "..", no root, no "\").
  static bool IsContentPath(const std::string& path);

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
  bool Resolve(const std::string& path, std::string& fullPath, Problems& problems) const;
  bool ReadText(const std::string& path, std::string& text, Problems& problems) const;
  [[nodiscard]] std::string Display(const std::string& path) const { return displayPrefix + path; }

  std::string contentDir, displayPrefix;
  std::map<std::string, std::shared_ptr<Texture>> textures;
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
  std::map<std::string, std::shared_ptr<Shader>> shaders;
  std::map<std::string, std::shared_ptr<Material>> materials;
  std::map<std::string, std::shared_ptr<Mesh>> meshes;
};

}  // namespace engine
