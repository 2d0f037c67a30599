/*
 * Side triggers around an item start and end a hold on the hero, and while it lasts the joystick
 * is turned into a velocity for the item's body. The handlers change `selected` before they call
 * Mount or Dismount, because both read it. isCanControll marks the hold: Dismount returns at once
 * without it, so exit, death, teleport and destruction may follow one another in any order.
 * OnPhysicsStep reads the same two values to mask and gate the move, and OnAfterUpdate carries the
 * camera target along.
 */
#include "game/interaction/pushing/PushedItem.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraView.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/movement/ControllsController.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/player/parts/PlayerIKController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Degrees between two directions on the ground; 180 when either has no horizontal length.
float GroundAngle(glm::vec3 a, glm::vec3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // Guards the divisions below. With the default maxMoveAngle of 15, the 180 returned counts as
    // facing away: no move and hands off.
    if (la <= 1e-6f || lb <= 1e-6f) {
        return 180.0f;
    }
    // Rounding can put the product of two unit vectors slightly above 1, for which acos returns
    // NaN.
    const float cosine = std::clamp(glm::dot(a / la, b / lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

} // namespace

void PushedItem::OnWake() {
    isWork = false;
    AnimationBulderPartBase* part = animationBulderPart.Get();
    if (part == nullptr) {
        isWork = true;
        return;
    }
    // The flag covers a part that is already built at wake, the two events a build that comes
    // later.
    isWork = part->isBuilded;
    subscriptions.push_back(part->OnBuild.SubscribeScoped([this] { isWork = true; }));
    subscriptions.push_back(part->OnBuildImmidetaly.SubscribeScoped([this] { isWork = true; }));
}

void PushedItem::OnStart() {
    // If no hero is found, his death and teleports are not followed and Mount returns without
    // taking hold.
    cameraController = Singleton::TryGetSingleton<CameraController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    if (PlayerController* hero = playerController.Get()) {
        subscriptions.push_back(hero->OnDeath.SubscribeScoped([this] { OnHeroDeath(); }));
        // A teleport switches the hero's collider off and on: no exit is reported, so the hold
        // ends here; if he lands inside a side again, its fresh enter takes hold anew.
        subscriptions.push_back(hero->OnTeleported.SubscribeScoped([this] { OnHeroDeath(); }));
    }
    // A scene object of its own, made here, so OnDestroyed has to destroy it.
    engine::SceneObject& target = engine::SceneObject::Create("CameraTarget");
    target.GetTransform().SetWorldPosition(GetTransform().WorldPosition());
    cameraTarget = &target.GetTransform();
    for (std::size_t side = 0; side < directionTriggers.size(); ++side) {
        InteractableAreaHelper* trigger = directionTriggers[side].trigger.Get();
        if (trigger == nullptr) {
            engine::Log::Warning("pushed item '{}': side {} has no trigger", ItemName(), side);
            continue;
        }
        // The handler keeps the side's index, not a reference, so the order of directionTriggers
        // must not change after the start.
        subscriptions.push_back(trigger->OnObjectAdd.SubscribeScoped(
            [this, side](InteractableObjectMarkerBase& marker) { OnSideEnter(side, marker); }));
        subscriptions.push_back(trigger->OnObjectRemove.SubscribeScoped(
            [this, side](InteractableObjectMarkerBase& marker) { OnSideExit(side, marker); }));
    }
}

std::string PushedItem::ItemName() const {
    const engine::Rigidbody* body = rigidbody.Get();
    return body != nullptr ? body->Object().Name() : Object().Name();
}

void PushedItem::OnDestroyed() {
    // The handlers go first: the dismount below switches side triggers and the hero's areas back
    // on, and an enter reported then must not start a new hold on a dying item.
    subscriptions.clear();
    // Destroyed while held (a location load): the hero survives it and must get his speed,
    // areas, states and camera back.
    if (isCanControll) {
        selected.reset();
        Dismount();
    }
    if (engine::Transform* target = cameraTarget.Get()) {
        engine::Destroy(target->Object());
    }
}

void PushedItem::OnSideEnter(std::size_t side, InteractableObjectMarkerBase& marker) {
    if (PlayerController::HeroOf(marker) == nullptr) {
        return;
    }
    selected = side;
    Mount();
}

void PushedItem::OnSideExit(std::size_t side, InteractableObjectMarkerBase& marker) {
    // Only the selected side can end the hold. If the hero enters side 0 and then side 1,
    // `selected` is 1 and a later exit from side 0 is ignored.
    if (PlayerController::HeroOf(marker) == nullptr || selected != side) {
        return;
    }
    selected.reset();
    Dismount();
}

void PushedItem::OnHeroDeath() {
    selected.reset();
    Dismount();
}

// Needs `selected` to be set, as it indexes directionTriggers below; without a side or a hero
// nothing changes.
void PushedItem::Mount() {
    PlayerController* hero = playerController.Get();
    if (hero == nullptr || !selected) {
        return;
    }
    // A second enter while holding (the hero's collider switched off and on, as the map does)
    // re-applies the hold; the speed to give back is the one from before the first.
    const bool alreadyHeld = isCanControll;
    isCanControll = true;
    if (CameraController* camera = cameraController.Get()) {
        camera->SetPushableItem(cameraTarget.Get());
        camera->SetState(CameraStateBase::CameraStates::PushItemsFollow);
    }
    const TriggerSettings& side = directionTriggers[*selected];
    if (PlayerIKController* ik = hero->playerIKController.Get()) {
        // Only the targets are set here. The weight that brings the hands to them is raised in
        // OnPhysicsStep, once the hero faces the side.
        ik->SetLeftHandTarget(side.leftHandIKPos.Get());
        ik->SetRightHandTarget(side.rightHandIKPos.Get());
    }
    if (CharacterAnimationController* animation = hero->AnimationController()) {
        animation->BodyLookControll(false);
    }
    hero->ControllAreas(false);
    if (PlayerStateController* states = hero->playerCharacterStateHolder.Get()) {
        states->SetState(StatesEnum::Idle, 0.0f);
        states->SetIsWork(false);
    }
    if (PlayerMoveController* move = hero->playerMoveController.Get()) {
        // With a base speed of 5 and moveSpeed 3, the first mount keeps 5. Reading again during a
        // second mount would keep 3, and the hero would stay slow after letting go.
        if (!alreadyHeld) {
            basePlayerMoveSpeed = move->BaseMoveSpeed();
        }
        move->SetBaseMoveSpeed(moveSpeed);
    }
    // An empty value equals no weight, so the next AskHands goes through even if it asks for the
    // same weight as before this mount.
    handsWeight.reset();
    // The held side stays on, since its exit is what normally ends the hold.
    SetSidesActive(false, selected);
    engine::Log::Info("pushed item '{}': the hero takes hold from side {}", ItemName(), *selected);
}

void PushedItem::Dismount() {
    if (!isCanControll) {
        return;
    }
    // Cleared before the restoring calls, so a Dismount reached again through one of them returns
    // at once and nothing is given back twice.
    isCanControll = false;
    if (CameraController* camera = cameraController.Get()) {
        camera->SetState(CameraStateBase::CameraStates::PlayerFollow);
    }
    if (PlayerController* hero = playerController.Get()) {
        if (CharacterAnimationController* animation = hero->AnimationController()) {
            animation->BodyLookControll(true);
        }
        if (PlayerStateController* states = hero->playerCharacterStateHolder.Get()) {
            states->SetIsWork(true);
        }
        // The areas are switched on before the refresh, so that it works on enabled areas.
        hero->ControllAreas(true);
        hero->UpdateAreas();
        if (PlayerMoveController* move = hero->playerMoveController.Get()) {
            move->SetBaseMoveSpeed(basePlayerMoveSpeed);
        }
        if (PlayerIKController* ik = hero->playerIKController.Get()) {
            ik->SetIKWeight(0.0f, DismountHandsTime);
        }
    }
    // Recorded by hand because the fade above goes straight to the IK controller with its own
    // duration, past AskHands.
    handsWeight = 0.0f;
    // A side is still selected when ControllTriggersEnabled(false) brings the hero here; the sides
    // it has just switched off then stay off.
    if (!selected) {
        SetSidesActive(true, std::nullopt);
    }
    engine::Log::Info("pushed item '{}': the hero lets go", ItemName());
}

void PushedItem::EnabledControll(bool value) {
    ControllTriggersEnabled(value);
    Object().SetActive(false);
    engine::Log::Info("pushed item '{}': can no longer be pushed", ItemName());
}

void PushedItem::ControllTriggersEnabled(bool value) {
    SetSidesActive(value, std::nullopt);
    // `selected` is not cleared first: Dismount reads it to decide whether the sides come back on.
    if (!value && selected) {
        Dismount();
    }
}

void PushedItem::SetSidesActive(bool value, std::optional<std::size_t> except) {
    for (std::size_t side = 0; side < directionTriggers.size(); ++side) {
        if (except && *except == side) {
            continue;
        }
        // A side without a trigger is passed over, in line with the warning given at the start.
        if (InteractableAreaHelper* trigger = directionTriggers[side].trigger.Get()) {
            trigger->Object().SetActive(value);
        }
    }
}

void PushedItem::AskHands(float weight, float seconds) {
    // OnPhysicsStep asks on every step; without this test the same fade would be requested again
    // each time. Exact comparison is enough, since the weights passed in are the constants 0 and
    // 1.
    if (handsWeight && *handsWeight == weight) {
        return;
    }
    handsWeight = weight;
    if (PlayerController* hero = playerController.Get()) {
        if (PlayerIKController* ik = hero->playerIKController.Get()) {
            ik->SetIKWeight(weight, seconds);
        }
    }
}

// Gives the move for one fixed step. The vertical part is gravity times the step: -9.81 and 0.02 s
// give about -0.196. Without a hold or a hero the horizontal parts stay zero.
glm::vec3 PushedItem::MoveDelta() const {
    const float dt = engine::Engine::Get().GetClock().FixedDeltaTime();
    glm::vec3 delta{0.0f, engine::Physics::Gravity().y * dt, 0.0f};
    const PlayerController* hero = playerController.Get();
    if (!isCanControll || hero == nullptr) {
        return delta;
    }
    const ControllsController* controls = ControllsController::Instance();
    const glm::vec3 stick = controls != nullptr ? controls->GetJoystickValue() : glm::vec3(0.0f);
    float yaw = 0.0f;
    const CameraController* camera = cameraController.Get();
    const engine::CameraView* view =
        camera != nullptr ? camera->MainCamera() : engine::CameraView::Main();
    if (view != nullptr) {
        // Only the yaw is used, so the camera's pitch neither tilts nor shortens the move. At a
        // yaw of 90 degrees a stick of (0, 0, 1) becomes (1, 0, 0).
        yaw = engine::QuatToEuler(view->Rotation()).y;
    }
    const glm::vec3 turned = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * stick;
    const PlayerMoveController* move = hero->playerMoveController.Get();
    // Mount has made moveSpeed the hero's base speed, so item and hero advance at the same rate.
    // The field itself stands in when he has no move controller.
    const float speed = move != nullptr ? move->MoveSpeed() : moveSpeed;
    delta.x = turned.x * speed * dt;
    delta.z = turned.z * speed * dt;
    return delta;
}

void PushedItem::OnPhysicsStep() {
    if (!isWork) {
        return;
    }
    glm::vec3 delta = MoveDelta();
    tempDelta1 = delta;
    if (selected && isCanControll) {
        // For a direction of (0, 0, -1), a move of x 0.03 and z -0.04 keeps z -0.04 and loses x.
        const glm::vec3 direction = directionTriggers[*selected].direction;
        tempDelta2 = direction;
        // The side's direction masks the move by its axis only: a side that pushes against an
        // axis (-1) must still move the item the way the hero pushes, away from the hero.
        delta.x *= std::abs(direction.x);
        delta.z *= std::abs(direction.z);
        const PlayerController* hero = playerController.Get();
        const float angle =
            hero != nullptr ? GroundAngle(direction, hero->GetTransform().Forward()) : 180.0f;
        // With maxMoveAngle 15, a facing 10 degrees off moves the item with hands on, 20 degrees
        // stops it but leaves the hands as they were, and 35 degrees takes them off. The middle
        // band keeps the hands from flickering when the hero turns around the limit.
        if (angle <= maxMoveAngle) {
            AskHands(1.0f, HandsOnTime);
        } else {
            delta.x = 0.0f;
            delta.z = 0.0f;
            if (angle > 2.0f * maxMoveAngle) {
                AskHands(0.0f, HandsOffTime);
            }
        }
    }
    tempDelta = delta;
    if (engine::Rigidbody* body = rigidbody.Get()) {
        // The step's horizontal move as the body's velocity, its fall left to its own gravity
        // (see the header): the ground's contacts hold it up.
        const float dt = engine::Engine::Get().GetClock().FixedDeltaTime();
        // Dividing by the step turns the move back into a speed: 0.06 over 0.02 s is 3 per second.
        // While nobody holds the item both horizontal parts are zero, so a knock does not leave it
        // sliding.
        body->SetVelocity({delta.x / dt, body->Velocity().y, delta.z / dt});
    }
}

void PushedItem::OnAfterUpdate() {
    if (!isCanControll) {
        return;
    }
    if (engine::Transform* target = cameraTarget.Get()) {
        // The body's position is preferred because this component may sit on another object than
        // the item; its own transform serves only when no body is set.
        const engine::Rigidbody* body = rigidbody.Get();
        target->SetWorldPosition(body != nullptr ? body->GetTransform().WorldPosition()
                                                 : GetTransform().WorldPosition());
    }
}
