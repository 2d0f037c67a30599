// Simulated bodies: gravity, resting contact, forces and their modes, explosions, kinematic moves.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>

namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Rigidbody;
using engine::SceneObject;
using physics_test::PhysicsTest;

// Builds bodies through the fixture, advances time with Step and compares the outcome with values
// worked out by hand. A test sets gravity, pushes a body or gives it a move target, then reads
// velocities, transforms or logged trigger events. Expected values count StepSeconds for each
// step, so this constant has to match the length of the fixture's step. Gravity is set by a static
// call rather than per body, and the tests that expect 9.81 rely on starting with the default.
constexpr float StepSeconds = 0.02f;

using DynamicsTest = PhysicsTest;

TEST_F(DynamicsTest, ABodyFallsUnderGravityAndComesToRestOnAStaticBox) {
    SceneObject& ground = Make("Ground", {0, 0, 0});
    Box(ground, {10, 1, 10});
    SceneObject& crate = Make("Crate", {0, 3, 0});
    Box(crate, glm::vec3(1));
    Rigidbody& body = crate.Add<Rigidbody>();
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -9.81f, 0));

    // Ten steps are 0.2 s: the speed reaches 1.962 m/s and the formula gives a drop of 0.196 m.
    // Integrating velocity first and position second drops the crate about 0.02 m further, which
    // the wider height tolerance leaves room for.
    Step(10);
    float t = 10 * StepSeconds;
    EXPECT_NEAR(body.Velocity().y, -9.81f * t, 1e-3f);
    EXPECT_NEAR(crate.GetTransform().WorldPosition().y, 3.0f - 0.5f * 9.81f * t * t, 0.03f);

    // The crate has 2 m to fall, about 0.64 s, so these 3 s leave it more than two seconds to
    // settle.
    Step(150);
    // Resting with its bottom face on the ground's top face (y = 0.5).
    EXPECT_NEAR(crate.GetTransform().WorldPosition().y, 1.0f, 0.02f);
    EXPECT_NEAR(crate.GetTransform().WorldPosition().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
}

TEST_F(DynamicsTest, ATriggerSensesAFallingBodyWithoutStoppingIt) {
    SceneObject& zone = Make("Zone", {0, 0, 0});
    Box(zone, {4, 1, 4}, true);
    Listen(zone);
    SceneObject& ball = Make("Ball", {0, 2, 0});
    Sphere(ball, 0.5f);
    ball.Add<Rigidbody>();
    Step(30); // fallen 1.8 m: inside
    EXPECT_THAT(TakeLog(), ::testing::ElementsAre("Zone enter Ball"));
    // After 1.2 s the ball has dropped about 7 m, far below the zone's underside at -0.5. The list
    // holds only the exit, so the first TakeLog must have taken the enter out.
    Step(30);
    EXPECT_THAT(TakeLog(), ::testing::ElementsAre("Zone exit Ball"));
    EXPECT_LT(ball.GetTransform().WorldPosition().y, -1.0f);
}

