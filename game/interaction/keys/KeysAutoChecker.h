#pragma once
// KeysAutoChecker: beside a blocker paid with dungeon keys, each a resource type of its own. A
// key that was picked up (RequiredCollectedItemsData remembers it) but is neither held nor paid
// in would keep the blocker shut for good; the checker hands one unit back.
//
//   wake   the hero; the blocker's OnPlayerEnterInArea and its OnLoadingEnd (once); both check
//   check  nothing once the blocker is open. A key whose resource type has any amount paid into
//          the blocker is never handed back (even when the cost needs more than one). For each
//          other entry: recorded as collected and the hero holds less than 1 of its type -> one
//          unit of that type goes to the hero's inventory (which saves itself).
//
// It keeps no state across runs. Missing blocker or hero are logged and it does nothing.
//
//   { "type": "KeysAutoChecker", "fields": { "blockerBase": { "ref": "gate", "component":
//     "GateBlocker" }, "spentKeyIdentificators": [ { "spentKeyEnumID": "yard_key",
//     "spentKeyResourseType": 400 } ] } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/interaction/keys/BlockerWatch.h"

#include <string>
#include <vector>

class BlockerBase;
class PlayerController;

class KeysAutoChecker final : public engine::Component {
public:
    struct SpentKeyPart {
        std::string spentKeyEnumID;
        int spentKeyResourseType = 0;
    };

    engine::Ref<BlockerBase> blockerBase;
    std::vector<SpentKeyPart> spentKeyIdentificators;

    void OnWake() override;
    void OnDestroyed() override;

    // The check; the keys handed over.
    int Check();

private:
    void OnBlockerLoaded();

    engine::Ref<PlayerController> playerController;
    BlockerWatch watch;
};
RECORD_FIELDS(KeysAutoChecker, blockerBase, spentKeyIdentificators);
RECORD_FIELDS(KeysAutoChecker::SpentKeyPart, spentKeyEnumID, spentKeyResourseType);
