#pragma once
// A walking hero without the rest of the hero: flat ground (a 60 x 1 x 60 box whose top is at
// y = 0), the joystick holder, a main camera with the camera service, and the fighting character
// of CharacterRig.h with a character controller, foot dust (a smoke emitter on the model) and the
// joystick movement on its root. `Init` initialises the movement as the hero's setup does; the rig
// then stands on the ground. Header only.

#include "tests/support/game/CharacterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraView.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderTypes.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/player/camera/CameraController.h"
#include "game/player/movement/ControllsController.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/player/parts/FootPoofController.h"
#include "game/progression/perks/ModifierKey.h"

#include <glm/vec3.hpp>

#include <memory>

namespace game_tests {

inline glm::vec3 Level(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// A static box collider of that size centred on the object.
inline engine::Collider& AddSolidBox(engine::SceneObject& object, glm::vec3 size) {
    auto& box = object.Add<engine::Collider>();
    box.SetShape(engine::ColliderShape::Box);
    box.SetSize(size);
    return box;
}

class MoveRig {
public:
    static constexpr double Frame = 1.0 / 60.0;
    static constexpr float BaseSpeed = 4.0f;

    MoveRig() {
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        RegisterGameTypes();
        demo = std::make_unique<engine::ContentFolder>(DemoContentPath());
        engine::SceneObject& ground = engine::SceneObject::Create("Ground");
        ground.GetTransform().SetWorldPosition({0.0f, -0.5f, 0.0f});
        AddSolidBox(ground, {60.0f, 1.0f, 60.0f});
        controls = &engine::SceneObject::Create("Controls").Add<ControllsController>();
        engine::SceneObject& cameraObject = engine::SceneObject::Create("Main Camera");
        view = &cameraObject.Add<engine::CameraView>();
        camera = &cameraObject.Add<CameraController>();
        body = std::make_unique<CharacterRig>(*demo, "Hero");
        engine::SceneObject& root = *body->root;
        root.GetTransform().SetWorldPosition({0.0f, 0.05f, 0.0f});
        mover = &root.Add<engine::CharacterController>();
        smoke = &body->model->Add<engine::ParticleEmitter>();
        feet = &root.Add<FootPoofController>();
        feet->footSmokeParticle = engine::Ref<engine::ParticleEmitter>(smoke);
        move = &root.Add<PlayerMoveController>();
        body->Initialize();
    }
    ~MoveRig() { engine::Joystick::Release(); }
    MoveRig(const MoveRig&) = delete;
    MoveRig& operator=(const MoveRig&) = delete;

    // As the hero's setup does, then a few frames to land; the log starts empty after that (the
    // camera service says at its start that there is no hero to follow).
    void Init(float speed = BaseSpeed, Modifier* perk = nullptr) {
        move->Initialization(mover, body->animation, feet, speed, perk);
        Frames(10);
        log.Clear();
    }
    void Frames(int count) { world.StepFrames(count, Frame); }
    glm::vec3 Position() const { return body->root->GetTransform().WorldPosition(); }
    engine::Transform& HeroTransform() { return body->root->GetTransform(); }
    float RunSpeed() const { return body->animator->GetFloat("RunSpeed"); }
    // The horizontal speed over `frames` frames of walking, in metres per second.
    float WalkSpeed(int frames) {
        const glm::vec3 from = Position();
        Frames(frames);
        return glm::length(Level(Position() - from)) / static_cast<float>(frames * Frame);
    }

    GameTestWorld world;
    engine::LogCapture log;
    std::unique_ptr<engine::ContentFolder> demo;
    ControllsController* controls = nullptr;
    engine::CameraView* view = nullptr;
    CameraController* camera = nullptr;
    std::unique_ptr<CharacterRig> body;
    engine::CharacterController* mover = nullptr;
    engine::ParticleEmitter* smoke = nullptr;
    FootPoofController* feet = nullptr;
    PlayerMoveController* move = nullptr;
};

} // namespace game_tests
