// Which body a collider belongs to as the hierarchy and the bodies change under it, and the
// pairs sensing finds across the whole space (far, negative, huge and fast-moving colliders).

#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shapes.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>

namespace {

using engine::SceneObject;
using physics_test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AttachmentTest = PhysicsTest;

// Two triggers overlap: only one on a body makes them a sensed pair.
TEST_F(AttachmentTest, ReparentingAColliderOntoAndOffABodyChangesItsPairs) {
    SceneObject& carrier = Make("Carrier", {0, 0, 0});
    Kinematic(carrier);
    SceneObject& plain = Make("Plain", {0, 0, 0});
    SceneObject& area = Make("Area", {0, 0, 0});
    Sphere(area, 1.0f, true);
    Listen(area);
    SceneObject& prop = Make("Prop", {0.5f, 0, 0});
    Box(prop, glm::vec3(1), true);
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());

    ASSERT_TRUE(area.GetTransform().SetParent(&carrier.GetTransform()));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Prop"));

    ASSERT_TRUE(area.GetTransform().SetParent(&plain.GetTransform()));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area exit Prop"));
    EXPECT_EQ(area.Find<engine::Collider>()->AttachedRigidbody(), nullptr);
}

TEST_F(AttachmentTest, ReparentingAnAncestorOrMovingBetweenBodiesIsSeen) {
    SceneObject& first = Make("First", {0, 0, 0});
    Kinematic(first);
    SceneObject& second = Make("Second", {0, 0, 0});
    Kinematic(second);
    SceneObject& middle = Make("Middle", {0, 0, 0});
    SceneObject& area = Make("Area", {0, 0, 0}, &middle.GetTransform());
    Sphere(area, 1.0f, true);
    Listen(area);
    // A trigger on the second body: sensed with the area unless both ride that body.
    SceneObject& rider = Make("Rider", {0.5f, 0, 0}, &second.GetTransform());
    Box(rider, glm::vec3(1), true);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Rider"));

    ASSERT_TRUE(middle.GetTransform().SetParent(&second.GetTransform()));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area exit Rider"));

    ASSERT_TRUE(middle.GetTransform().SetParent(&first.GetTransform()));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Rider"));
}

TEST_F(AttachmentTest, ABodyAddedDisabledOrDestroyedBelowTheOldOneIsSeen) {
    SceneObject& holder = Make("Holder", {0, 0, 0});
    Kinematic(holder);
    SceneObject& middle = Make("Middle", {0, 0, 0}, &holder.GetTransform());
    SceneObject& area = Make("Area", {0, 0, 0}, &middle.GetTransform());
    Sphere(area, 1.0f, true);
    Listen(area);
    SceneObject& rider = Make("Rider", {0.5f, 0, 0}, &holder.GetTransform());
    Box(rider, glm::vec3(1), true);
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty()); // one body under both

    // A disabled body still owns the colliders below it: the area leaves the holder's body.
    auto& nearer = middle.Add<engine::Rigidbody>();
    nearer.SetKinematic(true);
    nearer.SetEnabled(false);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Rider"));
    EXPECT_EQ(area.Find<engine::Collider>()->AttachedRigidbody(), &nearer);

    // The body goes at the end of the frame; the next step sees the collider back on the
    // holder's body.
    engine::Destroy(nearer);
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(area.Find<engine::Collider>()->AttachedRigidbody(), holder.Find<engine::Rigidbody>());
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area exit Rider"));
}

// A body joining or leaving elsewhere makes every collider check its attachment; one whose body
// stayed the same is not re-placed, so sensing does not test it again. A collider whose body did
// change is.
TEST_F(AttachmentTest, ABodyComingOrGoingElsewhereLeavesTheOthersInPlace) {
    SceneObject& carrier = Make("Carrier", {0, 0, 0});
    Kinematic(carrier);
    SceneObject& area = Make("Area", {0, 0, 0}, &carrier.GetTransform());
    Sphere(area, 1.0f, true);
    Listen(area);
    SceneObject& prop = Make("Prop", {0.5f, 0, 0});
    Box(prop, glm::vec3(1), true);
    SceneObject& loose = Make("Loose", {0.5f, 0, 0});
    Box(loose, glm::vec3(1), true);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Prop", "Area enter Loose"));
    auto& world = engine::physics_detail::PhysicsWorld::Current();
    auto movedEntries = [&world] {
        std::vector<std::string> names;
        for (const auto& entry : world.Entries()) {
            if (entry != nullptr && entry->moved) {
                names.push_back(entry->collider->Object().Name());
            }
        }
        return names;
    };

    SceneObject& far = Make("Far", {50, 0, 0});
    Sphere(far, 1.0f, true);
    Step();
    auto& farBody = Kinematic(far); // joins: every entry is told to look again
    EXPECT_TRUE(world.Sync());      // only the far sphere was re-placed
    EXPECT_THAT(movedEntries(), ElementsAre("Far"));
    Step();
    engine::Destroy(farBody);
    Step(); // the body goes at the end of it
    EXPECT_TRUE(world.Sync());
    EXPECT_THAT(movedEntries(), ElementsAre("Far"));
    Step();
    EXPECT_FALSE(world.Sync());
    EXPECT_THAT(TakeLog(), IsEmpty());

    // A body on the loose box's own object does change its pair with the area: both on bodies.
    Kinematic(loose);
    EXPECT_TRUE(world.Sync());
    EXPECT_THAT(movedEntries(), ElementsAre("Loose"));
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty()); // a trigger pair of two bodies is still sensed
    EXPECT_EQ(loose.Find<engine::Collider>()->AttachedRigidbody(), loose.Find<engine::Rigidbody>());
}

