// The guide line from the hero to a target: the navigation path smoothed and snapped to the mesh,
// redrawn while the hero walks and cleared within 3 m.

#include "tests/support/NavFloor.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/parts/TargetLineShower.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

TEST(TargetLineSmoothing, EachPassPutsTheHalfwayPointsBetweenNeighbours) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> corners;
        int passes;
        std::vector<glm::vec3> expected;
    };
    const std::vector<Case> cases = {
        {"no corners", {}, 2, {}},
        {"one corner", {{1, 0, 1}}, 3, {{1, 0, 1}}},
        {"two corners, no pass", {{0, 0, 0}, {4, 0, 0}}, 0, {{0, 0, 0}, {4, 0, 0}}},
        {"two corners, two passes: 5 points",
         {{0, 0, 0}, {4, 0, 8}},
         2,
         {{0, 0, 0}, {1, 0, 2}, {2, 0, 4}, {3, 0, 6}, {4, 0, 8}}},
        {"three corners, one pass",
         {{0, 0, 0}, {2, 0, 0}, {2, 2, 4}},
         1,
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 2}, {2, 2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<glm::vec3> points = c.corners;
        for (int i = 0; i < c.passes; ++i) {
            TargetLineShower::Smooth(points);
        }
        EXPECT_EQ(points, c.expected);
    }
    // Three corners smoothed twice: 9 points.
    std::vector<glm::vec3> three = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
    TargetLineShower::Smooth(three);
    TargetLineShower::Smooth(three);
    EXPECT_EQ(three.size(), 9u);
}

// A 40 m floor (top at y = 0) with a block in the middle and a ramp up to a plateau, the hero at
// (-10, 0, 0), the target at (10, 0, 0) behind the block, and the line (on its own object) not yet
// started. Frames of 1/60 s; the line is recalculated every 0.05 s.
class TargetLine : public ::testing::Test {
protected:
    TargetLine() {
        engine::SceneObject& block = engine::SceneObject::Create("Block");
        block.GetTransform().SetWorldPosition({0.0f, 1.0f, 0.0f});
        auto& box = block.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize({2.0f, 2.0f, 6.0f});
        // A ramp of 10 degrees up to a plateau 1.06 m high, over z 8..20: a ramp from x = -6 to
        // 0, the plateau from 0 to 20.
        engine::SceneObject& ramp = engine::SceneObject::Create("Ramp");
        ramp.GetTransform().SetWorldPositionAndRotation({-2.913f, 0.037f, 14.0f},
                                                        engine::EulerToQuat({0.0f, 0.0f, 10.0f}));
        auto& rampBox = ramp.Add<engine::Collider>();
        rampBox.SetShape(engine::ColliderShape::Box);
        rampBox.SetSize({6.2f, 1.0f, 12.0f});
        engine::SceneObject& plateau = engine::SceneObject::Create("Plateau");
        plateau.GetTransform().SetWorldPosition({10.0f, 0.53f, 14.0f});
        auto& plateauBox = plateau.Add<engine::Collider>();
        plateauBox.SetShape(engine::ColliderShape::Box);
        plateauBox.SetSize({20.0f, 1.06f, 12.0f});
        test_support::MakeNavFloor(40.0f);

        engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
        heroObject.GetTransform().SetWorldPosition({-10.0f, 0.0f, 0.0f});
        hero = &heroObject.Add<PlayerController>();
        targetObject = &engine::SceneObject::Create("Workbench");
        targetObject->GetTransform().SetWorldPosition({10.0f, 0.0f, 0.0f});

        engine::SceneObject& lineObject = engine::SceneObject::Create("Guide Line");
        lineObject.SetActive(false);
        line = &lineObject.Add<engine::LineView>();
        shower = &lineObject.Add<TargetLineShower>();
        shower->target = engine::Ref<engine::Transform>(&targetObject->GetTransform());
        shower->renderer = engine::Ref<engine::LineView>(line);
        shower->calculateTimeout = 0.05f;
        lineObject.SetActive(true);
    }

