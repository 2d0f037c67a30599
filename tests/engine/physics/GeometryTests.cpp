// Exact geometry of colliders: closest points, bounds and the overlap test of every shape pair,
// with rotation and scale.

#include "engine/physics/Shapes.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace {

using engine::Collider;
using engine::SceneObject;
using physics_test::PhysicsTest;

using GeometryTest = PhysicsTest;

// Checks collider geometry against answers worked out by hand, mostly from tables whose rows build
// a shape, place it and ask one question. Points that had to be computed are compared within a
// tolerance here, while points inside a shape go through ExpectSame and must come back unchanged.
// Overlaps are asked in both argument orders, just before and just after the shapes touch. The
// last test has no table: it draws random capsules and boxes and holds the overlap test to a
// slower search written beside it.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Bit for bit: an inside point's closest point is the point itself, never a rounded neighbour.
void ExpectSame(glm::vec3 actual, glm::vec3 expected) {
    // Plain float equality: 0 and -0 count as equal, and a NaN fails.
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// One row: `make` adds the collider to an object that already has its position, rotation and
// scale. `query` and `expected` are world points, and a row where they are equal asks for an exact
// match.
struct ClosestCase {
    const char* name;
    std::function<Collider&(SceneObject&)> make;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
    glm::vec3 query;
    glm::vec3 expected;
};

TEST_F(GeometryTest, ClosestPointIsExactInsideOutsideAndOnTheSurface) {
    auto box = [](SceneObject& o) -> Collider& {
        return Box(o, {2, 1, 4});
    };
    auto sphere = [](SceneObject& o) -> Collider& {
        return Sphere(o, 1.0f);
    };
    auto capsule = [](SceneObject& o) -> Collider& {
        // The height includes both caps: 3 with radius 0.5 leaves a core segment from y = -1 to 1
        // and tips at -1.5 and 1.5. The last argument is the axis: 0 for X, 1 for Y, 2 for Z.
        return Capsule(o, 0.5f, 3.0f, 1);
    };
    const glm::vec3 none(0.0f);
    const glm::vec3 unit(1.0f);
    // Turned 90 about Y, the box's Z half size of 2 points along world X, hence the expected 2. A
    // sphere takes the largest scale by absolute value, so (1, 3, -2) turns radius 1 into 3. The
    // scaled capsule's tip moves from 1.5 to 3.
    const ClosestCase cases[] = {
        {"box, inside: the point itself",
         box,
         none,
         none,
         unit,
         {0.5f, 0.2f, -1},
         {0.5f, 0.2f, -1}},
        {"box, outside a face", box, none, none, unit, {3, 0.1f, 0}, {1, 0.1f, 0}},
        {"box, outside a corner", box, none, none, unit, {5, 5, -5}, {1, 0.5f, -2}},
        {"box, on an edge", box, none, none, unit, {1, 0.5f, 0.3f}, {1, 0.5f, 0.3f}},
        {"box, moved", box, {10, 0, 0}, none, unit, {13, 0, 0}, {11, 0, 0}},
        {"box, turned 90 about Y", box, none, {0, 90, 0}, unit, {3, 0, 0}, {2, 0, 0}},
        {"box, turned 30 about Y, inside",
         box,
         none,
         {0, 30, 0},
         unit,
         {0.3f, 0.2f, 0.4f},
         {0.3f, 0.2f, 0.4f}},
        {"box, scaled", box, none, none, {2, 1, 1}, {5, 0, 0}, {2, 0, 0}},
        {"sphere, inside", sphere, none, none, unit, {0.3f, 0.3f, 0}, {0.3f, 0.3f, 0}},
        {"sphere, outside", sphere, {0, 2, 0}, none, unit, {0, 6, 0}, {0, 3, 0}},
        {"sphere, largest scale", sphere, none, none, {1, 3, -2}, {0, 0, 10}, {0, 0, 3}},
        {"capsule, beside the side", capsule, none, none, unit, {2, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {"capsule, above the cap", capsule, none, none, unit, {0, 4, 0}, {0, 1.5f, 0}},
        {"capsule, inside a cap", capsule, none, none, unit, {0, 1.3f, 0.1f}, {0, 1.3f, 0.1f}},
        {"capsule, lying along X", capsule, none, {0, 0, 90}, unit, {4, 0, 0}, {1.5f, 0, 0}},
        {"capsule, scaled", capsule, none, none, {2, 2, 1}, {0, 5, 0}, {0, 3, 0}},
    };
    for (const ClosestCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Make(c.name, c.position);
        object.GetTransform().SetLocalEuler(c.eulerDegrees);
        object.GetTransform().SetLocalScale(c.scale);
        Collider& collider = c.make(object);
        // Equal points mark a query inside the shape or on its surface, where even a rounding
        // error counts as a failure. The others are computed, so they get a tolerance.
        if (c.query == c.expected) {
            ExpectSame(collider.ClosestPoint(c.query), c.expected);
        } else {
            ExpectNear(collider.ClosestPoint(c.query), c.expected);
        }
    }
}

TEST_F(GeometryTest, DistanceThresholdsAreExactWithoutMargins) {
    SceneObject& crate = Make("Crate", {0, 0, 0});
    crate.GetTransform().SetLocalEuler({0, 30, 0});
    Collider& box = Box(crate, glm::vec3(1));
    glm::vec3 outward = crate.GetTransform().Right();
    // The face's centre lies half a unit from the origin along the turned X axis, so a point `gap`
    // further out is exactly `gap` away from the box, apart from rounding.
    glm::vec3 face = outward * 0.5f;
    for (float gap : {0.0f, 0.05f, 0.09f, 0.0999f}) {
        glm::vec3 p = face + outward * gap;
        EXPECT_LT(glm::distance(box.ClosestPoint(p), p), 0.1f) << gap;
    }
    // 0.0999 has to fall below the 0.1 threshold and 0.10005 on or above it. A collision margin
    // added to the box, even one of a millimetre, would put the second on the wrong side.
    for (float gap : {0.10005f, 0.2f}) {
        glm::vec3 p = face + outward * gap;
        EXPECT_GE(glm::distance(box.ClosestPoint(p), p), 0.1f) << gap;
    }
}

TEST_F(GeometryTest, BoundsAreExactForAnalyticShapes) {
    SceneObject& a = Make("A", {1, 2, 3});
    a.GetTransform().SetLocalEuler({0, 90, 0});
    // Half sizes (1, 2, 3) turned 90 about Y swap X and Z, giving (3, 2, 1).
    engine::Bounds box = Box(a, {2, 4, 6}).Bounds();
    ExpectNear(box.center, {1, 2, 3});
    ExpectNear(box.extents, {3, 2, 1});

    SceneObject& b = Make("B", {0, 0, 0});
    b.GetTransform().SetLocalScale({1, 2, 1});
    engine::Bounds capsule = Capsule(b, 0.5f, 2.0f, 2).Bounds();
    // Across Z the radius takes the larger of the X and Y scales (2); the height takes Z's (1),
    // which is under twice the radius, so the capsule is a sphere of radius 1.
    ExpectNear(capsule.extents, {1, 1, 1});

    SceneObject& c = Make("C", {0, 5, 0});
    engine::Bounds sphere = Sphere(c, 0.25f).Bounds();
    ExpectNear(sphere.Min(), {-0.25f, 4.75f, -0.25f});
    ExpectNear(sphere.Max(), {0.25f, 5.25f, 0.25f});
    // Bounds are closed: a point exactly on a face is contained, and two boxes that share just a
    // face intersect. Here 0.25 + 0.25 reaches the centre distance of 0.5 but not 0.51.
    EXPECT_TRUE(sphere.Contains({0.25f, 5, 0}));
    EXPECT_FALSE(sphere.Contains({0.2501f, 5, 0}));
    EXPECT_TRUE(sphere.Intersects(engine::Bounds{{0.5f, 5, 0}, glm::vec3(0.25f)}));
    EXPECT_FALSE(sphere.Intersects(engine::Bounds{{0.51f, 5, 0}, glm::vec3(0.25f)}));
}

// The first shape stays unturned at the origin while the second, turned by `secondEuler`, is slid
// along X. `touchingAt` is the distance between the two origins at first contact, not the gap
// between surfaces.
struct OverlapCase {
    const char* name;
    std::function<Collider&(SceneObject&)> first;
    std::function<Collider&(SceneObject&)> second;
    glm::vec3 secondEuler;
    // Where the second shape just touches the first, along +X.
    float touchingAt;
};

// The three low bits of `i` choose the signs of x, y and z, so the eight values give each corner
// of a unit cube once; 5 gives (0.5, -0.5, 0.5).
std::vector<glm::vec3> CubeVertices() {
    std::vector<glm::vec3> out;
    for (int i = 0; i < 8; ++i) {
        out.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    }
    return out;
}

TEST_F(GeometryTest, OverlapIsExactForEveryShapePair) {
    auto box = [](SceneObject& o) -> Collider& {
        return Box(o, glm::vec3(1));
    };
    auto sphere = [](SceneObject& o) -> Collider& {
        return Sphere(o, 0.5f);
    };
    auto upright = [](SceneObject& o) -> Collider& {
        return Capsule(o, 0.5f, 2.0f, 1);
    };
    auto lying = [](SceneObject& o) -> Collider& {
        return Capsule(o, 0.25f, 2.0f, 0);
    };
    auto hull = [](SceneObject& o) -> Collider& {
        Collider& c = o.Add<Collider>();
        // No indices are passed: with the last argument true the points alone define a solid
        // convex hull. The quad below passes false, so there its triangles are the shape.
        c.SetMesh(CubeVertices(), {}, true);
        return c;
    };
    auto quad = [](SceneObject& o) -> Collider& {
        // A vertical square in the YZ plane at x = 0: a surface, not a solid.
        Collider& c = o.Add<Collider>();
        // Two triangles that share the diagonal from corner 0 to corner 2. They have no thickness,
        // so the touching distance is just the other shape's half width.
        c.SetMesh({{0, -0.5f, -0.5f}, {0, 0.5f, -0.5f}, {0, 0.5f, 0.5f}, {0, -0.5f, 0.5f}},
                  {0, 1, 2, 0, 2, 3}, false);
        return c;
    };
    // A unit cube turned 45 about Y reaches 0.707 along X, so its edge meets the other cube's face
    // at 0.5 + 0.707 = 1.207.
    const float diagonal = 0.5f * std::sqrt(2.0f);
    // A touching distance is the sum of both reaches along X. The lying capsule reaches 1, half
    // its height, so it touches a shape of half width 0.5 at 1.5.
    const OverlapCase cases[] = {
        {"box-box", box, box, {0, 0, 0}, 1.0f},
        {"box-box turned 45 (edge to face)", box, box, {0, 45, 0}, 0.5f + diagonal},
        {"box-sphere", box, sphere, {0, 0, 0}, 1.0f},
        {"box-capsule upright", box, upright, {0, 0, 0}, 1.0f},
        {"box-capsule lying", box, lying, {0, 0, 0}, 1.5f},
        {"sphere-sphere", sphere, sphere, {0, 0, 0}, 1.0f},
        {"sphere-capsule lying", sphere, lying, {0, 0, 0}, 1.5f},
        {"capsule-capsule", upright, lying, {0, 0, 0}, 1.5f},
        {"hull-sphere", hull, sphere, {0, 0, 0}, 1.0f},
        {"hull-box turned 45", hull, box, {0, 45, 0}, 0.5f + diagonal},
        {"hull-capsule", hull, lying, {0, 0, 0}, 1.5f},
        {"triangles-sphere", quad, sphere, {0, 0, 0}, 0.5f},
        {"triangles-box", quad, box, {0, 0, 0}, 0.5f},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& a = Make("A", {0, 0, 0});
        SceneObject& b = Make("B", {0, 0, 0});
        b.GetTransform().SetLocalEuler(c.secondEuler);
        Collider& first = c.first(a);
        Collider& second = c.second(b);
        // For a touching distance of 1.5 the shapes must overlap at 0, 0.75 and 1.499, and be
        // apart at 1.501 and 2.5. The exact distance is left out because rounding could decide it
        // either way. No step runs between moving and asking, so the test has to see the transform
        // as it stands.
        for (float offset : {0.0f, c.touchingAt * 0.5f, c.touchingAt - 0.001f}) {
            b.GetTransform().SetWorldPosition({offset, 0, 0});
            EXPECT_TRUE(engine::physics_detail::Overlaps(first, second)) << offset;
            EXPECT_TRUE(engine::physics_detail::Overlaps(second, first)) << offset;
        }
        for (float offset : {c.touchingAt + 0.001f, c.touchingAt + 1.0f}) {
            b.GetTransform().SetWorldPosition({offset, 0, 0});
            EXPECT_FALSE(engine::physics_detail::Overlaps(first, second)) << offset;
            EXPECT_FALSE(engine::physics_detail::Overlaps(second, first)) << offset;
        }
        engine::Destroy(a);
        engine::Destroy(b);
        Step();
    }
}

TEST_F(GeometryTest, MeshClosestPoints) {
    SceneObject& block = Make("Block", {0, 0, 0});
    block.GetTransform().SetLocalScale(glm::vec3(2));
    Collider& hull = block.Add<Collider>();
    hull.SetMesh(CubeVertices(), {}, true);
    ExpectNear(hull.ClosestPoint({0.3f, 0.2f, 0}), {0.3f, 0.2f, 0});
    // Scale 2 gives the cube a half size of 1. The tolerance is wider than the default for this
    // outside point of a hull.
    ExpectNear(hull.ClosestPoint({3, 0.5f, 0}), {1, 0.5f, 0}, 2e-3f);

    SceneObject& sheet = Make("Sheet", {0, 0, 5});
    Collider& triangle = sheet.Add<Collider>();
    triangle.SetMesh({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {0, 1, 2}, false);
    // The triangle lies in the plane z = 5, which the object's position adds to the local points.
    // This query lies straight in front of its interior, so only z changes.
    ExpectNear(triangle.ClosestPoint({0.5f, 0.5f, 7}), {0.5f, 0.5f, 5});
    // Beyond the long edge, where x + y = 2, the nearest point is that edge's middle; the next
    // query lies beyond the right-angled corner and lands on it.
    ExpectNear(triangle.ClosestPoint({3, 3, 5}), {1, 1, 5});
    ExpectNear(triangle.ClosestPoint({-1, -1, 5}), {0, 0, 5});
}

// Points given in the shape's own frame (fractions of the half size along each local axis), so
// that one table covers every turn: the centre, just inside each face and near a corner, and just
// outside.
TEST_F(GeometryTest, InsidePointsOfTurnedShapesAreExactlyTheirOwnClosestPoint) {
    const glm::vec3 turns[] = {{0, 30, 0}, {90, 0, 0}, {17, 33, 71}, {-40, 123, 210}, {45, 45, 45}};
    // Half sizes in world units, with the scale already applied. They have to agree with the box
    // size and the scale set in the loop.
    const glm::vec3 half(1.0f, 0.5f, 2.0f);
    const glm::vec3 inside[] = {{0, 0, 0},       {0.999f, 0, 0},         {-0.999f, 0, 0},
                                {0, 0.999f, 0},  {0, -0.999f, 0},        {0, 0, 0.999f},
                                {0, 0, -0.999f}, {0.99f, -0.99f, 0.99f}, {0.5f, 0.25f, -0.75f}};
    const glm::vec3 outside[] = {{1.01f, 0, 0}, {0, -1.01f, 0}, {0, 0, 1.01f}, {1.2f, 1.2f, 1.2f}};
    for (glm::vec3 turn : turns) {
        SCOPED_TRACE(testing::Message() << "turned " << turn.x << " " << turn.y << " " << turn.z);
        SceneObject& object = Make("Crate", {3, -2, 5});
        object.GetTransform().SetLocalEuler(turn);
        object.GetTransform().SetLocalScale({1, 2, 1});
        Collider& box = Box(object, {2, 0.5f, 4}); // world half size (1, 0.5, 2)
        const engine::Transform& frame = object.GetTransform();
        auto world = [&](glm::vec3 fraction) {
            // PointToWorld applies the object's scale, so it is divided out first. A y fraction of
            // 0.999 is 0.4995 in world units, goes in as 0.24975 and is scaled by 2 back to
            // 0.4995.
            return frame.PointToWorld(fraction * half / glm::vec3(1, 2, 1));
        };
        for (glm::vec3 fraction : inside) {
            SCOPED_TRACE(testing::Message()
                         << "inside " << fraction.x << " " << fraction.y << " " << fraction.z);
            glm::vec3 point = world(fraction);
            ExpectSame(box.ClosestPoint(point), point);
        }
        for (glm::vec3 fraction : outside) {
            SCOPED_TRACE(testing::Message()
                         << "outside " << fraction.x << " " << fraction.y << " " << fraction.z);
            glm::vec3 point = world(fraction);
            // The closest outside points are 1 % past the smallest half size, 0.005 away. The
            // limit of 0.004 leaves the rest for rounding.
            EXPECT_GT(glm::distance(box.ClosestPoint(point), point), 0.004f); // at least 1 % of 0.5
        }
        engine::Destroy(object);
    }
    // Round shapes and hulls, turned, the same way.
    SceneObject& pill = Make("Pill", {1, 1, 1});
    pill.GetTransform().SetLocalEuler({17, 33, 71});
    Collider& capsule = Capsule(pill, 0.5f, 3.0f, 1);
    SceneObject& block = Make("Block", {-4, 0, 2});
    block.GetTransform().SetLocalEuler({-40, 123, 210});
    Collider& hull = block.Add<Collider>();
    hull.SetMesh(CubeVertices(), {}, true);
    // The second point is beside the core segment, 0.45 from it; the third is in the lower cap,
    // 0.2 below the segment's end and 0.2 to the side, about 0.28 away. Both are within the radius
    // of 0.5.
    for (glm::vec3 local : {glm::vec3(0), glm::vec3(0.45f, 0.99f, 0), glm::vec3(0, -1.2f, 0.2f)}) {
        glm::vec3 point = pill.GetTransform().PointToWorld(local);
        ExpectSame(capsule.ClosestPoint(point), point);
    }
    for (glm::vec3 local : {glm::vec3(0), glm::vec3(0.49f, -0.49f, 0.49f)}) {
        glm::vec3 point = block.GetTransform().PointToWorld(local);
        ExpectSame(hull.ClosestPoint(point), point);
    }
}

// The round-against-box test takes short cuts (an end within reach, bounds beyond reach, a probe
// within reach ends the search); each must give the answer of the full search it replaces: the
// segment's squared distance to the box by a golden-section search over its whole length, the
// ends included, against the squared radius. Capsules of every reach around turned boxes,
// with radii on both sides of and at each pair's own distance as that search finds it.
TEST_F(GeometryTest, RoundAgainstBoxAnswersAsTheFullSearchDoes) {
    namespace detail = engine::physics_detail;
    // Returns the smallest squared distance from segment pq to the box, leaving bounds and radius
    // to the caller.
    auto fullSearch = [](glm::vec3 p, glm::vec3 q, const detail::WorldShape& box) {
        // The conjugate undoes a rotation only for a unit quaternion, which is why the boxes are
        // normalized below. In the box's own frame, clamping to the half sizes gives the closest
        // point.
        const glm::quat toLocal = glm::conjugate(box.rotation);
        const glm::vec3 a = toLocal * (p - box.center);
        const glm::vec3 b = toLocal * (q - box.center);
        auto at = [&](float t) {
            glm::vec3 point = a + (b - a) * t;
            // The gap is zero along each axis where the point is within the box. With half sizes
            // of 1, the point (3, 0.5, 0) leaves (2, 0, 0), a squared distance of 4.
            glm::vec3 gap = point - glm::clamp(point, -box.halfExtents, box.halfExtents);
            return glm::dot(gap, gap);
        };
        // The ends are measured on their own because a golden-section search only closes in on
        // them. Squared distance to a convex box has no separate dips along a segment, so
        // narrowing one interval cannot settle in a wrong one.
        float best = std::min(at(0.0f), at(1.0f));
        // Nothing is smaller than zero, and a segment of no length has the same distance
        // everywhere.
        if (best == 0.0f || a == b) {
            return best;
        }
        return std::min(best, detail::GoldenSectionMinimum(at, 0.0f, 1.0f, 64, 1e-9f).second);
    };
    // The fixed seed makes a build repeat the same cases, so the case number in a failure message
    // can be reproduced.
    std::mt19937 random(33);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> size(0.2f, 6.0f);
    int touching = 0;
    int apart = 0;
    for (int i = 0; i < 3000; ++i) {
        detail::WorldShape box;
        box.kind = engine::ColliderShape::Box;
        box.center = glm::vec3(unit(random), unit(random), unit(random)) * 40.0f;
        // The last component is at least 0.5, so the quaternion is never zero and can be
        // normalized.
        box.rotation = glm::normalize(
            glm::quat(unit(random), unit(random), unit(random), unit(random) + 1.5f));
        box.halfExtents = glm::vec3(size(random), size(random), size(random));
        const glm::mat3 r = glm::mat3_cast(box.rotation);
        // These shapes are filled in by hand, without a collider, so their bounds have to be
        // computed here. Along each world axis the reach is the sum of the absolute parts of the
        // three turned half sizes: a unit cube turned 45 about Y gets 0.354 + 0.354 = 0.707 in X.
        glm::vec3 reach(0.0f);
        for (int axis = 0; axis < 3; ++axis) {
            reach += glm::abs(r[axis]) * box.halfExtents[axis];
        }
        box.boundsMin = box.center - reach;
        box.boundsMax = box.center + reach;
        const glm::vec3 p = box.center + glm::vec3(unit(random), unit(random), unit(random)) * 9.0f;
        // Every fifth case uses one point for both ends, which makes the capsule a sphere.
        const glm::vec3 q =
            i % 5 == 0 ? p : p + glm::vec3(unit(random), unit(random), unit(random)) * 4.0f;
        const float distance = std::sqrt(fullSearch(p, q, box));
        // The first three radii sit on the measured distance and on its neighbouring floats, where
        // a short cut that rounds differently would show. The next two are 0.1 % off, and the last
        // is unrelated to the distance.
        const float radii[] = {distance,
                               std::nextafter(distance, 0.0f),
                               std::nextafter(distance, 100.0f),
                               distance * 0.999f,
                               distance * 1.001f,
                               size(random)};
        for (float radius : radii) {
            const detail::WorldShape round = detail::MakeCapsule(p, q, radius);
            // Bounds that miss each other mean no overlap, whatever the search finds. Next to the
            // touching radius, rounding can make the two disagree, so both are part of the
            // expected answer.
            const bool boundsTouch = glm::all(glm::lessThanEqual(round.boundsMin, box.boundsMax)) &&
                                     glm::all(glm::lessThanEqual(box.boundsMin, round.boundsMax));
            // The comparison is made afresh for each radius: squaring a rounded square root can
            // land on either side of the value it came from, so even radius = distance need not
            // count as touching.
            const bool expected = boundsTouch && fullSearch(p, q, box) <= radius * radius;
            ASSERT_EQ(detail::Overlaps(round, box), expected)
                << "case " << i << " radius " << radius;
            ASSERT_EQ(detail::Overlaps(box, round), expected)
                << "case " << i << " radius " << radius;
            (expected ? touching : apart) += 1;
        }
    }
    // The 3000 cases with six radii give 18000 answers. Asking for more than 3000 of each kind
    // keeps a change to the random ranges from leaving one outcome barely tested.
    EXPECT_GT(touching, 3000);
    EXPECT_GT(apart, 3000);
}

} // namespace
