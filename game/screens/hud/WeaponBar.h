#pragma once
// WeaponBar: a weapon's picture in a bar, as an offer screen shows the weapon a pack holds. Init
// shows the weapon of a key, InitByLevel the first weapon of a level (ranged or, for melee, the
// first of that level in the catalogue's key table), SetWeaponIcon a picture directly; Show and
// Hide switch the bar's object on and off.
//
// An unknown key or level leaves the picture as it was, logged once per key; without a weapon
// catalogue the same. Partial: the offer screens that place it are still to come; until then no
// shipped scene carries one.
//
//   { "type": "WeaponBar", "fields": { "weaponIcon": { "ref": "bar-icon" } } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Image.h"

class WeaponStatsBase;

class WeaponBar final : public engine::Component {
public:
    engine::Ref<engine::Image> weaponIcon;

    void Init(int weaponKey);
    void InitByLevel(int level, bool isRange);
    void SetWeaponIcon(engine::AssetRef<engine::Texture> sprite);
    void Show();
    void Hide();

    FIELDS_FRIEND(WeaponBar);

private:
    void ShowWeapon(const WeaponStatsBase* weapon, const char* what, int value);
};
RECORD_FIELDS(WeaponBar, weaponIcon);
