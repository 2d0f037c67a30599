// The analytic narrow phase: boxes, spheres and capsules, exact and without margins. A sphere is
// a capsule whose two cap centres coincide, so every round pair is a segment–segment distance
// and every round–box pair a segment–box distance. Meshes go to MeshGeometry.cpp.

#include "engine/physics/Shapes.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {

namespace {

bool BoundsTouch(const WorldShape& a, const WorldShape& b) {
    return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x &&
           a.boundsMin.y <= b.boundsMax.y && b.boundsMin.y <= a.boundsMax.y &&
           a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
}

glm::vec3 ToBoxLocal(const WorldShape& box, glm::vec3 point) {
    return glm::conjugate(box.rotation) * (point - box.center);
}

glm::vec3 ClampToBox(const WorldShape& box, glm::vec3 local) {
    return glm::clamp(local, -box.halfExtents, box.halfExtents);
}

// Squared distance between segments p1q1 and p2q2 (closest points by clamped parameters).
float SegmentSegmentDistanceSq(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
    constexpr float tiny = 1e-12f;
    glm::vec3 d1 = q1 - p1;
    glm::vec3 d2 = q2 - p2;
    glm::vec3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= tiny && e <= tiny) {
        return glm::dot(r, r);
    }
    if (a <= tiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= tiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > tiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

// Whether segment pq comes within sqrt(reachSq) of the box. The squared distance to a convex set
// along a line is convex in the line's parameter, so a golden-section search finds its minimum to
// float precision; the ends are checked too. Cheaper answers come first, each the one the full
// search would give:
//   - An end within reach answers at once (the search keeps the ends' best).
//   - A segment whose box-space bounds stay clearly out of reach cannot come nearer: each point's
//     distance is at least the gaps between those bounds and the box on each axis. The bounds are
//     widened by the rounding the search's own points may carry, and the test keeps a relative
//     margin, so that only pairs beyond any doubt are decided without the search.
//   - The search stops at the first probe within reach: the better of its two probes never gets
//     worse from one step to the next, so its final answer would be within reach too.
// SegmentBoxWithin on the segment's ends in the box's frame (a, b).
bool SegmentBoxWithinLocal(glm::vec3 a, glm::vec3 b, const WorldShape& box, float reachSq) {
    auto at = [&](float t) {
        glm::vec3 point = a + (b - a) * t;
        glm::vec3 gap = point - ClampToBox(box, point);
        return glm::dot(gap, gap);
    };
    if (at(0.0f) <= reachSq || at(1.0f) <= reachSq) {
        return true;
    }
    if (a == b) {
        return false;
    }
    float bound = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float slack = 8.0f * std::numeric_limits<float>::epsilon() *
                                (std::abs(a[k]) + std::abs(b[k]) + box.halfExtents[k]) +
                            std::numeric_limits<float>::min();
        const float low = std::min(a[k], b[k]) - slack;
        const float high = std::max(a[k], b[k]) + slack;
        const float gap = std::max({low - box.halfExtents[k], -box.halfExtents[k] - high, 0.0f});
        bound += gap * gap;
    }
    if (bound * (1.0f - 1e-4f) > reachSq) {
        return false;
    }
    bool within = false;
    auto probe = [&](float t) {
        // Once within reach, the rest of the search cannot change the answer: end it.
        if (within) {
            return 0.0f;
        }
        const float value = at(t);
        within = value <= reachSq;
        return value;
    };
    const float found = GoldenSectionMinimum(probe, 0.0f, 1.0f, 64, 1e-9f).second;
    return within || found <= reachSq;
}

bool SegmentBoxWithin(glm::vec3 p, glm::vec3 q, const WorldShape& box, float reachSq) {
    return SegmentBoxWithinLocal(ToBoxLocal(box, p), ToBoxLocal(box, q), box, reachSq);
}

// Separating axes: the 3 + 3 face normals and the 9 edge cross products. Strictly greater
// separation is required, so boxes that touch overlap.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    glm::mat3 ra = glm::mat3_cast(a.rotation);
    glm::mat3 rb = glm::mat3_cast(b.rotation);
    glm::vec3 gap = b.center - a.center;
    auto separatedOn = [&](glm::vec3 axis) {
        float reachA = 0.0f;
        float reachB = 0.0f;
        for (int k = 0; k < 3; ++k) {
            reachA += a.halfExtents[k] * std::abs(glm::dot(ra[k], axis));
            reachB += b.halfExtents[k] * std::abs(glm::dot(rb[k], axis));
        }
        return std::abs(glm::dot(gap, axis)) > reachA + reachB;
    };
    for (int i = 0; i < 3; ++i) {
        if (separatedOn(ra[i]) || separatedOn(rb[i])) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            glm::vec3 axis = glm::cross(ra[i], rb[j]);
            // Parallel edges give no new axis; the face axes already cover them.
            if (glm::dot(axis, axis) > 1e-10f && separatedOn(axis)) {
                return false;
            }
        }
    }
    return true;
}

