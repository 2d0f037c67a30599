// Registration of the workbenches room's content types.

#include "game/progression/workbenches/RegisterWorkbenches.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "engine/core/OrderedMapJson.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/player/drops/ResourceDropCounter.h"
#include "game/progression/workbenches/WeaponUpgradeData.h"
#include "game/progression/workbenches/WeaponUpgradeUI.h"
#include "game/progression/workbenches/WeaponUpgradeWorkbenches.h"

// Data assets and scene components go through different registration calls, so a new type must use
// the one for its kind. The strings are the names that content files give in their "type" field:
// renaming a class leaves those files working as long as its string stays the same, while changing
// a string means changing every file that uses it.
void RegisterWorkbenchTypes() {
    engine::RegisterContentAsset<WeaponUpgradeData>("WeaponUpgradeData");
    engine::RegisterContentAsset<WeaponUpgradeRVData>("WeaponUpgradeRVData");
    engine::RegisterContentComponent<MelleeWeaponUpgradeWorkbench>("MelleeWeaponUpgradeWorkbench");
    engine::RegisterContentComponent<RangeWeaponUpgradeWorkbench>("RangeWeaponUpgradeWorkbench");
    engine::RegisterContentComponent<MelleeWeaponUpgradeUI>("MelleeWeaponUpgradeUI");
    engine::RegisterContentComponent<RangeWeaponUpgradeUI>("RangeWeaponUpgradeUI");
}
