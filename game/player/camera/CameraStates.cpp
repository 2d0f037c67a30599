/*
 * Turns each camera state into a choice of virtual camera plus up to three tweens: the camera's
 * body offset, and the weight and radius of the area member in the target group. StartState reads
 * targets, offsets and curves from the context, so the values meant for a state must be stored
 * there before it starts. The tweens belong to the state object, and StopState kills them so that
 * the next state can drive the same camera or member alone. Without a camera, group or member, the
 * helpers leave an empty or stopped tween and the rest of the state still runs.
 */
#include "game/player/camera/CameraStates.h"

#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/player/camera/CameraStateContext.h"

#include <functional>

namespace {

// A tween of one value of the area member, found again at every step by its transform: members
// may be added to the group meanwhile, which moves them in memory.
engine::Tween AnimateMember(CameraStateContext& context, float engine::TargetGroupMember::*value,
                            float to, float seconds, engine::Ease ease) {
    engine::TargetGroup* group = context.playerFollowCamTargetGroup.Get();
    engine::TargetGroupMember* member = context.AreaMember();
    if (group == nullptr || member == nullptr) {
        return {};
    }
    // Written directly, without a tween; the empty tween returned leaves the caller nothing to
    // stop later.
    if (seconds <= 0.0f) {
        member->*value = to;
        return {};
    }
    // The tween can outlive the group or the area object, so it captures references and looks the
    // member up at each step; once either is gone, a step writes nothing.
    const engine::Ref<engine::TargetGroup> groupRef(group);
    const engine::Ref<engine::Transform> area = context.locationOpenLookTargetObject;
    auto find = [groupRef, area]() -> engine::TargetGroupMember* {
        engine::TargetGroup* g = groupRef.Get();
        const engine::Transform* t = area.Get();
        return g != nullptr && t != nullptr ? g->FindMember(*t) : nullptr;
    };
    return engine::Tweens::Value<float>(
               [find, value] {
                   const engine::TargetGroupMember* m = find();
                   return m != nullptr ? m->*value : 0.0f;
               },
               [find, value](const float& v) {
                   if (engine::TargetGroupMember* m = find()) {
                       m->*value = v;
                   }
               },
               to, seconds)
        .SetEase(ease)
        .SetTarget(*group);
}

} // namespace

// The getter reads the camera's present offset, so an interrupted zoom continues from where it
// stood. With the default offsets, going linearly from the new-weapon (0, 6, -5) to the workbench
// (0, 8, -6) passes (0, 7, -5.5) after half a second.
void ZoomingCameraState::Zoom(engine::VirtualCamera* camera, glm::vec3 to, engine::Ease ease,
                              bool realTime) {
    // Killed before the null check, so a call without a camera still ends the earlier zoom.
    zoomTween.Kill();
    if (camera == nullptr) {
        return;
    }
    const engine::Ref<engine::VirtualCamera> target(camera);
    zoomTween = engine::Tweens::Value<glm::vec3>(
                    [target] { return target ? target->BodyOffset() : glm::vec3(0.0f); },
                    [target](const glm::vec3& offset) {
                        if (engine::VirtualCamera* c = target.Get()) {
                            c->SetBodyOffset(offset);
                        }
                    },
                    to, ZoomSeconds)
                    .SetEase(ease)
                    .SetRealTime(realTime)
                    .SetTarget(*camera);
}

void GroupLookCameraState::StopState() {
    // This override replaces the base one, so the zoom has to be stopped explicitly here.
    ZoomingCameraState::StopState();
    StopLook();
}

void GroupLookCameraState::StopLook() {
    weightTween.Kill();
    radiusTween.Kill();
}

void GroupLookCameraState::AnimateWeight(CameraStateContext& context, float to, float seconds,
                                         engine::Ease ease) {
    // Must come before the new animation: with `seconds` at 0 the weight is written at once, and a
    // tween still running would overwrite it at its next step.
    weightTween.Kill();
    weightTween = AnimateMember(context, &engine::TargetGroupMember::weight, to, seconds, ease);
}

void GroupLookCameraState::AnimateRadius(CameraStateContext& context, float to, float seconds,
                                         engine::Ease ease) {
    radiusTween.Kill();
    radiusTween = AnimateMember(context, &engine::TargetGroupMember::radius, to, seconds, ease);
}

void PlayerFollowCameraState::StartState(CameraStateContext& context) {
    context.SetCamera(CameraType::PlayerFollowCam);
    Zoom(context.playerFollowCam.Get(), context.startPlayerFollowCameraOffset,
         CameraStateContext::EaseOf(context.inLocationLookModeCurve), false);
    // Runs beside the zoom with its own length, so the view can finish turning back before or
    // after the offset settles. The radius is left alone; LookToNewArea sets it afresh.
    AnimateWeight(context, 0.0f, context.outLocationLookModeTime,
                  CameraStateContext::EaseOf(context.outLocationLookModeCurve));
}

