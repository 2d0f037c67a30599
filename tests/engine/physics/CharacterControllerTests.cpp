// The character controller as a component: switched off, teleported, sensed by trigger areas, read
// from content, and its capsule as the collider it is.

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/OneSceneContent.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace {

using engine::CharacterController;
using engine::LogCapture;
using engine::LogLevel;
using engine::MoveContacts;
using engine::SceneObject;
using physics_test::CharacterTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using CharacterControllerTest = CharacterTest;

TEST_F(CharacterControllerTest, ADisabledControllerIgnoresMoveSilently) {
    const char* const ways[] = {"component disabled", "object inactive"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        SceneObject& floor = Floor();
        CharacterController& hero = Hero();
        Walk(hero, {1, 0, 0}, 3);
        ASSERT_TRUE(hero.IsGrounded());
        if (std::string(way) == "component disabled") {
            hero.SetEnabled(false);
        } else {
            hero.Object().SetActive(false);
        }
        const glm::vec3 before = Feet(hero);
        LogCapture capture;
        // Knock-back moves a controller whose control is off: nothing may happen.
        EXPECT_EQ(hero.Move({5, -1, 5}), MoveContacts{});
        Walk(hero, {3, 0, 3}, 5);
        EXPECT_EQ(Feet(hero), before);
        EXPECT_FALSE(hero.IsGrounded());
        EXPECT_EQ(hero.Velocity(), glm::vec3(0.0f));
        EXPECT_TRUE(capture.Entries().empty());
        engine::Destroy(floor);
        engine::Destroy(hero.Object());
        Step();
    }
}

class CharacterSensingTest : public CharacterTest {
protected:
    CharacterSensingTest() {
        Floor();
        SceneObject& area = Make("Area", {0, 1, 5});
        Box(area, {2, 2, 2}, true);
        Listen(area);
        hero = &Hero();
        Listen(hero->Object());
    }
    CharacterController* hero = nullptr;
};

TEST_F(CharacterSensingTest, AnAreaSeesAnEnabledControllersObjectEnterAndLeave) {
    Walk(*hero, {0, 0, 5}, 10); // 1 m: still 2.5 m short of the area
    EXPECT_THAT(TakeLog(), IsEmpty());
    Walk(*hero, {0, 0, 5}, 30);
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Hero", "Hero enter Area"));
    Walk(*hero, {0, 0, 5}, 40);
    EXPECT_THAT(TakeLog(), ElementsAre("Area exit Hero", "Hero exit Area"));
}

TEST_F(CharacterSensingTest, ADisabledControllerIsNotSensed) {
    hero->SetEnabled(false);
    hero->GetTransform().SetWorldPosition({0, Skin, 5});
    Step(3);
    EXPECT_THAT(TakeLog(), IsEmpty());

    hero->SetEnabled(true);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Hero", "Hero enter Area"));
    // Switched off inside, it leaves the physics world: the area hears no exit.
    hero->SetEnabled(false);
    hero->GetTransform().SetWorldPosition({0, Skin, 0});
    Step(3);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(CharacterSensingTest, TeleportingIsDisableSetPositionEnable) {
    SceneObject& far = Make("Far", {10, 1, 0});
    Box(far, {2, 2, 2}, true);
    Listen(far);
    Walk(*hero, {0, 0, 5}, 40);
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Hero", "Hero enter Area"));

    hero->SetEnabled(false);
    hero->GetTransform().SetWorldPosition({10, 1, 0});
    hero->SetEnabled(true);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Far enter Hero", "Hero enter Far"));
    // It goes on from where it was put, and falls onto the floor there.
    EXPECT_FALSE(hero->IsGrounded());
    Walk(*hero, {1, 0, 0}, 12);
    EXPECT_TRUE(hero->IsGrounded());
    EXPECT_NEAR(Feet(*hero).x, 10.24f, 1e-3f);
    EXPECT_NEAR(Feet(*hero).y, Skin, 1e-4f);
}

TEST_F(CharacterSensingTest, ChildTriggersOfAHeroCarriedByABodyDoNotSenseItsOwnCapsule) {
    Kinematic(hero->Object());
    SceneObject& reach = Make("Reach", {0, 1.5f, 0}, &hero->GetTransform()); // z -1.5 to 1.5
    Box(reach, {3, 2, 3}, true);
    Listen(reach);
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());

    // At z = 3 the reach is in the area, the capsule (z 2.5 to 3.5) not yet. The reach's events
    // go to its body's object too.
    Walk(*hero, {0, 0, 5}, 30);
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Reach", "Reach enter Area", "Hero enter Area"));
    Walk(*hero, {0, 0, 5}, 10);
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Hero", "Hero enter Area"));
}

TEST_F(CharacterControllerTest, ItsCapsuleIsAnUprightSolidCollider) {
    Floor();
    CharacterController& hero = Hero({0, 3, 0});
    hero.GetTransform().SetWorldRotation(glm::angleAxis(1.2f, glm::vec3(1, 0, 0)));
    hero.SetCenter({0, 1, 0});
    engine::Collider& collider = hero;
    EXPECT_EQ(collider.Shape(), engine::ColliderShape::Capsule);
    {
        LogCapture capture;
        collider.SetTrigger(true);
        collider.SetShape(engine::ColliderShape::Box);
        EXPECT_EQ(capture.Count(LogLevel::Warning, "character controller of 'Hero'"), 2u);
    }
    EXPECT_FALSE(collider.IsTrigger());
    EXPECT_EQ(collider.Shape(), engine::ColliderShape::Capsule);
    // Upright whatever the turn; the centre offset turns with the object as a collider's does.
    engine::Bounds bounds = collider.Bounds();
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, 0.5f, 1e-5f);
    const glm::vec3 centre = hero.GetTransform().PointToWorld({0, 1, 0});
    EXPECT_NEAR(glm::distance(bounds.center, centre), 0.0f, 1e-5f);

    // Queries see it like any collider.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(centre + glm::vec3(5, 0, 0), {-1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(CharacterControllerTest, DynamicBodiesLandOnTheCapsule) {
    Floor();
    Hero();
    SceneObject& crate = Make("Crate", {0, 4, 0});
    Box(crate, glm::vec3(0.5f));
    crate.Add<engine::Rigidbody>();
    Step(75);
    // On the head (its top at 2.01), not on the floor.
    EXPECT_GT(crate.GetTransform().WorldPosition().y, 2.0f);
}

