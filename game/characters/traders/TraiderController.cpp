/*
 * Turns what happens around a trader into his own events: the hero entering or leaving the look
 * area, and the trade house starting a trade or reporting too little money. Initialization makes
 * the subscriptions and OnDestroyed removes them with the stored tokens.
 */
#include "game/characters/traders/TraiderController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/mechanics/TraideHouse.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/hero/PlayerController.h"

namespace {

// Both tests are needed: another character may carry the same kind of marker, but only an object
// with a PlayerController counts as the hero.
bool IsHero(InteractableObjectMarkerBase& marker) {
    return dynamic_cast<CharacterInteractableObjectMarker*>(&marker) != nullptr &&
           marker.Object().Find<PlayerController>() != nullptr;
}

} // namespace

// Meant to be called once per trader, since a second call would overwrite the tokens needed to
// unsubscribe.
void TraiderController::Initialization(TraideHouse& house) {
    goldExchange = &house;
    if (CharacterAnimationController* animation = characterAnimationController.Get()) {
        animation->Initialization(GetTransform(), nullptr, nullptr);
        animation->SetAnimation(AnimationKeys::Run);
    }
    if (InteractableAreaHelper* area = lookArea.Get()) {
        // Remembers the area actually subscribed to, so that teardown uses the right one even if
        // lookArea is changed later.
        lookSubscribed = area;
        lookAddToken = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { LookAdd(marker); });
        lookRemoveToken = area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { LookRemove(marker); });
    } else {
        engine::Log::Warning("trader '{}': no look area; he never notices the hero",
                             Object().Name());
    }
    tradeToken = house.OnTradeStart.Subscribe(*this, [this] { Raise(OnTradeStart); });
    moneyToken = house.OnNoEnoughMoney.Subscribe(*this, [this] { Raise(OnNoEnoughMoney); });
    houseSubscribed = true;
}

void TraiderController::LookAdd(InteractableObjectMarkerBase& marker) {
    if (IsHero(marker)) {
        Raise(OnPlayerEnterInLookArea);
    }
}

void TraiderController::LookRemove(InteractableObjectMarkerBase& marker) {
    if (IsHero(marker)) {
        Raise(OnPlayerExitFromLookArea);
    }
}

void TraiderController::OnDestroyed() {
    // Either source may be destroyed before the trader, so each reference is checked before its
    // tokens are used.
    if (InteractableAreaHelper* area = lookSubscribed.Get()) {
        area->OnObjectAdd.Unsubscribe(lookAddToken);
        area->OnObjectRemove.Unsubscribe(lookRemoveToken);
    }
    if (TraideHouse* house = goldExchange.Get(); house != nullptr && houseSubscribed) {
        house->OnTradeStart.Unsubscribe(tradeToken);
        house->OnNoEnoughMoney.Unsubscribe(moneyToken);
    }
}
