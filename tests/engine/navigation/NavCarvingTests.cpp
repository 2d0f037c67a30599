// Carving obstacles: the cut closes a corridor while the obstacle carves and counts, follows the
// obstacle in steps of its move threshold, and reaches meshes built after it.

#include "tests/engine/navigation/NavTestSupport.h"

#include <limits>

namespace nav_test {
namespace {

// A corridor 3 m wide (z -1.5..1.5; 2 m walkable) and 20 m long, and an obstacle across it at
// x = 0 that is 1 m thick and 4 m wide.
class Corridor : public NavTest {
protected:
    Corridor() {
        Floor({0, 0, 0}, 20, 3);
        Build();
        engine::SceneObject& object = engine::SceneObject::Create("Gate");
        object.GetTransform().SetWorldPosition({0, 0, 0});
        gate = &object.Add<engine::NavMeshObstacle>();
        gate->SetCenter({0, 1, 0});
        gate->SetSize({1, 2, 4});
    }
    bool Open() const {
        std::vector<glm::vec3> corners;
        return engine::NavMesh::CalculatePath(from, to, corners);
    }
    // Where a raycast down the corridor from the west end stops (x), or +inf when free.
    float Edge() const {
        engine::NavMeshHit hit;
        return engine::NavMesh::Raycast(from, to, hit) ? hit.position.x
                                                       : std::numeric_limits<float>::infinity();
    }

    const glm::vec3 from{-8, 0, 0};
    const glm::vec3 to{8, 0, 0};
    engine::NavMeshObstacle* gate = nullptr;
};

TEST_F(Corridor, ACarvingObstacleClosesTheCorridorUntilCarvingIsSwitchedOff) {
    EXPECT_TRUE(Open()) << "an obstacle that does not carve changes no mesh";
    gate->SetCarving(true);
    EXPECT_FALSE(Open()) << "the next query sees the cut";
    // The cut is the box widened by the agent radius: its west face at -0.5 - 0.5.
    EXPECT_NEAR(Edge(), -1.0f, 0.3f);
    gate->SetCarving(false);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Edge(), std::numeric_limits<float>::infinity());
}

TEST_F(Corridor, TheCutCountsOnlyWhileTheObstacleIsEnabledOnAnActiveObject) {
    gate->SetCarving(true);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool open;
    };
    const Step steps[] = {
        {"disabled", [&] { gate->SetEnabled(false); }, true},
        {"enabled again", [&] { gate->SetEnabled(true); }, false},
        {"its object deactivated", [&] { gate->Object().SetActive(false); }, true},
        {"its object active again", [&] { gate->Object().SetActive(true); }, false},
        {"destroyed", [&] { engine::Destroy(gate->Object()); }, false},
        {"after the frame that destroys it", [&] { Frames(1); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(Open(), step.open) << step.what;
    }
}

TEST_F(Corridor, TheCutFollowsTheObstacleOnceItMovedPastItsThreshold) {
    gate->SetCarving(true);
    gate->SetMoveThreshold(0.2f);
    engine::Transform& transform = gate->GetTransform();
    struct Case {
        float x;      // where the obstacle goes
        float edgeAt; // where the cut's west edge is then
    };
    const Case cases[] = {
        {0.15f, -1.0f}, // within the threshold: the old cut stays
        {0.3f, -0.7f},  // past it (0.3 from where it was cut): cut again
        {0.45f, -0.7f}, // 0.15 from the new cut
        {3.0f, 2.0f},
    };
    for (const Case& c : cases) {
        transform.SetWorldPosition({c.x, 0, 0});
        EXPECT_NEAR(Edge(), c.edgeAt, 0.3f) << "obstacle at x " << c.x;
    }
    std::vector<glm::vec3> corners;
    EXPECT_TRUE(engine::NavMesh::CalculatePath(from, {1.5f, 0, 0}, corners))
        << "the floor where the obstacle stood is walkable again";
}

TEST_F(Corridor, ATurnedObstacleCutsItsTurnedBox) {
    // 3 m across and 4 m deep, turned a quarter: its 4 m lie along the corridor, 5 m of cut
    // (with the radius) from x = -2.5.
    gate->SetSize({3, 2, 4});
    gate->SetCarving(true);
    gate->GetTransform().SetWorldRotation(engine::EulerToQuat({0, 90, 0}));
    EXPECT_FALSE(Open());
    EXPECT_NEAR(Edge(), -2.5f, 0.3f);
    EXPECT_TRUE(gate->Blocks({1.9f, 1.0f, 1.4f}));
    EXPECT_FALSE(gate->Blocks({1.4f, 1.0f, 1.9f})) << "where it would reach unturned";
}

TEST_F(NavTest, AnObstacleThatCarvesBeforeTheMeshIsBuiltCutsTheNewMesh) {
    Floor({0, 0, 0}, 20, 3);
    engine::SceneObject& object = engine::SceneObject::Create("Gate");
    auto& gate = object.Add<engine::NavMeshObstacle>();
    gate.SetCenter({0, 1, 0});
    gate.SetSize({1, 2, 4});
    gate.SetCarving(true);
    Frames(1);
    Build();
    std::vector<glm::vec3> corners;
    EXPECT_FALSE(engine::NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, corners));
}

TEST_F(NavTest, AnObstacleAsBigAsAMapTileCutsEveryTileItCovers) {
    // 40 x 40 of floor in tiles of 8 m; a 20 x 20 box covers nine tiles or more, past what one
    // tile-cache box may touch.
    Floor({0, 0, 0}, 40, 40);
    Build();
    engine::SceneObject& object = engine::SceneObject::Create("Closed tile");
    auto& cover = object.Add<engine::NavMeshObstacle>();
    cover.SetCenter({0, 1, 0});
    cover.SetSize({20, 2, 20});
    cover.SetCarving(true);
    int stillWalkable = 0;
    for (float x = -9.0f; x <= 9.0f; x += 1.0f) {
        for (float z = -9.0f; z <= 9.0f; z += 1.0f) {
            engine::NavMeshHit hit;
            if (engine::NavMesh::SamplePosition({x, 0, z}, 0.2f, hit)) {
                ++stillWalkable;
            }
        }
    }
    EXPECT_EQ(stillWalkable, 0) << "every spot under the box is cut";
    engine::NavMeshHit outside;
    EXPECT_TRUE(engine::NavMesh::SamplePosition({15, 0, 15}, 0.2f, outside));
}

} // namespace
} // namespace nav_test
