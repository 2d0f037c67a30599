#pragma once
// CameraController: the registered camera service. It owns the main camera (with the rig's brain,
// engine/camera/CameraBrain.h) and the virtual cameras of its context, and switches between the
// twelve camera states. Game code never moves the camera itself: it sets targets here and asks for
// a state; the state activates one virtual camera and animates its offset or the look-at group,
// and the brain does the following, looking and blending.
//
// Registration (when it wakes): one object per state, the context's initialisation
// (CameraStateContext.h), state changes allowed; a main camera without a brain gets one. Start:
// the hero from the registry (a follow camera the scene left without a follow target follows the
// hero), the main camera's mask to `defaultMask`, then SetState(PlayerFollow). A context without a
// follow camera is said once; the main camera then stays where the scene put it.
//
// SetState rules: ignored while IsCanChangeStates is false, for the current key, and for None or
// any value without a state object; otherwise the current state stops, the new one becomes current
// and starts. The last accepted request wins; every state lasts until the next accepted one.
//
// OpenMap(isOpen, delay): after `delay` milliseconds of real time (at once for 0 or less) the main
// camera's culling mask becomes `mapMask` (open) or `defaultMask` (closed); calls apply in the
// order their delays end.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/camera/CameraStateBase.h"
#include "game/player/camera/CameraStateContext.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <memory>

namespace engine {
class CameraView;
class CameraBrain;
class Transform;
class VirtualCamera;
} // namespace engine
class PetController;
class PlayerController;

class CameraController final : public engine::Component, public ISingletonObject {
public:
    // Editor-set; when left empty, the scene's main camera is used.
    engine::Ref<engine::CameraView> mainCamera;
    CameraStateContext context;
    // Culling masks of the main camera (layer bits) outside and inside the world map.
    std::uint32_t defaultMask = 0xFFFFFFFFu;
    std::uint32_t mapMask = 0xFFFFFFFFu;

    CameraController();
    ~CameraController() override;

    void OnWake() override;
    void OnSingletonCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

    void SetState(CameraStates state);
    CameraStates CurStateKey() const { return curState.first; }
    // Null before the first switch.
    CameraStateBase* CurState() const { return curState.second; }
    CameraStateBase* StateOf(CameraStates state) const;
    bool IsCanChangeStates() const { return isCanChangeStates; }
    void SetIsCanChangeStates(bool value) { isCanChangeStates = value; }

    // Targets for the next LookToNewArea (the area, and the group weight and radius to reach),
    // MoveTo or RegionBossShow (the point).
    void SetLookToNewAreaTarget(engine::Transform* target, float targetWeigth, float targetRadius);
    void SetMoveToTarget(glm::vec3 target);
    // The boat, cart or pallet-truck camera follows and looks at the transform (null: at nothing).
    void SetBoat(engine::Transform* boat);
    void SetCart(engine::Transform* cart);
    void SetPalletTrack(engine::Transform* palletTrack);
    // The pet camera follows and looks at the pet (null: at nothing).
    void SetPet(engine::Transform* pet);
    void SetPet(PetController* pet);
    void SetPushableItem(engine::Transform* item);
    // The follow camera's targets: a null follow target means the hero, a null look-at target
    // the target group.
    void SetFollowCameraTarget(engine::Transform* followTarget, engine::Transform* lookAtTarget);

    // Puts the active virtual camera where it stands from `pos` (its follow target's new place)
    // at once, keeping its rotation: `pos` plus its body offset and shift. The main camera cuts
    // to it.
    void TeleportCamera(glm::vec3 pos);
    // Stops the running offset change and moves the ranged-weapon offset to `offset` over
    // `changeTime` seconds of game time (at once for 0 or less).
    void SetRangeWeaponCameraOffset(glm::vec3 offset, float changeTime);
    glm::vec3 RangeWeaponCameraOffset() const { return context.rangeWeaponCameraOffset; }

    // The active virtual camera; null when the current type has none.
    engine::VirtualCamera* GetCurCamera() const { return context.GetCurCamera(); }
    void OpenMap(bool isOpen, int delay);

    // Null when neither the field nor the scene gives a camera.
    engine::CameraView* MainCamera() const;
    // The brain on the main camera, or null without a main camera.
    engine::CameraBrain* Brain() const;

    FIELDS_FRIEND(CameraController);

private:
    void ApplyMask(bool isOpen);
    static void SetTargets(engine::VirtualCamera* camera, engine::Transform* target);

    engine::Ref<PlayerController> player;
    std::map<CameraStates, std::unique_ptr<CameraStateBase>> cameraStates;
    std::pair<CameraStates, CameraStateBase*> curState{CameraStates::None, nullptr};
    bool isCanChangeStates = false;
    engine::Tween rangeOffsetTween;
};
RECORD_FIELDS(CameraController, mainCamera, context, defaultMask, mapMask);
COMPONENT_TYPE_IN_SOURCE(CameraController);
