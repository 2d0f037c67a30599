// Registration of the blockers room's content types.

#include "game/interaction/blockers/RegisterBlockers.h"

#include "engine/content/RegisterContent.h"
#include "game/interaction/blockers/BlockerInfoResourceNeedUIPart.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/interaction/blockers/BlockerOpenCostData.h"
#include "game/interaction/blockers/BlockerRelays.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "game/interaction/blockers/BridgeAppearing.h"
#include "game/interaction/blockers/BridgeUpgrade.h"
#include "game/interaction/blockers/BridgeUpgradeData.h"
#include "game/interaction/blockers/ButtonActivateGate.h"
#include "game/interaction/blockers/GateBlocker.h"

// Ties each type to the name by which content files ask for it, as in "type":
// "ButtonActivateGate", and then ties methods to the names that scene events use. The strings are
// therefore part of the content format: renaming a class is harmless as long as its string stays,
// while changing a string cuts off the content that uses it.
void RegisterBlockerTypes() {
    engine::RegisterContentComponent<BlockerInfoUI>("BlockerInfoUI");
    engine::RegisterContentComponent<BlockerInfoResourceNeedUIPart>(
        "BlockerInfoResourceNeedUIPart");
    engine::RegisterContentComponent<ButtonActivateGate>("ButtonActivateGate");
    // BlockerOpenCostData and BridgeUpgradeData are registered as assets, not components: they are
    // data tables that do not sit on a scene object.
    engine::RegisterContentAsset<BlockerOpenCostData>("BlockerOpenCostData");
    // References use this name too, as in the "component": "GateBlocker" of a gold ticket
    // checker's blockerBase.
    engine::RegisterContentComponent<GateBlocker>("GateBlocker");
    engine::RegisterContentComponent<EmptyBlocker>("EmptyBlocker");
    engine::RegisterContentComponent<OutpostBlocker>("OutpostBlocker");
    engine::RegisterContentComponent<CharacterBlocker>("CharacterBlocker");
    engine::RegisterContentComponent<BridgeUpgrade>("BridgeUpgrade");
    engine::RegisterContentAsset<BridgeUpgradeData>("BridgeUpgradeData");
    engine::RegisterContentComponent<BridgeAppearingHolder>("BridgeAppearingHolder");
    engine::RegisterContentComponent<BridgeAppearingPart>("BridgeAppearingPart");
    engine::RegisterContentComponent<BlockerEventer>("BlockerEventer");
    engine::RegisterContentComponent<BlockerOpenActionHelper>("BlockerOpenActionHelper");

    // What the scene's mechanisms (plates, levers, relays) call through their scene events.
    engine::RegisterContentOperation<GateBlocker>("OpenGate", &GateBlocker::OpenGate);
    engine::RegisterContentOperation<GateBlocker>("CloseGate", &GateBlocker::CloseGate);
    // Unlike the two gate operations, these take an int, the count that the scene event carries.
    engine::RegisterContentOperation<ButtonActivateGate>("Activate", &ButtonActivateGate::Activate);
    engine::RegisterContentOperation<ButtonActivateGate>("DeActivate",
                                                         &ButtonActivateGate::DeActivate);
}
