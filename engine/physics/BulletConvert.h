#pragma once
// Conversions between our vectors and Bullet's, for the module's .cpp files only: this header
// includes Bullet and must never be reached from a public header.

#include <LinearMath/btVector3.h>
#include <glm/vec3.hpp>

namespace engine::physics_detail {

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

} // namespace engine::physics_detail
