// The static helpers.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/foundation/tools/Extensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace game_tests {
namespace {

// Pins down the edge cases of the static helpers: missing or destroyed objects, empty lists, range
// ends, cached lookups and points on a collider's faces. Tests that touch scene objects need a
// live world or engine first, and destruction takes effect only when a frame is stepped. The value
// and collection helpers are tested on plain data. The collider tests stand in a namespace of
// their own and run on a bare engine.
TEST(ExtensionsObjects, ActivationThroughAComponentIgnoresMissingAndDestroyedOnes) {
    GameTestWorld world;
    engine::SceneObject& o = engine::SceneObject::Create("o");
    engine::Ref<engine::Transform> t = o.GetTransform();
    Extensions::SetInactive(t);
    EXPECT_FALSE(o.IsActiveSelf());
    Extensions::SetActive(t);
    EXPECT_TRUE(o.IsActiveSelf());
    engine::Destroy(o);
    // Destroy waits for the end of the frame; without this step the object would still exist and
    // the next call would not test a dead reference.
    world.StepFrames(1);
    Extensions::SetInactive(t); // destroyed: nothing happens, nothing fails
    // The cast gives the null pointer a component type, which a bare nullptr does not have.
    Extensions::SetActive(static_cast<engine::Component*>(nullptr));
    EXPECT_FALSE(t);
}

TEST(ExtensionsObjects, SetToParentZeroesLocalPlacementAndDestroyAllChildDefersToTheFrameEnd) {
    GameTestWorld world;
    engine::Transform& parent = engine::SceneObject::Create("parent").GetTransform();
    parent.SetWorldPosition({5, 0, 0});
    engine::Transform& child = engine::SceneObject::Create("child").GetTransform();
    child.SetWorldPosition({1, 2, 3});
    child.SetLocalEuler({0, 45, 0});
    child.SetLocalScale({2, 2, 2});
    Extensions::SetToParent(child, parent);
    EXPECT_EQ(child.Parent(), &parent);
    // The child keeps neither its old world position nor its turn: it now sits exactly on the
    // parent, at (5, 0, 0) in the world. Its scale of 2 is the one value left alone.
    EXPECT_EQ(child.LocalPosition(), glm::vec3(0.0f));
    // glm takes w first, so this is the rotation that turns nothing.
    EXPECT_EQ(child.LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(child.LocalScale(), glm::vec3(2.0f));

    // A second child, so that removing only the first would be noticed.
    engine::SceneObject::Create("second", &parent);
    Extensions::DestroyAllChild(parent);
    EXPECT_EQ(parent.ChildCount(), 2u) << "still there until the frame ends";
    world.StepFrames(1);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST(ExtensionsValues, CopiesWithOneComponentReplaced) {
    EXPECT_EQ(Extensions::WithX({1, 2, 3}, 9), glm::vec3(9, 2, 3));
    EXPECT_EQ(Extensions::WithY(glm::vec3{1, 2, 3}, 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(Extensions::WithZ({1, 2, 3}, 9), glm::vec3(1, 2, 9));
    // WithY works on both two- and three-part vectors, so these calls spell out the type.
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
        // The upper end is excluded: (0, 3) gives 0, 1 or 2, which suits list indices.
        ints.insert(Extensions::GetRandom(glm::ivec2(0, 3)));
        // Floats between 2 and 4 lie two epsilons apart, so the low end is four floats below 3 and
        // only five values can come out, 3 itself among them.
        float f = Extensions::GetRandom(glm::vec2(low, 3.0f));
        ASSERT_GE(f, low);
        ASSERT_LE(f, 3.0f);
        floatReachedTop = floatReachedTop || f == 3.0f;
        float wide = Extensions::GetRandom(glm::vec2(0.0f, 3.0f));
        ASSERT_GE(wide, 0.0f);
        ASSERT_LE(wide, 3.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(floatReachedTop);
    // An empty list has nothing to pick, so the result is the type's default value instead of a
    // failure.
    EXPECT_EQ(Extensions::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(Extensions::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(Extensions::GetRandom(std::vector<int>{7}), 7);
}

TEST(ExtensionsCollections, AddRangeReportsWhetherAllWereNewAndRemoveAllFilters) {
    std::unordered_set<int> set{1};
    // The 1 is already there, which makes the answer false, but the call must not stop at it: 3
    // comes after it and is still added.
    EXPECT_FALSE(Extensions::AddRange(set, std::vector<int>{2, 1, 3}));
    EXPECT_EQ(set, (std::unordered_set<int>{1, 2, 3})) << "the new ones are still added";
    // Nothing to add means nothing was a duplicate, so the answer is true.
    EXPECT_TRUE(Extensions::AddRange(set, std::vector<int>{}));
    EXPECT_TRUE(Extensions::AddRange(set, std::vector<int>{4, 5}));
    // The predicate picks what to remove, not what to keep: 2 and 4 go.
    Extensions::RemoveAll(set, [](int v) { return v % 2 == 0; });
    EXPECT_EQ(set, (std::unordered_set<int>{1, 3, 5}));
    EXPECT_EQ(Extensions::Print(std::vector<int>{1, 2, 3}), "[ 1, 2, 3 ]");
    // Both inner spaces stay when there is nothing between them.
    EXPECT_EQ(Extensions::Print(std::vector<int>{}), "[  ]");
}

TEST(ExtensionsCollections, ComponentsInChildrenAreLookedUpOnceAndCachedPerKey) {
    GameTestWorld world;
    using engine::MeshView;
    using engine::SceneObject;
    SceneObject& house = SceneObject::Create("House");
    MeshView& walls = house.Add<MeshView>();
    SceneObject& roof = SceneObject::Create("Roof", &house.GetTransform());
    MeshView& tiles = roof.Add<MeshView>();
    MeshView& chimney = SceneObject::Create("Chimney", &roof.GetTransform()).Add<MeshView>();
    SceneObject& hidden = SceneObject::Create("Hidden", &house.GetTransform());
    hidden.Add<MeshView>();
    // Switched off after its mesh was added, so the mesh exists but must not be found from the
    // house.
    hidden.SetActive(false);
    roof.Add<engine::SpriteView>(); // another kind of renderer is not a MeshView

    std::unordered_map<const engine::Transform*, std::vector<engine::Ref<MeshView>>> cache;
    // Turns the references into plain pointers that can be compared with the expected lists; a
    // destroyed component becomes null.
    auto pointers = [](const std::vector<engine::Ref<MeshView>>& list) {
        std::vector<MeshView*> out;
        for (const auto& ref : list) {
            out.push_back(ref.Get());
        }
        return out;
    };

    struct Row {
        const engine::Transform* key;
        std::vector<MeshView*> expected;
        std::size_t cacheSize;
    };
    // The order of rows matters, because the cache is shared and grows by one entry with each new
    // key. The expected lists begin with the key's own component and go on down through its
    // children.
    const std::vector<Row> table = {
        {&house.GetTransform(), {&walls, &tiles, &chimney}, 1},
        {&roof.GetTransform(), {&tiles, &chimney}, 2},
        {&chimney.GetTransform(), {&chimney}, 3},
        {&hidden.GetTransform(), {}, 4}, // an inactive key finds nothing, and that is cached too
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.key->Object().Name());
        auto& got = Extensions::GetComponentsInChindlerOrAdd(cache, *row.key);
        EXPECT_EQ(pointers(got), row.expected);
        EXPECT_EQ(cache.size(), row.cacheSize);
        // The result is the entry inside the cache and not a copy, so a caller who changes it
        // changes what later calls get.
        EXPECT_EQ(&got, &cache.at(row.key));
    }

    // A hit returns the cached list unchanged, also when the hierarchy changed since.
    MeshView& antenna = SceneObject::Create("Antenna", &roof.GetTransform()).Add<MeshView>();
    EXPECT_EQ(pointers(Extensions::GetComponentsInChindlerOrAdd(cache, roof.GetTransform())),
              (std::vector<MeshView*>{&tiles, &chimney}));
    // Erasing the entry is what makes the helper search again, and only then does the antenna
    // appear.
    cache.erase(&roof.GetTransform());
    EXPECT_EQ(pointers(Extensions::GetComponentsInChindlerOrAdd(cache, roof.GetTransform())),
              (std::vector<MeshView*>{&tiles, &chimney, &antenna}));

    // Destroyed components read as null in the cached list.
    engine::Destroy(chimney.Object());
    world.StepFrames(1);
    // The house was cached before the antenna existed, so its list lacks it, and the chimney keeps
    // its slot as null. Callers must check entries before using them.
    EXPECT_EQ(pointers(Extensions::GetComponentsInChindlerOrAdd(cache, house.GetTransform())),
              (std::vector<MeshView*>{&walls, &tiles, nullptr}));

    // A scene object works as the key as well.
    std::unordered_map<const SceneObject*, std::vector<engine::Ref<MeshView>>> byObject;
    // A new cache searches afresh, so the destroyed chimney is absent here instead of null.
    EXPECT_EQ(pointers(Extensions::GetComponentsInChindlerOrAdd(byObject, roof)),
              (std::vector<MeshView*>{&tiles, &antenna}));
}

} // namespace
} // namespace game_tests

namespace {

TEST(ExtensionsColliders, ContainsPointOnlyForPointsInsideOrOnTheCollider) {
    engine::Engine engine;
    engine::SceneObject& box = engine::SceneObject::Create("Box");
    box.GetTransform().SetWorldPosition({10, 0, 0});
    auto& collider = box.Add<engine::Collider>();
    collider.SetSize({2, 2, 2});
    struct Case {
        glm::vec3 point;
        bool inside;
    };
    // The box is 2 wide around x = 10 and so spans 9 to 11. Points on a face or corner count as
    // inside, while 11.001 is just out. The point at x = 9 lies on a face and fails by its height
    // alone.
    for (const Case& c : std::vector<Case>{{{10, 0, 0}, true},
                                           {{11, 0.5f, -0.5f}, true},
                                           {{11, 1, 1}, true},
                                           {{11.001f, 0, 0}, false},
                                           {{9, 1.0001f, 0}, false},
                                           {{0, 0, 0}, false}}) {
        EXPECT_EQ(Extensions::ContainsPoint(collider, c.point), c.inside)
            << c.point.x << " " << c.point.y << " " << c.point.z;
    }
}

// A turned box: its inside points come back from the world-to-box turn with rounding, and must
// still read as inside; the points are placed in the box's own frame (fractions of its half size).
TEST(ExtensionsColliders, ContainsPointOnTurnedBoxesIsExactInsideAndFalseOutside) {
    engine::Engine engine;
    struct Case {
        glm::vec3 fraction;
        bool inside;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, true},      {{0.999f, 0, 0}, true},          {{0, -0.999f, 0}, true},
        {{0, 0, 0.999f}, true}, {{-0.99f, 0.99f, -0.99f}, true}, {{0.3f, -0.6f, 0.2f}, true},
        {{1.01f, 0, 0}, false}, {{0, 0, -1.01f}, false},         {{1.1f, 1.1f, 1.1f}, false},
    };
    // Three different half sizes, so that mixing up two axes would change the answers.
    const glm::vec3 half(1.5f, 0.5f, 3.0f);
    for (glm::vec3 turn : {glm::vec3(0, 45, 0), glm::vec3(30, 0, 0), glm::vec3(10, 20, 30),
                           glm::vec3(-75, 160, 5)}) {
        engine::SceneObject& box = engine::SceneObject::Create("Turned");
        box.GetTransform().SetWorldPosition({7, 1, -3});
        box.GetTransform().SetLocalEuler(turn);
        auto& collider = box.Add<engine::Collider>();
        // The collider takes full sizes, here (3, 1, 6).
        collider.SetSize(half * 2.0f);
        for (const Case& c : cases) {
            // Scaled by the half size, then turned and moved with the box: 0.999 on x is 1.4985 of
            // 1.5 and inside, 1.01 is 1.515 and outside. The inside cases stop short of the faces,
            // where rounding could tip the answer.
            glm::vec3 point = box.GetTransform().PointToWorld(c.fraction * half);
            EXPECT_EQ(Extensions::ContainsPoint(collider, point), c.inside)
                << "turned " << turn.x << " " << turn.y << " " << turn.z << ", at " << c.fraction.x
                << " " << c.fraction.y << " " << c.fraction.z;
        }
        engine::Destroy(box);
    }
}

} // namespace