bool RaySphere(glm::vec3 origin, glm::vec3 direction, glm::vec3 center, float radius, float& t) {
    glm::vec3 m = origin - center;
    float b = glm::dot(m, direction);
    float c = glm::dot(m, m) - radius * radius;
    float disc = b * b - c;
    if (disc < 0.0f) {
        return false;
    }
    t = std::max(0.0f, -b - std::sqrt(disc));
    return -b + std::sqrt(disc) >= 0.0f;
}

bool RayRound(const WorldShape& s, glm::vec3 origin, glm::vec3 direction, float& best) {
    bool hit = false;
    float t = 0.0f;
    for (glm::vec3 end : {s.segmentA, s.segmentB}) {
        if (RaySphere(origin, direction, end, s.radius, t) && (!hit || t < best)) {
            best = t;
            hit = true;
        }
    }
    glm::vec3 d = s.segmentB - s.segmentA;
    glm::vec3 m = origin - s.segmentA;
    float dd = glm::dot(d, d);
    float nd = glm::dot(direction, d);
    float md = glm::dot(m, d);
    float a = dd - nd * nd;
    if (dd > 1e-12f && a > 1e-9f) {
        float b = dd * glm::dot(m, direction) - nd * md;
        float c = dd * (glm::dot(m, m) - s.radius * s.radius) - md * md;
        float disc = b * b - a * c;
        if (disc >= 0.0f) {
            t = (-b - std::sqrt(disc)) / a;
            float along = md + t * nd;
            if (t >= 0.0f && along >= 0.0f && along <= dd && (!hit || t < best)) {
                best = t;
                hit = true;
            }
        }
    }
    return hit;
}

bool RayBox(const WorldShape& box, glm::vec3 origin, glm::vec3 direction, float& t,
            glm::vec3& normal) {
    glm::vec3 o = ToBoxLocal(box, origin);
    glm::vec3 d = glm::conjugate(box.rotation) * direction;
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        float h = box.halfExtents[i];
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h || o[i] > h) {
                return false;
            }
            continue;
        }
        float t1 = (-h - o[i]) / d[i];
        float t2 = (h - o[i]) / d[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        leave = std::min(leave, t2);
        if (enter > leave) {
            return false;
        }
    }
    if (axis < 0) {
        return false; // starts inside
    }
    glm::vec3 local(0.0f);
    local[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    normal = box.rotation * local;
    t = enter;
    return true;
}

} // namespace

glm::vec3 ClosestOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    glm::vec3 ab = b - a;
    float len = glm::dot(ab, ab);
    if (len <= 1e-12f) {
        return a;
    }
    return a + ab * std::clamp(glm::dot(point - a, ab) / len, 0.0f, 1.0f);
}

