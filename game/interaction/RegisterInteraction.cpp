// Registration of the world-interaction folder's content types.

#include "game/interaction/RegisterInteraction.h"

#include "engine/content/RegisterContent.h"
#include "game/interaction/MovablePlatformController.h"
#include "game/interaction/TrashCan.h"
#include "game/interaction/blockers/BlockerOpenCostData.h"
#include "game/interaction/blockers/BlockerRelays.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "game/interaction/blockers/GateBlocker.h"

void RegisterInteractionTypes() {
    engine::RegisterContentComponent<TrashCan>("TrashCan");
    engine::RegisterContentComponent<MovablePlatformController>("MovablePlatformController");
    engine::RegisterContentAsset<BlockerOpenCostData>("BlockerOpenCostData");
    engine::RegisterContentComponent<GateBlocker>("GateBlocker");
    engine::RegisterContentComponent<EmptyBlocker>("EmptyBlocker");
    engine::RegisterContentComponent<OutpostBlocker>("OutpostBlocker");
    engine::RegisterContentComponent<CharacterBlocker>("CharacterBlocker");
    engine::RegisterContentComponent<BlockerEventer>("BlockerEventer");
    engine::RegisterContentComponent<BlockerOpenActionHelper>("BlockerOpenActionHelper");
}
