// The reporter's perk event: the choice made on the perk screens, reported with the level-up it
// belongs to.

#include "game/shop_ads/AnalyticsController.h"

#include "game/progression/perks/ModifierKey.h"
#include "game/progression/perks/ModifiersUpgradesData.h"

void AnalyticsController::OnModifierSelected(const ModifierUpgrade& upgrade) {
    Guarded("OnModifierSelected", [&] {
        // First: the full context names the perk chosen last, which is this one.
        lastSelectedModifier = static_cast<int>(upgrade.key);
        StoreCounter(LastSelectedModifierKey, lastSelectedModifier);
        TrackTagEvent("player_level_up", temp_levelName, temp_levelNum, levelUpTime, 0,
                      EnumName(upgrade.key), GetFullContext());
        levelUpTime = 0;
        StoreCounter(LevelUpTimeKey, levelUpTime);
    });
}
