// Riders: a character capsule parented under a dynamic body (the hero seated on a cart) is no
// solid for that body, which goes as far as it would without its rider; the same capsule standing
// free still blocks the body, stays solid for other bodies, and is sensed as before.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::CharacterController;
using engine::Rigidbody;
using engine::SceneObject;
using physics_test::PhysicsTest;

constexpr glm::vec3 DriveVelocity{3.0f, 0.0f, 0.0f};
constexpr int DriveSteps = 60;

enum class Rider { None, Seated, SeatedWithOwnBody, StandingInThePath };

struct RiderCase {
    const char* name;
    Rider rider;
    // The cart's travel as a share of the travel without any rider.
    float minShare;
    float maxShare;
};

class RiderTest : public PhysicsTest, public ::testing::WithParamInterface<RiderCase> {
protected:
    void Ground() {
        SceneObject& floor = Make("Floor", {0, -0.5f, 0});
        Box(floor, {60, 1, 60});
    }

    // A cart box 1.6 × 0.6 × 1, its bottom on the floor, driven along x by velocity each step
    // as the vehicles' move components drive theirs.
    SceneObject& Cart(glm::vec3 at) {
        SceneObject& cart = Make("Cart", at + glm::vec3(0, 0.3f, 0));
        Box(cart, {1.6f, 0.6f, 1.0f});
        Rigidbody& body = cart.Add<Rigidbody>();
        body.SetMass(50.0f);
        return cart;
    }

    // A default capsule (height 2, radius 0.5) with its foot inside the cart's box, as a seated
    // hero's is.
    CharacterController& SeatedHero(SceneObject& cart) {
        SceneObject& hero = Make("Hero", cart.GetTransform().WorldPosition(), &cart.GetTransform());
        return hero.Add<CharacterController>();
    }

    // Drives both carts side by side; returns their travels.
    std::pair<float, float> Drive(SceneObject& cart, SceneObject& reference) {
        Rigidbody* body = cart.Find<Rigidbody>();
        Rigidbody* free = reference.Find<Rigidbody>();
        const float start = cart.GetTransform().WorldPosition().x;
        const float freeStart = reference.GetTransform().WorldPosition().x;
        for (int i = 0; i < DriveSteps; ++i) {
            body->SetVelocity(glm::vec3(DriveVelocity.x, body->Velocity().y, DriveVelocity.z));
            free->SetVelocity(glm::vec3(DriveVelocity.x, free->Velocity().y, DriveVelocity.z));
            Step();
        }
        return {cart.GetTransform().WorldPosition().x - start,
                reference.GetTransform().WorldPosition().x - freeStart};
    }
};

TEST_P(RiderTest, TheCartGoesAsFarWithItsRiderAsWithout) {
    const RiderCase& c = GetParam();
    Ground();
    SceneObject& cart = Cart({0, 0, 0});
    if (c.rider == Rider::Seated) {
        SeatedHero(cart);
    } else if (c.rider == Rider::SeatedWithOwnBody) {
        // As the game's hero: a kinematic body of its own on the capsule's object.
        Kinematic(SeatedHero(cart).Object());
    } else if (c.rider == Rider::StandingInThePath) {
        SceneObject& hero = Make("Hero", {2.5f, 0.01f, 0});
        hero.Add<CharacterController>();
    }
    // The reference: the same drive without anyone, far off to the side.
    SceneObject& free = Cart({0, 0, 20});
    const auto [travel, reference] = Drive(cart, free);
    ASSERT_GT(reference, 2.5f); // the drive itself takes a cart well past the standing hero
    EXPECT_GE(travel, c.minShare * reference) << c.name;
    EXPECT_LE(travel, c.maxShare * reference) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Riders, RiderTest,
    ::testing::Values(RiderCase{"no rider", Rider::None, 0.99f, 1.01f},
                      RiderCase{"seated rider", Rider::Seated, 0.99f, 1.01f},
                      RiderCase{"seated rider with a kinematic body", Rider::SeatedWithOwnBody,
                                0.99f, 1.01f},
                      // A capsule that no body carries is a solid like any other: the cart
                      // stops at it (its front meets the capsule about 1.2 units in).
                      RiderCase{"hero standing in the path", Rider::StandingInThePath, 0.0f, 0.7f}),
    [](const ::testing::TestParamInfo<RiderCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

using RiderSolidTest = PhysicsTest;

// The seated capsule is no solid for its own cart only: a crate thrown at it still bounces off.
TEST_F(RiderSolidTest, ASeatedRiderStaysSolidForOtherBodies) {
    SceneObject& cart = Make("Cart", {0, 0.3f, 0});
    Box(cart, {1.6f, 0.6f, 1.0f});
    Rigidbody& cartBody = cart.Add<Rigidbody>();
    cartBody.SetUseGravity(false);
    cartBody.SetKinematic(false);
    SceneObject& hero = Make("Hero", {0, 0.3f, 0}, &cart.GetTransform());
    hero.Add<CharacterController>();
    SceneObject& crate = Make("Crate", {-3, 1.3f, 0});
    Box(crate, glm::vec3(0.4f));
    Rigidbody& crateBody = crate.Add<Rigidbody>();
    crateBody.SetUseGravity(false);
    crateBody.SetVelocity({6, 0, 0});
    Step(40);
    // Without the capsule the crate would be 4.8 units on, far past the hero at x = 0.
    EXPECT_LT(crate.GetTransform().WorldPosition().x, -0.4f);
}

// Sensing does not change: a trigger area at head height, which the cart's box never reaches,
// hears the seated rider's capsule come in.
TEST_F(RiderSolidTest, ASeatedRiderIsSensedAsBefore) {
    SceneObject& floor = Make("Floor", {0, -0.5f, 0});
    Box(floor, {60, 1, 60});
    SceneObject& area = Make("Area", {4, 1.6f, 0});
    Box(area, {1, 0.8f, 2}, true);
    Listen(area);
    SceneObject& cart = Make("Cart", {0, 0.3f, 0});
    Box(cart, {1.6f, 0.6f, 1.0f});
    Rigidbody& body = cart.Add<Rigidbody>();
    body.SetMass(50.0f);
    SceneObject& hero = Make("Hero", {0, 0.3f, 0}, &cart.GetTransform());
    hero.Add<CharacterController>();
    for (int i = 0; i < 80; ++i) {
        body.SetVelocity(glm::vec3(3, body.Velocity().y, 0));
        Step();
    }
    const std::vector<std::string> heard = TakeLog();
    EXPECT_EQ(heard, std::vector<std::string>{"Area enter Hero"});
}

} // namespace
