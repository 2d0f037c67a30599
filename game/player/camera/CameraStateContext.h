#pragma once
// CameraStateContext: what the camera states work on, a plain record owned by the camera service
// and filled in the scene: the seven virtual cameras, the follow camera's target group, the zoom
// offsets, the look curves and times, and the run-time targets handed over before a state is
// asked for.
//
// The cameras' "offset extensions" are their body offsets (VirtualCamera::BodyOffset): zooms move
// them. The ranged-weapon offset is the follow camera's shift, a further offset that moves the view
// without turning it; its value is kept here too, so that it holds across a follow camera that is
// set later or missing.
//
// Initialization (once, when the service registers): builds `camerasTable`, remembers the follow
// camera's offset as `startPlayerFollowCameraOffset`, makes the area member of the target group
// (an empty object, weight 0, radius 0, appended to the group) and the object
// "Camera_MoveToTarget", which the move-to camera follows and looks at. The service destroys the
// two objects when it goes.
//
// SetCamera(type): a type without a camera changes nothing; otherwise every other camera of the
// table is switched off, the type's one on, and it becomes `curCamera`. Only one is active at a
// time; the brain blends from the one before. The chosen camera is not switched off and on again
// when it is on already: see SetCamera.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Ease.h"

#include <glm/vec3.hpp>

#include <map>
#include <string>

namespace engine {
class VirtualCamera;
class TargetGroup;
struct TargetGroupMember;
} // namespace engine

class CameraStateContext {
public:
    enum class CameraType {
        PlayerFollowCam = 0,
        MoveToCam = 1,
        BoatFollow = 2,
        CartFollow = 3,
        PalletTrackFollow = 4,
        PetFollow = 5,
        PushItemsFollow = 6,
    };
    static constexpr CameraType CameraTypes[] = {
        CameraType::PlayerFollowCam, CameraType::MoveToCam,         CameraType::BoatFollow,
        CameraType::CartFollow,      CameraType::PalletTrackFollow, CameraType::PetFollow,
        CameraType::PushItemsFollow,
    };

    // Editor-set: the virtual cameras.
    engine::Ref<engine::VirtualCamera> playerFollowCam;
    engine::Ref<engine::VirtualCamera> boatFollowCam;
    engine::Ref<engine::VirtualCamera> cartFollowCam;
    engine::Ref<engine::VirtualCamera> palletTrackFollowCam;
    engine::Ref<engine::VirtualCamera> petFollowCam;
    engine::Ref<engine::VirtualCamera> pushItemsFollowCam;
    engine::Ref<engine::VirtualCamera> moveToCam;
    // What the follow camera looks at; each member is (transform, weight, radius).
    engine::Ref<engine::TargetGroup> playerFollowCamTargetGroup;
    // Zoom targets of the offsets.
    glm::vec3 workbenchZoomOffset{0.0f, 8.0f, -6.0f};
    glm::vec3 newWeaponZoomOffset{0.0f, 6.0f, -5.0f};
    glm::vec3 firstRegionBossKillZoomOffset{0.0f, 6.0f, -5.0f};
    glm::vec3 regionBossShowZoomOffset{0.0f, 10.0f, -8.0f};
    glm::vec3 hireDrifterZoomOffset{0.0f, 8.0f, -6.0f};
    // Looking towards an area and back: easing names (engine::EaseByName) and seconds.
    std::string inLocationLookModeCurve = "InOutSine";
    float inLocationLookModeTime = 1.0f;
    std::string outLocationLookModeCurve = "InOutSine";
    float outLocationLookModeTime = 1.0f;

    // Run-time.
    glm::vec3 rangeWeaponCameraOffset{0.0f};
    CameraType curCamera = CameraType::PlayerFollowCam;
    glm::vec3 startPlayerFollowCameraOffset{0.0f};
    engine::Ref<engine::Transform> locationOpenLookTargetObject; // the area member's transform
    engine::Ref<engine::Transform> moveToTargetObject;
    engine::Ref<engine::Transform> temp_LookToNewAreaTarget;
    float temp_LookToNewAreaTargetWeight = 0.0f;
    float temp_LookToNewAreaTargetRagius = 0.0f;
    glm::vec3 temp_MoveToTarget{0.0f};
    std::map<CameraType, engine::Ref<engine::VirtualCamera>> camerasTable;

    void Initialization();
    void SetCamera(CameraType type);
    // The active camera; null when its type has none.
    engine::VirtualCamera* GetCurCamera() const;
    engine::VirtualCamera* CameraOf(CameraType type) const;

    // The offset extensions: the follow and move-to cameras' body offsets (zero without the
    // camera).
    glm::vec3 PlayerFollowCamOffset() const;
    glm::vec3 MoveToCamOffset() const;
    // The area member of the target group; null without a group or once it was taken out.
    engine::TargetGroupMember* AreaMember() const;
    // The ranged-weapon offset, written to the follow camera too.
    void SetRangeWeaponCameraOffset(glm::vec3 value);
    // The easing named by a curve field; an unknown name is said once per run and eases linearly.
    static engine::Ease EaseOf(const std::string& name);
    // The objects Initialization made; the service calls it when it goes.
    void DestroyMadeObjects();

    FIELDS_FRIEND(CameraStateContext);
};
RECORD_FIELDS(CameraStateContext, playerFollowCam, boatFollowCam, cartFollowCam,
              palletTrackFollowCam, petFollowCam, pushItemsFollowCam, moveToCam,
              playerFollowCamTargetGroup, workbenchZoomOffset, newWeaponZoomOffset,
              firstRegionBossKillZoomOffset, regionBossShowZoomOffset, hireDrifterZoomOffset,
              inLocationLookModeCurve, inLocationLookModeTime, outLocationLookModeCurve,
              outLocationLookModeTime);

using CameraType = CameraStateContext::CameraType;
