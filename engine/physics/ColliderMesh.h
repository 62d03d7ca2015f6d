// The triangles of mesh colliders: the built-in primitives (mesh/) and OBJ files of the content
// folder, converted from their mesh data once and shared by every collider naming them.
#pragma once

#include <memory>
#include <string>

#include "engine/physics/Shape.h"

namespace engine {

struct MeshData;

/// The collision form of mesh data: positions, texture coordinates and indices.
TriangleMesh ToTriangleMesh(const MeshData& data);

/// The triangles for a mesh field ("primitive:box", sphere, cylinder, plane, quad, or an OBJ path
/// under content/, read through the running asset store). nullptr with `problem` set when the
/// mesh cannot be had.
std::shared_ptr<const TriangleMesh> LoadColliderMesh(const std::string& mesh, std::string& problem);

/// Why a mesh field cannot name a mesh, judged from its text alone; "" when it may.
std::string MeshNameProblem(const std::string& mesh);

}  // namespace engine
