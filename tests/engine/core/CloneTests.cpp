// Cloning: deep copies with serialized fields, references redirected inside the copy, placement.

#include "tests/engine/core/CoreTestSupport.h"

#include "engine/core/Clone.h"
#include "engine/core/OrderedMap.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace engine::testing {

struct Part : Component {
    int hitPoints = 10;
    Ref<SceneObject> target;
    Ref<Part> sibling;
    std::vector<Ref<Transform>> points;
    OrderedMap<int, Ref<Transform>> byKey;
    int runtimeOnly = 0; // not in the field list
};
RECORD_FIELDS(Part, hitPoints, target, sibling, points, byKey);

namespace {

class Cloning : public ::testing::Test {
protected:
    // A template: Crate (Part) with an inactive child Lid (disabled Part), referring to each other
    // and to an object outside the template.
    Cloning() {
        outside = &SceneObject::Create("outside");
        root = &World::Current().CreateDetached("Crate", nullptr);
        root->SetLayer(8);
        root->SetTag("loot");
        root->GetTransform().SetLocalPosition({1, 2, 3});
        lid = &World::Current().CreateDetached("Lid", &root->GetTransform());
        lid->GetTransform().SetLocalPosition({0, 1, 0});
        lid->SetActive(false);
        Part& rootPart = root->Add<Part>();
        Part& lidPart = lid->Add<Part>();
        rootPart.hitPoints = 42;
        rootPart.runtimeOnly = 7;
        rootPart.target = *lid;
        rootPart.sibling = lidPart;
        rootPart.points = {Ref<Transform>(lid->GetTransform()),
                           Ref<Transform>(outside->GetTransform())};
        rootPart.byKey.Set(7, Ref<Transform>(outside->GetTransform()));
        rootPart.byKey.Set(3, Ref<Transform>(lid->GetTransform()));
        lidPart.target = *outside;
        lidPart.SetEnabled(false);
    }

    Engine engine;
    SceneObject* outside = nullptr;
    SceneObject* root = nullptr;
    SceneObject* lid = nullptr;
};

TEST_F(Cloning, CopiesFieldsAndRedirectsReferencesIntoTheCopy) {
    SceneObject& copy = Clone(*root);
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1u);
    SceneObject& copyLid = copy.GetTransform().ChildAt(0)->Object();
    Part& copyPart = *copy.Find<Part>();
    Part& copyLidPart = *copyLid.Find<Part>();

    EXPECT_EQ(copyPart.hitPoints, 42);
    EXPECT_EQ(copyPart.runtimeOnly, 0) << "only listed fields are copied";
    EXPECT_EQ(copyPart.target.Get(), &copyLid);
    EXPECT_EQ(copyPart.sibling.Get(), &copyLidPart);
    ASSERT_EQ(copyPart.points.size(), 2u);
    EXPECT_EQ(copyPart.points[0].Get(), &copyLid.GetTransform());
    EXPECT_EQ(copyPart.points[1].Get(), &outside->GetTransform()) << "outside stays outside";
    // A keyed table keeps its order and keys; its references are redirected like the others.
    ASSERT_EQ(copyPart.byKey.Size(), 2u);
    EXPECT_EQ(copyPart.byKey.begin()->first, 7);
    EXPECT_EQ(copyPart.byKey.Find(7)->Get(), &outside->GetTransform());
    EXPECT_EQ(copyPart.byKey.Find(3)->Get(), &copyLid.GetTransform());
    EXPECT_EQ(copyLidPart.target.Get(), outside);
    EXPECT_FALSE(copyLidPart.IsEnabled());

    EXPECT_EQ(copy.Name(), "Crate");
    EXPECT_EQ(copy.Layer(), 8);
    EXPECT_EQ(copy.Tag(), "loot");
    EXPECT_FALSE(copyLid.IsActiveSelf());
    EXPECT_EQ(copy.GetScene(), engine.Scenes().ActiveScene());
    EXPECT_TRUE(copy.IsActiveInScene());
    EXPECT_TRUE(copyPart.IsActiveAndEnabled());
    EXPECT_TRUE(root->IsTemplate()) << "the template stays outside every scene";
    EXPECT_EQ(root->Find<Part>()->target.Get(), lid);
}

TEST_F(Cloning, PlacementUnderAParentOrAtAWorldPose) {
    Transform& parent = SceneObject::Create("parent").GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    SceneObject& local = Clone(*root, &parent);
    EXPECT_EQ(local.GetTransform().Parent(), &parent);
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(local.GetTransform().WorldPosition(), glm::vec3(11, 2, 3), 1e-5f)));

    SceneObject& placed = Clone(*root, glm::vec3(0, 0, 9), EulerToQuat({0, 90, 0}), &parent);
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(placed.GetTransform().WorldPosition(), glm::vec3(0, 0, 9), 1e-5f)));
    EXPECT_EQ(parent.ChildAt(1), &placed.GetTransform()) << "a clone goes last";

    Part& lidCopy = Clone(*lid->Find<Part>(), &parent);
    EXPECT_EQ(lidCopy.Object().Name(), "Lid");
    EXPECT_EQ(lidCopy.target.Get(), outside);
}

TEST_F(Cloning, CloningALiveObjectCopiesWhatItsFieldsSayNow) {
    SceneObject& first = Clone(*root);
    first.Find<Part>()->hitPoints = 5;
    SceneObject& second = Clone(first);
    EXPECT_EQ(second.Find<Part>()->hitPoints, 5);
    EXPECT_EQ(second.Find<Part>()->target.Get(), &second.GetTransform().ChildAt(0)->Object());
}

// The count a run's report shows of what it reached: instances that woke in a scene. The template
// (outside every scene) counts nothing; each clone counts its active parts once, at its wake; an
// inactive part counts only when it is switched on, and only the first time.
TEST_F(Cloning, CountsEachInstanceThatWakesInASceneOnceAndNoTemplate) {
    const ComponentType& type = TypeOf<Part>();
    World& world = World::Current();
    EXPECT_EQ(world.WokenCount(type), 0u) << "the template's two parts are outside every scene";
    SceneObject& first = Clone(*root);
    EXPECT_EQ(world.WokenCount(type), 1u) << "the lid is inactive: only the crate's part woke";
    SceneObject& lidCopy = first.GetTransform().ChildAt(0)->Object();
    lidCopy.SetActive(true);
    EXPECT_EQ(world.WokenCount(type), 2u);
    lidCopy.SetActive(false);
    lidCopy.SetActive(true);
    EXPECT_EQ(world.WokenCount(type), 2u) << "waking again is not a new instance";
    Clone(*root);
    outside->Add<Part>();
    EXPECT_EQ(world.WokenCount(type), 4u) << "a second clone and a part added to a live object";
    EXPECT_EQ(world.WokenCount(TypeOf<Recorder>()), 0u) << "a type never made counts nothing";
}

} // namespace
} // namespace engine::testing
