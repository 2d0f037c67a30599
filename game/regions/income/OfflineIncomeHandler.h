#pragma once
// OfflineIncomeHandler: credits granted offline income to the hero. Each resource type goes in by
// its own paced transfer of MoveResourceController (all started in the same frame, running side
// by side, bound to no owner), and a few icons of each type fly around the hero, one type every
// 0.3 s. The routines run on the transfer service's object, so they outlive the screen and the
// controller that asked; the icons only decorate, the transfers carry the amounts.
//
// Without a registered hero (or one without an inventory) or transfer service nothing is
// credited: that is logged as an error with the amounts, and HandleResources answers false.

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class MoveResourceController;
class PlayerController;

class OfflineIncomeHandler {
public:
    // Resource type to amount, in the order the screen showed them.
    using ResourcePacks = engine::OrderedMap<int, int>;

    // Icons per type: amount / 10, at least minAnimatedResources, at most maxAnimatedResources.
    int maxAnimatedResources = 4;
    int minAnimatedResources = 1;

    // Starts the crediting; false (logged) when there is no hero inventory or transfer service.
    bool HandleResources(const ResourcePacks& resourcePacks);

    // The number of icons that fly for an amount of one type.
    int AnimatedIconCount(int resourceCount) const;

private:
    // Static, with everything they use passed in: they run on after the handler (owned by a scene
    // component) may have gone.
    static engine::Routine MoveResourceRoutine(ResourcePacks resources, ResourcePacks icons,
                                               engine::Ref<PlayerController> hero,
                                               engine::Ref<MoveResourceController> mover);
    static engine::Routine ResourceAnimationRoutine(int resourceType, int iconCount,
                                                    engine::Ref<PlayerController> hero,
                                                    engine::Ref<MoveResourceController> mover);

    engine::Ref<PlayerController> playerController;
    engine::Ref<MoveResourceController> moveResourceController;
};
