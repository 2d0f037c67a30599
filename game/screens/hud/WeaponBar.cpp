/*
 * Puts a weapon's picture into a bar. Init and InitByLevel differ in how they look the weapon up;
 * both hand the result to ShowWeapon, which either passes its sprite to SetWeaponIcon or logs why
 * there is none. A missing catalogue reaches ShowWeapon as a null weapon, the same as a failed
 * lookup.
 */
#include "game/screens/hud/WeaponBar.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/weapons/AllWeaponData.h"
#include "game/progression/weapons/WeaponStats.h"

#include <fmt/format.h>

void WeaponBar::Init(int weaponKey) {
    const auto* catalogue = Singleton::TryGetSingleton<AllWeaponData>();
    ShowWeapon(catalogue != nullptr ? catalogue->GetWeaponByKey(weaponKey) : nullptr, "key",
               weaponKey);
}

void WeaponBar::InitByLevel(int level, bool isRange) {
    const auto* catalogue = Singleton::TryGetSingleton<AllWeaponData>();
    ShowWeapon(catalogue != nullptr ? catalogue->GetWeaponByLevel(level, isRange) : nullptr,
               isRange ? "ranged level" : "level", level);
}

void WeaponBar::ShowWeapon(const WeaponStatsBase* weapon, const char* what, int value) {
    if (weapon == nullptr) {
        // The text is the once-key: InitByLevel(4, true) gives "weapon bar: no weapon of ranged
        // level 4". The bar's name is not in it, so a second bar failing on the same weapon logs
        // nothing.
        if (RunOnce::First(fmt::format("weapon bar: no weapon of {} {}", what, value))) {
            engine::Log::Warning("weapon bar '{}': no weapon of {} {}; the picture stays",
                                 Object().Name(), what, value);
        }
        return;
    }
    SetWeaponIcon(weapon->WeaponSprite());
}

void WeaponBar::SetWeaponIcon(engine::AssetRef<engine::Texture> sprite) {
    if (engine::Image* icon = weaponIcon.Get()) {
        icon->SetSprite(std::move(sprite));
    }
}

void WeaponBar::Show() {
    Object().SetActive(true);
}

void WeaponBar::Hide() {
    Object().SetActive(false);
}
