// Random and nearest points of the areas, the ground-marker pulse, and the physics world's trigger
// sensing checked against an all-pairs pass over the benchmark's scene (a small one).

#include "tests/game/foundation/sensing/AreaTestSupport.h"

#include "bench/TriggerScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using namespace area_tests;

TEST_F(AreaTest, RandomPointsLieInTheAreaUntilClearAreaAndNearestPointsPickTheNearest) {
    MakeArea(Kind::Common, {0.0f, 6.0f});
    for (int i = 0; i < 50; ++i) {
        glm::vec3 point = common->GetPointInArea();
        EXPECT_TRUE(common->IsPointInArea(point)) << point.x << ", " << point.y;
    }
    common->GetTransform().SetWorldPosition(glm::vec3(0.0f, 3.0f, 0.0f));
    common->ClearArea();
    EXPECT_EQ(common->GetPointInArea(), glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_FALSE(common->IsPointInArea(glm::vec3(0.0f, 3.0f, 0.0f)));

    // Boxes over [-1, 1] and [5, 7] on x.
    MakeArea(Kind::Composite, {0.0f, 6.0f});
    struct Case {
        glm::vec3 from;
        glm::vec3 nearest;
    };
    const Case cases[] = {
        {{-4.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {{3.5f, 2.0f, 0.0f}, {5.0f, 1.0f, 0.0f}},
        {{3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, // a tie: the first collider wins
        {{6.5f, 0.5f, 0.0f}, {6.5f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(composite->GetClosestPointInArea(c.from), c.nearest) << c.from.x;
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(composite->IsPointInArea(composite->GetPointInArea()));
    }
}

TEST_F(AreaTest, BlockPulsesEndAtATenthAboveTheStartScaleWithoutCompounding) {
    engine::SceneObject& object = Make("blocker", glm::vec3(0.0f));
    object.Add<engine::Rigidbody>();
    engine::SceneObject& block = Make("block", glm::vec3(0.0f), &object.GetTransform());
    block.GetTransform().SetLocalScale(glm::vec3(2.0f, 1.0f, 2.0f));
    object.SetActive(false);
    auto& area = object.Add<InteractableAreaHelper>();
    area.interactableBlock = engine::Ref<engine::Transform>(&block.GetTransform());
    object.SetActive(true); // wakes now, reading the start scale
    area.AnimateBlockUp();
    Step(5);
    area.AnimateBlockUp();
    Step(40);
    glm::vec3 up = block.GetTransform().LocalScale();
    EXPECT_NEAR(up.x, 2.2f, 1e-5f);
    EXPECT_NEAR(up.y, 1.1f, 1e-5f);
    area.AnimateBlockDown();
    Step(40);
    EXPECT_EQ(block.GetTransform().LocalScale(), glm::vec3(2.0f, 1.0f, 2.0f));
    InteractableAreaHelper bare;
    bare.AnimateBlockUp(); // no block: nothing to do
}

} // namespace

namespace bench {
void PrintTo(const TriggerPair& pair, std::ostream* out) {
    *out << (pair.enter ? "enter " : "exit ") << pair.low << "-" << pair.high;
}
} // namespace bench

namespace {

TEST(TriggerSensingTest, PhysicsSensingReportsTheSameEventsAsAnAllPairsPass) {
    engine::Engine engine{1};
    bench::TriggerScene scene({.characters = 40, .props = 80, .field = 40.0f});
    int enters = 0;
    int exits = 0;
    for (std::int64_t frame = 0; frame < 60; ++frame) {
        scene.Place(frame);
        std::vector<bench::TriggerPair> sensed = scene.SenseStep();
        ASSERT_EQ(sensed, scene.AllPairsPass()) << "frame " << frame;
        for (const bench::TriggerPair& pair : sensed) {
            ++(pair.enter ? enters : exits);
        }
    }
    // Both kinds of event were compared, not just an empty list.
    EXPECT_GT(enters, 0);
    EXPECT_GT(exits, 0);
    // Standing still: neither way reports anything.
    EXPECT_EQ(scene.SenseStep(), std::vector<bench::TriggerPair>{});
    EXPECT_EQ(scene.AllPairsPass(), std::vector<bench::TriggerPair>{});

    // The benchmark's own check, from where the scene stands now.
    std::int64_t frame = 60;
    EXPECT_TRUE(bench::SensingMatchesAllPairs(scene, 10, frame));
    EXPECT_EQ(frame, 70);
}

} // namespace
