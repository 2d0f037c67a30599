/*
 * Runs a state machine over a set of virtual cameras that the states share through one context.
 * OnSingletonCreate builds the states and allows changes, OnStart finds the hero and enters
 * PlayerFollow, and from then on SetState stops the running state before it starts the next. The
 * target setters write to the context or its cameras without changing the state. The map view is
 * no state: it only switches the main camera's culling mask.
 */
#include "game/player/camera/CameraController.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraView.h"
#include "engine/routine/Task.h"
#include "engine/tween/Tweens.h"
#include "game/characters/pet/PetController.h"
#include "game/player/camera/CameraStates.h"
#include "game/player/hero/PlayerController.h"

#include <algorithm>

namespace {

// The parameters are taken by value because the coroutine goes on after its caller has returned.
// The Ref is read again after the wait, so a controller destroyed meanwhile is skipped.
engine::Task ApplyMaskLater(engine::Ref<CameraController> service, bool isOpen, int delay) {
    co_await engine::Delay{delay};
    if (CameraController* camera = service.Get()) {
        // A delay of 0 takes the immediate branch of OpenMap, so this does not start another wait.
        camera->OpenMap(isOpen, 0);
    }
}

} // namespace

std::string_view CameraStateBase::NameOf(CameraStates state) {
    // There is no default case, so a compiler that checks enum switches can point at a member
    // without a name. A value outside the cases gives an empty text.
    switch (state) {
    case CameraStates::None:
        return "None";
    case CameraStates::PlayerFollow:
        return "PlayerFollow";
    case CameraStates::PetFollow:
        return "PetFollow";
    case CameraStates::NewWeapon:
        return "NewWeapon";
    case CameraStates::Workbench:
        return "Workbench";
    case CameraStates::LookToNewArea:
        return "LookToNewArea";
    case CameraStates::MoveTo:
        return "MoveTo";
    case CameraStates::HireDrifter:
        return "HireDrifter";
    case CameraStates::RegionBossKill:
        return "RegionBossKill";
    case CameraStates::RegionBossShow:
        return "RegionBossShow";
    case CameraStates::BoatFollow:
        return "BoatFollow";
    case CameraStates::CartFollow:
        return "CartFollow";
    case CameraStates::PushItemsFollow:
        return "PushItemsFollow";
    }
    return "";
}

COMPONENT_TYPE_DEFINITION(CameraController);

// Defined here, after the state types are included: destroying the unique pointers to the states
// needs their complete type.
CameraController::CameraController() = default;
CameraController::~CameraController() = default;

void CameraController::OnWake() {
    Singleton::AddSingleton(*this);
}

void CameraController::OnSingletonCreate() {
    cameraStates.clear();
    cameraStates[CameraStates::PlayerFollow] = std::make_unique<PlayerFollowCameraState>();
    cameraStates[CameraStates::PetFollow] = std::make_unique<PetFollowCameraState>();
    cameraStates[CameraStates::NewWeapon] = std::make_unique<NewWeaponCameraState>();
    cameraStates[CameraStates::Workbench] = std::make_unique<WorkbenchCameraState>();
    cameraStates[CameraStates::LookToNewArea] = std::make_unique<LookToNewAreaCameraState>();
    cameraStates[CameraStates::MoveTo] = std::make_unique<MoveToTargetCameraState>();
    cameraStates[CameraStates::HireDrifter] = std::make_unique<HireDrifterCameraState>();
    cameraStates[CameraStates::RegionBossKill] = std::make_unique<FirstRegionBossKillCameraState>();
    cameraStates[CameraStates::RegionBossShow] = std::make_unique<RegionBossShowCameraState>();
    cameraStates[CameraStates::BoatFollow] = std::make_unique<BoatFollowCameraState>();
    cameraStates[CameraStates::CartFollow] = std::make_unique<CartFollowCameraState>();
    cameraStates[CameraStates::PushItemsFollow] = std::make_unique<PushItemsFollowCameraState>();
    // curState holds a raw pointer to a state owned by the map, so it has to be reset whenever the
    // map is rebuilt. None has no entry there: it only marks the start, and SetState(None) is
    // ignored.
    curState = {CameraStates::None, nullptr};
    context.Initialization();
    if (!context.playerFollowCam) {
        engine::Log::Warning("CameraController '{}': no follow camera in its context; the main "
                             "camera stays where the scene put it",
                             Object().Name());
    }
    if (engine::CameraView* camera = MainCamera()) {
        camera->Object().FindOrAdd<engine::CameraBrain>();
    }
    // Comes last, so a SetState call before the states and the context are ready is dropped.
    isCanChangeStates = true;
}

