// Registration of the scene mechanisms room's content types and the operations scene events call.

#include "game/interaction/mechanisms/RegisterMechanisms.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/content/RegisterContent.h"
// The mechanisms' references name these types; their content codecs need them whole.
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/world/LocationLoadTrigger.h"
#include "game/interaction/mechanisms/CableEffects.h"
#include "game/interaction/mechanisms/ClosedChest.h"
#include "game/interaction/mechanisms/FactoryOpenHelper.h"
#include "game/interaction/mechanisms/Generator.h"
#include "game/interaction/mechanisms/RopeController.h"
#include "game/interaction/mechanisms/SupermarketOpenHelper.h"
#include "game/interaction/mechanisms/WaterDrainController.h"
#include "game/player/drops/DropPredefinedItemPrefab.h"

// Ties C++ types and methods to the names that scene content uses for them. A record with "type":
// "Generator" is matched by the string given here, so changing a string breaks the scenes that
// already use it, while renaming the class alone does not.
void RegisterMechanismTypes() {
    engine::RegisterContentComponent<ClosedChest>("ClosedChest");
    engine::RegisterContentComponent<Generator>("Generator");
    engine::RegisterContentComponent<SupermarketOpenHelper>("SupermarketOpenHelper");
    engine::RegisterContentComponent<SupermarketOpenHelperUI>("SupermarketOpenHelperUI");
    engine::RegisterContentComponent<FactoryOpenHelper>("FactoryOpenHelper");
    engine::RegisterContentComponent<CabbleVisualHelper>("CabbleVisualHelper");
    engine::RegisterContentComponent<LampVisualHelper>("LampVisualHelper");
    engine::RegisterContentComponent<WaterDrainController>("WaterDrainController");
    engine::RegisterContentComponent<RopeController>("RopeController");
    engine::RegisterContentComponent<RopeMeshGenerator>("RopeMeshGenerator");

    // What levers, plates and the generator call through their scene events.
    engine::RegisterContentOperation<ClosedChest>("Use", &ClosedChest::Use);
    // Operations are registered per component type, and an event entry names its target's
    // component as well as the operation.
    engine::RegisterContentOperation<ClosedChest>("Disuse", &ClosedChest::Disuse);
    engine::RegisterContentOperation<SupermarketOpenHelper>(
        "ActivateBlueCabel", &SupermarketOpenHelper::ActivateBlueCabel);
    engine::RegisterContentOperation<SupermarketOpenHelper>(
        "ActivateRedCabel", &SupermarketOpenHelper::ActivateRedCabel);
    // The Generator header's example uses exactly this spelling: component "FactoryOpenHelper",
    // operation "ActivateCabel". Both parts have to match what is registered here.
    engine::RegisterContentOperation<FactoryOpenHelper>("ActivateCabel",
                                                        &FactoryOpenHelper::ActivateCabel);
    engine::RegisterContentOperation<CabbleVisualHelper>("StartEffect",
                                                         &CabbleVisualHelper::StartEffect);
    // The name StartEffect is shared with CabbleVisualHelper; the component type given to the
    // template keeps the two apart.
    engine::RegisterContentOperation<LampVisualHelper>("StartEffect",
                                                       &LampVisualHelper::StartEffect);
    engine::RegisterContentOperation<WaterDrainController>("StartDrain",
                                                           &WaterDrainController::StartDrain);
    // Unlike ActivateCabel, the two rope operations take an argument, a Rigidbody pointer, and
    // both return at once when it is null.
    engine::RegisterContentOperation<RopeController>("AddRopePart", &RopeController::AddRopePart);
    engine::RegisterContentOperation<RopeController>("RemoveRopePart",
                                                     &RopeController::RemoveRopePart);
}
