#pragma once
// The twelve camera states, one class per key of CameraStates. The service makes one object of
// each when it registers and reuses them: a state started again stops its own earlier animations
// first.
//
// A zoom stops the state's running zoom, then moves a camera's body offset from where it is to the
// target in ZoomSeconds (game time; real time for the two boss states, so a slowed game does not
// slow them).
//
// The three states that touch the follow camera's target group (PlayerFollow, NewWeapon,
// LookToNewArea) keep their own weight and radius animations of the group's area member and stop
// them when they end, so that the next state never shares the member with a leftover animation:
// the view goes back to the hero when PlayerFollow or NewWeapon takes the weight to 0, whenever
// LookToNewArea was left.

#include "engine/tween/Tween.h"
#include "game/player/camera/CameraStateBase.h"

#include <glm/vec3.hpp>

namespace engine {
class VirtualCamera;
}

// What the zooming states share.
class ZoomingCameraState : public CameraStateBase {
public:
    static constexpr float ZoomSeconds = 1.0f;

    void StopState() override { zoomTween.Kill(); }

protected:
    void Zoom(engine::VirtualCamera* camera, glm::vec3 to, engine::Ease ease, bool realTime);

    engine::Tween zoomTween;
};

// What the states that move the area member's weight and radius share.
class GroupLookCameraState : public ZoomingCameraState {
public:
    void StopState() override;

protected:
    void StopLook();
    // Moves the area member's weight to `to` over `seconds` (at once for 0 or less).
    void AnimateWeight(CameraStateContext& context, float to, float seconds, engine::Ease ease);
    void AnimateRadius(CameraStateContext& context, float to, float seconds, engine::Ease ease);

    engine::Tween weightTween;
    engine::Tween radiusTween;
};

class PlayerFollowCameraState final : public GroupLookCameraState {
public:
    void StartState(CameraStateContext& context) override;
};

class NewWeaponCameraState final : public GroupLookCameraState {
public:
    void StartState(CameraStateContext& context) override;
};

class LookToNewAreaCameraState final : public GroupLookCameraState {
public:
    void StartState(CameraStateContext& context) override;
};

class WorkbenchCameraState final : public ZoomingCameraState {
public:
    void StartState(CameraStateContext& context) override;
};

class HireDrifterCameraState final : public ZoomingCameraState {
public:
    void StartState(CameraStateContext& context) override;
};

class FirstRegionBossKillCameraState final : public ZoomingCameraState {
public:
    void StartState(CameraStateContext& context) override;
};

class RegionBossShowCameraState final : public ZoomingCameraState {
public:
    void StartState(CameraStateContext& context) override;
};

class MoveToTargetCameraState final : public CameraStateBase {
public:
    void StartState(CameraStateContext& context) override;
};

// The states that only switch to one camera.
class PetFollowCameraState final : public CameraStateBase {
public:
    void StartState(CameraStateContext& context) override;
};

class BoatFollowCameraState final : public CameraStateBase {
public:
    void StartState(CameraStateContext& context) override;
};

class CartFollowCameraState final : public CameraStateBase {
public:
    void StartState(CameraStateContext& context) override;
};

class PushItemsFollowCameraState final : public CameraStateBase {
public:
    void StartState(CameraStateContext& context) override;
};
