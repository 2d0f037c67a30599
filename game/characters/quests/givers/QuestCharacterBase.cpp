/*
 * Holds what quest givers share: service lookup, the close-area subscription, the flag record and
 * small helpers for signs, camera and areas. Init subscribes the close area and OnDestroyed lets
 * it go; in between, entries reach virtual handlers that are empty here. The flags, the area
 * subscription and the static helpers do not depend on the base class's own state, so a giver that
 * derives straight from the engine component can use them as well.
 */
#include "game/characters/quests/givers/QuestCharacterBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/quests/assets/QuestController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"

#include <utility>

void QuestCharacterBase::Init() {
    questController = Singleton::TryGetSingleton<QuestController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    cameraController = Singleton::TryGetSingleton<CameraController>();
    // One message covers both services and names the registry first, so with both absent only
    // "quest registry" appears in the log. Init carries on either way, leaving the pointers null
    // for later code to test.
    if (questController == nullptr || playerController == nullptr) {
        engine::Log::Error("quest giver '{}': no {} is registered; it gives no quest",
                           Object().Name(), questController == nullptr ? "quest registry" : "hero");
    }
    // The lambdas call virtual methods on this, so a derived giver's overrides are reached
    // although the base does the subscribing.
    if (!closeSubscription.Subscribe(
            *this, closeInteractableArea.Get(),
            [this](InteractableObjectMarkerBase& m) { CloseInteractableArea_OnObjectAdd(m); },
            [this](InteractableObjectMarkerBase& m) { CloseInteractableArea_OnObjectRemove(m); })) {
        engine::Log::Error("quest giver '{}': no close area; the hero cannot talk to it",
                           Object().Name());
    }
    SetSign(newQuestSign, false);
    SetSign(doneQuestSign, false);
}

// closeSubscription is private, so a derived class that overrides this method must call it to have
// the area unsubscribed.
void QuestCharacterBase::OnDestroyed() {
    closeSubscription.Unsubscribe();
}

// Overwrites all three flags, so it belongs before any code that decides by them.
void QuestGiverFlags::LoadFlags(const std::string& key) {
    data = SaveLoadSystem::Load<SaveData>(key);
    isQuestAdded = data.isQuestAdd;
    isQuestCompleted = data.isQuestComplete;
    isRewardCollected = data.isRewardCollect;
}

// The live flags are copied into data only here; between saves data may lag behind them. Flushing
// is left to the caller.
void QuestGiverFlags::SaveFlags(const std::string& key) {
    data.isQuestAdd = isQuestAdded;
    data.isQuestComplete = isQuestCompleted;
    data.isRewardCollect = isRewardCollected;
    SaveLoadSystem::Save(key, data);
}

// Keeps one area and one pair of tokens. Subscribing again without Unsubscribe would overwrite the
// tokens needed to remove the earlier handlers.
bool QuestAreaSubscription::Subscribe(engine::Component& owner, InteractableAreaHelper* to,
                                      Handler onAdd, Handler onRemove) {
    if (to == nullptr) {
        return false;
    }
    area = to;
    add = to->OnObjectAdd.Subscribe(owner, std::move(onAdd));
    remove = to->OnObjectRemove.Subscribe(owner, std::move(onRemove));
    return true;
}

void QuestAreaSubscription::Unsubscribe() {
    if (InteractableAreaHelper* subscribed = area.Get()) {
        subscribed->OnObjectAdd.Unsubscribe(add);
        subscribed->OnObjectRemove.Unsubscribe(remove);
    }
    // Clearing the reference makes a second call harmless: the old token values remain, but
    // without an area they are not used.
    area = nullptr;
}

void QuestCharacterBase::CloseInteractableArea_OnObjectAdd(InteractableObjectMarkerBase&) {}

void QuestCharacterBase::CloseInteractableArea_OnObjectRemove(InteractableObjectMarkerBase&) {}

bool QuestCharacterBase::IsHero(const InteractableObjectMarkerBase& marker) {
    return PlayerController::HeroOf(marker) != nullptr;
}

void QuestCharacterBase::SetSign(const engine::Ref<engine::Transform>& sign, bool shown) {
    if (engine::Transform* t = sign.Get()) {
        t->Object().SetActive(shown);
    }
}

void QuestCharacterBase::SetCameraState(CameraStateBase::CameraStates state) {
    if (cameraController != nullptr) {
        cameraController->SetState(state);
    }
}

void QuestCharacterBase::SetAreaWork(bool work) {
    if (InteractableAreaHelper* area = closeInteractableArea.Get()) {
        area->isWork = work;
    }
}
