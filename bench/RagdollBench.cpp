// Physics steps of a scene with ten fallen characters' ragdolls against the same scene without
// them, reported as a ratio within one run.
//
// The scene: a ground, 40 static props and 20 dynamic crates resting on it. Each ragdoll is the
// demo model's rig (hips, spine, head, two upper legs, two upper arms: capsules, bodies and six
// joints), built here with the content's sizes. One iteration:
//   1. untimed: the ragdolls' models are switched off (out of the physics world);
//   2. 100 physics steps of the scene alone, timed by hand (the baseline);
//   3. untimed: the bones are put back standing and the models switched on, dynamic;
//   4. 100 physics steps in which the ragdolls fall and settle (the benchmark's manual time).
// The counter "ratio" is step 4's time over step 2's, summed over the iterations; "baseline_us"
// and "ragdolls_us" are the times per physics step.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoneJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kRagdolls = 10;
constexpr int kSteps = 100;

struct BoneSpec {
    const char* name;
    int parent; // index into the rig, -1 for the hips
    glm::vec3 local;
    float radius;
    float height;
    int direction;
    float mass;
    glm::vec3 anchor;
    glm::vec3 axis;
    float swing;
    float twist;
};

// The demo model's rig (content/scenes/MainScene.scene.json, under the hero's model).
constexpr BoneSpec kRig[] = {
    {"Hips", -1, {0, 0.95f, 0}, 0.14f, 0.42f, 0, 12, {}, {}, 0, 0},
    {"Spine", 0, {0, 0.35f, 0}, 0.16f, 0.5f, 1, 10, {0, -0.2f, 0}, {0, 1, 0}, 30, 20},
    {"Head", 1, {0, 0.38f, 0}, 0.12f, 0.3f, 1, 4, {0, -0.13f, 0}, {0, 1, 0}, 40, 45},
    {"LeftLeg", 0, {-0.1f, -0.25f, 0}, 0.08f, 0.5f, 1, 6, {0, 0.22f, 0}, {0, -1, 0}, 70, 20},
    {"RightLeg", 0, {0.1f, -0.25f, 0}, 0.08f, 0.5f, 1, 6, {0, 0.22f, 0}, {0, -1, 0}, 70, 20},
    {"LeftArm", 1, {-0.32f, 0.1f, 0}, 0.06f, 0.34f, 0, 3, {0.15f, 0, 0}, {-1, 0, 0}, 80, 30},
    {"RightArm", 1, {0.32f, 0.1f, 0}, 0.06f, 0.34f, 0, 3, {-0.15f, 0, 0}, {1, 0, 0}, 80, 30},
};

engine::Collider& AddBox(engine::SceneObject& object, glm::vec3 size) {
    auto& collider = object.Add<engine::Collider>();
    collider.SetShape(engine::ColliderShape::Box);
    collider.SetSize(size);
    return collider;
}

struct Ragdoll {
    engine::SceneObject* model = nullptr;
    std::vector<engine::Rigidbody*> bones;

    Ragdoll(glm::vec3 at, int index) {
        model = &engine::SceneObject::Create("Model" + std::to_string(index));
        model->GetTransform().SetWorldPosition(at);
        for (const BoneSpec& spec : kRig) {
            engine::Transform& parent =
                spec.parent < 0 ? model->GetTransform()
                                : bones[static_cast<std::size_t>(spec.parent)]->GetTransform();
            engine::SceneObject& bone = engine::SceneObject::Create(spec.name, &parent);
            bone.GetTransform().SetLocalPosition(spec.local);
            auto& capsule = bone.Add<engine::Collider>();
            capsule.SetShape(engine::ColliderShape::Capsule);
            capsule.SetRadius(spec.radius);
            capsule.SetHeight(spec.height);
            capsule.SetDirection(spec.direction);
            auto& body = bone.Add<engine::Rigidbody>();
            body.SetMass(spec.mass);
            body.SetAngularDrag(0.5f);
            if (spec.parent >= 0) {
                auto& joint = bone.Add<engine::BoneJoint>();
                joint.SetConnectedBody(bones[static_cast<std::size_t>(spec.parent)]);
                joint.SetAnchor(spec.anchor);
                joint.SetAxis(spec.axis);
                joint.SetSwingLimit(spec.swing);
                joint.SetTwistLimit(spec.twist);
            }
            bones.push_back(&body);
        }
    }

