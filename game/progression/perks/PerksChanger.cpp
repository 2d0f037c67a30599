/*
 * Turns the hero's entry into a trigger area into a request to open the perk re-choice window.
 * OnStart finds the area and the save data, and from then on the area's events drive everything.
 * OnObjectAdd filters out other visitors, compares the tickets and calls UIController, so this
 * component needs no reference to the window.
 */
#include "game/progression/perks/PerksChanger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/hubs/UIController.h"
#include "game/player/hero/PlayerController.h"

void PerksChanger::OnStart() {
    // An area set in the editor wins; the object's own area is only the fallback.
    if (interactableArea.Get() == nullptr) {
        interactableArea = Object().Find<InteractableAreaHelper>();
    }
    if (InteractableAreaHelper* area = interactableArea.Get()) {
        area->OnObjectAdd.Subscribe(*this,
                                    [this](InteractableObjectMarkerBase& m) { OnObjectAdd(m); });
        area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& m) { OnObjectRemove(m); });
    } else {
        engine::Log::Error("perk changer '{}': no trigger area is set or on its object; the "
                           "re-choice window cannot be offered",
                           Object().Name());
    }
    if (auto* found = Singleton::TryGetSingleton<GlobalSaveData>()) {
        globalSaveData = engine::Ref<GlobalSaveData>(found);
    }
}

void PerksChanger::OnObjectAdd(InteractableObjectMarkerBase& marker) {
    // Markers on objects without a PlayerController are ignored without a log line.
    if (marker.Object().Find<PlayerController>() == nullptr) {
        return;
    }
    GlobalSaveData* save = SaveData();
    if (save == nullptr) {
        return;
    }
    const int tickets = save->data->rewardTickets.Value();
    // Holding 9 tickets stops here and 10 passes. Nothing is deducted at this point, so the window
    // has to compare the tickets again when it charges them.
    if (tickets < RequiredTickets) {
        engine::Log::Info(
            "perk changer '{}': the hero holds {} of {} reward tickets; nothing opens",
            Object().Name(), tickets, RequiredTickets);
        return;
    }
    engine::Log::Info("perk changer '{}': the hero holds {} reward tickets; the re-choice window "
                      "opens",
                      Object().Name(), tickets);
    UIController::InvokeOnChangeUIShow();
}

void PerksChanger::OnObjectRemove(InteractableObjectMarkerBase&) {}

GlobalSaveData* PerksChanger::SaveData() {
    if (GlobalSaveData* live = globalSaveData.Get()) {
        return live;
    }
    // OnObjectAdd comes here at each visit, so the flag keeps the log to one line.
    if (!reportedNoSaveData) {
        reportedNoSaveData = true;
        engine::Log::Error("perk changer '{}': no global save data is registered; the re-choice "
                           "window cannot be offered",
                           Object().Name());
    }
    return nullptr;
}
