#pragma once
// CameraController: the registered camera service, in its first form. It owns the main camera,
// knows which camera state is current, snaps the camera after a teleport and shifts the view
// while a ranged weapon is held.
//
// Until the virtual-camera rig exists, the main camera itself stands in for the follow camera:
// after every frame's update it is put at the hero's position plus `followOffset` plus the
// ranged-weapon offset, keeping its rotation (no damping, no look-at). A state switch records
// the key only; the states' zooms and cameras come with the rig.
//
// SetState rules: ignored while IsCanChangeStates is false, for the current key, and for None
// (no state object); otherwise the key becomes current. The last accepted request wins.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/camera/CameraStateBase.h"

#include <glm/vec3.hpp>

namespace engine {
class CameraView;
}
class PlayerController;

class CameraController final : public engine::Component, public ISingletonObject {
public:
    // Editor-set; when left empty, the scene's main camera is used.
    engine::Ref<engine::CameraView> mainCamera;
    // Where the follow camera sits relative to the hero.
    glm::vec3 followOffset{0.0f, 12.0f, -9.0f};

    void OnWake() override;
    void OnSingletonCreate() override;
    void OnStart() override;
    void OnAfterUpdate() override;

    void SetState(CameraStates state);
    CameraStates CurStateKey() const { return curState; }
    bool IsCanChangeStates() const { return isCanChangeStates; }
    void SetIsCanChangeStates(bool value) { isCanChangeStates = value; }

    // Puts the camera at `pos` (plus the offsets) at once, keeping its rotation.
    void TeleportCamera(glm::vec3 pos);
    // Stops the running offset change and moves the ranged-weapon offset to `offset` over
    // `changeTime` seconds of game time (at once for 0 or less).
    void SetRangeWeaponCameraOffset(glm::vec3 offset, float changeTime);
    glm::vec3 RangeWeaponCameraOffset() const { return rangeWeaponCameraOffset; }

    // Null when neither the field nor the scene gives a camera.
    engine::CameraView* MainCamera() const;

    FIELDS_FRIEND(CameraController);

private:
    void Place(glm::vec3 target);

    engine::Ref<PlayerController> player;
    CameraStates curState = CameraStates::None;
    bool isCanChangeStates = false;
    glm::vec3 rangeWeaponCameraOffset{0.0f};
    engine::Tween rangeOffsetTween;
};
RECORD_FIELDS(CameraController, mainCamera, followOffset);