class CharacterContentTest : public CharacterTest {
protected:
    CharacterContentTest() { engine::RegisterPhysicsTypes(); }
    test_support::TempFolder temp;
};

TEST_F(CharacterContentTest, ContentSetsTheCapsuleAndItsRules) {
    engine::Scene& scene = test_support::LoadOneScene(engine, temp, R"([
        { "name": "Hero", "components": [
          { "type": "CharacterController", "fields": { "center": [0, 0.9, 0], "radius": 0.3,
            "height": 1.8, "stepOffset": 0.4, "slopeLimit": 30, "skinWidth": 0.02 } } ] } ])");
    SceneObject& object = test_support::RootNamed(scene, "Hero");
    const auto* hero = object.Find<CharacterController>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->TypeName(), "CharacterController");
    EXPECT_EQ(hero->Center(), glm::vec3(0, 0.9f, 0));
    EXPECT_FLOAT_EQ(hero->Radius(), 0.3f);
    EXPECT_FLOAT_EQ(hero->Height(), 1.8f);
    EXPECT_FLOAT_EQ(hero->StepOffset(), 0.4f);
    EXPECT_FLOAT_EQ(hero->SlopeLimit(), 30.0f);
    EXPECT_FLOAT_EQ(hero->SkinWidth(), 0.02f);
    // Found as a collider of its object.
    EXPECT_EQ(object.Find<engine::Collider>(), hero);
}

} // namespace
