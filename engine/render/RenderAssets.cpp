#include "engine/render/RenderAssets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/base/FileRead.h"
#include "engine/base/JsonText.h"
#include "engine/base/ResourceLimits.h"
#include "engine/mesh/ObjFile.h"

namespace engine {
namespace {

/// How problems name an asset file: its content path when it comes from the store.
std::string DisplayName(const AssetSource& source) {
  return source.store ? AssetStore::ShownPath(source.path) : source.path;
}

/// Turns the renderer's "FILE:LINE: message" and "FILE: message" lines into located problems.
Problem ToProblem(const std::string& file, const std::string& line) {
  if (!line.starts_with(file + ":")) return {file, 0, 0, line};
  std::string_view rest = std::string_view(line).substr(file.size() + 1);
  int number = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  if (error == std::errc() && end != rest.data() && std::string_view(end).starts_with(": "))
    return {file, number, 0, std::string(end + 2)};
  if (rest.starts_with(" ")) rest.remove_prefix(1);
  return {file, 0, 0, std::string(rest)};
}

void AppendProblems(const std::string& file, const std::vector<std::string>& lines, std::vector<Problem>& problems) {
  for (const std::string& line : lines) problems.push_back(ToProblem(file, line));
}

/// As above for lines that may name any of `files` (a shader file and the files it includes);
/// a line naming none of them belongs to the first.
void AppendProblems(const std::vector<std::string>& files, const std::vector<std::string>& lines,
                    std::vector<Problem>& problems) {
  for (const std::string& line : lines) {
    const std::string* named = nullptr;
    for (const std::string& file : files)
      if (line.starts_with(file + ":") && (!named || file.size() > named->size())) named = &file;
    problems.push_back(ToProblem(named ? *named : files.front(), line));
  }
}

bool ReadText(const std::string& fullPath, std::string& text) {
  return ReadWholeFile(fullPath, text, limits::kContentFileBytes).Ok();
}

std::string PointerKey(const std::string& key) {
  std::string escaped;
  for (char c : key) escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return escaped;
}

/// Whether a number, or a number of a list, would overflow a float (1e39 becomes infinity).
bool OutOfFloatRange(const nlohmann::ordered_json& value) {
  auto tooLarge = [](const nlohmann::ordered_json& number) {
    return number.is_number_float() && std::fabs(number.get<double>()) > std::numeric_limits<float>::max();
  };
  if (!value.is_array()) return tooLarge(value);
  return std::any_of(value.begin(), value.end(), tooLarge);
}

bool ReadVector(const nlohmann::ordered_json& value, Vector4& vector) {
  if (!value.is_array() || value.size() < 2 || value.size() > 4) return false;
  vector = Vector4(0);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    vector[static_cast<int>(i)] = value[i].get<float>();
  }
  return true;
}

void ReadProperties(const ParsedJson& parsed, Material& material, AssetStore& store, std::vector<Problem>& problems) {
  if (!parsed.value.contains("properties")) return;
  const auto& properties = parsed.value["properties"];
  if (!properties.is_object()) {
    problems.push_back(parsed.ProblemAt("/properties", "\"properties\" must be an object"));
    return;
  }
  for (const auto& [name, value] : properties.items()) {
    const std::string pointer = "/properties/" + PointerKey(name);
    Vector4 vector;
    if (OutOfFloatRange(value)) {
      problems.push_back(parsed.ProblemAt(
          pointer, "property \"" + name + "\": out of the range of a float (at most 3.4e38 either way)"));
    } else if (value.is_number()) {
      material.SetFloat(name, value.get<float>());
    } else if (value.is_array() && value.size() == 4 && ReadVector(value, vector)) {
      material.SetColor(name, vector);
    } else if (ReadVector(value, vector)) {
      material.SetVector(name, vector);
    } else if (value.is_string()) {
      const std::size_t before = problems.size();
      auto texture = store.Get<Texture>(value.get<std::string>(), &problems);
      for (std::size_t i = before; i < problems.size(); ++i)
        if (problems[i].line <= 0) problems[i] = parsed.ProblemAt(pointer, problems[i].message);
      material.SetTexture(name, texture);
    } else {
      problems.push_back(parsed.ProblemAt(pointer, "property \"" + name + "\": expected a number, 2 to 4 numbers or a texture path"));
    }
  }
}

}  // namespace

std::shared_ptr<Texture> AssetTraits<Texture>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  Image image;
  std::string error;
  if (!ReadPng(source.fullPath, image, error)) {
    problems.push_back({DisplayName(source), 0, 0, error});
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(std::move(image));
  texture->name = source.path;
  return texture;
}

std::shared_ptr<Sprite> AssetTraits<Sprite>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  if (!source.store) return nullptr;
  std::shared_ptr<Texture> texture = source.store->Get<Texture>(source.path, &problems);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>(texture);
  sprite->name = source.path;
  return sprite;
}

std::shared_ptr<Shader> AssetTraits<Shader>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  const std::string file = DisplayName(source);
  std::string text;
  if (!ReadText(source.fullPath, text)) {
    problems.push_back({file, 0, 0, "cannot be read"});
    return nullptr;
  }
  // Included files are content paths, read and named as the store's assets are.
  std::vector<std::string> files{file};
  ShaderIncludeReader include = [&](const std::string& path, std::string& included, std::string& name,
                                    std::string& problem) {
    if (!source.store || !source.store->ReadFile(path, included, problem)) {
      if (!source.store) problem = "asset \"" + path + "\" cannot be read";
      return false;
    }
    name = DisplayName(AssetSource{path, "", source.store});
    files.push_back(name);
    return true;
  };
  std::vector<std::string> lines;
  std::shared_ptr<Shader> shader = Shader::FromText(text, file, lines, include);
  AppendProblems(files, lines, problems);
  return shader;
}

