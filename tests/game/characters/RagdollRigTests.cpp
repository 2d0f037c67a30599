// The hero's ragdoll rig as the main scene has it: the model with its ragdoll switch and the
// bones below it (bodies, capsules, joints), stood on a ground. Switched on, the bones fall as one
// limp body and come to rest on the ground with their joints holding; switched off, they are put
// back in the model's pose and held there.

#include "tests/support/OneSceneContent.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoneJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/RegisterCharacters.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace game_tests {
namespace {

constexpr const char* ModelId = "hero-model";

// The model object (its ragdoll switch only, as a root at the origin) and every object under it
// that carries a body, with their own children, in file order; and a ground whose top is y = 0.
std::string RigObjects() {
    std::ifstream file(DRIFTERS_SOURCE_DIR "/content/scenes/MainScene.scene.json");
    nlohmann::json scene = nlohmann::json::parse(file);
    nlohmann::json out = nlohmann::json::array();
    std::set<std::string> kept;
    for (const nlohmann::json& object : scene["objects"]) {
        const std::string id = object.value("id", "");
        const std::string parent = object.value("parent", "");
        if (id == ModelId) {
            nlohmann::json model = {{"id", id}, {"name", "Model"}};
            model["components"] = nlohmann::json::array({{{"type", "RagdollEnabler"}}});
            out.push_back(model);
            continue;
        }
        bool hasBody =
            std::any_of(object["components"].begin(), object["components"].end(),
                        [](const nlohmann::json& c) { return c.value("type", "") == "Rigidbody"; });
        if (kept.count(parent) != 0 || (parent == ModelId && hasBody)) {
            kept.insert(id);
            out.push_back(object);
        }
    }
    out.push_back({{"name", "Ground"},
                   {"position", {0, -0.5, 0}},
                   {"components", {{{"type", "Collider"}, {"fields", {{"size", {20, 1, 20}}}}}}}});
    return out.dump();
}

class RagdollRig : public ::testing::Test {
protected:
    RagdollRig() {
        engine::RegisterPhysicsTypes();
        RegisterCharacterTypes();
        engine::Scene& scene = test_support::LoadOneScene(world.Engine(), folder, RigObjects());
        model = &test_support::RootNamed(scene, "Model");
        ragdoll = model->Find<RagdollEnabler>();
        bodies = model->FindAllInChildren<engine::Rigidbody>(true);
        joints = model->FindAllInChildren<engine::BoneJoint>(true);
    }

    std::vector<glm::vec3> Positions() const {
        std::vector<glm::vec3> out;
        for (engine::Rigidbody* body : bodies) {
            out.push_back(body->GetTransform().WorldPosition());
        }
        return out;
    }

    float WorstAnchorGap() const {
        float worst = 0.0f;
        for (engine::BoneJoint* joint : joints) {
            worst =
                std::max(worst, glm::length(joint->AnchorWorld() - joint->ConnectedAnchorWorld()));
        }
        return worst;
    }

    GameTestWorld world;
    test_support::TempFolder folder;
    engine::SceneObject* model = nullptr;
    RagdollEnabler* ragdoll = nullptr;
    std::vector<engine::Rigidbody*> bodies;
    std::vector<engine::BoneJoint*> joints;
};

TEST_F(RagdollRig, SevenBonesJointedToTheirParentsStartAnimatedWithTheirCollidersOff) {
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(bodies.size(), 7u);
    EXPECT_EQ(joints.size(), 6u);
    EXPECT_EQ(ragdoll->RigidbodyCount(), 7u);
    EXPECT_EQ(ragdoll->ColliderCount(), 7u);
    for (engine::Collider* collider : model->FindAllInChildren<engine::Collider>(true)) {
        EXPECT_FALSE(collider->IsEnabled()) << collider->Object().Name();
        EXPECT_EQ(collider->Shape(), engine::ColliderShape::Capsule) << collider->Object().Name();
    }
    for (engine::BoneJoint* joint : joints) {
        ASSERT_NE(joint->ConnectedBody(), nullptr) << joint->Object().Name();
        // Jointed to the bone it hangs from.
        EXPECT_EQ(&joint->ConnectedBody()->GetTransform(), joint->GetTransform().Parent())
            << joint->Object().Name();
    }
    // Animated, the bones stay where the model puts them.
    const std::vector<glm::vec3> before = Positions();
    world.StepSeconds(1.0);
    EXPECT_EQ(Positions(), before);
    for (engine::BoneJoint* joint : joints) {
        EXPECT_FALSE(joint->IsActing()) << joint->Object().Name();
    }
}

TEST_F(RagdollRig, SwitchedOnTheBonesFallAndSettleSwitchedOffTheyStandInTheModelsPoseAgain) {
    world.StepFrames(1);
    const std::vector<glm::vec3> standing = Positions();
    ragdoll->EnableRagdoll();
    float worst = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        world.StepFrames(1);
        worst = std::max(worst, WorstAnchorGap());
    }
    for (engine::BoneJoint* joint : joints) {
        EXPECT_TRUE(joint->IsActing()) << joint->Object().Name();
    }
    EXPECT_LT(worst, 0.05f);
    const std::vector<glm::vec3> lying = Positions();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const std::string name = bodies[i]->Object().Name();
        // Every bone came down (the upper legs least: they start lowest) and lies on the ground.
        EXPECT_LT(lying[i].y, standing[i].y - 0.2f) << name;
        EXPECT_LT(lying[i].y, 0.4f) << name;
        EXPECT_GT(lying[i].y, 0.0f) << name;
        EXPECT_LT(glm::length(bodies[i]->Velocity()), 0.2f) << name;
    }

    ragdoll->DisableRagdoll();
    world.StepSeconds(1.0);
    // Back in the model's pose, held there: the character can get up.
    const std::vector<glm::vec3> after = Positions();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_LT(glm::length(after[i] - standing[i]), 1e-4f) << bodies[i]->Object().Name();
        EXPECT_EQ(glm::length(bodies[i]->Velocity()), 0.0f) << bodies[i]->Object().Name();
    }
    for (engine::BoneJoint* joint : joints) {
        EXPECT_FALSE(joint->IsActing()) << joint->Object().Name();
    }
}

} // namespace
} // namespace game_tests