WorldShape MakeCapsule(glm::vec3 a, glm::vec3 b, float radius) {
    WorldShape s;
    s.kind = a == b ? ColliderShape::Sphere : ColliderShape::Capsule;
    s.center = (a + b) * 0.5f;
    s.segmentA = a;
    s.segmentB = b;
    s.radius = radius;
    s.boundsMin = glm::min(a, b) - glm::vec3(radius);
    s.boundsMax = glm::max(a, b) + glm::vec3(radius);
    return s;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    if (!BoundsTouch(a, b)) {
        return false;
    }
    if (a.kind == ColliderShape::Mesh) {
        return MeshOverlaps(a, b);
    }
    if (b.kind == ColliderShape::Mesh) {
        return MeshOverlaps(b, a);
    }
    bool aBox = a.kind == ColliderShape::Box;
    bool bBox = b.kind == ColliderShape::Box;
    if (aBox && bBox) {
        return BoxesOverlap(a, b);
    }
    if (aBox) {
        return SegmentBoxWithin(b.segmentA, b.segmentB, a, b.radius * b.radius);
    }
    if (bBox) {
        return SegmentBoxWithin(a.segmentA, a.segmentB, b, a.radius * a.radius);
    }
    float reach = a.radius + b.radius;
    return SegmentSegmentDistanceSq(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <=
           reach * reach;
}

namespace {

// The widest gap between the two shapes' bounds on any world axis (0 when they touch): no two
// of their points are nearer than that.
float BoundsGap(const WorldShape& a, const WorldShape& b) {
    float gap = 0.0f;
    for (int k = 0; k < 3; ++k) {
        gap = std::max({gap, a.boundsMin[k] - b.boundsMax[k], b.boundsMin[k] - a.boundsMax[k]});
    }
    return gap;
}

// Squared distance from the segment p + (q - p) t, t in [0, 1], to the box [-h, h] (its own
// frame), at its nearest: the distance is a sum of per-axis squares that are each zero inside
// the box's slab and quadratic outside, so between the points where the segment crosses a slab's
// face it is one quadratic, whose least value on that piece is found directly.
float SegmentBoxDistanceSq(glm::vec3 p, glm::vec3 q, glm::vec3 h) {
    const glm::vec3 d = q - p;
    auto at = [&](float t) {
        const glm::vec3 point = p + d * t;
        const glm::vec3 gap = point - glm::clamp(point, -h, h);
        return glm::dot(gap, gap);
    };
    float cuts[8];
    int count = 0;
    cuts[count++] = 0.0f;
    cuts[count++] = 1.0f;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0.0f) {
            continue;
        }
        for (float face : {-h[k], h[k]}) {
            const float t = (face - p[k]) / d[k];
            if (t > 0.0f && t < 1.0f) {
                cuts[count++] = t;
            }
        }
    }
    // At most eight distinct values (none is NaN, and 0 and 1 bound the rest): sorted in place
    // by insertion, which gives the same order as any sort and skips a general sort's set-up.
    for (int i = 1; i < count; ++i) {
        const float value = cuts[i];
        int j = i;
        for (; j > 0 && cuts[j - 1] > value; --j) {
            cuts[j] = cuts[j - 1];
        }
        cuts[j] = value;
    }
    float best = std::min(at(0.0f), at(1.0f));
    for (int i = 0; i + 1 < count; ++i) {
        const float lo = cuts[i];
        const float hi = cuts[i + 1];
        const float mid = 0.5f * (lo + hi);
        // On this piece each axis is inside its slab, or past one face of it throughout.
        float slope = 0.0f;
        float curve = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float v = p[k] + d[k] * mid;
            if (v > h[k] || v < -h[k]) {
                const float offset = p[k] - (v > h[k] ? h[k] : -h[k]);
                slope += offset * d[k];
                curve += d[k] * d[k];
            }
        }
        const float t = curve > 0.0f ? std::clamp(-slope / curve, lo, hi) : mid;
        best = std::min(best, at(t));
    }
    return best;
}

// How deep the point is inside the box (its distance to the nearest face; negative outside).
float DepthIn(const WorldShape& box, glm::vec3 point) {
    const glm::vec3 local = glm::abs(ToBoxLocal(box, point));
    const glm::vec3 room = box.halfExtents - local;
    return std::min({room.x, room.y, room.z});
}

glm::vec3 ClampInto(const WorldShape& box, glm::vec3 point) {
    return box.center + box.rotation * ClampToBox(box, ToBoxLocal(box, point));
}

// With the round shape's core ends in the box's frame (p, q).
Clearance RoundBoxClearance(const WorldShape& box, const WorldShape& round, glm::vec3 p,
                            glm::vec3 q, bool overlapping) {
    Clearance c;
    c.reach = std::max(glm::length(p), glm::length(q));
    if (overlapping) {
        c.margin = round.radius - std::sqrt(SegmentBoxDistanceSq(p, q, box.halfExtents));
        return c;
    }
    // Apart: the gaps between the segment's box-space bounds and the box on each axis, a bound
    // that is exact for a segment along a box axis (an upright capsule in a box turned about
    // the vertical).
    float gapSq = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float gap = std::max({std::min(p[k], q[k]) - box.halfExtents[k],
                                    -box.halfExtents[k] - std::max(p[k], q[k]), 0.0f});
        gapSq += gap * gap;
    }
    c.margin = std::sqrt(gapSq) - round.radius;
    return c;
}

