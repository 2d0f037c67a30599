// Transforms: world and local placement through a hierarchy, re-parenting, child order, Euler
// angles and component lookups through the hierarchy.

#include "tests/engine/core/CoreTestSupport.h"

#include "engine/core/Log.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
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
    EXPECT_TRUE(Near(child.Forward(), {1, 0, 0}));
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

    b.SetParent(&a, ParentMode::KeepWorld);
    EXPECT_TRUE(Near(b.WorldPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(b.LocalPosition(), {4, 2, -3}));
    b.SetParent(nullptr, ParentMode::KeepLocal);
    EXPECT_TRUE(Near(b.WorldPosition(), {4, 2, -3}));
    b.SetParent(&a, ParentMode::KeepLocal);
    EXPECT_TRUE(Near(b.WorldPosition(), {1, 2, 3}));
}

TEST_F(Transforms, ParentingUnderOwnDescendantIsRefused) {
    Transform& a = SceneObject::Create("a").GetTransform();
    Transform& b = SceneObject::Create("b", &a).GetTransform();
    LogCapture log;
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
        glm::quat back = EulerToQuat(QuatToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(Near(QuatToEuler(EulerToQuat({0, -90, 0})), {0, 270, 0}, 1e-3f));
}

TEST_F(Transforms, FaceTowardsPointsForwardAtTheTarget) {
    Transform& t = SceneObject::Create("t").GetTransform();
    t.SetWorldPosition({1, 0, 1});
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
    a.SetActive(false);
    EXPECT_EQ(root.FindInChildren<Marker>()->tag, "b");
    EXPECT_EQ(root.FindInChildren<Marker>(true)->tag, "a1");
    EXPECT_EQ(root.FindAllInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(root.Find<Marker>(), nullptr);
    root.Add<Marker>().tag = "root";
    EXPECT_EQ(b.FindInParents<Marker>()->tag, "b");
    EXPECT_EQ(a1.FindInParents<Marker>(true)->tag, "a1");
    EXPECT_EQ(a1.FindInParents<Marker>()->tag, "root") << "inactive a1 itself is skipped";
    EXPECT_EQ(&root.FindOrAdd<Marker>(), root.Find<Marker>());
}

} // namespace
} // namespace engine::testing
