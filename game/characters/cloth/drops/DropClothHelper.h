#pragma once
// DropClothHelper: a boss's cloth: after each death of the boss, showDelay seconds of real time
// later (a paused or slowed game does not hold it back), its cloth drop is armed with one random
// piece of allDropCloth; the piece leaves the list when it flies out. The list lives as long as
// the location: it is not saved (the pieces of killed bosses reach the hero's collection through
// KilledBossClothAdder at the next location start).
//
// - Any regeneration of the boss hides the drop (a respawn refills through it). One drop per
//   life: the death events that hits on the fallen body raise again are ignored until then.
// - An empty list drops nothing. A boss whose location unloads within the delay drops nothing.
// - DeactivateComponent (a boss sent into a region attack) unsubscribes from the death and the
//   regeneration for good; a delay already running finds the helper switched off and drops
//   nothing.
// - targetDamagable is the boss's hit points, those of the same object when left empty.
//
//   { "type": "DropClothHelper", "fields": { "showDelay": 2, "allDropCloth": [ { "clothType": 0,
//     "skinType": 10000 } ], "dropClothController": { "ref": "Cloth Drop" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/drops/DropClothData.h"

#include <vector>

class Damagable;
class DropClothController;

class DropClothHelper final : public engine::Component {
public:
    std::vector<DropClothData> allDropCloth;
    float showDelay = 2.0f;
    engine::Ref<DropClothController> dropClothController;
    engine::Ref<::Damagable> targetDamagable;

    void OnWake() override;
    void OnDestroyed() override;

    bool DropCloth();
    void DeactivateComponent();
    bool IsDeactivated() const { return deactivated; }

    FIELDS_FRIEND(DropClothHelper);

private:
    void Died();
    void HideDrop();

    bool deactivated = false;
    // Cleared by a death, set again by the regeneration that brings the boss back.
    bool deathArmed = true;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(DropClothHelper, allDropCloth, showDelay, dropClothController, targetDamagable);
COMPONENT_TYPE_IN_SOURCE(DropClothHelper);
