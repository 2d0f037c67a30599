#pragma once
// KeyCollectedItemsHelper: on a dungeon key's pick-up, it tells RequiredCollectedItemsData that
// the key was picked up, so that KeysAutoChecker can hand it back if it is ever lost. It listens
// to the pick-up's onCollectedAction, which the pick-up raises when the hero collects it and
// again 0.1 s after its set-up when its own record says it was collected: a key whose list entry
// was lost (a crash between the two flushes, an older save) is recorded on the next load.
//
// Subscribed when it wakes (before the pick-up starts, so the replay at set-up is heard) and
// unsubscribed when destroyed. Without a pick-up (the editor finds the one on the same object) it
// is logged at wake, without a key identifier at start; either way it records nothing.
//
//   { "type": "KeyCollectedItemsHelper", "fields": { "keyIdentificator": "yard_key" } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <string>

class DropPredefinedItemPrefab;

class KeyCollectedItemsHelper final : public engine::Component {
public:
    // Editor-set; the pick-up on the same object when left empty.
    engine::Ref<DropPredefinedItemPrefab> predefinedItemPrefab;
    // One of RequiredCollectedItemsData's dangeonKeysList.
    std::string keyIdentificator;

    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void Collected();

    engine::Ref<DropPredefinedItemPrefab> subscribed;
    engine::EventToken token = 0;
};
RECORD_FIELDS(KeyCollectedItemsHelper, predefinedItemPrefab, keyIdentificator);
