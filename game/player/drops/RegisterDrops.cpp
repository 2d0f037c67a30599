// Registration of the drops room's content types.

#include "game/player/drops/RegisterDrops.h"

#include "engine/content/RegisterContent.h"
#include "game/player/drops/ResourceDropCounter.h"

void RegisterDropTypes() {
    engine::RegisterContentComponent<ResourceDropCounter>("ResourceDropCounter");
}