Clearance BoxBoxClearance(const WorldShape& a, const WorldShape& b, bool overlapping) {
    Clearance c;
    if (overlapping) {
        // A common point as deep in both as can be found quickly: each centre taken into the
        // other box and back. A ball of that depth around it lies in both, and each box carries
        // its ball rigidly: they still meet while the two together move less than twice it.
        float best = 0.0f;
        for (glm::vec3 start : {a.center, b.center, 0.5f * (a.center + b.center)}) {
            glm::vec3 x = start;
            for (int i = 0; i < 3; ++i) {
                x = ClampInto(a, ClampInto(b, x));
            }
            best = std::max(best, std::min(DepthIn(a, x), DepthIn(b, x)));
        }
        c.margin = 2.0f * best;
        return c;
    }
    const glm::mat3 ra = glm::mat3_cast(a.rotation);
    const glm::mat3 rb = glm::mat3_cast(b.rotation);
    const glm::vec3 gap = b.center - a.center;
    float widest = 0.0f;
    auto separation = [&](glm::vec3 axis) {
        const float length = glm::length(axis);
        if (length < 1e-5f) {
            return;
        }
        axis /= length;
        float reach = 0.0f;
        for (int k = 0; k < 3; ++k) {
            reach += a.halfExtents[k] * std::abs(glm::dot(ra[k], axis)) +
                     b.halfExtents[k] * std::abs(glm::dot(rb[k], axis));
        }
        widest = std::max(widest, std::abs(glm::dot(gap, axis)) - reach);
    };
    for (int i = 0; i < 3; ++i) {
        separation(ra[i]);
        separation(rb[i]);
        for (int j = 0; j < 3; ++j) {
            separation(glm::cross(ra[i], rb[j]));
        }
    }
    c.margin = widest;
    return c;
}

} // namespace

Clearance SensingClearance(const WorldShape& a, const WorldShape& b, bool overlapping) {
    Clearance c;
    if (a.kind == ColliderShape::Mesh || b.kind == ColliderShape::Mesh) {
        return c;
    }
    const bool aBox = a.kind == ColliderShape::Box;
    const bool bBox = b.kind == ColliderShape::Box;
    if (aBox && bBox) {
        c = BoxBoxClearance(a, b, overlapping);
    } else if (aBox) {
        c = RoundBoxClearance(a, b, ToBoxLocal(a, b.segmentA), ToBoxLocal(a, b.segmentB),
                              overlapping);
        c.boxSide = 1;
    } else if (bBox) {
        c = RoundBoxClearance(b, a, ToBoxLocal(b, a.segmentA), ToBoxLocal(b, a.segmentB),
                              overlapping);
        c.boxSide = 2;
    } else {
        const float d =
            std::sqrt(SegmentSegmentDistanceSq(a.segmentA, a.segmentB, b.segmentA, b.segmentB));
        const float reach = a.radius + b.radius;
        c.margin = overlapping ? reach - d : d - reach;
    }
    if (!overlapping) {
        c.margin = std::max(c.margin, BoundsGap(a, b));
    }
    c.margin = std::max(c.margin, 0.0f);
    return c;
}

