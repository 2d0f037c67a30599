// Registration of the progression folder's content types.

#include "game/progression/RegisterProgression.h"

#include "engine/content/RegisterContent.h"
#include "game/progression/Modifiers.h"
#include "game/progression/ModifiersHelpData.h"
#include "game/progression/ModifiersUpgradesData.h"
#include "game/progression/PerksChanger.h"

void RegisterProgressionTypes() {
    engine::RegisterContentComponent<Modifiers>("Modifiers");
    engine::RegisterContentComponent<PerksChanger>("PerksChanger");
    engine::RegisterContentAsset<ModifiersHelpData>("ModifiersHelpData");
    engine::RegisterContentAsset<ModifiersUpgradesData>("ModifiersUpgradesData");
}
