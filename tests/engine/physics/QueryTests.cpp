// World queries: sphere overlaps, rays and sphere casts, with layer masks and the trigger choice.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/core/Layers.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>

#include <limits>

namespace {

using engine::Collider;
using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggers;
using engine::SceneObject;
using physics_test::PhysicsTest;
using ::testing::ElementsAre;

constexpr float Infinity = std::numeric_limits<float>::infinity();

// A row of unit boxes along +X at x = 2, 4, 6, 8; the one at 4 is a trigger, the one at 6 is on
// layer 3.
class QueryTest : public PhysicsTest {
protected:
    QueryTest() {
        for (int i = 0; i < 4; ++i) {
            SceneObject& o =
                Make("Box" + std::to_string(i), {2.0f * static_cast<float>(i + 1), 0, 0});
            boxes.push_back(&Box(o, glm::vec3(1), i == 1));
        }
        boxes[2]->Object().SetLayer(3);
    }
    std::vector<Collider*> boxes;
};

TEST_F(QueryTest, OverlapSphereIsExactAndFiltersByLayerAndTriggers) {
    // Reaches the face of the box at 2 (x = 1.5) exactly and the one at 4 not at all.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1.5f), ElementsAre(boxes[0]));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.499f).empty());
    // A sphere at a box corner's diagonal: its bounds touch, the box does not.
    EXPECT_TRUE(Physics::OverlapSphere({3.0f, 1.0f, 1.0f}, 0.8f).empty());
    EXPECT_THAT(Physics::OverlapSphere({5, 0, 0}, 4.0f),
                ElementsAre(boxes[0], boxes[1], boxes[2], boxes[3]));
    EXPECT_THAT(
        Physics::OverlapSphere({5, 0, 0}, 4.0f, LayerMask::Everything(), QueryTriggers::Ignore),
        ElementsAre(boxes[0], boxes[2], boxes[3]));
    EXPECT_THAT(Physics::OverlapSphere({5, 0, 0}, 4.0f, LayerMask::Everything().Without(3)),
                ElementsAre(boxes[0], boxes[1], boxes[3]));
    EXPECT_THAT(Physics::OverlapSphere({5, 0, 0}, 4.0f, LayerMask::OfIndex(3)),
                ElementsAre(boxes[2]));
}

TEST_F(QueryTest, QueriesSeeCollidersWhereTheyAreNowAndSkipInactiveOnes) {
    boxes[3]->GetTransform().SetWorldPosition({0, 0, 0});
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 0.1f), ElementsAre(boxes[3]));
    boxes[3]->Object().SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
    boxes[0]->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({2, 0, 0}, 0.1f).empty());

    // A parent's move (or turn) carries its children's colliders.
    SceneObject& cart = Make("Cart", {0, 10, 0});
    SceneObject& wheel = Make("Wheel", {1, 10, 0}, &cart.GetTransform());
    Collider& rim = Sphere(wheel, 0.25f);
    EXPECT_THAT(Physics::OverlapSphere({1, 10, 0}, 0.0f), ElementsAre(&rim));
    cart.GetTransform().SetWorldEuler({0, 90, 0});
    EXPECT_TRUE(Physics::OverlapSphere({1, 10, 0}, 0.0f).empty());
    EXPECT_THAT(Physics::OverlapSphere({0, 10, -1}, 0.0f), ElementsAre(&rim));
}

TEST_F(QueryTest, RaycastFindsTheNearestHitAndRaycastAllEveryHit) {
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, Infinity, hit));
    EXPECT_EQ(hit.collider, boxes[0]);
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    EXPECT_EQ(hit.point, glm::vec3(1.5f, 0, 0));
    EXPECT_EQ(hit.normal, glm::vec3(-1, 0, 0));
    EXPECT_EQ(hit.Transform(), &boxes[0]->GetTransform());

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.49f, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, Infinity, hit));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Infinity, hit, LayerMask::Everything(),
                                 QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, boxes[0]);

    std::vector<engine::RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 6.6f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, boxes[0]);
    EXPECT_EQ(all[1].collider, boxes[1]);
    EXPECT_EQ(all[2].collider, boxes[2]);
    EXPECT_FLOAT_EQ(all[2].distance, 5.5f);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, Infinity, LayerMask::OfIndex(3)).size(),
              1u);
    // From inside a box, that box is not hit.
    all = Physics::RaycastAll({2, 0, 0}, {1, 0, 0}, Infinity);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, boxes[1]);
}

TEST_F(QueryTest, RaysHitRoundShapesAndMeshes) {
    SceneObject& ball = Make("Ball", {0, 5, 0});
    Collider& sphere = Sphere(ball, 1.0f);
    SceneObject& pill = Make("Pill", {0, 0, 5});
    Collider& capsule = Capsule(pill, 0.5f, 3.0f, 0);
    SceneObject& sheet = Make("Sheet", {0, -5, 0});
    Collider& floor = sheet.Add<Collider>();
    floor.SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3}, false);

    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, Infinity, hit));
    EXPECT_EQ(hit.collider, &sphere);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
    // Along the capsule's axis from its end: the cap is 1.5 from the centre.
    ASSERT_TRUE(Physics::Raycast({5, 0, 5}, {-1, 0, 0}, Infinity, hit));
    EXPECT_EQ(hit.collider, &capsule);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
    // Across its side.
    ASSERT_TRUE(Physics::Raycast({0.8f, 3, 5}, {0, -1, 0}, Infinity, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast({0.5f, -3, 0.5f}, {0, -1, 0}, Infinity, hit));
    EXPECT_EQ(hit.collider, &floor);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
}

