// Character moves: sliding along walls, steps, slopes, landing, what the capsule collides with,
// the contacts a move reports and the velocity it leaves.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

using engine::CharacterController;
using engine::MoveContacts;
using engine::SceneObject;
using physics_test::CharacterTest;

using CharacterMoveTest = CharacterTest;

TEST_F(CharacterMoveTest, WalkingIntoAWallSlidesAlongItAtFullSpeed) {
    Floor();
    Block("Wall", {0, 0, 3}, {40, 3, 1}); // its face toward the hero at z = 2.5
    CharacterController& hero = Hero();
    Walk(hero, {2, 0, 4}, 50); // one second: 2 m along the wall, 4 m toward it

    glm::vec3 feet = Feet(hero);
    EXPECT_NEAR(feet.z, 2.5f - 0.5f - Skin, 1e-3f);
    EXPECT_NEAR(feet.x, 2.0f, 1e-3f); // the skin kept off the wall costs no speed along it
    EXPECT_NEAR(feet.y, Skin, 1e-4f);
    EXPECT_TRUE(hero.LastContacts().sides);
    EXPECT_TRUE(hero.IsGrounded());
}

TEST_F(CharacterMoveTest, AWallAtAnAngleTurnsAStraightWalkAlongIt) {
    Floor();
    // A wall across the walk, turned 45° about Y: walking +Z the hero is led off toward -X.
    Block("Wall", {0, 0, 3}, {40, 3, 1}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    CharacterController& hero = Hero();
    Walk(hero, {0, 0, 3}, 100);

    glm::vec3 feet = Feet(hero);
    EXPECT_LT(feet.x, -1.5f);
    // It stays off the wall: its distance from the wall's midplane is half the wall's depth,
    // its radius and the skin.
    glm::vec3 across = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
    float gap = glm::dot(glm::vec3(0, 0, 3) - glm::vec3(feet.x, 0, feet.z), across);
    EXPECT_NEAR(gap, 0.5f + 0.5f + Skin, 1e-3f);
    EXPECT_TRUE(hero.LastContacts().sides);
}

struct StepCase {
    float height;
    bool climbed;
};

TEST_F(CharacterMoveTest, StepsUpToTheStepOffsetAreClimbedAndHigherOnesStop) {
    // Step offset 0.3: tops up to 0.3 above the floor are within reach. Coming down on the edge of
    // a taller step (or a round capsule bottom riding up an edge) would take 0.31 too.
    const StepCase cases[] = {{0.1f, true}, {0.29f, true}, {0.31f, false}, {0.6f, false}};
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.height);
        SceneObject& floor = Floor();
        SceneObject& step = Block("Step", {0, 0, 4}, {40, c.height, 4}); // front face at z = 2
        CharacterController& hero = Hero();
        ASSERT_FLOAT_EQ(hero.StepOffset(), 0.3f);
        Walk(hero, {0, 0, 3}, 50);

        glm::vec3 feet = Feet(hero);
        if (c.climbed) {
            EXPECT_GT(feet.z, 2.5f);
            EXPECT_NEAR(feet.y, c.height + Skin, 1e-3f);
        } else {
            // Stopped the skin away from the step: from its face, or from its edge where the
            // edge is below the lower cap's centre.
            const float reach = 0.5f + Skin;
            const float below = std::max(0.0f, reach - c.height);
            EXPECT_NEAR(feet.z, 2.0f - std::sqrt(reach * reach - below * below), 1e-3f);
            EXPECT_NEAR(feet.y, Skin, 1e-3f);
            EXPECT_TRUE(hero.LastContacts().sides);
        }
        EXPECT_TRUE(hero.IsGrounded());
        engine::Destroy(floor);
        engine::Destroy(step);
        engine::Destroy(hero.Object());
        Step();
    }
}

struct SlopeCase {
    float degrees;
    bool climbed;
};

TEST_F(CharacterMoveTest, SlopesSteeperThanTheSlopeLimitAreNotClimbed) {
    const SlopeCase cases[] = {{20.0f, true}, {35.0f, true}, {55.0f, false}, {70.0f, false}};
    for (const SlopeCase& c : cases) {
        SCOPED_TRACE(c.degrees);
        SceneObject& floor = Floor();
        // A ramp whose top face rises from the floor at z = 2 toward +Z; its low end is buried.
        const float angle = glm::radians(c.degrees);
        const glm::quat tilt = glm::angleAxis(-angle, glm::vec3(1, 0, 0));
        const glm::vec3 along = tilt * glm::vec3(0, 0, 1);
        const glm::vec3 up = tilt * glm::vec3(0, 1, 0);
        const float length = 12.0f;
        const glm::vec3 faceMiddle = glm::vec3(0, 0, 2) + along * (length * 0.5f - 1.0f);
        SceneObject& ramp = Make("Ramp", faceMiddle - up * 0.1f);
        ramp.GetTransform().SetWorldRotation(tilt);
        Box(ramp, {40, 0.2f, length});
        CharacterController& hero = Hero();
        ASSERT_FLOAT_EQ(hero.SlopeLimit(), 45.0f);
        Walk(hero, {0, 0, 3}, 75);

        glm::vec3 feet = Feet(hero);
        if (c.climbed) {
            // Standing on the ramp: the capsule's lower cap touches the face, the skin off it.
            ASSERT_GT(feet.z, 3.0f);
            float onFace =
                (feet.z - 2.0f) * std::tan(angle) + (0.5f + Skin) / std::cos(angle) - 0.5f;
            EXPECT_NEAR(feet.y, onFace, 2e-3f);
        } else {
            EXPECT_LT(feet.z, 2.0f);
            EXPECT_NEAR(feet.y, Skin, 1e-3f);
        }
        EXPECT_TRUE(hero.IsGrounded());
        engine::Destroy(floor);
        engine::Destroy(ramp);
        engine::Destroy(hero.Object());
        Step();
    }
}

