// A target group's point and radius from its members' places and weights, and a camera that
// looks at the group.

#include "tests/engine/camera/CameraRigSupport.h"

#include "engine/camera/TargetGroup.h"

#include <vector>

namespace camera_tests {
namespace {

using engine::TargetGroup;

// Sets up a group of two members ten units apart, changes their weights and compares the resulting
// point and radius, then points a virtual camera at the group. The fixture starts with only the
// first member counting, and the tests change members in place through FindMember. The group
// itself stands away from both members, so falling back to its own place can't be mistaken for an
// average.
class TargetGroupTest : public RigFixture {
protected:
    TargetGroupTest() {
        engine::SceneObject& object = engine::SceneObject::Create("Group");
        object.GetTransform().SetWorldPosition({0, 0, 50});
        group = &object.Add<TargetGroup>();
        group->AddMember(a, 1.0f, 1.0f);
        group->AddMember(b, 0.0f, 2.0f);
    }

    // These initializers run after the base fixture has made its engine and before the constructor
    // body, which needs both transforms to add the members.
    engine::Transform& a = Point("a", {0, 0, 0});
    engine::Transform& b = Point("b", {10, 0, 0});
    TargetGroup* group = nullptr;
};

TEST_F(TargetGroupTest, ThePointIsTheWeightAveragedPlaceOfTheMembersThatCount) {
    struct Case {
        const char* what;
        float weightA, weightB;
        glm::vec3 point;
        float radius;
    };
    // The radius reaches from the point to the far edge of the farthest counting member. At
    // weights 1 and 3 the point is at 7.5: a needs 7.5 + 1 = 8.5 and b needs 2.5 + 2 = 4.5, so it
    // is 8.5.
    const std::vector<Case> cases = {
        {"b at weight 0 does not count", 1, 0, {0, 0, 0}, 1},
        {"equal weights: half way", 1, 1, {5, 0, 0}, 7},
        {"b three times a", 1, 3, {7.5f, 0, 0}, 8.5f},
        {"negative counts as 0", -2, 1, {10, 0, 0}, 2},
        {"none counts: the group's own place", 0, 0, {0, 0, 50}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        group->FindMember(a)->weight = c.weightA;
        group->FindMember(b)->weight = c.weightB;
        EXPECT_TRUE(Near(group->Point(), c.point));
        EXPECT_NEAR(group->Radius(), c.radius, 1e-4f);
        EXPECT_EQ(group->IsEmpty(), c.radius == 0.0f);
    }
}

TEST_F(TargetGroupTest, MembersAreOnePerTransformAndAGoneTransformNoLongerCounts) {
    EXPECT_EQ(group->AddMember(b, 1.0f, 0.5f), 1u) << "b again: its member changes";
    ASSERT_EQ(group->members.size(), 2u);
    EXPECT_FLOAT_EQ(group->FindMember(b)->radius, 0.5f);
    EXPECT_TRUE(Near(group->Point(), {5, 0, 0}));

    engine::Destroy(a.Object());
    // A frame is stepped so that the destroyed object is gone before the group is asked again.
    Frames(1);
    EXPECT_TRUE(Near(group->Point(), {10, 0, 0})) << "only b is left";
    EXPECT_FLOAT_EQ(group->Radius(), 0.5f);

    EXPECT_TRUE(group->RemoveMember(b));
    EXPECT_FALSE(group->RemoveMember(b));
    EXPECT_EQ(group->FindMember(b), nullptr);
    EXPECT_TRUE(Near(group->Point(), {0, 0, 50}));
}

TEST_F(TargetGroupTest, ACameraLookingAtTheGroupFacesItsPointAsTheWeightsChange) {
    engine::VirtualCamera& camera = Camera("camera", {5, 10, -10});
    camera.SetLookAt(&group->GetTransform());
    Frames(1);
    // Reads the camera's state at each call, so the same check serves before and after the weights
    // change. It compares the turned +z axis with the direction to the point.
    const auto facing = [&](glm::vec3 point) {
        return Near(camera.State().rotation * glm::vec3(0, 0, 1),
                    glm::normalize(point - glm::vec3(5, 10, -10)), 1e-3f);
    };
    EXPECT_TRUE(facing({0, 0, 0})) << "only a counts";
    group->FindMember(b)->weight = 1.0f;
    Frames(1);
    EXPECT_TRUE(facing({5, 0, 0}));
}

} // namespace
} // namespace camera_tests