    void MoveHero(glm::vec3 to) { hero->GetTransform().SetWorldPosition(to); }
    void Seconds(double seconds) { world.StepSeconds(seconds); }

    GameTestWorld world;
    engine::LogCapture log;
    PlayerController* hero = nullptr;
    engine::SceneObject* targetObject = nullptr;
    engine::LineView* line = nullptr;
    TargetLineShower* shower = nullptr;
};

TEST_F(TargetLine, TheLineFollowsThePathCornersRaisedAboveTheMesh) {
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, corners));
    ASSERT_GT(corners.size(), 2u); // around the block

    shower->calculateWeight = 0;
    shower->ShowLine();
    ASSERT_EQ(line->PointCount(), static_cast<int>(corners.size()));
    for (int i = 0; i < line->PointCount(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 point = line->Point(i);
        EXPECT_NEAR(point.x, corners[static_cast<std::size_t>(i)].x, 1e-3f);
        EXPECT_NEAR(point.z, corners[static_cast<std::size_t>(i)].z, 1e-3f);
        // The floor's mesh lies within a cell (0.1 m) over its top.
        EXPECT_NEAR(point.y, corners[static_cast<std::size_t>(i)].y + 0.2f, 1e-3f);
        EXPECT_NEAR(point.y, 0.2f, 0.11f);
    }
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info,
                     "target line: " + std::to_string(corners.size()) + " points to 'Workbench'"));

    // Smoothed twice (the default), the same path has 4 (n - 1) + 1 points.
    shower->calculateWeight = 2;
    Seconds(0.06);
    EXPECT_EQ(line->PointCount(), static_cast<int>(4 * (corners.size() - 1) + 1));
}

TEST_F(TargetLine, PointsBetweenCornersAreSnappedOntoTheGroundUnderThem) {
    // Up the ramp onto the plateau in one straight stretch: the smoothed point at x = 4.5 lies on
    // the straight line 0.85 m up, under the plateau's top (1.06 m), and is put onto it.
    MoveHero({-12.0f, 0.0f, 14.0f});
    targetObject->GetTransform().SetWorldPosition({10.0f, 1.06f, 14.0f});
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({-12, 0, 14}, {10, 1.06f, 14}, corners));
    ASSERT_EQ(corners.size(), 2u);

    shower->ShowLine();
    ASSERT_EQ(line->PointCount(), 5);
    const glm::vec3 onPlateau = line->Point(3);
    EXPECT_NEAR(onPlateau.x, 4.5f, 1e-3f);
    EXPECT_NEAR(onPlateau.y, 1.06f + 0.2f, 0.1f);
    // The ends are the path's own points, raised.
    EXPECT_NEAR(line->Point(0).y, corners[0].y + 0.2f, 1e-3f);
    EXPECT_NEAR(line->Point(4).y, corners[1].y + 0.2f, 1e-3f);
}

TEST_F(TargetLine, AnOutsizedSmoothingCountStopsAtTheLinesPointLimit) {
    // A straight stretch clear of the block: 2 corners. 14 passes would make 16385 points, each
    // probed on the mesh every recalculation; the line stops doubling before it passes the limit.
    MoveHero({-10.0f, 0.0f, -10.0f});
    targetObject->GetTransform().SetWorldPosition({10.0f, 0.0f, -10.0f});
    shower->calculateWeight = 14;
    shower->ShowLine();
    const int limit = TargetLineShower::MaxLinePoints;
    EXPECT_LE(line->PointCount(), limit);
    // Smoothed as far as the limit allows: one more pass would pass it.
    EXPECT_GT(2 * line->PointCount() - 1, limit);
    ASSERT_GT(line->PointCount(), 1);
    EXPECT_NEAR(line->Point(0).x, -10.0f, 0.5f);
    EXPECT_NEAR(line->Point(line->PointCount() - 1).x, 10.0f, 0.5f);
    Seconds(0.12);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "smoothing passes would draw more than"), 1u);
}

