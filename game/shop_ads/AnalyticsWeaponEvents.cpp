// The reporter's weapon events.

#include "game/progression/workbenches/WeaponUpgradeData.h"
#include "game/shop_ads/AnalyticsController.h"

#include <cmath>

void AnalyticsController::SendWeaponUpgrade(const WeaponUpgradeDataPart& nextWeapon) {
    Guarded("SendWeaponUpgrade", [&] {
        const WeaponStatsBase* weapon = nextWeapon.Weapon();
        const float power = weapon != nullptr ? std::trunc(weapon->weaponPower) : 0.0f;
        // A power out of the int range is broken content: reported as 0 rather than overflowing.
        const int truncated =
            std::isfinite(power) && std::fabs(power) < 2.0e9f ? static_cast<int>(power) : 0;
        const bool ranged = dynamic_cast<const RangeWeaponStats*>(weapon) != nullptr;
        // Reported with the number before the increase.
        TrackEvent("weapon_upgrade", weaponUpgradeCount, truncated, ranged ? "ranged" : "melee",
                   GetShortContext());
        AddToCounter(weaponUpgradeCount, 1, WeaponUpgradeCountKey);
    });
}