TEST_F(CharacterMoveTest, FallingOntoAFloorLandsAndIsGrounded) {
    Floor();
    CharacterController& hero = Hero({0, 1, 0});
    EXPECT_FALSE(hero.IsGrounded());
    Walk(hero, {0, 0, 0}, 5); // 0.5 m of the 1 m fall
    EXPECT_FALSE(hero.IsGrounded());
    EXPECT_NEAR(Feet(hero).y, 0.5f, 1e-5f);

    Walk(hero, {0, 0, 0}, 6);
    EXPECT_TRUE(hero.IsGrounded());
    EXPECT_NEAR(Feet(hero).y, Skin, 1e-4f);
    // Standing still with the fall pressing down keeps it there.
    Walk(hero, {0, 0, 0}, 20);
    EXPECT_TRUE(hero.IsGrounded());
    EXPECT_NEAR(Feet(hero).y, Skin, 1e-4f);
}

TEST_F(CharacterMoveTest, ContactsNameWhereTheMoveTouched) {
    Floor();
    Block("Ceiling", {0, 3, 0}, {40, 1, 40}); // its underside at y = 3
    Block("Wall", {0, 0, 1}, {40, 3, 1});     // its face at z = 0.5
    CharacterController& hero = Hero({0, 0.5f, -1});
    Step();

    EXPECT_EQ(hero.Move({0, 0.2f, 0}), (MoveContacts{false, false, false})); // in the air
    MoveContacts jump = hero.Move({0, 2, 0});
    EXPECT_EQ(jump, (MoveContacts{false, true, false}));
    EXPECT_NEAR(Feet(hero).y, 1.0f - Skin, 1e-4f); // the head stops the skin short of y = 3
    EXPECT_EQ(hero.Move({0, -2, 0}), (MoveContacts{false, false, true}));
    EXPECT_EQ(hero.LastContacts(), (MoveContacts{false, false, true}));
    EXPECT_EQ(hero.Move({0, -0.1f, 2}), (MoveContacts{true, false, true}));
    EXPECT_NEAR(Feet(hero).z, -Skin, 1e-3f);
}

TEST_F(CharacterMoveTest, ItCollidesWithStaticAndKinematicSolidsOnly) {
    struct Case {
        const char* name;
        bool blocks;
    };
    const Case cases[] = {{"static", true},
                          {"kinematic", true},
                          {"trigger", false},
                          {"dynamic", false},
                          {"own child", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& floor = Floor();
        CharacterController& hero = Hero();
        const std::string name = c.name;
        engine::Transform* parent = name == "own child" ? &hero.GetTransform() : nullptr;
        SceneObject& wall = Make("Wall", {0, 1.5f, 1.5f}, parent); // its face at z = 1
        Box(wall, {40, 3, 1}, name == "trigger");
        if (name == "kinematic") {
            Kinematic(wall);
        } else if (name == "dynamic") {
            wall.Add<engine::Rigidbody>().SetUseGravity(false);
        }
        Step();
        hero.Move({0, -0.1f, 1});
        if (c.blocks) {
            EXPECT_NEAR(Feet(hero).z, 1.0f - 0.5f - Skin, 1e-3f);
        } else {
            EXPECT_NEAR(Feet(hero).z, 1.0f, 1e-5f);
        }
        EXPECT_EQ(hero.LastContacts().sides, c.blocks);
        engine::Destroy(floor);
        engine::Destroy(wall);
        engine::Destroy(hero.Object());
        Step();
    }
}

TEST_F(CharacterMoveTest, VelocityIsTheLastMovesActualDisplacementOverTheFrameTime) {
    Floor();
    Block("Wall", {0, 0, 3}, {40, 3, 1});
    CharacterController& hero = Hero();
    Walk(hero, {3, 0, 0}, 2);
    // The fall is stopped by the floor: only the walk is left.
    EXPECT_NEAR(hero.Velocity().x, 3.0f, 1e-3f);
    EXPECT_NEAR(hero.Velocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(hero.Velocity().z, 0.0f, 1e-6f);

    engine.StepFrames(1, 0.05);
    glm::vec3 before = Feet(hero);
    hero.Move({0, 0, 0.5f});
    EXPECT_NEAR(hero.Velocity().z, (Feet(hero).z - before.z) / 0.05f, 1e-4f);
    EXPECT_NEAR(hero.Velocity().z, 10.0f, 1e-3f);
    // Against the wall head on it goes nowhere, whatever it was asked.
    Walk(hero, {0, 0, 3}, 40);
    EXPECT_NEAR(hero.Velocity().z, 0.0f, 1e-3f);

    engine.GetClock().SetTimeScale(0.0f); // no game time passes: no speed, though it moved
    engine.StepFrames(1, 0.02);
    hero.Move({1, 0, 0});
    EXPECT_EQ(hero.Velocity(), glm::vec3(0.0f));
    EXPECT_GT(Feet(hero).x, 0.5f);
}

} // namespace
