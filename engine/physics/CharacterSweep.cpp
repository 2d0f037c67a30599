// The geometry of a character's moves: capsule sweeps, the contact they end in, and the ground
// under a contact. Built on the exact overlap test of Geometry.cpp, so a sweep stops where the
// capsule really meets the shape and not a collision margin short of it.

#include "engine/physics/Shapes.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {

namespace {

bool BoxesTouch(glm::vec3 aMin, glm::vec3 aMax, glm::vec3 bMin, glm::vec3 bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y &&
           aMin.z <= bMax.z && bMin.z <= aMax.z;
}

// How near a face's plane a contact point must lie to stand on that face: contact points come
// from ClosestPoint, which puts them on the surface up to float rounding.
constexpr float kOnFace = 1e-3f;

} // namespace

bool SweepCapsule(glm::vec3 a, glm::vec3 b, float radius, float skin, glm::vec3 motion,
                  const WorldShape& shape, float& fraction) {
    const float length = glm::length(motion);
    if (!(length > 0.0f)) {
        return false;
    }
    // The capsule grown by the skin: where it first touches the shape, the real one is the skin
    // away from it, measured the shortest way (not along the motion, which grazing would spoil).
    const float reach = radius + skin;
    auto at = [&](float t) {
        glm::vec3 offset = motion * t;
        return MakeCapsule(a + offset, b + offset, reach);
    };
    const WorldShape start = at(0.0f);
    const WorldShape end = at(1.0f);
    if (!BoxesTouch(glm::min(start.boundsMin, end.boundsMin),
                    glm::max(start.boundsMax, end.boundsMax), shape.boundsMin, shape.boundsMax)) {
        return false;
    }
    if (Overlaps(start, shape)) {
        if (Overlaps(MakeCapsule(a, b, std::max(0.0f, radius - 0.5f * skin)), shape)) {
            return false;
        }
        glm::vec3 point(0.0f);
        glm::vec3 normal(0.0f);
        NearestToSegment(a, b, shape, -motion / length, point, normal);
        if (glm::dot(motion, normal) < 0.0f) {
            fraction = 0.0f;
            return true;
        }
        return false;
    }
    // Steps of at most half the radius: consecutive capsules overlap each other deeply, so not even
    // a single triangle fits between two of them. Overlap is not monotonic along a sweep in
    // general (the capsule may pass something by), but within one such step it is.
    const float stride = std::max(reach * 0.5f, 1e-3f);
    const int steps = static_cast<int>(std::clamp(std::ceil(length / stride), 1.0f, 4096.0f));
    float lo = 0.0f;
    for (int i = 1; i <= steps; ++i) {
        float hi = static_cast<float>(i) / static_cast<float>(steps);
        if (!Overlaps(at(hi), shape)) {
            lo = hi;
            continue;
        }
        for (int k = 0; k < 48 && (hi - lo) * length > 1e-5f; ++k) {
            float mid = (lo + hi) * 0.5f;
            if (Overlaps(at(mid), shape)) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        fraction = lo;
        return true;
    }
    return false;
}

void NearestToSegment(glm::vec3 a, glm::vec3 b, const WorldShape& shape, glm::vec3 fallback,
                      glm::vec3& point, glm::vec3& normal) {
    auto gapAt = [&](float s) {
        glm::vec3 p = a + (b - a) * s;
        glm::vec3 gap = p - ClosestPoint(shape, p);
        return glm::dot(gap, gap);
    };
    // The distance to a convex shape is convex along the segment; a mesh need not be convex, so
    // a coarse pass picks the basin first and a golden-section search refines it.
    constexpr int kSamples = 8;
    float best = 0.0f;
    float bestGap = std::numeric_limits<float>::infinity();
    for (int i = 0; i <= kSamples; ++i) {
        float s = static_cast<float>(i) / kSamples;
        float gap = gapAt(s);
        if (gap < bestGap) {
            bestGap = gap;
            best = s;
        }
    }
    if (a != b) {
        const auto [refined, gap] =
            GoldenSectionMinimum(gapAt, std::max(0.0f, best - 1.0f / kSamples),
                                 std::min(1.0f, best + 1.0f / kSamples), 48, 1e-6f);
        if (gap < bestGap) {
            best = refined;
        }
    }
    glm::vec3 p = a + (b - a) * best;
    point = ClosestPoint(shape, p);
    glm::vec3 away = p - point;
    float distance = glm::length(away);
    normal = distance > 1e-6f ? away / distance : fallback;
}

glm::vec3 SupportNormal(const WorldShape& shape, glm::vec3 point, glm::vec3 normal) {
    bool found = false;
    glm::vec3 best = normal;
    auto consider = [&](glm::vec3 face) {
        if (!found || face.y > best.y) {
            best = face;
            found = true;
        }
    };
    if (shape.kind == ColliderShape::Box) {
        glm::vec3 local = glm::conjugate(shape.rotation) * (point - shape.center);
        for (int axis = 0; axis < 3; ++axis) {
            for (float side : {-1.0f, 1.0f}) {
                if (std::abs(local[axis] - side * shape.halfExtents[axis]) <= kOnFace) {
                    glm::vec3 face(0.0f);
                    face[axis] = side;
                    consider(shape.rotation * face);
                }
            }
        }
    } else if (shape.kind == ColliderShape::Mesh) {
        for (std::size_t i = 0; i + 2 < shape.triangles.size(); i += 3) {
            glm::vec3 ta = shape.points[static_cast<std::size_t>(shape.triangles[i])];
            glm::vec3 tb = shape.points[static_cast<std::size_t>(shape.triangles[i + 1])];
            glm::vec3 tc = shape.points[static_cast<std::size_t>(shape.triangles[i + 2])];
            glm::vec3 cross = glm::cross(tb - ta, tc - ta);
            float area = glm::length(cross);
            if (area <= 1e-12f ||
                glm::length(ClosestOnTriangle(point, ta, tb, tc) - point) > kOnFace) {
                continue;
            }
            glm::vec3 face = cross / area;
            consider(glm::dot(face, normal) < 0.0f ? -face : face);
        }
    }
    return best;
}

} // namespace engine::physics_detail