void CameraController::OnStart() {
    player = engine::Ref<PlayerController>(Singleton::TryGetSingleton<PlayerController>());
    if (!player) {
        engine::Log::Warning("CameraController: no hero registered; the camera follows nothing");
    }
    if (engine::VirtualCamera* follow = context.playerFollowCam.Get();
        follow != nullptr && follow->Follow() == nullptr && player) {
        follow->SetFollow(&player->GetTransform());
    }
    if (engine::CameraView* camera = MainCamera()) {
        // A main camera that was absent in OnSingletonCreate gets its brain here; one that already
        // has a brain keeps it.
        camera->Object().FindOrAdd<engine::CameraBrain>();
        camera->SetCullingMask(engine::LayerMask{defaultMask});
    }
    // Comes after the follow target is filled in, so the state starts with a camera that already
    // has its hero.
    SetState(CameraStates::PlayerFollow);
}

void CameraController::OnDestroyed() {
    rangeOffsetTween.Kill();
    for (auto& [key, state] : cameraStates) {
        // Every state is stopped, not just the running one, so each StopState has to cope with a
        // state that was never started.
        state->StopState();
    }
    if (!engine::Engine::Get().IsShuttingDown()) {
        context.DestroyMadeObjects();
    }
}

CameraStateBase* CameraController::StateOf(CameraStates state) const {
    const auto found = cameraStates.find(state);
    return found != cameraStates.end() ? found->second.get() : nullptr;
}

void CameraController::SetState(CameraStates state) {
    CameraStateBase* next = StateOf(state);
    // Asking for the running state neither stops nor restarts it. A new SetMoveToTarget followed
    // by SetState(MoveTo) during MoveTo changes the stored point but does not call StartState
    // again.
    if (!isCanChangeStates || state == curState.first || next == nullptr) {
        return;
    }
    if (curState.second != nullptr) {
        curState.second->StopState();
    }
    // Recorded before StartState, so a state that asks for another one while starting is already
    // the current one and gets its StopState.
    curState = {state, next};
    engine::Log::Debug("Camera state {0}", CameraStateBase::NameOf(state));
    next->StartState(context);
}

void CameraController::SetLookToNewAreaTarget(engine::Transform* target, float targetWeigth,
                                              float targetRadius) {
    context.temp_LookToNewAreaTarget = engine::Ref<engine::Transform>(target);
    context.temp_LookToNewAreaTargetWeight = targetWeigth;
    context.temp_LookToNewAreaTargetRagius = targetRadius;
}

void CameraController::SetMoveToTarget(glm::vec3 target) {
    context.temp_MoveToTarget = target;
}

void CameraController::SetTargets(engine::VirtualCamera* camera, engine::Transform* target) {
    // A null target is passed on and empties both follow and look-at; a null camera makes the call
    // do nothing.
    if (camera != nullptr) {
        camera->SetFollow(target);
        camera->SetLookAt(target);
    }
}

void CameraController::SetBoat(engine::Transform* boat) {
    SetTargets(context.boatFollowCam.Get(), boat);
}

void CameraController::SetCart(engine::Transform* cart) {
    SetTargets(context.cartFollowCam.Get(), cart);
}

void CameraController::SetPalletTrack(engine::Transform* palletTrack) {
    SetTargets(context.palletTrackFollowCam.Get(), palletTrack);
}

