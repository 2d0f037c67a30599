#pragma once
// Camera shakes.
//
// CameraShaker: a registered service on the camera object. It finds its camera when it is created
// (the CameraView on its own object, else the main camera). Shake(preset) shakes on game time;
// Shake(preset, false) shakes independently of the time scale. Every shake first stops and
// completes the shakes and tweens running on the camera (a shake in progress ends where it
// started), then sends the camera's impulse listener (added to the camera when it has none) one
// impulse of the preset's shape: the camera's position shakes for the preset's duration, on every
// axis. Through the listener the shake adds to the pose the camera rig's brain writes each frame,
// where a tween of the camera's transform would be overwritten.
//
// FirstShaker: 1 s of real time after it starts, fires one impulse from its source (to every
// live impulse listener).

#include "engine/camera/CameraImpulse.h"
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
    // The camera's impulse listener; null until the first shake of a camera without one.
    engine::CameraImpulseListener* Listener() const;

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
