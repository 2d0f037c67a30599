// Transforms: world and local placement through a hierarchy, re-parenting, child order, Euler
// angles and component lookups through the hierarchy.

#include "tests/engine/core/CoreTestSupport.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    // Compares each component on its own: the points are near only if X, Y and Z all differ by
    // less than eps.
    if (glm::all(glm::epsilonEqual(a, b, eps))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

class Transforms : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(Transforms, WorldPlacementComposesParentPositionRotationAndScale) {
    Transform& parent = SceneObject::Create("parent").GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEuler({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = SceneObject::Create("child", &parent).GetTransform();
    child.SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +Z to +X; scale 2 doubles the offset.
    EXPECT_TRUE(Near(child.WorldPosition(), {12, 0, 0}));
    // Forward is the local +Z axis seen in world space, so the parent's yaw alone turns it to +X.
    EXPECT_TRUE(Near(child.Forward(), {1, 0, 0}));
    // Seen from the parent at (10, 0, 0) the offset is (0, 5, 0). The yaw leaves Y alone and the
    // scale of 2 halves it, giving a local Y of 2.5.
    child.SetWorldPosition({10, 5, 0});
    EXPECT_TRUE(Near(child.LocalPosition(), {0, 2.5f, 0}));
    EXPECT_TRUE(Near(parent.PointToLocal(parent.PointToWorld({1, 2, 3})), {1, 2, 3}));
    EXPECT_NEAR(child.WorldEuler().y, 90.0f, 1e-3f);
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlacementOrTheLocalValues) {
    Transform& a = SceneObject::Create("a").GetTransform();
    a.SetLocalPosition({5, 0, 0});
    a.SetLocalEuler({0, 180, 0});
    Transform& b = SceneObject::Create("b").GetTransform();
    b.SetLocalPosition({1, 2, 3});

    // The offset from a is (-4, 2, 3); undoing the half turn about Y flips X and Z, so the local
    // position becomes (4, 2, -3).
    b.SetParent(&a, ParentMode::KeepWorld);
    EXPECT_TRUE(Near(b.WorldPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(b.LocalPosition(), {4, 2, -3}));
    b.SetParent(nullptr, ParentMode::KeepLocal);
    EXPECT_TRUE(Near(b.WorldPosition(), {4, 2, -3}));
    // The half turn makes (4, 2, -3) into (-4, 2, 3), and adding a's position at X 5 leads back to
    // (1, 2, 3).
    b.SetParent(&a, ParentMode::KeepLocal);
    EXPECT_TRUE(Near(b.WorldPosition(), {1, 2, 3}));
}

// Caches of world placement (sensing, bodies, agents) trust the stamp: a write of the held bits
// must leave it, any other write must move it, for the object and everything below it.
TEST_F(Transforms, OnlyAWriteThatChangesTheHeldValuesTakesAStamp) {
    // Rotations are normalised on the way in, which need not give back the bits of a rotation
    // read out: the same-value cases write the same input again.
    const glm::quat turn = EulerToQuat({0, 30, 0});
    const glm::vec3 position(1, 2, 3);
    const glm::vec3 scale(2, 2, 2);
    Transform& root = SceneObject::Create("root").GetTransform();
    root.SetLocalPosition(position);
    root.SetLocalRotation(turn);
    root.SetLocalScale(scale);
    Transform& child = SceneObject::Create("child", &root).GetTransform();
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalEuler({10, 20, 0});
    struct Case {
        const char* name;
        std::function<void()> write;
        bool changes;
    };
    // The rows run in order and build on each other: a row marked "same" repeats the value in
    // force, and a row marked "back" restores the starting value. Adding or moving a row changes
    // what the following rows compare against.
    const Case cases[] = {
        {"local position, same", [&] { root.SetLocalPosition(position); }, false},
        {"local rotation, same", [&] { root.SetLocalRotation(turn); }, false},
        {"local scale, same", [&] { root.SetLocalScale(scale); }, false},
        {"world position of a root, same", [&] { root.SetWorldPosition(position); }, false},
        {"world rotation of a root, same", [&] { root.SetWorldRotation(turn); }, false},
        {"local position, moved", [&] { root.SetLocalPosition(position + glm::vec3(0, 0, 1e-3f)); },
         true},
        {"local position, back", [&] { root.SetLocalPosition(position); }, true},
        {"local euler, turned",
         [&] {
             root.SetLocalEuler({0, 31, 0});
         },
         true},
        {"local euler, same",
         [&] {
             // Writes the same angles as the row above; the same input gives the same stored bits,
             // so no stamp is taken.
             root.SetLocalEuler({0, 31, 0});
         },
         false},
        {"local rotation, back", [&] { root.SetLocalRotation(turn); }, true},
        {"local scale, grown", [&] { root.SetLocalScale(scale * 1.5f); }, true},
        {"local scale, back", [&] { root.SetLocalScale(scale); }, true},
        {"world position, moved",
         [&] {
             root.SetWorldPosition({4, 5, 6});
         },
         true},
        {"world position, back", [&] { root.SetWorldPosition(position); }, true},
        {"world rotation, turned",
         [&] {
             root.SetWorldRotation(EulerToQuat({0, 90, 0}));
         },
         true},
        {"world rotation, back", [&] { root.SetWorldRotation(turn); }, true},
        {"world rotation, same", [&] { root.SetWorldRotation(turn); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t rootBefore = root.ChangeStamp();
        const std::uint64_t childBefore = child.ChangeStamp();
        const glm::vec3 childWorld = child.WorldPosition(); // fills the child's kept matrix
        c.write();
        EXPECT_EQ(root.ChangeStamp() != rootBefore, c.changes);
        EXPECT_EQ(child.ChangeStamp() != childBefore, c.changes);
        // The kept world values follow: the child's world position is computed afresh exactly
        // when the parent changed.
        const glm::vec3 expected =
            glm::vec3(root.LocalToWorld() * glm::vec4(child.LocalPosition(), 1.0f));
        // The expected value comes from the parent's current matrix, so a child matrix kept too
        // long would show up as the old position.
        EXPECT_TRUE(Near(child.WorldPosition(), expected, 1e-6f));
        if (!c.changes) {
            EXPECT_EQ(child.WorldPosition(), childWorld);
        }
    }
    // Zero of the other sign holds other bits: it is a change, as a cache cannot tell.
    root.SetLocalPosition({0, 0, 0});
    const std::uint64_t zero = root.ChangeStamp();
    // -0.0f == 0.0f is true, so comparing the floats as numbers would miss this write.
    root.SetLocalPosition({-0.0f, 0, 0});
    EXPECT_NE(root.ChangeStamp(), zero);
    // A child's own same-value write leaves its stamp; the parent's real move still shows.
    const std::uint64_t before = child.ChangeStamp();
    // Reading a position out and writing it back works here because positions, unlike rotations,
    // are not normalised.
    child.SetLocalPosition(child.LocalPosition());
    EXPECT_EQ(child.ChangeStamp(), before);
    root.SetLocalPosition({7, 0, 0});
    EXPECT_NE(child.ChangeStamp(), before);
    EXPECT_TRUE(Near(child.WorldPosition(),
                     glm::vec3(root.LocalToWorld() * glm::vec4(child.LocalPosition(), 1.0f))));
}

// Kept world matrices of a deep chain: whichever level is read first and whichever level moved,
// every level's matrix is exactly the product of the local matrices from the root down.
TEST_F(Transforms, KeptMatricesOfADeepChainFollowEveryLevelsChange) {
    constexpr int Depth = 6;
    std::vector<Transform*> chain;
    for (int i = 0; i < Depth; ++i) {
        Transform* parent = chain.empty() ? nullptr : chain.back();
        chain.push_back(&SceneObject::Create("level " + std::to_string(i), parent).GetTransform());
        // Every level gets its own values; level 2, for example, sits at (1, 1, -0.5) with angles
        // (10, 34, 0) and scale 1.2. A level left out of a product or used twice therefore changes
        // the result.
        chain.back()->SetLocalPosition({0.5f * i, 1.0f, -0.25f * i});
        chain.back()->SetLocalEuler({5.0f * i, 20.0f + 7.0f * i, 0});
        chain.back()->SetLocalScale(glm::vec3(1.0f + 0.1f * i));
    }
    // Rebuilds a world matrix from the local values alone, as translation times rotation times
    // scale, so it does not depend on what the transforms keep.
    auto expected = [&](int level) {
        glm::mat4 m(1.0f);
        for (int i = 0; i <= level; ++i) {
            const Transform& t = *chain[static_cast<std::size_t>(i)];
            const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                                    glm::mat4_cast(t.LocalRotation()) *
                                    glm::scale(glm::mat4(1.0f), t.LocalScale());
            // Multiplies from the root down, as (L0 * L1) * L2. The checks below are exact, and
            // another grouping could round differently in the last bits.
            m = i == 0 ? local : m * local;
        }
        return m;
    };
    // Reads top down through all levels, which also leaves each level's matrix and inverse kept
    // for the next change to invalidate.
    auto checkAll = [&](const char* what) {
        SCOPED_TRACE(what);
        for (int level = 0; level < Depth; ++level) {
            EXPECT_EQ(chain[static_cast<std::size_t>(level)]->LocalToWorld(), expected(level))
                << "level " << level;
            // The kept inverse is the inverse of the very matrix a fresh computation gives.
            EXPECT_EQ(chain[static_cast<std::size_t>(level)]->WorldToLocal(),
                      glm::inverse(expected(level)))
                << "level " << level;
        }
    };
    // Read the leaf first, then every level.
    EXPECT_EQ(chain.back()->LocalToWorld(), expected(Depth - 1));
    checkAll("first reads");
    // Moves each level in turn after all matrices have been read, so levels above the moved one
    // may keep theirs while those from it down must not.
    for (int moved = 0; moved < Depth; ++moved) {
        SCOPED_TRACE(moved);
        Transform& t = *chain[static_cast<std::size_t>(moved)];
        t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.3f, -0.1f, 0.2f));
        // A middle level read before the leaf, so that the leaf finds some levels kept.
        const int middle = (moved + Depth) / 2;
        // The middle level is never above the moved one: moved 0 gives 3, moved 3 gives 4, and
        // moved 5 gives 5, the leaf itself.
        EXPECT_EQ(chain[static_cast<std::size_t>(middle)]->LocalToWorld(), expected(middle));
        EXPECT_EQ(chain.back()->LocalToWorld(), expected(Depth - 1));
        // A second change right after the reads, this time of the rotation, so the matrices just
        // kept have to go again.
        t.SetLocalEuler({0, 11.0f * moved, 3.0f});
        checkAll("turned");
    }
    // Re-parenting a middle level under the root changes everything below it.
    chain[3]->SetParent(chain[0], ParentMode::KeepLocal);
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), chain[3]->LocalPosition()) *
                            glm::mat4_cast(chain[3]->LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), chain[3]->LocalScale());
    EXPECT_EQ(chain[3]->LocalToWorld(), chain[0]->LocalToWorld() * local);
    EXPECT_EQ(chain[5]->WorldPosition(),
              glm::vec3(chain[4]->LocalToWorld() * glm::vec4(chain[5]->LocalPosition(), 1.0f)));
    EXPECT_EQ(chain[5]->WorldToLocal(), glm::inverse(chain[5]->LocalToWorld()));
}

TEST_F(Transforms, ParentingUnderOwnDescendantIsRefused) {
    Transform& a = SceneObject::Create("a").GetTransform();
    Transform& b = SceneObject::Create("b", &a).GetTransform();
    LogCapture log;
    // A cycle would leave walks towards the root without an end. The refusal returns false, logs
    // an error and leaves both parents as they were.
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(Transforms, ChildrenKeepTheirOrderAndCanBeReordered) {
    Transform& p = SceneObject::Create("p").GetTransform();
    for (const char* name : {"x", "y", "z"}) {
        SceneObject::Create(name, &p);
    }
    auto names = [&] {
        std::string out;
        for (Transform* c : p.Children()) {
            out += c->Object().Name();
        }
        return out;
    };
    EXPECT_EQ(names(), "xyz");
    p.ChildAt(0)->MoveToLast();
    EXPECT_EQ(names(), "yzx");
    p.FindChild("x")->MoveToFirst();
    EXPECT_EQ(names(), "xyz");
    // z goes from index 2 to index 1 and pushes y back to 2.
    p.FindChild("z")->MoveToIndex(1);
    EXPECT_EQ(names(), "xzy");
    EXPECT_EQ(p.FindChild("y")->IndexInParent(), 2u);
    EXPECT_EQ(p.ChildAt(7), nullptr);
}

TEST_F(Transforms, EulerAnglesRoundTripThroughQuaternions) {
    const glm::vec3 cases[] = {{0, 0, 0},      {0, 90, 0},  {30, 45, 60},
                               {350, 10, 270}, {0, 359, 0}, {89, 0, 0}};
    for (glm::vec3 e : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{e.x, e.y, e.z}));
        glm::quat q = EulerToQuat(e);
        // Compares rotations, not angles, as different angle triples can describe the same
        // rotation.
        glm::quat back = EulerToQuat(QuatToEuler(q));
        // q and -q are the same rotation, so the sign of the dot product is dropped; 1 means equal
        // for unit quaternions.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    // A negative yaw reads back as its positive equal: -90 becomes 270.
    EXPECT_TRUE(Near(QuatToEuler(EulerToQuat({0, -90, 0})), {0, 270, 0}, 1e-3f));
}

TEST_F(Transforms, FaceTowardsPointsForwardAtTheTarget) {
    Transform& t = SceneObject::Create("t").GetTransform();
    t.SetWorldPosition({1, 0, 1});
    // The direction is (0, 0, 9), so forward is +Z; the next target lies at (-6, 0, 0) from here,
    // which gives -X.
    t.FaceTowards({1, 0, 10});
    EXPECT_TRUE(Near(t.Forward(), {0, 0, 1}));
    t.FaceTowards({-5, 0, 1});
    EXPECT_TRUE(Near(t.Forward(), {-1, 0, 0}));
    EXPECT_TRUE(Near(t.Up(), {0, 1, 0}));
}

TEST_F(Transforms, LookupsSearchSelfThenChildrenDepthFirstAndSkipInactiveUnlessAsked) {
    struct Marker : Component {
        std::string tag;
    };
    SceneObject& root = SceneObject::Create("root");
    SceneObject& a = SceneObject::Create("a", &root.GetTransform());
    SceneObject& a1 = SceneObject::Create("a1", &a.GetTransform());
    SceneObject& b = SceneObject::Create("b", &root.GetTransform());
    a1.Add<Marker>().tag = "a1";
    b.Add<Marker>().tag = "b";
    // Takes a1 out of the default searches as well, since it lies under a.
    a.SetActive(false);
    EXPECT_EQ(root.FindInChildren<Marker>()->tag, "b");
    // Depth first: the whole branch of a comes before b.
    EXPECT_EQ(root.FindInChildren<Marker>(true)->tag, "a1");
    EXPECT_EQ(root.FindAllInChildren<Marker>(true).size(), 2u);
    // Find looks at the object alone, so the markers below do not count.
    EXPECT_EQ(root.Find<Marker>(), nullptr);
    root.Add<Marker>().tag = "root";
    EXPECT_EQ(b.FindInParents<Marker>()->tag, "b");
    EXPECT_EQ(a1.FindInParents<Marker>(true)->tag, "a1");
    EXPECT_EQ(a1.FindInParents<Marker>()->tag, "root") << "inactive a1 itself is skipped";
    // root already has a marker, so no second one is added and both calls give the same address.
    EXPECT_EQ(&root.FindOrAdd<Marker>(), root.Find<Marker>());
}

} // namespace
} // namespace engine::testing
