/*
 * Turns content files into textures, sprites, shaders, materials and meshes, and gathers what went
 * wrong as located problems. The AssetTraits loaders do the work for the asset store, and a loader
 * that needs another asset asks the same store for it, passing the problem list or decode context
 * along. Shader and OBJ parsers report plain text lines, which AppendProblems converts to file,
 * line and message. RenderAssets wraps the store for callers that want problems as strings.
 */
#include "engine/render/RenderAssets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/base/FieldCodec.h"
#include "engine/base/Fields.h"
#include "engine/base/FileRead.h"
#include "engine/base/JsonAsset.h"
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
  // `end` is read on to the terminating zero, which is there because `rest` is the tail of a
  // std::string.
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
    // The longest matching name wins: with files "a" and "a:b", the line "a:b:3: x" starts with
    // both prefixes but belongs to "a:b".
    for (const std::string& file : files)
      if (line.starts_with(file + ":") && (!named || file.size() > named->size())) named = &file;
    // `files` must not be empty. The shader loader puts the shader's own name in first.
    problems.push_back(ToProblem(named ? *named : files.front(), line));
  }
}

// Gives only success or failure, so the callers word the problem themselves.
bool ReadText(const std::string& fullPath, std::string& text) {
  return ReadWholeFile(fullPath, text, limits::kContentFileBytes).Ok();
}

// A material file's shape, declared as a record: the field decoder reads the shader (through
// the store, like any asset field) and reports unknown fields, a missing shader and wrong types.
// Properties are named by the shader's uniforms, so they are read one by one below.
struct MaterialFile {
  Asset<Shader> shader;
  Json properties;
  static constexpr auto fields =
      Fields(Required("shader", &MaterialFile::shader), Designer("properties", &MaterialFile::properties));
};

// Lists of fewer than 2 or more than 4 numbers, or with anything else among them, fail here and
// end in DecodeProperty's report.
bool IsNumberList(const Json& value) {
  return value.is_array() && value.size() >= 2 && value.size() <= 4 &&
         std::all_of(value.begin(), value.end(), [](const Json& number) { return number.is_number(); });
}

// One property: a number is a float, 4 numbers a colour, 2 or 3 a vector (the rest 0), a
// string a texture path.
void DecodeProperty(const std::string& name, const Json& value, Material& material, DecodeContext& context) {
  if (value.is_number()) {
    float number = 0;
    if (detail::ReadFloat(value, number, context)) material.SetFloat(name, number);
  } else if (IsNumberList(value)) {
    // Starting from zeros fills up short lists: [1, 2] becomes (1, 2, 0, 0).
    Vector4 vector(0);
    for (std::size_t i = 0; i < value.size(); ++i) {
      DecodeContext::Scope element(context, i);
      // One bad element drops the whole property, so a half-read vector is never set.
      if (!detail::ReadFloat(value[i], vector[static_cast<int>(i)], context)) return;
    }
    if (value.size() == 4)
      material.SetColor(name, vector);
    else
      material.SetVector(name, vector);
  } else if (value.is_string()) {
    Asset<Texture> texture;
    FieldCodec<Asset<Texture>>::Decode(value, texture, context);
    // Without a loaded texture this passes null, which SetTexture takes as clearing the property.
    material.SetTexture(name, texture.value);
  } else {
    context.Report("expected a number, 2 to 4 numbers or a texture path");
  }
}

void DecodeProperties(const Json& properties, Material& material, DecodeContext& context) {
  DecodeContext::Scope member(context, "properties");
  if (!properties.is_object()) return context.Report("expected an object of named properties");
  for (const auto& [name, value] : properties.items()) {
    // Gives the context the property's name while its value is decoded.
    DecodeContext::Scope property(context, name);
    DecodeProperty(name, value, material, context);
  }
}

// Shared by the file loader and ParseMaterialText, so both apply the same rules. `path` becomes
// the material's name.
std::shared_ptr<Material> DecodeMaterial(const Json& json, const std::string& path, DecodeContext& context) {
  if (!json.is_object()) {
    context.Report("a material is an object with fields");
    return nullptr;
  }
  // The context may hold problems from before, so only an increase in the count tells that this
  // material is at fault.
  const std::size_t before = context.problems().size();
  MaterialFile file;
  FieldCodec<MaterialFile>::Decode(json, file, context);
  // The shader may still be null here. The material is built all the same, so that its properties
  // are decoded and their problems reported in the same run.
  auto material = std::make_shared<Material>(file.shader.value);
  material->name = path;
  // Properties are optional, so a file without them skips the check for an object.
  if (json.contains("properties")) DecodeProperties(file.properties, *material, context);
  // Any problem, even in one property, discards the whole material.
  if (!file.shader || context.problems().size() != before) return nullptr;
  return material;
}

}  // namespace

std::shared_ptr<Texture> AssetTraits<Texture>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  // A readable header is enough to load: the pixels are decoded when first needed. A file whose
  // header does not read is decoded now, to report why.
  int width = 0, height = 0;
  // Damage beyond the header goes unnoticed here and comes up when the pixels are decoded.
  if (ReadPngSize(source.fullPath, width, height)) {
    auto texture = std::make_shared<Texture>(Texture::PngFile{source.fullPath, width, height});
    texture->name = source.path;
    return texture;
  }
  Image image;
  std::string error;
  if (!ReadPng(source.fullPath, image, error)) {
    problems.push_back({DisplayName(source), 0, 0, error});
    return nullptr;
  }
  // Reached when the full decoder manages a file whose size could not be read. The texture then
  // holds its pixels from the start.
  auto texture = std::make_shared<Texture>(std::move(image));
  texture->name = source.path;
  return texture;
}

