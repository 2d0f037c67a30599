/*
 * Compares three places a key can be, the record of collected keys, the hero's inventory and the
 * blocker's payments, and adds one unit when a recorded key is in neither of the other two. OnWake
 * ties Check to the blocker through the watch, Check does all the deciding, and OnDestroyed
 * releases the watch.
 */
#include "game/interaction/keys/KeysAutoChecker.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/blockers/BlockerBase.h"
#include "game/interaction/keys/RequiredCollectedItemsData.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"

#include <algorithm>

void KeysAutoChecker::OnWake() {
    playerController = Singleton::TryGetSingleton<PlayerController>();
    BlockerBase* blocker = blockerBase.Get();
    if (blocker == nullptr) {
        engine::Log::Error("keys checker '{}': no blocker; no key is ever handed back",
                           Object().Name());
        return;
    }
    watch.Watch(
        *blocker, *this, [this] { Check(); }, [this] { OnBlockerLoaded(); });
}

void KeysAutoChecker::OnBlockerLoaded() {
    watch.LoadingHeard();
    Check();
}

int KeysAutoChecker::Check() {
    BlockerBase* blocker = watch.Blocker();
    if (blocker == nullptr || blocker->IsUnlocked()) {
        return 0;
    }
    // Works on a copy, so the erase below leaves the configured list whole and the next check
    // starts from all entries again.
    std::vector<SpentKeyPart> due = spentKeyIdentificators;
    due.erase(std::remove_if(due.begin(), due.end(),
                             [blocker](const SpentKeyPart& key) {
                                 return blocker->Paid(key.spentKeyResourseType) > 0;
                             }),
              due.end());
    if (due.empty()) {
        return 0;
    }
    // The hero is needed only once some key is unpaid, so a missing inventory is not logged for a
    // blocker that has every key paid in.
    PlayerController* hero = playerController.Get();
    InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    if (inventory == nullptr) {
        engine::Log::Error("keys checker '{}': no hero inventory; no key is handed back",
                           Object().Name());
        return 0;
    }
    int handed = 0;
    for (const SpentKeyPart& key : due) {
        // Both conditions must hold. For type 400, a recorded key with 0 held brings one unit;
        // with 1 held, or with no record, nothing is added.
        if (RequiredCollectedItemsData::IsCollectedKey(key.spentKeyEnumID) &&
            inventory->GetResource(key.spentKeyResourseType) < 1) {
            engine::Log::Info("keys checker '{}': key '{}' was picked up but is lost; one of "
                              "resource {} handed back",
                              Object().Name(), key.spentKeyEnumID, key.spentKeyResourseType);
            inventory->AddResource(key.spentKeyResourseType, 1);
            ++handed;
        }
    }
    return handed;
}

void KeysAutoChecker::OnDestroyed() {
    watch.Release();
}
