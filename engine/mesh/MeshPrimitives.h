// Built-in meshes, centred on the origin, in local units:
// box 1x1x1; sphere of radius 0.5; cylinder of radius 0.5 and height 2 (along y), capped;
// plane 10x10 in x and z facing +y; quad 1x1 in x and y facing -z (towards a camera looking +z).
#pragma once

#include <optional>
#include <string>

#include "engine/mesh/MeshData.h"

namespace engine {

[[nodiscard]] MeshData BoxMeshData();
/// `segments` around (at least 3), `rings` from pole to pole (at least 2).
[[nodiscard]] MeshData SphereMeshData(int segments = 24, int rings = 16);
[[nodiscard]] MeshData CylinderMeshData(int segments = 24);
[[nodiscard]] MeshData PlaneMeshData(int cells = 10);
[[nodiscard]] MeshData QuadMeshData();

/// The data of the primitive named by a mesh field ("primitive:box", "sphere", "cylinder",
/// "plane", "quad"), made afresh; none for an unknown name.
[[nodiscard]] std::optional<MeshData> PrimitiveMeshData(const std::string& name);

}  // namespace engine
