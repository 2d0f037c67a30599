// Registration of the pushing room's content types.

#include "game/interaction/pushing/RegisterPushing.h"

#include "engine/content/RegisterContent.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/interaction/pushing/PushHelpers.h"
#include "game/interaction/pushing/PushedItem.h"
#include "game/map_travel/travel/PalletTrackItem.h"

// The quoted strings are the names content files give in a component's "type" field. Changing one
// breaks content already written with it, even when the C++ class keeps its own name.
void RegisterPushingTypes() {
    engine::RegisterContentComponent<PushedItem>("PushedItem");
    engine::RegisterContentComponent<ForceArea>("ForceArea");
    engine::RegisterContentComponent<PalletTrackItemConnector>("PalletTrackItemConnector");
}
