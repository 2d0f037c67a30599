#include "game/foundation/tools/CameraShaker.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void CameraShaker::FindCamera() {
    if (cameraView) {
        return;
    }
    engine::CameraView* own = Object().Find<engine::CameraView>();
    cameraView = own != nullptr ? own : engine::CameraView::Main();
}

engine::Tween CameraShaker::Shake(const CameraShakePreset& preset, bool isUseTimeScale) {
    FindCamera();
    engine::CameraView* camera = cameraView.Get();
    if (camera == nullptr) {
        return {};
    }
    engine::Transform& transform = camera->GetTransform();
    engine::Tweens::KillTarget(transform, true);
    engine::Tween shake =
        engine::ShakePosition(transform, preset.duration,
                              engine::Strength(preset.strench, static_cast<float>(preset.vibrato),
                                               preset.randomless, preset.fadeout));
    shake.SetRealTime(!isUseTimeScale);
    return shake;
}

void FirstShaker::OnStart() {
    StartRoutine(FireLater());
}

engine::Routine FirstShaker::FireLater() {
    co_await engine::WaitRealSeconds{FireDelaySeconds};
    if (engine::CameraImpulseSource* source = impulseSource.Get()) {
        source->Fire();
    }
}