void NewWeaponCameraState::StartState(CameraStateContext& context) {
    context.SetCamera(CameraType::PlayerFollowCam);
    Zoom(context.playerFollowCam.Get(), context.newWeaponZoomOffset, engine::Ease::Linear, false);
    // Entering straight from LookToNewArea would otherwise keep the view pulled towards the area
    // during the zoom.
    AnimateWeight(context, 0.0f, context.outLocationLookModeTime,
                  CameraStateContext::EaseOf(context.outLocationLookModeCurve));
}

// Switches no camera and starts no zoom: the active camera and its body offset stay as the
// previous state left them, and only the group the follow camera looks at changes.
void LookToNewAreaCameraState::StartState(CameraStateContext& context) {
    engine::TargetGroupMember* member = context.AreaMember();
    if (member != nullptr) {
        if (const engine::Transform* target = context.temp_LookToNewAreaTarget.Get()) {
            // The position is copied once, so an area that moves afterwards is not tracked.
            // Without a target the member stays at its last place.
            member->target->SetWorldPosition(target->WorldPosition());
        }
        // Both animations rise from 0 even when PlayerFollow was cut short: a weight still at 0.4
        // on its way down is dropped to 0 before it climbs to the requested value.
        member->weight = 0.0f;
        member->radius = 0.0f;
    }
    StopLook();
    const engine::Ease ease = CameraStateContext::EaseOf(context.inLocationLookModeCurve);
    AnimateWeight(context, context.temp_LookToNewAreaTargetWeight, context.inLocationLookModeTime,
                  ease);
    AnimateRadius(context, context.temp_LookToNewAreaTargetRagius, context.inLocationLookModeTime,
                  ease);
}

// Leaves the area member untouched, so any weight LookToNewArea reached persists until
// PlayerFollow or NewWeapon lowers it. HireDrifter behaves the same way.
void WorkbenchCameraState::StartState(CameraStateContext& context) {
    context.SetCamera(CameraType::PlayerFollowCam);
    Zoom(context.playerFollowCam.Get(), context.workbenchZoomOffset, engine::Ease::Linear, false);
}

void HireDrifterCameraState::StartState(CameraStateContext& context) {
    context.SetCamera(CameraType::PlayerFollowCam);
    Zoom(context.playerFollowCam.Get(), context.hireDrifterZoomOffset, engine::Ease::Linear, false);
}

void FirstRegionBossKillCameraState::StartState(CameraStateContext& context) {
    context.SetCamera(CameraType::PlayerFollowCam);
    Zoom(context.playerFollowCam.Get(), context.firstRegionBossKillZoomOffset, engine::Ease::Linear,
         true);
}

void RegionBossShowCameraState::StartState(CameraStateContext& context) {
    zoomTween.Kill();
    // The target is placed before the switch because a camera that comes on starts on its target
    // pose; placed later, the old point could be the starting pose.
    if (engine::Transform* target = context.moveToTargetObject.Get()) {
        target->SetWorldPosition(context.temp_MoveToTarget);
    }
    context.SetCamera(CameraType::MoveToCam);
    Zoom(context.moveToCam.Get(), context.regionBossShowZoomOffset, engine::Ease::Linear, true);
}

// Starts no tween, so the inherited empty StopState is enough, and the move-to camera keeps the
// body offset it already has. Coming from RegionBossShow, that camera is already on and glides to
// the new point.
void MoveToTargetCameraState::StartState(CameraStateContext& context) {
    context.SetCamera(CameraType::MoveToCam);
    if (engine::Transform* target = context.moveToTargetObject.Get()) {
        target->SetWorldPosition(context.temp_MoveToTarget);
    }
}

// The follow target is not set here but through the service. If the context has no pet camera,
// SetCamera returns early and the previous camera stays on although this state is current; the
// boat, cart and push-items states share this rule.
void PetFollowCameraState::StartState(CameraStateContext& context) {
    context.SetCamera(CameraType::PetFollow);
}

void BoatFollowCameraState::StartState(CameraStateContext& context) {
    context.SetCamera(CameraType::BoatFollow);
}

void CartFollowCameraState::StartState(CameraStateContext& context) {
    context.SetCamera(CameraType::CartFollow);
}

void PushItemsFollowCameraState::StartState(CameraStateContext& context) {
    context.SetCamera(CameraType::PushItemsFollow);
}
