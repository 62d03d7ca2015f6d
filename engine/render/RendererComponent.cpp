/*
 * Loads the mesh a renderer names and checks that name ahead of use: GetMesh keeps its result for
 * as long as the name stays the same, while CheckFields reports to a FieldChecker and leaves that
 * cache alone.
 */
#include "engine/render/RendererComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"

namespace engine {

std::shared_ptr<Mesh> MeshRenderer::GetMesh() const {
  // A failed load is kept too: until the name changes, later calls return null without loading or
  // reporting again.
  if (loadTried && loadedFrom == mesh) return loaded;
  loadTried = true;
  loadedFrom = mesh;
  std::vector<Problem> problems;
  loaded = LoadMeshNamed(mesh, AssetStore::Current(), problems);
  if (!loaded) ReportProblem("mesh", problems.empty() ? "cannot be loaded" : problems.front().ToString());
  return loaded;
}

void MeshRenderer::CheckFields(FieldChecker& checker) const {
  std::vector<Problem> problems;
  AssetStore* store = checker.assets();
  // Without a store only "primitive:" names are loaded; another name is just checked for its
  // ".obj" ending.
  if (mesh.starts_with("primitive:") || !store) {
    if (mesh.starts_with("primitive:") && !LoadMeshNamed(mesh, nullptr, problems))
      checker.Report("mesh", problems.front().message);
    else if (!mesh.starts_with("primitive:") && !mesh.ends_with(".obj"))
      checker.Report("mesh", "\"" + mesh + "\" is neither \"primitive:NAME\" nor an OBJ file");
    return;
  }
  if (!LoadMeshNamed(mesh, store, problems))
    checker.Report("mesh", problems.empty() ? "cannot be loaded" : problems.front().message);
}

}  // namespace engine
