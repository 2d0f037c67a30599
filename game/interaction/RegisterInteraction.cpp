// Registration of the world-interaction folder's content types.

#include "game/interaction/RegisterInteraction.h"

#include "engine/content/RegisterContent.h"
#include "game/interaction/MovablePlatformController.h"
#include "game/interaction/TrashCan.h"
#include "game/interaction/blockers/RegisterBlockers.h"

void RegisterInteractionTypes() {
    engine::RegisterContentComponent<TrashCan>("TrashCan");
    engine::RegisterContentComponent<MovablePlatformController>("MovablePlatformController");
    RegisterBlockerTypes();
}
