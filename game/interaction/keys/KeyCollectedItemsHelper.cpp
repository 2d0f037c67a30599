/*
 * Passes a pick-up's collected event on to the static key table. OnWake finds the pick-up and
 * subscribes, Collected forwards the identifier, and OnDestroyed ends the subscription through the
 * reference and token stored at wake.
 */
#include "game/interaction/keys/KeyCollectedItemsHelper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/interaction/keys/RequiredCollectedItemsData.h"
#include "game/player/drops/DropPredefinedItemPrefab.h"

void KeyCollectedItemsHelper::OnWake() {
    DropPredefinedItemPrefab* pickup = predefinedItemPrefab.Get();
    if (pickup == nullptr) {
        pickup = Object().Find<DropPredefinedItemPrefab>();
        predefinedItemPrefab = pickup;
    }
    if (pickup == nullptr) {
        engine::Log::Error("key helper '{}': no pick-up; key '{}' is never recorded",
                           Object().Name(), keyIdentificator);
        return;
    }
    // Kept apart from the editor-set field, so the token is given back to the pick-up that issued
    // it even if predefinedItemPrefab changes later.
    subscribed = pickup;
    token = pickup->onCollectedAction.Subscribe(*this, [this] { Collected(); });
}

void KeyCollectedItemsHelper::OnStart() {
    if (keyIdentificator.empty()) {
        engine::Log::Error("key helper '{}': no key identifier; nothing is recorded",
                           Object().Name());
    }
}

void KeyCollectedItemsHelper::Collected() {
    // Tested on every event, because OnStart only logs an empty identifier and leaves the
    // subscription running.
    if (!keyIdentificator.empty()) {
        RequiredCollectedItemsData::KeyCollected(keyIdentificator);
    }
}

void KeyCollectedItemsHelper::OnDestroyed() {
    if (DropPredefinedItemPrefab* pickup = subscribed.Get()) {
        pickup->onCollectedAction.Unsubscribe(token);
    }
}