TEST_F(DynamicsTest, GravityCanBeChangedOrSwitchedOffPerBody) {
    SceneObject& a = Make("A", {0, 0, 0});
    Rigidbody& floating = a.Add<Rigidbody>();
    floating.SetUseGravity(false);
    SceneObject& b = Make("B", {5, 0, 0});
    Rigidbody& falling = b.Add<Rigidbody>();
    // Sideways gravity shows that the new vector replaces the default instead of adding to it:
    // after 0.1 s x reaches 0.2 m/s while y stays 0.
    Physics::SetGravity({2, 0, 0});
    Step(5);
    EXPECT_EQ(floating.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(a.GetTransform().WorldPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(falling.Velocity().x, 2.0f * 5 * StepSeconds, 1e-4f);
    EXPECT_NEAR(falling.Velocity().y, 0.0f, 1e-6f);
}

TEST_F(DynamicsTest, ForceModesScaleByMassAndTimeAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        glm::vec3 input;
        glm::vec3 velocityChange;
    };
    // A mass other than 1 keeps the modes apart. For x = 4 the expected changes are 0.04 with
    // Force, 0.08 with Acceleration, 2 with Impulse and 4 with VelocityChange.
    const float mass = 2.0f;
    const glm::vec3 push(4, 0, -2);
    const Case cases[] = {
        {ForceMode::Force, mass, push, push / mass * StepSeconds},
        {ForceMode::Acceleration, mass, push, push * StepSeconds},
        {ForceMode::Impulse, mass, push, push / mass},
        {ForceMode::VelocityChange, mass, push, push},
    };
    Physics::SetGravity(glm::vec3(0.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SceneObject& o = Make("Body", {0, 0, 0});
        Box(o, glm::vec3(1));
        Rigidbody& body = o.Add<Rigidbody>();
        body.SetMass(c.mass);
        body.AddForce(c.input, c.mode);
        Step();
        glm::vec3 v = body.Velocity();
        EXPECT_NEAR(v.x, c.velocityChange.x, 1e-4f);
        EXPECT_NEAR(v.z, c.velocityChange.z, 1e-4f);
        Step();
        EXPECT_NEAR(body.Velocity().x, c.velocityChange.x, 1e-4f) << "a force lasts one step";
        // The next case puts its box at this same origin. One still there would push against it
        // and spoil the measured velocity, so a step runs after Destroy and before the next Make.
        engine::Destroy(o);
        Step();
    }
}

TEST_F(DynamicsTest, ExplosionsPushAwayAndFallOffLinearlyToTheirRadius) {
    Physics::SetGravity(glm::vec3(0.0f));
    const glm::vec3 centre(0, 0, 0);
    const float radius = 4.0f;
    const float force = 10.0f;
    const glm::vec3 places[] = {{1, 0, 0}, {0, 0, -2}, {0, 3, 0}, {5, 0, 0}};
    std::vector<Rigidbody*> bodies;
    for (glm::vec3 p : places) {
        SceneObject& o = Make("Body", p);
        bodies.push_back(&o.Add<Rigidbody>());
    }
    for (Rigidbody* body : bodies) {
        body->AddExplosionForce(force, centre, radius, 0.0f, ForceMode::Impulse);
    }
    // No step runs before the velocities are read, so the impulse has to show at once. Distances
    // 1, 2, 3 and 5 give 7.5, 5, 2.5 and 0; comparing speed with force directly relies on a
    // default mass of 1.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        glm::vec3 away = places[i] - centre;
        float distance = glm::length(away);
        float expected = distance > radius ? 0.0f : force * (1.0f - distance / radius);
        glm::vec3 v = bodies[i]->Velocity();
        EXPECT_NEAR(glm::length(v), expected, 1e-4f) << i;
        // Beyond the radius the velocity is zero, and normalizing it would give NaN.
        if (expected > 0.0f) {
            EXPECT_NEAR(glm::dot(glm::normalize(v), away / distance), 1.0f, 1e-5f) << i;
        }
    }

    // The upwards modifier lowers the centre, so the push tilts up.
    SceneObject& side = Make("Side", {2, 0, 0});
    Rigidbody& lifted = side.Add<Rigidbody>();
    // A modifier of 1 moves the centre to (0, -1, 0), from where the body at (2, 0, 0) lies along
    // (2, 1, 0). The check covers direction only, not strength.
    lifted.AddExplosionForce(force, centre, radius, 1.0f, ForceMode::VelocityChange);
    glm::vec3 expectedDirection = glm::normalize(glm::vec3(2, 1, 0));
    EXPECT_NEAR(glm::dot(glm::normalize(lifted.Velocity()), expectedDirection), 1.0f, 1e-5f);
}

TEST_F(DynamicsTest, KinematicBodiesReachTheirMoveTargetsAtTheNextStep) {
    SceneObject& door = Make("Door", {0, 0, 0});
    Box(door, {1, 2, 0.2f});
    Rigidbody& body = Kinematic(door);
    body.MovePosition({2, 0, 0});
    body.MoveRotation(engine::EulerToQuat({0, 90, 0}));
    // The two move calls only set a target; the transform stays where it was until the step.
    EXPECT_EQ(door.GetTransform().WorldPosition(), glm::vec3(0.0f));
    Step();
    EXPECT_EQ(door.GetTransform().WorldPosition(), glm::vec3(2, 0, 0));
    EXPECT_NEAR(door.GetTransform().WorldEuler().y, 90.0f, 1e-3f);
    Step(5);
    EXPECT_EQ(door.GetTransform().WorldPosition(), glm::vec3(2, 0, 0)) << "gravity ignores it";

    // Moved by its transform, it is found there by the next query and carries its colliders.
    door.GetTransform().SetWorldPosition({0, 0, 7});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7}, 0.05f).size(), 1u);
}

TEST_F(DynamicsTest, SwitchingKinematicStopsTheBodyAndBackStartsItAtRest) {
    SceneObject& crate = Make("Crate", {0, 10, 0});
    Box(crate, glm::vec3(1));
    Rigidbody& body = crate.Add<Rigidbody>();
    Step(5);
    // Guards the next check: a body that had not begun to fall would pass it without proving
    // anything.
    ASSERT_LT(body.Velocity().y, 0.0f);
    body.SetKinematic(true);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    float height = crate.GetTransform().WorldPosition().y;
    Step(5);
    EXPECT_EQ(crate.GetTransform().WorldPosition().y, height);
    body.SetKinematic(false);
    // One step from rest gives 0.196 m/s. Had the 0.98 m/s from before the switch come back, it
    // would be about 1.18.
    Step();
    EXPECT_NEAR(body.Velocity().y, -9.81f * StepSeconds, 1e-4f);
}

} // namespace
