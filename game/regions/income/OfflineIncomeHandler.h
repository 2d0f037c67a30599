#pragma once
// OfflineIncomeHandler: credits granted offline income to the hero. The whole grant goes into the
// hero's inventory at once, inside HandleResources, so it is stored in the frame the offer was
// taken (with the closed absence, in one flush) and no end of the run can cut it short; then a
// few icons of each type fly around the hero, one type every 0.3 s. The icons run on the transfer
// service's object, so they outlive the screen and the controller that asked; they only show the
// grant, which is already held.
//
// Without a registered hero (or one without an inventory) nothing is credited: that is logged as
// an error with the amounts, and HandleResources answers false. Without the transfer service the
// grant is credited all the same and no icons fly.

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

    // Credits the whole grant and starts the icons; false (logged), crediting nothing, when there
    // is no hero inventory.
    bool HandleResources(const ResourcePacks& resourcePacks);

    // The number of icons that fly for an amount of one type.
    int AnimatedIconCount(int resourceCount) const;

private:
    // Static, with everything they use passed in: they run on after the handler (owned by a scene
    // component) may have gone.
    static engine::Routine IconsRoutine(ResourcePacks icons, engine::Ref<PlayerController> hero,
                                        engine::Ref<MoveResourceController> mover);
    static engine::Routine ResourceAnimationRoutine(int resourceType, int iconCount,
                                                    engine::Ref<PlayerController> hero,
                                                    engine::Ref<MoveResourceController> mover);

    engine::Ref<PlayerController> playerController;
    engine::Ref<MoveResourceController> moveResourceController;
};