TEST_F(TargetLine, TheLineIsRedrawnAsTheHeroWalksAndClearedWithinThreeMetres) {
    const engine::RoutineHandle first = shower->ShowLine();
    const engine::RoutineHandle second = shower->ShowLine(); // runs beside the first
    ASSERT_TRUE(first.IsRunning());
    ASSERT_TRUE(second.IsRunning());
    ASSERT_GT(line->PointCount(), 1);
    EXPECT_NEAR(line->Point(0).x, -10.0f, 0.5f);

    MoveHero({14.0f, 0.0f, 0.0f});
    Seconds(0.06);
    ASSERT_GT(line->PointCount(), 1);
    EXPECT_NEAR(line->Point(0).x, 14.0f, 0.5f);
    EXPECT_TRUE(first.IsRunning());

    // 3.1 m away: still drawn. 2.9 m: cleared at the next recalculation, and both routines end.
    MoveHero({13.1f, 0.0f, 0.0f});
    Seconds(0.06);
    EXPECT_GT(line->PointCount(), 1);
    MoveHero({12.9f, 0.0f, 0.0f});
    Seconds(0.06);
    EXPECT_EQ(line->PointCount(), 0);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "target line to 'Workbench' cleared: the hero is within 3 m"));
    // Nothing draws it again afterwards.
    MoveHero({-10.0f, 0.0f, 0.0f});
    Seconds(0.2);
    EXPECT_EQ(line->PointCount(), 0);
}

TEST_F(TargetLine, StartedWithinThreeMetresItIsDrawnOnceAndClearedAfterThePause) {
    MoveHero({8.0f, 0.0f, 1.0f});
    const engine::RoutineHandle handle = shower->ShowLine();
    EXPECT_GT(line->PointCount(), 1);
    Seconds(0.03);
    EXPECT_GT(line->PointCount(), 1);
    Seconds(0.03);
    EXPECT_EQ(line->PointCount(), 0);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TargetLine, WithoutAPathTheLineShowsNothingAndKeepsTrying) {
    // Off the mesh: no path.
    targetObject->GetTransform().SetWorldPosition({60.0f, 0.0f, 0.0f});
    line->SetPoints({{0, 0, 0}, {1, 0, 0}});
    const engine::RoutineHandle handle = shower->ShowLine();
    EXPECT_EQ(line->PointCount(), 0);
    // Back on the mesh, the next recalculation finds it.
    targetObject->GetTransform().SetWorldPosition({10.0f, 0.0f, 0.0f});
    Seconds(0.06);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_GT(line->PointCount(), 1);
}

TEST_F(TargetLine, DeactivatingItsObjectStopsTheLineWhereItIs) {
    const engine::RoutineHandle handle = shower->ShowLine();
    const std::vector<glm::vec3> drawn = line->Points();
    ASSERT_GT(drawn.size(), 1u);
    shower->Object().SetActive(false);
    MoveHero({0.0f, 0.0f, 6.0f});
    Seconds(0.2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(line->Points(), drawn);
}

TEST_F(TargetLine, AMissingTargetDrawsNothingAndSaysSo) {
    shower->target = nullptr;
    const engine::RoutineHandle handle = shower->ShowLine();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(line->PointCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "target line on 'Guide Line': no target, so no line is drawn"));

    // A target destroyed while the line runs takes the line with it.
    shower->target = engine::Ref<engine::Transform>(&targetObject->GetTransform());
    const engine::RoutineHandle running = shower->ShowLine();
    ASSERT_GT(line->PointCount(), 1);
    engine::Destroy(*targetObject);
    Seconds(0.06);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_EQ(line->PointCount(), 0);
}

} // namespace
} // namespace game_tests
