#pragma once
// Bounds: a world axis-aligned box, kept as centre and half-size (extents, never negative). The
// colliders' and the renderers' world bounds are these boxes. Content writes one as
// {"center": [x, y, z], "extents": [x, y, z]}.

#include "engine/serial/Fields.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) {
        return {(min + max) * 0.5f, glm::abs(max - min) * 0.5f};
    }

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }

    // Points on the surface count as inside.
    bool Contains(glm::vec3 point) const {
        glm::vec3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Boxes that share only a face, an edge or a corner intersect.
    bool Intersects(const Bounds& other) const {
        glm::vec3 d = glm::abs(other.center - center);
        glm::vec3 reach = extents + other.extents;
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }
    // The point of the box nearest to `point` (the point itself when inside).
    glm::vec3 ClosestPoint(glm::vec3 point) const { return glm::clamp(point, Min(), Max()); }
    // Grows the box so it contains `point` too.
    void Encapsulate(glm::vec3 point) {
        *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
    }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    // The smallest axis-aligned box around this box carried through `matrix` (an affine
    // placement: rotation, scale, translation). Exact: every corner of the carried box lies on
    // the result's surface or inside it, and the result touches the extreme corners.
    Bounds Transformed(const glm::mat4& matrix) const {
        const glm::vec3 movedCenter = glm::vec3(matrix * glm::vec4(center, 1.0f));
        glm::vec3 reach{0.0f};
        for (int column = 0; column < 3; ++column) {
            reach += glm::abs(glm::vec3(matrix[column])) * extents[column];
        }
        return {movedCenter, reach};
    }
    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};
RECORD_FIELDS(Bounds, center, extents);

} // namespace engine