void CameraController::SetPet(engine::Transform* pet) {
    SetTargets(context.petFollowCam.Get(), pet);
}

void CameraController::SetPet(PetController* pet) {
    // The conditional has the type Transform* even for null, so this picks the other overload
    // instead of calling itself. A bare SetPet(nullptr) would be ambiguous between the two.
    SetPet(pet != nullptr ? &pet->GetTransform() : nullptr);
}

void CameraController::SetPushableItem(engine::Transform* item) {
    SetTargets(context.pushItemsFollowCam.Get(), item);
}

void CameraController::SetFollowCameraTarget(engine::Transform* followTarget,
                                             engine::Transform* lookAtTarget) {
    engine::VirtualCamera* camera = context.playerFollowCam.Get();
    if (camera == nullptr) {
        return;
    }
    // Null does not clear the target here, unlike in SetTargets: it means the default, the hero to
    // follow and the target group to look at. Either one stays null only if its default is missing
    // too.
    if (followTarget == nullptr) {
        PlayerController* hero = player.Get();
        if (hero == nullptr) {
            // Covers a hero that was not registered at OnStart or has been replaced since; the one
            // found is used for this call and not stored in player.
            hero = Singleton::TryGetSingleton<PlayerController>();
        }
        followTarget = hero != nullptr ? &hero->GetTransform() : nullptr;
    }
    if (lookAtTarget == nullptr) {
        engine::TargetGroup* group = context.playerFollowCamTargetGroup.Get();
        lookAtTarget = group != nullptr ? &group->GetTransform() : nullptr;
    }
    camera->SetFollow(followTarget);
    camera->SetLookAt(lookAtTarget);
}

void CameraController::TeleportCamera(glm::vec3 pos) {
    if (engine::VirtualCamera* camera = GetCurCamera(); camera != nullptr && camera->IsLive()) {
        // pos is where the followed object lands, not where the camera goes. With pos (10, 0, 5),
        // body offset (0, 8, -6) and no shift the camera is put at (10, 8, -1).
        camera->ForcePosition(pos + camera->BodyOffset() + camera->Shift());
    }
}

void CameraController::SetRangeWeaponCameraOffset(glm::vec3 offset, float changeTime) {
    // Killed for an immediate change too, or the running tween would write over the new offset on
    // its next update.
    rangeOffsetTween.Kill();
    if (changeTime <= 0.0f) {
        context.SetRangeWeaponCameraOffset(offset);
        return;
    }
    engine::Ref<CameraController> self(this);
    rangeOffsetTween =
        engine::Tweens::Value<glm::vec3>(
            [self] { return self ? self->context.rangeWeaponCameraOffset : glm::vec3(0.0f); },
            [self](const glm::vec3& value) {
                if (CameraController* camera = self.Get()) {
                    camera->context.SetRangeWeaponCameraOffset(value);
                }
            },
            offset, changeTime)
            .SetTarget(*this);
}

void CameraController::OpenMap(bool isOpen, int delay) {
    if (delay <= 0) {
        ApplyMask(isOpen);
        return;
    }
    // A wait is not cancelled by a later call, so the request that is applied last decides the
    // mask.
    ApplyMaskLater(engine::Ref<CameraController>(this), isOpen, delay);
}

void CameraController::ApplyMask(bool isOpen) {
    if (engine::CameraView* camera = MainCamera()) {
        camera->SetCullingMask(engine::LayerMask{isOpen ? mapMask : defaultMask});
    }
}

engine::CameraView* CameraController::MainCamera() const {
    if (engine::CameraView* camera = mainCamera.Get()) {
        return camera;
    }
    // Looked up on each call and not stored, so a different main camera is picked up as long as
    // none is set in mainCamera.
    return engine::CameraView::Main();
}

engine::CameraBrain* CameraController::Brain() const {
    engine::CameraView* camera = MainCamera();
    // Null means either no main camera or one without a brain; unlike the setup above, this does
    // not add one.
    return camera != nullptr ? camera->Object().Find<engine::CameraBrain>() : nullptr;
}
