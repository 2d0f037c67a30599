#pragma once
// TraiderController: the character behind a trade house's counter. It animates, notices the hero
// coming near, and relays the house's trade start and the hero's empty pocket as its own events,
// which its speech bubble's enabler listens to. Each event is raised only when it has listeners.
//
// Initialization (called once by its trade house): the house kept; with an animation controller
// (it may have none) that controller bound to the trader's own transform, without attack-speed
// modifiers, and Run played; the look area's OnObjectAdd and OnObjectRemove; the house's
// OnTradeStart and OnNoEnoughMoney. Only a character marker that carries the hero counts in the
// look area. It saves nothing; destroyed, it unsubscribes from what still exists.
//
//   { "type": "TraiderController", "fields": { "lookArea": { "ref": "look",
//     "component": "InteractableAreaHelper" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

class CharacterAnimationController;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class TraideHouse;

class TraiderController final : public engine::Component {
public:
    engine::Ref<InteractableAreaHelper> lookArea;
    engine::Ref<CharacterAnimationController> characterAnimationController;

    engine::Event<> OnPlayerEnterInLookArea;
    engine::Event<> OnPlayerExitFromLookArea;
    engine::Event<> OnTradeStart;
    engine::Event<> OnNoEnoughMoney;

    void Initialization(TraideHouse& house);
    void OnDestroyed() override;

    TraideHouse* GoldExchange() const { return goldExchange.Get(); }

    FIELDS_FRIEND(TraiderController);

private:
    static void Raise(const engine::Event<>& event) {
        if (event.HandlerCount() > 0) {
            event.Raise();
        }
    }
    void LookAdd(InteractableObjectMarkerBase& marker);
    void LookRemove(InteractableObjectMarkerBase& marker);

    engine::Ref<TraideHouse> goldExchange;
    engine::Ref<InteractableAreaHelper> lookSubscribed;
    engine::EventToken lookAddToken = 0;
    engine::EventToken lookRemoveToken = 0;
    engine::EventToken tradeToken = 0;
    engine::EventToken moneyToken = 0;
    bool houseSubscribed = false;
};
RECORD_FIELDS(TraiderController, lookArea, characterAnimationController);
