// The static helpers.

#include "tests/game/foundation/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/foundation/Extensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <unordered_set>

namespace game_tests {
namespace {

// Pins down what the static helpers do at their edges: references to missing or destroyed objects,
// deferred destruction, the ends of random ranges, empty lists and duplicates. Helpers that touch
// scene objects or draw random numbers run inside a test world, while the value and collection
// helpers need none. Destruction takes effect at the end of a frame, so those tests step one frame
// before they look at the result.
TEST(ExtensionsObjects, ActivationThroughAComponentIgnoresMissingAndDestroyedOnes) {
    GameTestWorld world;
    engine::SceneObject& o = engine::SceneObject::Create("o");
    engine::Ref<engine::Transform> t = o.GetTransform();
    Extensions::SetInactive(t);
    EXPECT_FALSE(o.IsActiveSelf());
    Extensions::SetActive(t);
    EXPECT_TRUE(o.IsActiveSelf());
    engine::Destroy(o);
    world.StepFrames(1);
    Extensions::SetInactive(t); // destroyed: nothing happens, nothing fails
    Extensions::SetActive(static_cast<engine::Component*>(nullptr));
    EXPECT_FALSE(t);
}

TEST(ExtensionsObjects, SetToParentZeroesLocalPlacementAndDestroyAllChildDefersToTheFrameEnd) {
    GameTestWorld world;
    engine::Transform& parent = engine::SceneObject::Create("parent").GetTransform();
    // The parent stands away from the origin on purpose. Keeping the child's world place would
    // give a local position of (-4, 2, 3), so the zero checked below can only come from a reset.
    parent.SetWorldPosition({5, 0, 0});
    engine::Transform& child = engine::SceneObject::Create("child").GetTransform();
    child.SetWorldPosition({1, 2, 3});
    child.SetLocalEuler({0, 45, 0});
    child.SetLocalScale({2, 2, 2});
    Extensions::SetToParent(child, parent);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(child.LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(child.LocalRotation(), glm::quat(1, 0, 0, 0));
    // Position and rotation are reset, but the scale of 2 is kept.
    EXPECT_EQ(child.LocalScale(), glm::vec3(2.0f));

    engine::SceneObject::Create("second", &parent);
    Extensions::DestroyAllChild(parent);
    EXPECT_EQ(parent.ChildCount(), 2u) << "still there until the frame ends";
    world.StepFrames(1);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST(ExtensionsValues, CopiesWithOneComponentReplaced) {
    EXPECT_EQ(Extensions::WithX({1, 2, 3}, 9), glm::vec3(9, 2, 3));
    // WithY is used with both vec3 and vec2, so these calls name the type.
    EXPECT_EQ(Extensions::WithY(glm::vec3{1, 2, 3}, 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(Extensions::WithZ({1, 2, 3}, 9), glm::vec3(1, 2, 9));
    EXPECT_EQ(Extensions::WithY(glm::vec2{1, 2}, 9), glm::vec2(1, 9));
    EXPECT_EQ(Extensions::WithAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.5f),
              (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST(ExtensionsRandom, IntegerPicksExcludeTheTopFloatPicksMayReachItEmptyListsGiveDefaults) {
    GameTestWorld world;
    std::set<int> ints;
    bool floatReachedTop = false;
    // A range a few floats wide, so that the top end comes up often enough to be seen.
    const float low = 3.0f - 4 * std::numeric_limits<float>::epsilon() * 2;
    for (int i = 0; i < 20000; ++i) {
        ints.insert(Extensions::GetRandom(glm::ivec2(0, 3)));
        float f = Extensions::GetRandom(glm::vec2(low, 3.0f));
        ASSERT_GE(f, low);
        ASSERT_LE(f, 3.0f);
        floatReachedTop = floatReachedTop || f == 3.0f;
        float wide = Extensions::GetRandom(glm::vec2(0.0f, 3.0f));
        ASSERT_GE(wide, 0.0f);
        ASSERT_LE(wide, 3.0f);
    }
    // 3 must never come up, and with 20000 picks 0, 1 and 2 are practically certain to.
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(floatReachedTop);
    EXPECT_EQ(Extensions::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(Extensions::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(Extensions::GetRandom(std::vector<int>{7}), 7);
}

TEST(ExtensionsCollections, AddRangeReportsWhetherAllWereNewAndRemoveAllFilters) {
    std::unordered_set<int> set{1};
    EXPECT_FALSE(Extensions::AddRange(set, std::vector<int>{2, 1, 3}));
    EXPECT_EQ(set, (std::unordered_set<int>{1, 2, 3})) << "the new ones are still added";
    // Adding nothing meets no duplicate, so the answer is true.
    EXPECT_TRUE(Extensions::AddRange(set, std::vector<int>{}));
    EXPECT_TRUE(Extensions::AddRange(set, std::vector<int>{4, 5}));
    // The set holds 1 to 5 here; the predicate names what goes, so 2 and 4 are dropped.
    Extensions::RemoveAll(set, [](int v) { return v % 2 == 0; });
    EXPECT_EQ(set, (std::unordered_set<int>{1, 3, 5}));
    EXPECT_EQ(Extensions::Print(std::vector<int>{1, 2, 3}), "[ 1, 2, 3 ]");
    // The two spaces are the inner padding of both brackets with nothing between them.
    EXPECT_EQ(Extensions::Print(std::vector<int>{}), "[  ]");
}

} // namespace
} // namespace game_tests
