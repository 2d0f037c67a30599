/*
 * Turns a shake preset into one impulse for the camera's listener, and fires a separate source
 * once after a delay. The camera reference is looked up lazily and shared by Shake and Listener.
 */
#include "game/foundation/tools/CameraShaker.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"

void CameraShaker::FindCamera() {
    // A destroyed camera reads as null, so the next shake searches again instead of keeping a dead
    // reference.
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
    // Old tweens are finished before the new impulse is sent; killing them afterwards would end
    // the new shake too.
    engine::Tweens::KillTarget(camera->GetTransform(), true);
    auto& listener = camera->Object().FindOrAdd<engine::CameraImpulseListener>();
    engine::Tweens::KillTarget(listener, true);
    engine::CameraImpulse impulse;
    impulse.strength = preset.strench;
    impulse.direction = glm::vec3(0.0f); // every axis
    impulse.duration = preset.duration;
    impulse.vibrato = static_cast<float>(preset.vibrato);
    impulse.randomness = preset.randomless;
    impulse.fadeOut = preset.fadeout;
    // Inverted: using the time scale means the impulse does not run on real time.
    impulse.realTime = !isUseTimeScale;
    impulse.time = engine::GameClock().Time();
    impulse.source = Object().Name();
    return listener.Receive(impulse);
}

engine::CameraImpulseListener* CameraShaker::Listener() const {
    engine::CameraView* camera = cameraView.Get();
    return camera != nullptr ? camera->Object().Find<engine::CameraImpulseListener>() : nullptr;
}

void FirstShaker::OnStart() {
    StartRoutine(FireLater());
}

engine::Routine FirstShaker::FireLater() {
    co_await engine::WaitRealSeconds{FireDelaySeconds};
    // Resolved after the wait, since the source may have been destroyed during that second.
    if (engine::CameraImpulseSource* source = impulseSource.Get()) {
        const bool heard = source->Fire();
        engine::Log::Info("first shaker '{}': fires its impulse ({})", Object().Name(),
                          heard ? "the camera shakes" : "no camera listens");
    }
}
