#pragma once
// PressurePlateController: a plate that opens while the objects standing on it weigh at least its
// target weight and closes when they weigh less. Weights come from ObjectWeightHelper components
// on the objects of the markers its area reports; markers without one are ignored, and the same
// weight entering twice counts once.
//
// Start: subscribes to its area, fades the panel to 0, loads its record, and 0.1 s (real time)
// later, when the record says the plate was ever opened: the animator cross-fades to the open
// state over 0.5 s, onEnableAction is raised, the plate is open and its area stops working
// (isWork off), so it stays open and senses nothing for the rest of the visit (nothing is saved
// then; reports that reach it all the same are ignored, and the weights it held are forgotten).
//
// Every enter or leave of a weight: CalculateWeight (the sum of the weights read now; the panel
// shows it against the target; below the target Disable, else Enable) and CheckToShowUI (the
// panel fades to 1 while a weight is on the plate, else to 0).
//   Enable   nothing when open; else open, cross-fade to the open state, onEnableAction, the
//            record marked ever opened and saved with a flush forced (the opening it wires, a
//            gate, is saved in the same frame, so both reach the disk together).
//   Disable  nothing when closed; else closed, cross-fade to the closed state, onDisableAction.
//            The record keeps "ever opened".
// A weight whose object was destroyed or switched off on the plate reports no leave: the plate
// drops it after the frame it went (it is counted no more) and weighs again, as for a leave.
//
// Record under uniqueIdentificator (no suffix): {"isOpened": bool}. A plate without an id works
// but saves nothing (said once).

#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/interaction/switches/SwitchRecord.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class ObjectWeightHelper;
class PressurePlateUI;

class PressurePlateController final : public engine::Component, public IGetUniqueId {
public:
    static constexpr float ReplayDelay = 0.1f;
    // Seconds, whatever the length of the clip the animator leaves.
    static constexpr float CrossFadeSeconds = 0.5f;

    struct SaveData {
        bool isOpened = false;
    };

    std::string uniqueIdentificator;
    float targetWeight = 1.0f;
    engine::Ref<InteractableAreaHelper> interactableAreaHelper;
    engine::Ref<engine::Animator> animator;
    engine::Ref<PressurePlateUI> pressurePlateUI;
    std::string enableAnimationKey = "Enable";
    std::string disableAnimationKey = "Disable";
    engine::SceneEvent onEnableAction;
    engine::SceneEvent onDisableAction;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override { subscriptions.clear(); }

    void Enable();
    void Disable();
    void Save();
    void CalculateWeight();
    void CheckToShowUI();

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string id) override { uniqueIdentificator = std::move(id); }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    bool IsEnabled() const { return isEnabled; }
    const SaveData& Data() const { return record.Value(); }
    // The weights on the plate now, and their sum as last weighed.
    std::size_t WeightCount() const { return weightObjectInArea.size(); }
    float CurrentWeight() const { return currentWeight; }

    FIELDS_FRIEND(PressurePlateController);

private:
    void OnObjectAdd(InteractableObjectMarkerBase& marker);
    void OnObjectRemove(InteractableObjectMarkerBase& marker);
    void EnsureLoaded();
    void ReplayOpened();
    void CrossFade(const std::string& key);
    // Drops weights destroyed or switched off since they entered; true when one went.
    bool DropAbsent();

    std::vector<engine::Ref<ObjectWeightHelper>> weightObjectInArea;
    SwitchRecord<SaveData> record{"pressure plate"};
    bool isEnabled = false;
    // Loaded open: reports that still come (the area's own were switched off) are ignored.
    bool isInsensitive = false;
    float currentWeight = 0.0f;
    std::vector<engine::ScopedSubscription> subscriptions;
    engine::Tween replayCall;
};
RECORD_FIELDS(PressurePlateController::SaveData, isOpened);
RECORD_FIELDS(PressurePlateController, uniqueIdentificator, targetWeight, interactableAreaHelper,
              animator, pressurePlateUI, enableAnimationKey, disableAnimationKey, onEnableAction,
              onDisableAction);
