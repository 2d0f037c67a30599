#pragma once
// Camera shakes.
//
// CameraShaker: a registered service on the camera object. It finds its camera when it is created
// (the CameraView on its own object, else the main camera). Shake(preset) shakes on game time;
// Shake(preset, false) shakes independently of the time scale. Every shake first stops and
// completes the tweens running on the camera's transform (a shake in progress ends where it
// started), then shakes the camera's position for the preset's duration.
//
// FirstShaker: 1 s of real time after it starts, fires one impulse from its source.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraView.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/startup/Singleton.h"

// Editor data of one kind of shake.
struct CameraShakePreset {
    float duration = 0.5f;
    float strench = 3.0f;     // how far the camera moves, in units on every axis
    int vibrato = 10;         // shakes per second
    float randomless = 90.0f; // degrees a shake's direction strays from the opposite of the last
    bool fadeout = true;      // the shakes shrink to nothing towards the end
};
RECORD_FIELDS(CameraShakePreset, duration, strench, vibrato, randomless, fadeout);

class CameraShaker final : public engine::Component, public ISingletonObject {
public:
    void OnWake() override { FindCamera(); }
    void OnSingletonCreate() override { FindCamera(); }

    // The shake tween; a null tween when there is no camera.
    engine::Tween Shake(const CameraShakePreset& preset) { return Shake(preset, true); }
    engine::Tween Shake(const CameraShakePreset& preset, bool isUseTimeScale);

    // The camera it shakes; null before it found one or once that is destroyed.
    engine::CameraView* Camera() const { return cameraView.Get(); }

private:
    void FindCamera();

    engine::Ref<engine::CameraView> cameraView;
};
RECORD_NO_FIELDS(CameraShaker);

class FirstShaker final : public engine::Component {
public:
    static constexpr double FireDelaySeconds = 1.0;

    // Editor data: the source that fires; nothing fires without one.
    engine::Ref<engine::CameraImpulseSource> impulseSource;

    void OnStart() override;

private:
    engine::Routine FireLater();
};
RECORD_FIELDS(FirstShaker, impulseSource);
