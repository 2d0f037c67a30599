/*
 * Turns the live virtual cameras into one pose on this object's transform. Step advances the
 * cameras, takes the best one, starts a cut or a blend when it is not the active one, and leaves
 * it to Write to add the shake. The stored pose stays free of shake, so that it is not added
 * twice. Cut and CutToForced skip the blend and write at once.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraImpulse.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

#include <algorithm>

namespace engine {

float CameraBlend::Progress() const {
    return duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

void CameraBrain::OnAfterUpdate() {
    const Clock& clock = GameClock();
    Step(realTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

float CameraBrain::Eased(float progress) {
    if (const std::optional<Ease> ease = EaseByName(blendEase)) {
        return Evaluate(*ease, progress);
    }
    // Only the last unknown name is remembered, so changing blendEase to another unknown name
    // warns again.
    if (warnedEase != blendEase) {
        warnedEase = blendEase;
        Log::Warning("camera brain '{}': no easing is named '{}'; blending linearly",
                     Object().Name(), blendEase);
    }
    return progress;
}

// Repeats the lookup of Eased without the warning, because a const method cannot update
// warnedEase.
float CameraBrain::BlendWeight() const {
    if (!blending) {
        return 1.0f;
    }
    const std::optional<Ease> ease = EaseByName(blendEase);
    return ease ? Evaluate(*ease, blend.Progress()) : blend.Progress();
}

void CameraBrain::Step(float deltaTime) {
    for (VirtualCamera* camera : VirtualCamera::LiveCameras()) {
        camera->StepState(deltaTime);
    }
    VirtualCamera* best = VirtualCamera::Best();
    if (best == nullptr) {
        // Nothing to show: the main camera stays where it was left.
        active = nullptr;
        // shownOnce stays set, so the next camera to go live is blended to from where the view was
        // left, provided blendTime is above 0.
        blending = false;
        return;
    }
    if (best != active.Get()) {
        if (!shownOnce || blendTime <= 0.0f) {
            blending = false;
        } else {
            const CameraImpulseListener* listener = Object().Find<CameraImpulseListener>();
            const glm::vec3 shaken = listener != nullptr ? listener->Displacement() : glm::vec3(0);
            const Transform& transform = GetTransform();
            // The transform may carry shake, and Write adds it again, so the blend starts from the
            // position without it: at x 5.2 with a displacement of 0.2 it starts from 5. The lens
            // comes from the last pose shown.
            fromPose = {transform.WorldPosition() - shaken, transform.WorldRotation(), pose.lens};
            // This has to come before `active` is replaced below, or both ends of the blend would
            // name the new camera.
            blend = {active, Ref<VirtualCamera>(best), blendTime, 0.0f};
            blending = true;
        }
        Log::Info("camera: {} to '{}'", blending ? "blend" : "cut", best->Object().Name());
        active = Ref<VirtualCamera>(best);
        shownOnce = true;
    }
    if (blending) {
        // A negative step counts as 0. With a blendTime of 1 and frames of 0.25, the first frame
        // shows progress 0.25 and the fourth ends the blend, taking the camera's own state.
        blend.elapsed += std::max(0.0f, deltaTime);
        if (blend.elapsed >= blend.duration) {
            blending = false;
        }
    }
    pose = blending ? BlendPoses(fromPose, best->State(), Eased(blend.Progress())) : best->State();
    Write();
}

void CameraBrain::Cut() {
    VirtualCamera* camera = active.Get();
    if (camera == nullptr) {
        return;
    }
    blending = false;
    pose = camera->State();
    Write();
}

void CameraBrain::Write() {
    const CameraImpulseListener* listener = Object().Find<CameraImpulseListener>();
    const glm::vec3 shaken = listener != nullptr ? listener->Displacement() : glm::vec3(0.0f);
    GetTransform().SetWorldPositionAndRotation(pose.position + shaken, pose.rotation);
}

void CameraBrain::CutToForced(VirtualCamera& camera) {
    if (!Engine::IsRunning() || !camera.IsLive()) {
        return;
    }
    const VirtualCamera* best = VirtualCamera::Best();
    for (CameraBrain* brain : FindAllOfType<CameraBrain>()) {
        if (!brain->IsActiveAndEnabled() || (brain->active.Get() != &camera && best != &camera)) {
            continue;
        }
        if (brain->active.Get() != &camera) {
            Log::Info("camera: cut to '{}'", camera.Object().Name());
        }
        // Cut reads the active camera, so it is set first. If this camera is also the best, the
        // next Step finds no change and starts no blend.
        brain->active = Ref<VirtualCamera>(&camera);
        brain->shownOnce = true;
        brain->Cut();
    }
}

} // namespace engine
