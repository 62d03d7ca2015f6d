/*
 * Turns the mesh name of a collider into shared, read-only triangles. LoadColliderMesh first has
 * MeshNameProblem judge the text, then takes the name to the primitives or to the OBJ files; both
 * ways build mesh data and pass it through ToTriangleMesh. Each way keeps its own static map, so
 * colliders naming the same mesh hold one copy. On failure the result is nullptr and the reason is
 * in the problem string.
 */
#include "engine/physics/ColliderMesh.h"

#include <map>

#include "engine/base/AssetStore.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/mesh/ObjFile.h"

namespace engine {
namespace {

constexpr std::string_view kPrimitivePrefix = "primitive:";

std::shared_ptr<const TriangleMesh> LoadPrimitive(const std::string& mesh, std::string& problem) {
  // At most five primitives: they stay for the program run.
  static std::map<std::string, std::shared_ptr<const TriangleMesh>> primitives;
  if (auto found = primitives.find(mesh); found != primitives.end()) return found->second;
  std::optional<MeshData> data = PrimitiveMeshData(mesh);
  if (!data) {
    problem = "unknown mesh primitive \"" + mesh + "\"; use box, sphere, cylinder, plane or quad";
    return nullptr;
  }
  auto triangles = std::make_shared<const TriangleMesh>(ToTriangleMesh(*data));
  primitives.emplace(mesh, triangles);
  return triangles;
}

std::shared_ptr<const TriangleMesh> LoadFile(const std::string& path, std::string& problem) {
  AssetStore* store = AssetStore::Current();
  if (!store) {
    problem = "no content folder to read \"" + path + "\" from";
    return nullptr;
  }
  // Shared while some collider holds them; a later scene reads the file again.
  static std::map<std::string, std::weak_ptr<const TriangleMesh>> files;
  // The root is part of the key, so the same path under another content folder is another mesh.
  const std::string key = store->root() + "\n" + path;
  // An entry whose mesh has expired fails the lock and falls through to a fresh read.
  if (auto found = files.find(key); found != files.end())
    if (auto shared = found->second.lock()) return shared;
  std::string text;
  if (!store->ReadFile(path, text, problem)) return nullptr;
  MeshData data;
  std::vector<std::string> problems;
  if (!ParseObj(text, AssetStore::ShownPath(path), data, problems)) {
    problem = problems.empty() ? AssetStore::ShownPath(path) + ": not a readable OBJ file" : problems.front();
    return nullptr;
  }
  auto triangles = std::make_shared<const TriangleMesh>(ToTriangleMesh(data));
  // Assigned rather than emplaced: emplace would leave an expired entry in place, and the file
  // would be read on each later call.
  files[key] = triangles;
  return triangles;
}

}  // namespace

TriangleMesh ToTriangleMesh(const MeshData& data) {
  TriangleMesh triangles;
  triangles.positions = data.positions;
  // Kept only with one coordinate per position, since triangles index both lists with the same
  // number.
  if (data.texCoords.size() == data.positions.size()) triangles.textureCoordinates = data.texCoords;
  triangles.indices = data.indices;
  return triangles;
}

std::shared_ptr<const TriangleMesh> LoadColliderMesh(const std::string& mesh, std::string& problem) {
  if (std::string early = MeshNameProblem(mesh); !early.empty()) {
    problem = early;
    return nullptr;
  }
  return mesh.starts_with(kPrimitivePrefix) ? LoadPrimitive(mesh, problem) : LoadFile(mesh, problem);
}

std::string MeshNameProblem(const std::string& mesh) {
  if (mesh.starts_with(kPrimitivePrefix)) {
    // Cuts off the prefix, so "primitive:box" leaves "box"; the match is exact, and
    // "primitive:Box" is refused.
    const std::string_view kind = std::string_view(mesh).substr(kPrimitivePrefix.size());
    for (std::string_view known : {"box", "sphere", "cylinder", "plane", "quad"})
      if (kind == known) return {};
    return "unknown mesh primitive \"" + mesh + "\"; use box, sphere, cylinder, plane or quad";
  }
  if (!AssetStore::IsContentPath(mesh)) return "\"" + mesh + "\" is not a path inside content/";
  if (!mesh.ends_with(".obj")) return "\"" + mesh + "\": meshes are primitives or OBJ files";
  return {};
}

}  // namespace engine
