// Queries over a built mesh: paths around solid geometry, sampling within a distance, and
// raycasts along the floor.

#include "tests/engine/navigation/NavTestSupport.h"

namespace nav_test {
namespace {

// A 20 x 20 floor with a 4 x 2 x 12 block standing in its middle (x -2..2, z -6..6).
class BlockOnFloor : public NavTest {
protected:
    BlockOnFloor() {
        Floor({0, 0, 0}, 20, 20);
        Box("Block", {0, 1, 0}, {4, 2, 12});
        surface = &Build();
    }
    engine::NavMeshSurface* surface = nullptr;
};

TEST_F(BlockOnFloor, TheSurfaceBuildsAMeshOfPolygonsInTiles) {
    EXPECT_TRUE(engine::NavMesh::IsReady());
    EXPECT_TRUE(surface->IsBuilt());
    EXPECT_GT(surface->PolygonCount(), 4);
    // 20 m at 32 cells of 0.25 m: three tiles along each side.
    EXPECT_EQ(surface->TileCount(), 9);
}

TEST_F(BlockOnFloor, APathGoesAroundTheBlockAndIsLongerThanTheStraightLine) {
    const glm::vec3 from{-6, 0, 0};
    const glm::vec3 to{6, 0, 0};
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, corners));
    ASSERT_GE(corners.size(), 4u) << "start, two turns past an end of the block, end";
    EXPECT_NEAR(corners.front().x, from.x, 0.01f);
    EXPECT_NEAR(corners.back().x, to.x, 0.01f);
    EXPECT_NEAR(corners.front().y, 0.0f, 0.25f) << "corners follow the floor";
    // Around an end of the block: past z = 6 and the agent radius, both ways round are equal.
    EXPECT_GT(Length(corners), 12.0f + 4.0f);
    // An agent's radius, less the rounding of the mesh's outline at the block's corners.
    EXPECT_GT(ClosestApproach(corners, {0, 0, 0}, {2, 6}), 0.4f)
        << "the path keeps an agent's radius off the block";
}

TEST_F(BlockOnFloor, PathsFailWhenAnEndIsOffTheMesh) {
    struct Case {
        const char* what;
        glm::vec3 from;
        glm::vec3 to;
    };
    const Case cases[] = {
        {"end far off the floor", {-6, 0, 0}, {40, 0, 0}},
        {"start far off the floor", {40, 0, 0}, {-6, 0, 0}},
        {"end far below the floor", {-6, 0, 0}, {6, -10, 0}},
    };
    for (const Case& c : cases) {
        std::vector<glm::vec3> corners{{1, 2, 3}};
        EXPECT_FALSE(engine::NavMesh::CalculatePath(c.from, c.to, corners)) << c.what;
        EXPECT_TRUE(corners.empty()) << c.what;
    }
}

TEST_F(BlockOnFloor, SamplingFindsTheNearestMeshPointWithinTheDistanceOnly) {
    // The walkable floor ends an agent radius (0.5) inside its edge at +-10.
    struct Case {
        const char* what;
        glm::vec3 point;
        float maxDistance;
        bool found;
        glm::vec3 expected; // when found
    };
    const Case cases[] = {
        {"above the floor", {3, 1.5f, 3}, 2.0f, true, {3, 0, 3}},
        {"on top of the block", {0, 3, 0}, 2.0f, true, {0, 2, 0}},
        {"too high above the floor", {6, 3, 6}, 2.0f, false, {}},
        {"beside the block, nearer its top than the floor", {3, 3, 3}, 2.0f, true, {1.5f, 2, 3}},
        {"beside the floor's edge", {11.5f, 0, 0}, 3.0f, true, {9.5f, 0, 0}},
        {"beside the edge, out of reach", {11.5f, 0, 0}, 1.5f, false, {}},
        // The corner (9.5, 9.5) is 2.83 away: inside a 2.5 box around the point, outside the
        // sphere of 2.5.
        {"off the corner, out of reach", {11.5f, 0, 11.5f}, 2.5f, false, {}},
        {"off the corner", {11.5f, 0, 11.5f}, 3.0f, true, {9.5f, 0, 9.5f}},
        {"far away", {50, 0, 50}, 5.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::NavMeshHit hit;
        hit.hit = !c.found; // overwritten either way
        ASSERT_EQ(engine::NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) {
            continue;
        }
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.3f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.3f);
        EXPECT_NEAR(hit.distance, glm::distance(c.point, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_GT(hit.normal.y, 0.99f) << "flat ground faces straight up";
    }
}

// A wall across the floor at x = 0 with a 2 m gap at z 3..5.
class WallWithGap : public NavTest {
protected:
    WallWithGap() {
        Floor({0, 0, 0}, 20, 20);
        Box("Wall south", {0, 1, -3.5f}, {0.5f, 2, 13});
        Box("Wall north", {0, 1, 7.5f}, {0.5f, 2, 5});
        Build();
    }
};

TEST_F(WallWithGap, RaycastsStopAtTheWallAndPassThroughTheGap) {
    struct Case {
        const char* what;
        glm::vec3 from;
        glm::vec3 to;
        bool blocked;
        float hitX; // where it stops (the end when free)
    };
    const Case cases[] = {
        // The wall's face is at -0.25; the mesh stops an agent radius before it.
        {"into the wall", {-5, 0, 0}, {5, 0, 0}, true, -0.75f},
        {"back into the wall", {5, 0, -4}, {-5, 0, -4}, true, 0.75f},
        {"through the gap", {-5, 0, 4}, {5, 0, 4}, false, 5.0f},
        {"along the wall", {-3, 0, -8}, {-3, 0, 8}, false, -3.0f},
        {"out over the floor's edge", {5, 0, 0}, {15, 0, 0}, true, 9.5f},
        {"straight up from the floor", {-5, 0, 0}, {-5, 100, 0}, false, -5.0f},
        {"straight down from the floor", {-5, 0, 0}, {-5, -100, 0}, false, -5.0f},
        {"from a point off the mesh", {-5, 50, 0}, {-5, -50, 0}, true, -5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::NavMeshHit hit;
        EXPECT_EQ(engine::NavMesh::Raycast(c.from, c.to, hit), c.blocked);
        EXPECT_EQ(hit.hit, c.blocked);
        EXPECT_NEAR(hit.position.x, c.hitX, 0.3f);
    }
}

TEST_F(WallWithGap, ABlockedRaycastReportsTheWallsNormalAndTheDistanceToIt) {
    engine::NavMeshHit hit;
    ASSERT_TRUE(engine::NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.25f, 0.3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f) << "the edge faces back toward the start";
    EXPECT_NEAR(hit.normal.z, 0.0f, 0.05f);
}

TEST(NavMeshWithoutSurface, NothingIsReadyAndEveryQueryFails) {
    engine::Engine engine;
    engine::NavMeshHit hit;
    std::vector<glm::vec3> corners;
    EXPECT_FALSE(engine::NavMesh::IsReady());
    EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 0}, 100.0f, hit));
    EXPECT_FALSE(engine::NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, corners));
    EXPECT_TRUE(engine::NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, hit))
        << "a start off every mesh is blocked";
}

} // namespace
} // namespace nav_test
