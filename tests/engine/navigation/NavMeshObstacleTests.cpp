// The navigation obstacle: whether it counts (enabled, object active) and the box it blocks.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshObstacle.h"

#include <gtest/gtest.h>

namespace {

class NavMeshObstacleTest : public ::testing::Test {
protected:
    // The centre is relative to the object, so the box lies around (10, 1, 0). Half the size to
    // each side gives x 8..12, y 0..2 and z -1..1.
    NavMeshObstacleTest() {
        wall.GetTransform().SetWorldPosition({10.0f, 0.0f, 0.0f});
        obstacle.SetCenter({0.0f, 1.0f, 0.0f});
        obstacle.SetSize({4.0f, 2.0f, 2.0f});
    }

    // Members are built in this order and destroyed in reverse: the engine must exist before the
    // object is created, and the object before the obstacle is added to it.
    engine::Engine engine;
    engine::SceneObject& wall = engine::SceneObject::Create("Wall");
    engine::NavMeshObstacle& obstacle = wall.Add<engine::NavMeshObstacle>();
};

TEST_F(NavMeshObstacleTest, BlocksItsBoxAroundTheObjectOnly) {
    struct Case {
        glm::vec3 point;
        bool blocked;
    };
    const Case cases[] = {
        {{10.0f, 1.0f, 0.0f}, true},  // the centre
        {{12.0f, 0.0f, 1.0f}, true},  // a corner, edges included
        {{12.1f, 1.0f, 0.0f}, false}, // just past the x extent
        {{10.0f, 2.5f, 0.0f}, false}, // above it
        {{0.0f, 1.0f, 0.0f}, false},  // where the box would be without the object's position
    };
    for (const Case& c : cases) {
        EXPECT_EQ(obstacle.Blocks(c.point), c.blocked)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

TEST_F(NavMeshObstacleTest, CountsOnlyWhileEnabledOnAnActiveObject) {
    // The centre of the box, so a false from Blocks below can only come from the obstacle's state
    // and not from the point.
    const glm::vec3 inside{10.0f, 1.0f, 0.0f};
    EXPECT_TRUE(obstacle.IsObstructing());

    obstacle.SetEnabled(false);
    EXPECT_FALSE(obstacle.IsObstructing());
    EXPECT_FALSE(obstacle.Blocks(inside));

    obstacle.SetEnabled(true);
    // The obstacle is enabled again first, so that the object's own state is the only thing left
    // to switch it off.
    wall.SetActive(false);
    EXPECT_FALSE(obstacle.Blocks(inside)) << "an inactive object's obstacle does not count";

    wall.SetActive(true);
    EXPECT_TRUE(obstacle.Blocks(inside));
}

TEST_F(NavMeshObstacleTest, CarvingIsItsOwnSwitch) {
    EXPECT_FALSE(obstacle.Carving()) << "off until asked for";
    obstacle.SetCarving(true);
    // Carving stays true while the obstacle no longer counts, so code that cuts the mesh has to
    // ask for both.
    obstacle.SetEnabled(false);
    EXPECT_TRUE(obstacle.Carving()) << "disabling leaves the carving setting alone";
    EXPECT_FALSE(obstacle.IsObstructing());
}

} // namespace
