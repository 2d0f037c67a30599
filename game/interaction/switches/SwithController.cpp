/*
 * Works a lever from its saved record, the markers in its area and the hero's death. A hero's
 * entry turns and locks the camera and schedules Enable; leaving, death and destruction give the
 * camera back through ReleaseCamera. heroInside tells the last two whether this lever still holds
 * the camera. isEnabled is the live state and the record the saved one, and they differ after
 * Disable.
 */
#include "game/interaction/switches/SwithController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"

namespace {

// Both tests are needed: the marker type alone would accept other characters, and the object alone
// would accept another kind of marker on the hero.
bool IsHero(const InteractableObjectMarkerBase& marker) {
    return dynamic_cast<const CharacterInteractableObjectMarker*>(&marker) != nullptr &&
           marker.Object().Find<PlayerController>() != nullptr;
}

} // namespace

void SwithController::OnStart() {
    cameraController = Singleton::TryGetSingleton<CameraController>();
    hero = Singleton::TryGetSingleton<PlayerController>();
    EnsureLoaded();
    // Set at once although the replay waits. A hero already entering then finds the lever on, and
    // the scheduled Enable does not save or play the sound.
    isEnabled = record.Value().isEnabled;
    if (isEnabled) {
        engine::Ref<SwithController> self = this;
        replayCall = engine::Tweens::After(ReplayDelay, [self] {
            if (SwithController* lever = self.Get()) {
                lever->ReplayEnabled();
            }
        });
        replayCall.SetTarget(*this);
    }
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        subscriptions.push_back(area->OnObjectAdd.SubscribeScoped(
            [this](InteractableObjectMarkerBase& marker) { OnObjectAdd(marker); }));
        subscriptions.push_back(area->OnObjectRemove.SubscribeScoped(
            [this](InteractableObjectMarkerBase& marker) { OnObjectRemove(marker); }));
    } else {
        engine::Log::Warning("lever '{}': no area, the hero cannot work it", Object().Name());
    }
    if (PlayerController* player = hero.Get()) {
        subscriptions.push_back(player->OnDeath.SubscribeScoped([this] {
            // A death elsewhere must not touch the camera, which this lever does not hold then.
            if (heroInside) {
                heroInside = false;
                ReleaseCamera();
            }
        }));
    }
}

void SwithController::OnDestroyed() {
    // Subscriptions go first, so no area or death event can call into the lever while it is taken
    // down.
    subscriptions.clear();
    if (heroInside) {
        heroInside = false;
        ReleaseCamera();
    }
}

void SwithController::EnsureLoaded() {
    record.Load(uniqueIdentificator, Object().Name());
}

void SwithController::ReplayEnabled() {
    // A wired Disable may have run during the delay; replaying would then light the lamps of a
    // lever that is off.
    if (!isEnabled) {
        return;
    }
    CrossFade(enableAnimationKey);
    engine::Log::Info("lever '{}': loaded on, its actions replay", Object().Name());
    onEnableAction.Raise();
    ShowLamps(true);
}

void SwithController::OnObjectAdd(InteractableObjectMarkerBase& marker) {
    if (!IsHero(marker)) {
        return;
    }
    heroInside = true;
    if (CameraController* camera = cameraController.Get()) {
        // The target is set before the state that looks at it, and the lock comes after the
        // switch. ReleaseCamera goes the other way round, unlocking before it changes the state.
        camera->SetLookToNewAreaTarget(activateCameraTarget.Get(), 1.0f, 0.0f);
        camera->SetState(CameraStateBase::CameraStates::LookToNewArea);
        camera->SetIsCanChangeStates(false);
    }
    engine::Ref<SwithController> self = this;
    // Leaving does not cancel this call: a hero who steps out after 0.2 s still flips the lever at
    // 0.5 s.
    engine::Tweens::After(EnableDelay, [self] {
        if (SwithController* lever = self.Get()) {
            lever->Enable();
        }
    }).SetTarget(*this);
}

void SwithController::OnObjectRemove(InteractableObjectMarkerBase& marker) {
    // Markers that are not characters, such as those of loose objects, leave the camera as it is.
    if (dynamic_cast<CharacterInteractableObjectMarker*>(&marker) == nullptr) {
        return;
    }
    if (IsHero(marker)) {
        heroInside = false;
    }
    ReleaseCamera();
}

void SwithController::ReleaseCamera() {
    if (CameraController* camera = cameraController.Get()) {
        camera->SetIsCanChangeStates(true);
        camera->SetState(CameraStateBase::CameraStates::PlayerFollow);
    }
}

void SwithController::Enable() {
    if (isEnabled) {
        return;
    }
    // Has to come before the record is written. Otherwise the load inside Save could be the first
    // one and would replace the new value with the stored one.
    EnsureLoaded();
    record.Value().isEnabled = true;
    isEnabled = true;
    CrossFade(enableAnimationKey);
    engine::Log::Info("lever '{}': switched on", Object().Name());
    onEnableAction.Raise();
    Save();
    ShowLamps(true);
    AudioService::PlaySound(AudioKey::Interactions_Lever_Switch, &GetTransform());
}

// Clearing isEnabled lets a later Enable run in full again, with its action, save and sound.
void SwithController::Disable() {
    isEnabled = false;
    CrossFade(disableAnimationKey);
    engine::Log::Info("lever '{}': switched off", Object().Name());
    onDisableAction.Raise();
    ShowLamps(false);
    AudioService::PlaySound(AudioKey::Interactions_Lever_Switch, &GetTransform());
}

void SwithController::Save() {
    record.Save(uniqueIdentificator, Object().Name());
}

// Each lamp is optional by itself. With both wired, exactly one object is switched active by each
// call.
void SwithController::ShowLamps(bool on) {
    if (engine::Transform* off = disableLamp.Get()) {
        off->Object().SetActive(!on);
    }
    if (engine::Transform* lit = enableLamp.Get()) {
        lit->Object().SetActive(on);
    }
}

void SwithController::CrossFade(const std::string& key) {
    // Without an animator the lever still works; its actions, lamps and sound do not wait for the
    // animation.
    if (engine::Animator* leverAnimator = animator.Get()) {
        leverAnimator->CrossFadeInFixedTime(key, CrossFadeSeconds);
    }
}