std::shared_ptr<Material> AssetTraits<Material>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  std::string text;
  if (!source.store || !ReadText(source.fullPath, text)) {
    problems.push_back({DisplayName(source), 0, 0, "cannot be read"});
    return nullptr;
  }
  return ParseMaterialText(text, DisplayName(source), source.path, *source.store, problems);
}

std::shared_ptr<Mesh> AssetTraits<Mesh>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  const std::string file = DisplayName(source);
  std::string text;
  if (!source.path.ends_with(".obj")) {
    problems.push_back({file, 0, 0, "meshes are primitives or OBJ files"});
    return nullptr;
  }
  if (!ReadText(source.fullPath, text)) {
    problems.push_back({file, 0, 0, "cannot be read"});
    return nullptr;
  }
  MeshData data;
  std::vector<std::string> lines;
  const bool parsed = ParseObj(text, file, data, lines);
  AppendProblems(file, lines, problems);
  if (!parsed) return nullptr;
  return std::make_shared<Mesh>(std::move(data), source.path);
}

std::shared_ptr<Material> ParseMaterialText(const std::string& text, const std::string& file, const std::string& path,
                                            AssetStore& store, std::vector<Problem>& problems) {
  const std::size_t before = problems.size();
  ParsedJson parsed = ParseJsonText(text, file);
  if (!parsed.Ok() || !parsed.value.is_object()) {
    if (parsed.Ok()) problems.push_back(parsed.ProblemAt("", "not a JSON object"));
    problems.insert(problems.end(), parsed.problems.begin(), parsed.problems.end());
    return nullptr;
  }
  for (const auto& [key, value] : parsed.value.items())
    if (key != "shader" && key != "properties")
      problems.push_back(parsed.ProblemAtKey("/" + PointerKey(key), "unknown field \"" + key + "\"; a material has \"shader\" and \"properties\""));
  if (!parsed.value.contains("shader") || !parsed.value["shader"].is_string()) {
    problems.push_back(parsed.ProblemAt("/shader", "\"shader\" must be the path of a shader file"));
    return nullptr;
  }
  std::size_t shaderStart = problems.size();
  std::shared_ptr<Shader> shader = store.Get<Shader>(parsed.value["shader"].get<std::string>(), &problems);
  for (std::size_t i = shaderStart; i < problems.size(); ++i)
    if (problems[i].line <= 0) problems[i] = parsed.ProblemAt("/shader", problems[i].message);
  auto material = std::make_shared<Material>(shader);
  material->name = path;
  ReadProperties(parsed, *material, store, problems);
  if (!shader || problems.size() != before) return nullptr;
  return material;
}

std::shared_ptr<Mesh> LoadMeshNamed(const std::string& name, AssetStore* store, std::vector<Problem>& problems) {
  if (name.starts_with("primitive:")) {
    std::shared_ptr<Mesh> mesh = PrimitiveMesh(name);
    if (!mesh) problems.push_back({name, 0, 0, "unknown mesh primitive \"" + name + "\"; use box, sphere, cylinder, plane or quad"});
    return mesh;
  }
  if (!name.ends_with(".obj")) {
    problems.push_back({name, 0, 0, "mesh \"" + name + "\": meshes are \"primitive:NAME\" or OBJ files"});
    return nullptr;
  }
  if (!store) {
    problems.push_back({name, 0, 0, "mesh \"" + name + "\": no content folder to load it from"});
    return nullptr;
  }
  return store->Get<Mesh>(name, &problems);
}

RenderAssets::RenderAssets(AssetStore& store) : store(&store) {}

RenderAssets::RenderAssets(std::string contentDir)
    : ownStore(std::make_unique<AssetStore>(std::move(contentDir))), store(ownStore.get()) {}

template <class T>
std::shared_ptr<T> RenderAssets::Load(const std::string& path, Problems& problems) {
  std::vector<Problem> found;
  std::shared_ptr<T> value = store->Get<T>(path, &found);
  for (const Problem& problem : found) problems.push_back(problem.ToString());
  return value;
}

std::shared_ptr<Texture> RenderAssets::LoadTexture(const std::string& path, Problems& problems) {
  return Load<Texture>(path, problems);
}
std::shared_ptr<Sprite> RenderAssets::LoadSprite(const std::string& path, Problems& problems) {
  return Load<Sprite>(path, problems);
}
std::shared_ptr<Shader> RenderAssets::LoadShader(const std::string& path, Problems& problems) {
  return Load<Shader>(path, problems);
}
std::shared_ptr<Material> RenderAssets::LoadMaterial(const std::string& path, Problems& problems) {
  return Load<Material>(path, problems);
}

std::shared_ptr<Mesh> RenderAssets::LoadMesh(const std::string& name, Problems& problems) {
  std::vector<Problem> found;
  std::shared_ptr<Mesh> mesh = LoadMeshNamed(name, store, found);
  for (const Problem& problem : found) problems.push_back(problem.ToString());
  return mesh;
}

std::shared_ptr<Material> RenderAssets::ParseMaterial(const std::string& text, const std::string& path, Problems& problems) {
  std::vector<Problem> found;
  auto material = ParseMaterialText(text, AssetStore::ShownPath(path), path, *store, found);
  for (const Problem& problem : found) problems.push_back(problem.ToString());
  return material;
}

}  // namespace engine
