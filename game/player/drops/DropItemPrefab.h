#pragma once
// DropItemPrefab: a drop made at run time (death drops, bosses' coins, chests, the prize wheel).
// By default it gives nothing itself: whoever makes it has already put the resources into the
// hero's inventory; picking it up only shows that gain. A maker that sets grantOnPickup (the
// region's super coin) has given only a part up front: the pickup then adds the shown count of
// the resource to the hero's inventory (saved in that frame's flush) and logs it. Its maker places
// it, calls Initialization (collection off), flies it to where it lands and then switches
// collection on.
//
//   { "type": "DropItemPrefab", "fields": { "interactableArea": "Area",
//       "resourceDropCounter": "@Counter", "destroyParticles": "@Burst", "glowParticles": "Glow" }
//       }

#include "engine/core/SceneObject.h"
#include "engine/serial/Fields.h"
#include "game/player/drops/DropPickup.h"

class DropItemPrefab final : public DropPickupBase {
public:
    // The resource's model, made under `model` by Initialization.
    engine::Ref<engine::SceneObject> spawnedModel;
    // Set at run time by the maker (not content data); see the file comment.
    bool grantOnPickup = false;

    // Collection off; the resource and count remembered; the resource's catalogue model made
    // under `model` (replacing one an earlier call made) with the glow moved to it; the area's
    // reports followed.
    void Initialization(int resource, int count);

    FIELDS_FRIEND(DropItemPrefab);

protected:
    void BeginCollection(PlayerController& hero) override;
    void FinishCollection() override;
};
RECORD_FIELDS_DERIVED(DropItemPrefab, DropPickupBase);