// A sprite file is the texture file of the same path. The texture is fetched through the store,
// which is why a source without one gives null.
std::shared_ptr<Sprite> AssetTraits<Sprite>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  if (!source.store) return nullptr;
  std::shared_ptr<Texture> texture = source.store->Get<Texture>(source.path, &problems);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>(texture);
  sprite->name = source.path;
  return sprite;
}

// Reads the main file itself and leaves the includes to a callback that Shader::FromText is given.
// The shader's result is returned whether or not problem lines were collected.
std::shared_ptr<Shader> AssetTraits<Shader>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  const std::string file = DisplayName(source);
  std::string text;
  if (!ReadText(source.fullPath, text)) {
    problems.push_back({file, 0, 0, "cannot be read"});
    return nullptr;
  }
  // Included files are content paths, read and named as the store's assets are.
  std::vector<std::string> files{file};
  // Captures `files` by reference, so the list grows as includes are read.
  ShaderIncludeReader include = [&](const std::string& path, std::string& included, std::string& name,
                                    std::string& problem) {
    if (!source.store || !source.store->ReadFile(path, included, problem)) {
      // With a store, ReadFile is handed `problem` directly, so the text is only made up here when
      // there is none.
      if (!source.store) problem = "asset \"" + path + "\" cannot be read";
      return false;
    }
    // The shader is told the same display name that goes into `files`; AppendProblems relies on
    // that to match a problem line to its file.
    name = DisplayName(AssetSource{path, "", source.store});
    files.push_back(name);
    return true;
  };
  std::vector<std::string> lines;
  std::shared_ptr<Shader> shader = Shader::FromText(text, file, lines, include);
  // Has to follow FromText, as `files` is not complete before the includes have been read.
  AppendProblems(files, lines, problems);
  return shader;
}

std::shared_ptr<Material> AssetTraits<Material>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  std::shared_ptr<Material> material;
  // `problems` belongs to the caller and may not be empty, so success is judged by whether the
  // count has grown.
  const std::size_t before = problems.size();
  // The callback leaves its result in `material`, which stays null if the callback does not run.
  detail::DecodeJsonFile(source, problems, [&](const Json& value, DecodeContext& context) {
    material = DecodeMaterial(value, source.path, context);
  });
  return problems.size() == before ? material : nullptr;
}

std::shared_ptr<Mesh> AssetTraits<Mesh>::Load(const AssetSource& source, std::vector<Problem>& problems) {
  const std::string file = DisplayName(source);
  std::string text;
  // The comparison is case-sensitive, so "box.OBJ" is turned down. Checked before reading, to
  // spare the file access.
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
  // Done before the result is looked at, so lines from a successful parse are reported too.
  AppendProblems(file, lines, problems);
  if (!parsed) return nullptr;
  return std::make_shared<Mesh>(std::move(data), source.path);
}

// Decodes a material from text in memory by the rules for files. `file` is the name shown in
// problems, `path` the name given to the material, and `store` supplies the shader and textures it
// refers to.
std::shared_ptr<Material> ParseMaterialText(const std::string& text, const std::string& file, const std::string& path,
                                            AssetStore& store, std::vector<Problem>& problems) {
  std::shared_ptr<Material> material;
  const std::size_t before = problems.size();
  detail::DecodeJsonText(text, file, &store, problems, [&](const Json& value, DecodeContext& context) {
    material = DecodeMaterial(value, path, context);
  });
  return problems.size() == before ? material : nullptr;
}

// Primitives are settled first because they need no store; a null `store` is a problem only for
// OBJ names. Each failing branch adds its own problem before null is returned.
std::shared_ptr<Mesh> LoadMeshNamed(const std::string& name, AssetStore* store, std::vector<Problem>& problems) {
  if (name.starts_with("primitive:")) {
    std::shared_ptr<Mesh> mesh = PrimitiveMesh(name);
    if (!mesh)
      problems.push_back(
          {name, 0, 0, "unknown mesh primitive \"" + name + "\"; use box, sphere, cylinder, plane or quad"});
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

// The store is borrowed and must outlive this object.
RenderAssets::RenderAssets(AssetStore& store) : store(&store) {}

// Members are initialised in the order the class declares them, so `ownStore` has to be declared
// ahead of `store` for get() to return the new store.
RenderAssets::RenderAssets(std::string contentDir)
    : ownStore(std::make_unique<AssetStore>(std::move(contentDir))), store(ownStore.get()) {}

// Collects located problems in a local list first, then appends them as strings. What the caller's
// list already holds is left in place.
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

// Goes through LoadMeshNamed rather than Load<Mesh>, since a name may be a primitive, which the
// store has no file for.
std::shared_ptr<Mesh> RenderAssets::LoadMesh(const std::string& name, Problems& problems) {
  std::vector<Problem> found;
  std::shared_ptr<Mesh> mesh = LoadMeshNamed(name, store, found);
  for (const Problem& problem : found) problems.push_back(problem.ToString());
  return mesh;
}

// Each call builds a new material, even for the same path, and changing one leaves the others
// alone. Its shader and textures still come from the store.
std::shared_ptr<Material> RenderAssets::ParseMaterial(const std::string& text, const std::string& path,
                                                      Problems& problems) {
  std::vector<Problem> found;
  auto material = ParseMaterialText(text, AssetStore::ShownPath(path), path, *store, found);
  for (const Problem& problem : found) problems.push_back(problem.ToString());
  return material;
}

}  // namespace engine
