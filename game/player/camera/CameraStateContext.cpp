/*
 * Keeps the camera table and the two helper objects that the states work on, and turns a request
 * for a camera type into exactly one active virtual camera. Initialization has to run before
 * SetCamera, because both SetCamera and CameraOf look cameras up in the table it builds, while the
 * offset methods read the camera fields directly. The area object ties this code to the follow
 * camera's target group: states reach its weight and radius through AreaMember.
 */
#include "game/player/camera/CameraStateContext.h"

#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/RunOnce.h"

void CameraStateContext::Initialization() {
    // The table holds its own copies of the references, so a camera field assigned after this
    // point is not seen by SetCamera until Initialization runs again.
    camerasTable = {
        {CameraType::PlayerFollowCam, playerFollowCam},
        {CameraType::MoveToCam, moveToCam},
        {CameraType::BoatFollow, boatFollowCam},
        {CameraType::CartFollow, cartFollowCam},
        {CameraType::PalletTrackFollow, palletTrackFollowCam},
        {CameraType::PetFollow, petFollowCam},
        {CameraType::PushItemsFollow, pushItemsFollowCam},
    };
    // Read before any state zooms: PlayerFollow later zooms back to this value, so taking it in
    // the middle of a zoom would make the in-between offset the resting one.
    startPlayerFollowCameraOffset = PlayerFollowCamOffset();

    // A repeated call replaces the two objects instead of leaving a second area member in the
    // group.
    DestroyMadeObjects();
    engine::SceneObject& areaObject = engine::SceneObject::Create("Camera_LookToNewAreaTarget");
    locationOpenLookTargetObject = engine::Ref<engine::Transform>(&areaObject.GetTransform());
    if (engine::TargetGroup* group = playerFollowCamTargetGroup.Get()) {
        group->AddMember(areaObject.GetTransform(), 0.0f, 0.0f);
    }
    engine::SceneObject& moveToObject = engine::SceneObject::Create("Camera_MoveToTarget");
    moveToTargetObject = engine::Ref<engine::Transform>(&moveToObject.GetTransform());
    if (engine::VirtualCamera* camera = moveToCam.Get()) {
        camera->SetFollow(&moveToObject.GetTransform());
        camera->SetLookAt(&moveToObject.GetTransform());
    }
}

void CameraStateContext::DestroyMadeObjects() {
    for (engine::Ref<engine::Transform>* made :
         {&locationOpenLookTargetObject, &moveToTargetObject}) {
        if (engine::Transform* transform = made->Get()) {
            if (engine::TargetGroup* group = playerFollowCamTargetGroup.Get()) {
                // Taken out of the group while the transform still exists, so the group is not
                // left with a member whose object is gone.
                group->RemoveMember(*transform);
            }
            engine::Destroy(transform->Object());
        }
        // With both references empty, a second call finds nothing to destroy.
        made->Reset();
    }
}

void CameraStateContext::SetCamera(CameraType type) {
    engine::VirtualCamera* chosen = CameraOf(type);
    if (chosen == nullptr) {
        return;
    }
    // The chosen camera is left out of the switching off. A virtual camera that comes on starts
    // on its target pose, so one that is on already and went off and on again would drop its
    // damping and jump: the move-to camera flying on from the boss show to a new point would cut
    // there instead of gliding. Left on, it keeps its damping and its place among the live cameras.
    for (const auto& [key, camera] : camerasTable) {
        // Compared by camera, not by key: if two types share one camera, it stays on for either.
        if (engine::VirtualCamera* other = camera.Get(); other != nullptr && other != chosen) {
            other->Object().SetActive(false);
        }
    }
    chosen->Object().SetActive(true);
    curCamera = type;
}

// Null has two causes: the type is not in the table, as before Initialization, or its reference
// resolves to no camera.
engine::VirtualCamera* CameraStateContext::CameraOf(CameraType type) const {
    const auto found = camerasTable.find(type);
    return found != camerasTable.end() ? found->second.Get() : nullptr;
}

engine::VirtualCamera* CameraStateContext::GetCurCamera() const {
    return CameraOf(curCamera);
}

glm::vec3 CameraStateContext::PlayerFollowCamOffset() const {
    const engine::VirtualCamera* camera = playerFollowCam.Get();
    return camera != nullptr ? camera->BodyOffset() : glm::vec3(0.0f);
}

glm::vec3 CameraStateContext::MoveToCamOffset() const {
    const engine::VirtualCamera* camera = moveToCam.Get();
    return camera != nullptr ? camera->BodyOffset() : glm::vec3(0.0f);
}

// Use the returned pointer at once and do not keep it, since adding members can move them in
// memory.
engine::TargetGroupMember* CameraStateContext::AreaMember() const {
    engine::TargetGroup* group = playerFollowCamTargetGroup.Get();
    const engine::Transform* area = locationOpenLookTargetObject.Get();
    return group != nullptr && area != nullptr ? group->FindMember(*area) : nullptr;
}

void CameraStateContext::SetRangeWeaponCameraOffset(glm::vec3 value) {
    rangeWeaponCameraOffset = value;
    if (engine::VirtualCamera* camera = playerFollowCam.Get()) {
        camera->SetShift(value);
    }
}

engine::Ease CameraStateContext::EaseOf(const std::string& name) {
    if (const std::optional<engine::Ease> ease = engine::EaseByName(name)) {
        return *ease;
    }
    // The name is part of the key, so two different misspelt curves are each reported, while a
    // state that starts again with the same one stays quiet.
    if (RunOnce::First("camera curve " + name)) {
        engine::Log::Warning("camera: no easing is named '{}'; the camera eases linearly", name);
    }
    return engine::Ease::Linear;
}