    // Standing as the model puts its bones, at rest.
    void Stand() {
        for (std::size_t i = 0; i < bones.size(); ++i) {
            engine::Transform& t = bones[i]->GetTransform();
            t.SetLocalPosition(kRig[i].local);
            t.SetLocalRotation(glm::quat(1, 0, 0, 0));
            bones[i]->SetVelocity(glm::vec3(0.0f));
            bones[i]->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
};

struct RagdollScene {
    engine::Engine engine{3};
    std::vector<Ragdoll> ragdolls;

    RagdollScene() {
        engine::SceneObject& ground = engine::SceneObject::Create("Ground");
        ground.GetTransform().SetWorldPosition({0, -0.5f, 0});
        AddBox(ground, {60, 1, 60});
        for (int i = 0; i < 40; ++i) {
            engine::SceneObject& prop = engine::SceneObject::Create("Prop");
            prop.GetTransform().SetWorldPosition({-25.0f + static_cast<float>(i % 10) * 5.0f, 0.5f,
                                                  -20.0f + static_cast<float>(i / 10) * 5.0f});
            AddBox(prop, {1, 1, 1});
        }
        for (int i = 0; i < 20; ++i) {
            engine::SceneObject& crate = engine::SceneObject::Create("Crate");
            crate.GetTransform().SetWorldPosition({-22.5f + static_cast<float>(i % 10) * 5.0f, 0.3f,
                                                   -17.5f + static_cast<float>(i / 10) * 5.0f});
            AddBox(crate, glm::vec3(0.6f));
            crate.Add<engine::Rigidbody>();
        }
        for (int i = 0; i < kRagdolls; ++i) {
            ragdolls.emplace_back(glm::vec3(-22.5f + static_cast<float>(i) * 5.0f, 0, 7.5f), i);
        }
        // Settle the crates before anything is measured.
        SetRagdolls(false);
        Step(100);
    }

    void SetRagdolls(bool on) {
        for (Ragdoll& ragdoll : ragdolls) {
            if (on) {
                ragdoll.Stand();
            }
            ragdoll.model->SetActive(on);
        }
    }

    static void Step(int steps) {
        for (int i = 0; i < steps; ++i) {
            engine::physics_detail::PhysicsWorld::Current().Step();
        }
    }
};

// Never freed: destroying an engine during static teardown could reach statics already gone.
RagdollScene& Shared() {
    static RagdollScene* scene = new RagdollScene();
    return *scene;
}

void BM_RagdollsAgainstTheSceneAlone(benchmark::State& state) {
    RagdollScene& scene = Shared();
    using Clock = std::chrono::steady_clock;
    double baseline = 0.0;
    double ragdolls = 0.0;
    for (auto _ : state) {
        scene.SetRagdolls(false);
        auto t0 = Clock::now();
        RagdollScene::Step(kSteps);
        auto t1 = Clock::now();
        scene.SetRagdolls(true);
        auto t2 = Clock::now();
        RagdollScene::Step(kSteps);
        auto t3 = Clock::now();
        double alone = std::chrono::duration<double>(t1 - t0).count();
        double with = std::chrono::duration<double>(t3 - t2).count();
        baseline += alone;
        ragdolls += with;
        state.SetIterationTime(with);
    }
    double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["baseline_us"] = baseline / steps * 1e6;
    state.counters["ragdolls_us"] = ragdolls / steps * 1e6;
    state.counters["ratio"] = baseline > 0.0 ? ragdolls / baseline : 0.0;
}
BENCHMARK(BM_RagdollsAgainstTheSceneAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