// Every sensed pair, by brute force over the colliders' current shapes.
std::set<std::pair<int, int>> Expected(const std::vector<engine::Collider*>& colliders,
                                       const std::vector<bool>& onBody) {
    std::set<std::pair<int, int>> pairs;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            bool sensed = (colliders[i]->IsTrigger() || colliders[j]->IsTrigger()) &&
                          (onBody[i] || onBody[j]);
            if (sensed && engine::physics_detail::Overlaps(*colliders[i], *colliders[j])) {
                pairs.emplace(static_cast<int>(i), static_cast<int>(j));
            }
        }
    }
    return pairs;
}

// Keeps the pairs the events describe; a pair is heard from both sides.
class Tracker final : public engine::Component {
public:
    int index = 0;
    const std::vector<engine::Collider*>* all = nullptr;
    std::set<std::pair<int, int>>* pairs = nullptr;
    void OnTriggerEntered(engine::Collider& other) override { Note(other, true); }
    void OnTriggerExited(engine::Collider& other) override { Note(other, false); }

private:
    void Note(engine::Collider& other, bool enter) {
        auto found = std::find(all->begin(), all->end(), &other);
        ASSERT_NE(found, all->end());
        int j = static_cast<int>(found - all->begin());
        auto key = std::minmax(index, j);
        if (enter) {
            pairs->insert(key);
        } else {
            pairs->erase(key);
        }
    }
};

TEST_F(AttachmentTest, SensedPairsMatchABruteForcePassAnywhereInSpace) {
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> spot(-120.0f, 120.0f);
    std::uniform_real_distribution<float> size(0.2f, 30.0f);
    std::vector<engine::Collider*> colliders;
    std::vector<bool> onBody;
    std::vector<SceneObject*> movers;
    constexpr int kCount = 60;
    for (int i = 0; i < kCount; ++i) {
        SceneObject& object = Make("O" + std::to_string(i), {spot(random), spot(random), 0});
        bool body = i % 3 != 0;
        if (body) {
            Kinematic(object);
            movers.push_back(&object);
        }
        engine::Collider& collider = i % 2 == 0 ? Sphere(object, size(random) * 0.5f, i % 4 == 0)
                                                : Box(object, glm::vec3(size(random)), true);
        colliders.push_back(&collider);
        onBody.push_back(body);
    }
    // One collider far bigger than any grid cell; a pair far from the origin, beyond the
    // coordinates a cell key spells out.
    colliders.push_back(&Box(Make("Huge", {0, 0, 0}), glm::vec3(5000.0f, 2.0f, 5000.0f), true));
    onBody.push_back(false);
    SceneObject& far = Make("Far", {4.0e7f, 0, 0});
    Kinematic(far);
    colliders.push_back(&Sphere(far, 30.0f, true));
    onBody.push_back(true);
    movers.push_back(&far);
    colliders.push_back(&Box(Make("FarProp", {4.0e7f + 16.0f, 0, 0}), glm::vec3(8.0f), true));
    onBody.push_back(false);

    std::set<std::pair<int, int>> heard;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        auto& tracker = colliders[i]->Object().Add<Tracker>();
        tracker.index = static_cast<int>(i);
        tracker.all = &colliders;
        tracker.pairs = &heard;
    }
    std::uniform_real_distribution<float> hop(-40.0f, 40.0f);
    for (int frame = 0; frame < 30; ++frame) {
        for (SceneObject* mover : movers) {
            glm::vec3 p = mover->GetTransform().WorldPosition();
            // Small steps mostly, now and then a jump across many cells.
            float scale = frame % 7 == 0 ? 1.0f : 0.05f;
            mover->GetTransform().SetWorldPosition(p +
                                                   glm::vec3(hop(random), hop(random), 0) * scale);
        }
        Step();
        SCOPED_TRACE(frame);
        ASSERT_EQ(heard, Expected(colliders, onBody));
    }
    EXPECT_FALSE(heard.empty());
}

} // namespace