bool SenseTest(const WorldShape& a, const WorldShape& b, Clearance& clearance) {
    const bool aBox = a.kind == ColliderShape::Box;
    const bool bBox = b.kind == ColliderShape::Box;
    if (aBox == bBox || a.kind == ColliderShape::Mesh || b.kind == ColliderShape::Mesh) {
        const bool overlapping = Overlaps(a, b);
        clearance = SensingClearance(a, b, overlapping);
        return overlapping;
    }
    // A box and a round shape: Overlaps' own steps, with the core's ends taken into the box's
    // frame once for both answers.
    const WorldShape& box = aBox ? a : b;
    const WorldShape& round = aBox ? b : a;
    const glm::vec3 p = ToBoxLocal(box, round.segmentA);
    const glm::vec3 q = ToBoxLocal(box, round.segmentB);
    const bool overlapping =
        BoundsTouch(a, b) && SegmentBoxWithinLocal(p, q, box, round.radius * round.radius);
    clearance = RoundBoxClearance(box, round, p, q, overlapping);
    clearance.boxSide = aBox ? 1 : 2;
    if (!overlapping) {
        clearance.margin = std::max(clearance.margin, BoundsGap(a, b));
    }
    clearance.margin = std::max(clearance.margin, 0.0f);
    return overlapping;
}

glm::vec3 ClosestPoint(const WorldShape& shape, glm::vec3 point) {
    if (shape.kind == ColliderShape::Mesh) {
        return MeshClosestPoint(shape, point);
    }
    if (shape.kind == ColliderShape::Box) {
        glm::vec3 local = ToBoxLocal(shape, point);
        glm::vec3 clamped = ClampToBox(shape, local);
        // Inside (or on) the box the answer is the point itself, exactly: turning the local point
        // back into the world would round it, and an inside point would read as outside.
        if (clamped == local) {
            return point;
        }
        return shape.center + shape.rotation * clamped;
    }
    glm::vec3 axisPoint = ClosestOnSegment(point, shape.segmentA, shape.segmentB);
    glm::vec3 away = point - axisPoint;
    float distance = glm::length(away);
    if (distance <= shape.radius) {
        return point;
    }
    return axisPoint + away * (shape.radius / distance);
}

bool Raycast(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance,
             float& distance, glm::vec3& normal) {
    float t = 0.0f;
    if (shape.kind == ColliderShape::Box) {
        if (!RayBox(shape, origin, direction, t, normal)) {
            return false;
        }
    } else if (shape.kind == ColliderShape::Mesh) {
        bool hit = false;
        for (std::size_t i = 0; i + 2 < shape.triangles.size(); i += 3) {
            glm::vec3 a = shape.points[static_cast<std::size_t>(shape.triangles[i])];
            glm::vec3 b = shape.points[static_cast<std::size_t>(shape.triangles[i + 1])];
            glm::vec3 c = shape.points[static_cast<std::size_t>(shape.triangles[i + 2])];
            float at = 0.0f;
            if (RayTriangle(origin, direction, a, b, c, at) && (!hit || at < t)) {
                t = at;
                hit = true;
                normal = glm::normalize(glm::cross(b - a, c - a));
            }
        }
        if (!hit) {
            return false;
        }
        if (glm::dot(normal, direction) > 0.0f) {
            normal = -normal;
        }
    } else {
        glm::vec3 axisPoint = ClosestOnSegment(origin, shape.segmentA, shape.segmentB);
        if (glm::length(origin - axisPoint) <= shape.radius ||
            !RayRound(shape, origin, direction, t)) {
            return false;
        }
        normal = SurfaceNormal(shape, origin + direction * t, -direction);
    }
    if (t > maxDistance) {
        return false;
    }
    distance = t;
    return true;
}

glm::vec3 SurfaceNormal(const WorldShape& shape, glm::vec3 surfacePoint, glm::vec3 fallback) {
    if (shape.kind == ColliderShape::Box) {
        glm::vec3 local = ToBoxLocal(shape, surfacePoint);
        // The face whose plane the point is nearest to (or furthest outside of).
        int axis = 0;
        for (int i = 1; i < 3; ++i) {
            if (std::abs(local[i]) - shape.halfExtents[i] >
                std::abs(local[axis]) - shape.halfExtents[axis]) {
                axis = i;
            }
        }
        glm::vec3 n(0.0f);
        n[axis] = local[axis] >= 0.0f ? 1.0f : -1.0f;
        return shape.rotation * n;
    }
    if (shape.kind == ColliderShape::Mesh) {
        return glm::length(fallback) > 0.0f ? glm::normalize(fallback) : fallback;
    }
    glm::vec3 away = surfacePoint - ClosestOnSegment(surfacePoint, shape.segmentA, shape.segmentB);
    float length = glm::length(away);
    return length > 1e-6f ? away / length : fallback;
}

} // namespace engine::physics_detail
