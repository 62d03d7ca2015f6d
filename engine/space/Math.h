// Basic math types shared by the whole engine: vectors, quaternions, colours, matrices.
// The world is left-handed (x right, y up, z forward); angles are in degrees.
#pragma once

// Every target defines GLM_FORCE_XYZW_ONLY (cmake/Modules.cmake), so that GLM's types read
// the same in every file whatever it includes first.
#ifndef GLM_FORCE_XYZW_ONLY
#define GLM_FORCE_XYZW_ONLY
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // glm::quat(w, x, y, z); identity is Quaternion(1, 0, 0, 0)
using Matrix4 = glm::mat4;
using Color = glm::vec4;  // red, green, blue, alpha from 0 to 1

inline constexpr Vector3 kWorldRight{1, 0, 0};
inline constexpr Vector3 kWorldUp{0, 1, 0};
inline constexpr Vector3 kWorldForward{0, 0, 1};

}  // namespace engine
