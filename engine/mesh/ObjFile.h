// Reading Wavefront OBJ text into mesh data: positions (v), texture coordinates (vt), normals (vn)
// and faces (f, polygons fanned into triangles). Missing normals are made from the faces;
// missing texture coordinates are (0, 0). Groups, objects and materials are ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh/MeshData.h"

namespace engine {

/// Parses OBJ `text` from file `fileName`. Problems go to `problems` as "FILE:LINE: message";
/// returns false (and `mesh` unspecified) when there were any.
bool ParseObj(std::string_view text, const std::string& fileName, MeshData& mesh, std::vector<std::string>& problems);

}  // namespace engine
