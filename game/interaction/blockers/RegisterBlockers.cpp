// Registration of the blockers room's content types.

#include "game/interaction/blockers/RegisterBlockers.h"

#include "engine/content/RegisterContent.h"
#include "game/interaction/blockers/BlockerInfoResourceNeedUIPart.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/interaction/blockers/ButtonActivateGate.h"

void RegisterBlockerTypes() {
    engine::RegisterContentComponent<BlockerInfoUI>("BlockerInfoUI");
    engine::RegisterContentComponent<BlockerInfoResourceNeedUIPart>(
        "BlockerInfoResourceNeedUIPart");
    engine::RegisterContentComponent<ButtonActivateGate>("ButtonActivateGate");
}
