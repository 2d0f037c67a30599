// Registration of the switches room's content types.

#include "game/interaction/switches/RegisterSwitches.h"

#include "engine/animation/Animator.h"
#include "engine/content/RegisterContent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/interaction/switches/PressurePlateController.h"
#include "game/interaction/switches/PressurePlateUI.h"
#include "game/interaction/switches/SwitchHelpers.h"
#include "game/interaction/switches/SwithController.h"

// The strings are the names under which content finds these types and operations, so they have to
// stay in step with the scenes that use them, whatever the classes are called.
void RegisterSwitchTypes() {
    engine::RegisterContentComponent<ObjectWeightHelper>("ObjectWeightHelper");
    engine::RegisterContentComponent<TESTInteractablearea>("TESTInteractablearea");
    engine::RegisterContentComponent<PressurePlateUI>("PressurePlateUI");
    engine::RegisterContentComponent<PressurePlateController>("PressurePlateController");
    engine::RegisterContentComponent<SwithController>("SwithController");

    // For scenes that chain a switch into another mechanism.
    engine::RegisterContentOperation<SwithController>("Enable", &SwithController::Enable);
    // The lever's Disable has no guard, so each wired call raises its action and plays the sound
    // again.
    engine::RegisterContentOperation<SwithController>("Disable", &SwithController::Disable);
    // A wired Enable opens the plate without any weight and saves that. The next weighing below
    // the target closes it again.
    engine::RegisterContentOperation<PressurePlateController>("Enable",
                                                              &PressurePlateController::Enable);
    engine::RegisterContentOperation<PressurePlateController>("Disable",
                                                              &PressurePlateController::Disable);
}
