#include "engine/render/RenderAssets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/MeshPrimitives.h"
#include "engine/render/ObjFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

bool ReadVector(const Json& value, Vector4& vector) {
  if (!value.is_array() || value.size() < 2 || value.size() > 4) return false;
  vector = Vector4(0);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    vector[static_cast<int>(i)] = value[i].get<float>();
  }
  return true;
}

}  // namespace

RenderAssets::RenderAssets(std::string contentDir, std::string displayPrefix)
    : contentDir(std::move(contentDir)), displayPrefix(std::move(displayPrefix)) {}

bool RenderAssets::IsContentPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos || path.find(':') != std::string::npos)
    return false;
  std::istringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part == ".." || part == "." || part.empty()) return false;
  }
  return path.back() != '/';
}

bool RenderAssets::Resolve(const std::string& path, std::string& fullPath, Problems& problems) const {
  if (!IsContentPath(path)) {
    problems.push_back(Display(path) + ": not a path inside the content folder");
    return false;
  }
  fullPath = contentDir + "/" + path;
  return true;
}

bool RenderAssets::ReadText(const std::string& path, std::string& text, Problems& problems) const {
  std::string fullPath;
  if (!Resolve(path, fullPath, problems)) return false;
  std::ifstream file(fullPath, std::ios::binary);
  if (!file) {
    problems.push_back(Display(path) + ": file not found");
    return false;
  }
  std::ostringstream buffer;
  buffer << file.rdbuf();
  text = buffer.str();
  return true;
}

std::shared_ptr<Texture> RenderAssets::LoadTexture(const std::string& path, Problems& problems) {
  if (auto found = textures.find(path); found != textures.end()) return found->second;
  std::string fullPath, error;
  Image image;
  if (!Resolve(path, fullPath, problems)) return nullptr;
  if (!ReadPng(fullPath, image, error)) {
    problems.push_back(Display(path) + ": " + (error == "cannot open the file" ? "file not found" : error));
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(std::move(image));
  texture->name = path;
  textures[path] = texture;
  return texture;
}

std::shared_ptr<Sprite> RenderAssets::LoadSprite(const std::string& path, Problems& problems) {
  if (auto found = sprites.find(path); found != sprites.end()) return found->second;
  std::shared_ptr<Texture> texture = LoadTexture(path, problems);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>(texture);
  sprite->name = path;
  sprites[path] = sprite;
  return sprite;
}

std::shared_ptr<Shader> RenderAssets::LoadShader(const std::string& path, Problems& problems) {
  if (auto found = shaders.find(path); found != shaders.end()) return found->second;
  std::string text;
  if (!ReadText(path, text, problems)) return nullptr;
  std::shared_ptr<Shader> shader = Shader::FromText(text, Display(path), problems);
  if (shader) shaders[path] = shader;
  return shader;
}

std::shared_ptr<Material> RenderAssets::LoadMaterial(const std::string& path, Problems& problems) {
  if (auto found = materials.find(path); found != materials.end()) return found->second;
  std::string text;
  if (!ReadText(path, text, problems)) return nullptr;
  std::shared_ptr<Material> material = ParseMaterial(text, path, problems);
  if (material) materials[path] = material;
  return material;
}

std::shared_ptr<Material> RenderAssets::ParseMaterial(const std::string& text, const std::string& path,
                                                      Problems& problems) {
  const std::size_t before = problems.size();
  Json root = Json::parse(text, nullptr, false, true);
  if (root.is_discarded() || !root.is_object()) {
    problems.push_back(Display(path) + ": not a JSON object");
    return nullptr;
  }
  for (const auto& [key, value] : root.items()) {
    if (key != "shader" && key != "properties") problems.push_back(Display(path) + ": unknown field \"" + key + "\"");
  }
  if (!root.contains("shader") || !root["shader"].is_string()) {
    problems.push_back(Display(path) + ": \"shader\" must be the path of a shader file");
    return nullptr;
  }
  std::shared_ptr<Shader> shader = LoadShader(root["shader"].get<std::string>(), problems);
  auto material = std::make_shared<Material>(shader);
  material->name = path;
  Json properties = root.contains("properties") ? root["properties"] : Json::object();
  if (!properties.is_object()) {
    problems.push_back(Display(path) + ": \"properties\" must be an object");
    properties = Json::object();
  }
  for (const auto& [name, value] : properties.items()) {
    Vector4 vector;
    if (value.is_number()) material->SetFloat(name, value.get<float>());
    else if (value.is_array() && value.size() == 4 && ReadVector(value, vector)) material->SetColor(name, vector);
    else if (ReadVector(value, vector)) material->SetVector(name, vector);
    else if (value.is_string()) material->SetTexture(name, LoadTexture(value.get<std::string>(), problems));
    else problems.push_back(Display(path) + ": property \"" + name + "\": expected a number, 2 to 4 numbers or a texture path");
  }
  if (!shader || problems.size() != before) return nullptr;
  return material;
}

std::shared_ptr<Mesh> RenderAssets::LoadMesh(const std::string& name, Problems& problems) {
  if (name.starts_with("primitive:")) {
    std::shared_ptr<Mesh> mesh = PrimitiveMesh(name);
    if (!mesh) problems.push_back("unknown mesh primitive \"" + name + "\"; use box, sphere, cylinder, plane or quad");
    return mesh;
  }
  if (auto found = meshes.find(name); found != meshes.end()) return found->second;
  if (!name.ends_with(".obj")) {
    problems.push_back(Display(name) + ": meshes are primitives or OBJ files");
    return nullptr;
  }
  std::string text;
  MeshData data;
  if (!ReadText(name, text, problems) || !ParseObj(text, Display(name), data, problems)) return nullptr;
  auto mesh = std::make_shared<Mesh>(std::move(data), name);
  meshes[name] = mesh;
  return mesh;
}

}  // namespace engine