TEST_F(QueryTest, SphereCastAllIncludesStartOverlapsAndReportsEachColliderOnce) {
    // Starts inside the first box's reach; the boxes at 4 and 8 lie ahead; 6 is off the layer.
    std::vector<engine::RaycastHit> hits = Physics::SphereCastAll(
        {1.2f, 0, 0}, 0.5f, {1, 0, 0}, Infinity, LayerMask::Everything().Without(3));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, boxes[0]);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, glm::vec3(1.5f, 0, 0));
    EXPECT_EQ(hits[1].collider, boxes[1]);
    // The sphere's front reaches the face at 3.5 when its centre is at 3.0.
    EXPECT_NEAR(hits[1].distance, 1.8f, 1e-3f);
    EXPECT_NEAR(hits[1].point.x, 3.5f, 1e-3f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hits[2].collider, boxes[3]);
    EXPECT_NEAR(hits[2].distance, 5.8f, 1e-3f);

    // A sweep that grazes the box at 4 from above, short of the rest.
    hits = Physics::SphereCastAll({4, 0.9f, 0}, 0.5f, {1, 0, 0}, 1.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, boxes[1]);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_TRUE(Physics::SphereCastAll({4, 0.9f, 0}, 0.5f, {1, 0, 0}, 1.0f, LayerMask::Everything(),
                                       QueryTriggers::Ignore)
                    .empty());
    EXPECT_TRUE(Physics::SphereCastAll({0, 2, 0}, 0.49f, {1, 0, 0}, Infinity).empty());
}

struct SweepCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    QueryTriggers triggers;
    std::vector<int> boxes;       // the boxes hit, nearest first
    std::vector<float> distances; // their distances, to the bisection's precision
};

TEST_F(QueryTest, SphereCastAllOfAFiniteLengthFindsWhatItsFarEndJustTouches) {
    const QueryTriggers all = QueryTriggers::Collide;
    const SweepCase cases[] = {
        {"far end touches the first box's face", {-3, 0, 0}, {1, 0, 0}, 4.0f, all, {0}, {4.0f}},
        {"stops just short of it", {-3, 0, 0}, {1, 0, 0}, 3.99f, all, {}, {}},
        {"backwards onto the last box", {10, 0, 0}, {-2, 0, 0}, 1.0f, all, {3}, {1.0f}},
        {"backwards, just short", {10, 0, 0}, {-2, 0, 0}, 0.99f, all, {}, {}},
        {"down onto the trigger's top", {4, 3, 0}, {0, -1, 0}, 2.0f, all, {1}, {2.0f}},
        {"down, triggers left out", {4, 3, 0}, {0, -1, 0}, 2.0f, QueryTriggers::Ignore, {}, {}},
        {"no direction, touching at the start", {2, 1, 0}, {0, 0, 0}, 5.0f, all, {0}, {0.0f}},
        {"a long one through every box",
         {-3, 0, 0},
         {1, 0, 0},
         20.0f,
         all,
         {0, 1, 2, 3},
         {4.0f, 6.0f, 8.0f, 10.0f}},
        {"diagonally through the first box only", {0, -2, 0}, {1, 1, 0}, 30.0f, all, {0}, {}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<engine::RaycastHit> hits = Physics::SphereCastAll(
            c.origin, 0.5f, c.direction, c.maxDistance, LayerMask::Everything(), c.triggers);
        ASSERT_EQ(hits.size(), c.boxes.size());
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].collider, boxes[static_cast<std::size_t>(c.boxes[i])]) << i;
            if (i < c.distances.size()) {
                EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-3f) << i;
            }
        }
    }
}

TEST_F(QueryTest, SphereCastAllIntoAListReplacesItsHitsAndKeepsItsStorage) {
    // A list left over from another frame: its stale hit must not survive the cast.
    std::vector<engine::RaycastHit> hits(1, engine::RaycastHit{boxes[2], {}, {}, 0.5f});
    hits.reserve(10);
    const engine::RaycastHit* storage = hits.data();

    Physics::SphereCastAll({1.2f, 0, 0}, 0.5f, {1, 0, 0}, Infinity, hits,
                           LayerMask::Everything().Without(3));
    const std::vector<engine::RaycastHit> returned = Physics::SphereCastAll(
        {1.2f, 0, 0}, 0.5f, {1, 0, 0}, Infinity, LayerMask::Everything().Without(3));
    ASSERT_EQ(hits.size(), returned.size());
    ASSERT_EQ(hits.size(), 3u);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].collider, returned[i].collider);
        EXPECT_EQ(hits[i].distance, returned[i].distance);
        EXPECT_EQ(hits[i].point, returned[i].point);
        EXPECT_EQ(hits[i].normal, returned[i].normal);
    }
    EXPECT_EQ(hits.data(), storage);

    // Triggers left out and nothing else ahead: emptied, still with its storage.
    Physics::SphereCastAll({4, 0.9f, 0}, 0.5f, {1, 0, 0}, 1.0f, hits, LayerMask::Everything(),
                           QueryTriggers::Ignore);
    EXPECT_TRUE(hits.empty());
    EXPECT_GE(hits.capacity(), 10u);
    // A refused cast (negative length) empties the list as well.
    hits.push_back({boxes[0], {}, {}, 0.0f});
    Physics::SphereCastAll({1.2f, 0, 0}, 0.5f, {1, 0, 0}, -1.0f, hits);
    EXPECT_TRUE(hits.empty());
}

} // namespace
