#pragma once
// SwithController: a lever that flips on when the hero walks up to it. The camera swings to what
// the lever works, the lever animates, its off lamp goes out and its on lamp lights, and the
// actions wired to onEnableAction run (a gate's indicator, a chest's count, an opener). Being on
// is saved; a later visit replays it.
//
// Start: the camera service from the registry; the record loaded; when it says on, 0.1 s later
// (real time) the animator cross-fades to the on state over 0.5 s, onEnableAction is raised
// and the lamps show on, with no sound and no save. Then the area is followed.
// Hero enters the area (a character marker on the hero's object): the camera's look target becomes
// activateCameraTarget (weight 1, radius 0), the camera switches to LookToNewArea and camera state
// changes are locked; 0.5 s later (real time) Enable. Also when the lever is already on (the
// camera still swings; Enable does nothing).
// Any character marker leaves: camera changes are unlocked and the camera follows the hero again
// (PlayerFollow); so another character leaving resets the camera too.
// Enable: nothing when on; else on (saved with a flush forced, after onEnableAction, whose
// openings save in the same frame), cross-fade to the on state, onEnableAction, lamps on, the
// lever sound. Disable (no guard, for wiring): off, cross-fade to the off state,
// onDisableAction, lamps off, the lever sound; the record is not changed, so the next load has
// it on again.
//
// No exit comes for a hero who dies in the area (its capsule leaves the physics world unreported)
// nor for one inside a lever that is destroyed: in both cases the lever unlocks the camera and
// returns it to PlayerFollow itself, else the camera could stay locked on the lever for good.
//
// Record under uniqueIdentificator (no suffix): {"isEnabled": bool}. A lever without an id works
// but saves nothing (said once).

#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/interaction/switches/SwitchRecord.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}
class CameraController;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class PlayerController;

class SwithController final : public engine::Component, public IGetUniqueId {
public:
    static constexpr float ReplayDelay = 0.1f;
    static constexpr float EnableDelay = 0.5f;
    // Seconds, whatever the length of the clip the animator leaves.
    static constexpr float CrossFadeSeconds = 0.5f;

    struct SaveData {
        bool isEnabled = false;
    };

    std::string uniqueIdentificator;
    engine::Ref<InteractableAreaHelper> interactableAreaHelper;
    engine::Ref<engine::Animator> animator;
    std::string enableAnimationKey = "Enable";
    std::string disableAnimationKey = "Disable";
    engine::Ref<engine::Transform> activateCameraTarget;
    engine::Ref<engine::Transform> disableLamp;
    engine::Ref<engine::Transform> enableLamp;
    engine::SceneEvent onEnableAction;
    engine::SceneEvent onDisableAction;

    void OnStart() override;
    void OnDestroyed() override;

    void Enable();
    void Disable();
    void Save();

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string id) override { uniqueIdentificator = std::move(id); }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    bool IsEnabled() const { return isEnabled; }
    const SaveData& Data() const { return record.Value(); }
    bool IsHeroInside() const { return heroInside; }

    FIELDS_FRIEND(SwithController);

private:
    void OnObjectAdd(InteractableObjectMarkerBase& marker);
    void OnObjectRemove(InteractableObjectMarkerBase& marker);
    void EnsureLoaded();
    void ReplayEnabled();
    void ShowLamps(bool on);
    void CrossFade(const std::string& key);
    // Camera changes unlocked and the camera back on the hero.
    void ReleaseCamera();

    engine::Ref<CameraController> cameraController;
    engine::Ref<PlayerController> hero;
    SwitchRecord<SaveData> record{"lever"};
    bool isEnabled = false;
    bool heroInside = false;
    std::vector<engine::ScopedSubscription> subscriptions;
    engine::Tween replayCall;
};
RECORD_FIELDS(SwithController::SaveData, isEnabled);
RECORD_FIELDS(SwithController, uniqueIdentificator, interactableAreaHelper, animator,
              enableAnimationKey, disableAnimationKey, activateCameraTarget, disableLamp,
              enableLamp, onEnableAction, onDisableAction);
