// Registration of the drops room's content types.

#include "game/player/drops/RegisterDrops.h"

#include "engine/content/RegisterContent.h"
#include "game/player/drops/DropItemPrefab.h"
#include "game/player/drops/DropPredefinedItemPrefab.h"
#include "game/player/drops/ResourceDropCounter.h"

// Binds each drop component to the type name content uses for it, spelled like the class; changing
// a string here breaks content written with the old one.
void RegisterDropTypes() {
    engine::RegisterContentComponent<ResourceDropCounter>("ResourceDropCounter");
    engine::RegisterContentComponent<DropItemPrefab>("DropItemPrefab");
    engine::RegisterContentComponent<DropPredefinedItemPrefab>("DropPredefinedItemPrefab");
}
