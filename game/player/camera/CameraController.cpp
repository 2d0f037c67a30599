#include "game/player/camera/CameraController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraView.h"
#include "engine/tween/Tweens.h"
#include "game/player/hero/PlayerController.h"

std::string_view CameraStateBase::NameOf(CameraStates state) {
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

void CameraController::OnWake() {
    Singleton::AddSingleton(*this);
}

void CameraController::OnSingletonCreate() {
    isCanChangeStates = true;
}

void CameraController::OnStart() {
    player = engine::Ref<PlayerController>(Singleton::TryGetSingleton<PlayerController>());
    if (!player) {
        engine::Log::Warning("CameraController: no hero registered; the camera follows nothing");
    }
    SetState(CameraStates::PlayerFollow);
}

void CameraController::OnAfterUpdate() {
    if (PlayerController* hero = player.Get()) {
        Place(hero->GetPosition());
    }
}

void CameraController::SetState(CameraStates state) {
    // None and values that are no key have no state object.
    if (!isCanChangeStates || state == curState || state == CameraStates::None ||
        CameraStateBase::NameOf(state).empty()) {
        return;
    }
    curState = state;
    engine::Log::Debug("Camera state {0}", CameraStateBase::NameOf(state));
}

void CameraController::TeleportCamera(glm::vec3 pos) {
    Place(pos);
}

void CameraController::SetRangeWeaponCameraOffset(glm::vec3 offset, float changeTime) {
    rangeOffsetTween.Kill();
    if (changeTime <= 0.0f) {
        rangeWeaponCameraOffset = offset;
        return;
    }
    engine::Ref<CameraController> self(this);
    rangeOffsetTween =
        engine::Tweens::Value<glm::vec3>(
            [self] { return self ? self.Get()->rangeWeaponCameraOffset : glm::vec3(0.0f); },
            [self](const glm::vec3& value) {
                if (CameraController* camera = self.Get()) {
                    camera->rangeWeaponCameraOffset = value;
                }
            },
            offset, changeTime)
            .SetTarget(*this);
}

engine::CameraView* CameraController::MainCamera() const {
    if (engine::CameraView* camera = mainCamera.Get()) {
        return camera;
    }
    return engine::CameraView::Main();
}

void CameraController::Place(glm::vec3 target) {
    if (engine::CameraView* camera = MainCamera()) {
        camera->SetPositionAndRotation(target + followOffset + rangeWeaponCameraOffset,
                                       camera->Rotation());
    }
}
