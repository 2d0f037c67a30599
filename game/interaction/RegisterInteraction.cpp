// Registration of the world-interaction folder's content types.

#include "game/interaction/RegisterInteraction.h"

#include "engine/content/RegisterContent.h"
// The trash can's references name these types; its content codec needs them whole.
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/interaction/MovablePlatformController.h"
#include "game/interaction/blockers/RegisterBlockers.h"
#include "game/interaction/keys/RegisterKeys.h"
#include "game/interaction/mechanisms/RegisterMechanisms.h"
#include "game/interaction/pushing/RegisterPushing.h"
#include "game/interaction/puzzles/RegisterPuzzles.h"
#include "game/interaction/switches/RegisterSwitches.h"
#include "game/interaction/trash/ExtraDrop.h"
#include "game/interaction/trash/TrashCan.h"
#include "game/interaction/trash/TrashCanData.h"
#include "game/interaction/trash/TrashCanMarkers.h"
#include "game/interaction/trash/WaterTrashCan.h"
#include "game/player/drops/ResourceDropCounter.h"
#include "game/screens/hud/ProgressBar.h"

// Ties the type names that content files write to the C++ types behind them, so a scene can create
// trash cans, moving platforms and their helpers by name. Trash and platform types are registered
// directly; the subfolders' types follow through one call per folder. The strings are spelled out
// separately from the class names, so renaming a class leaves its content name as it was, while
// changing a string breaks content that still uses the old one.
void RegisterInteractionTypes() {
    engine::RegisterContentComponent<TrashCan>("TrashCan");
    engine::RegisterContentComponent<WaterTrashCan>("WaterTrashCan");
    engine::RegisterContentComponent<ExtraDrop>("ExtraDrop");
    // An asset, unlike its neighbours: it is registered as data of its own, not as a component on
    // a scene object.
    engine::RegisterContentAsset<TrashCanData>("TrashCanData");
    engine::RegisterContentComponent<TrashCanDoorMarker>("TrashCanDoorMarker");
    engine::RegisterContentComponent<TrashCanDoorOpenTargetMarker>("TrashCanDoorOpenTargetMarker");
    engine::RegisterContentComponent<TrashCanTrashParrentMarker>("TrashCanTrashParrentMarker");
    engine::RegisterContentComponent<TrashCanDamageVFXParrentMarker>(
        "TrashCanDamageVFXParrentMarker");
    engine::RegisterContentComponent<TrashCanInteractableBlockMarker>(
        "TrashCanInteractableBlockMarker");
    // A working platform needs all three types: the controller's movePoints refer to stops and its
    // movablePartTriggerChecker to the deck trigger, each a component of its own.
    engine::RegisterContentComponent<MovablePlatformController>("MovablePlatformController");
    engine::RegisterContentComponent<MovablePlatformPoint>("MovablePlatformPoint");
    engine::RegisterContentComponent<MovablePartTriggerChecker>("MovablePartTriggerChecker");
    // For platforms that do not start on their own: a scene event starts them.
    engine::RegisterContentOperation<MovablePlatformController>(
        "StartMove", &MovablePlatformController::StartMove);
    // A new type in one of these subfolders belongs in that folder's function, which keeps this
    // list unchanged.
    RegisterBlockerTypes();
    RegisterKeyTypes();
    RegisterMechanismTypes();
    RegisterPushingTypes();
    RegisterSwitchTypes();
    RegisterPuzzleTypes();
}
