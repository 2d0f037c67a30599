// Registration of the screens folder's content types.

#include "game/screens/RegisterScreens.h"

#include "engine/content/RegisterContent.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/CutoffCameraMaskHelper.h"
#include "game/screens/FadeUIController.h"
#include "game/screens/OfflineIncomeUI.h"
#include "game/screens/PopUpHelper.h"
#include "game/screens/hud/ActivateItemsUI.h"
#include "game/screens/hud/EquipBowPopup.h"
#include "game/screens/hud/FastResourcePanel.h"
#include "game/screens/hud/FastResourceUIPart.h"
#include "game/screens/hud/InventoryUI.h"
#include "game/screens/hud/OneResourceUIPrefab.h"
#include "game/screens/hud/ProgressBar.h"
#include "game/screens/hud/ResourceNeedPrefab.h"
#include "game/screens/hud/WeaponBar.h"
#include "game/screens/hud/WeaponChangeUI.h"

// Ties each component class to the name that content gives in its "type" entry. The string is a
// key of its own, separate from the class name: a class can be renamed freely as long as its
// string stays, but content written with a string stops matching once that string is changed here.
// A new component that content should be able to name needs its own line.
void RegisterScreensTypes() {
    engine::RegisterContentComponent<ActivateItemsUI>("ActivateItemsUI");
    engine::RegisterContentComponent<CutoffCameraMaskHelper>("CutoffCameraMaskHelper");
    engine::RegisterContentComponent<FadeUIController>("FadeUIController");
    engine::RegisterContentComponent<OfflineIncomeUI>("OfflineIncomeUI");
    engine::RegisterContentComponent<OneResourceUIPrefab>("OneResourceUIPrefab");
    engine::RegisterContentComponent<ResourceNeedPrefab>("ResourceNeedPrefab");
    engine::RegisterContentComponent<PopUpHelper>("PopUpHelper");
    engine::RegisterContentComponent<ProgressBar>("ProgressBar");
    engine::RegisterContentComponent<WeaponChangeUI>("WeaponChangeUI");
    engine::RegisterContentComponent<FastResourcePanel>("FastResourcePanel");
    engine::RegisterContentComponent<FastResourceUIPart>("FastResourceUIPart");
    engine::RegisterContentComponent<InventoryUI>("InventoryUI");
    engine::RegisterContentComponent<WeaponBar>("WeaponBar");
    engine::RegisterContentComponent<EquipBowPopup>("EquipBowPopup");
    // An operation pairs a name with a member function, so content can wire a scene event to it
    // without game code making the call. The compiler catches a renamed method here, but not a
    // changed name string.
    engine::RegisterContentOperation<EquipBowPopup>("ShowNoBowParticle",
                                                    &EquipBowPopup::ShowNoBowParticle);
    engine::RegisterContentOperation<EquipBowPopup>("Done", &EquipBowPopup::Done);
}
