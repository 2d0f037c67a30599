#pragma once
// WeaponChangeUI: the head-up display's weapon switch. A press swaps the hero's selection between
// its melee and its ranged weapon; the button shows the selected weapon, the weapon a press
// switches to and, while the ranged weapon is selected, the icon and the hero's count of its
// ammunition (the resource type the weapon names as bulletType).
//
// - Hidden until the hero's ranged weapon is of a level above 0 (a level-0 weapon is owned but
//   not usable); then shown for good. Every change of the hero's weapon stats (a purchase, a
//   pick-up, the saved weapons loaded) checks again, and while the ranged weapon is usable that
//   check selects it: unlocking the pistol puts it in the hero's hands at once, and so does any
//   later weapon change, even a melee one.
// - Show fades the content in over 1 s (out-bounce) and only then takes touches; Hide stops
//   taking touches at once and fades out over 0.1 s. A tap on the hidden button is refused by its
//   group like any tap on a non-interactable button.
// - A press while the melee weapon is selected takes the ranged one; otherwise (ranged, or nothing
//   selected yet) the melee one. It redraws and plays Interactions_Weapon_Change.
// - The ammunition count follows the hero inventory's add and remove events: the format with the
//   count (0 when none is held), or empty while the melee weapon is selected. The format comes
//   from the editor and has one placeholder ("{0}"); an empty format shows nothing.
//
// Without a hero (or one without weapons) it stays hidden, logged once. Every subscription goes
// when the component is destroyed. Every part but the content is optional.
//
//   { "type": "WeaponChangeUI", "fields": { "content": { "ref": "group" },
//     "changeWeaponButton": { "ref": "button" }, "weaponImage": { "ref": "weapon" },
//     "otherWeaponImage": { "ref": "other" }, "bulletImageBG": { "ref": "ammo" },
//     "bulletImage": { "ref": "ammo-icon" }, "bulletCountText": { "ref": "ammo-count" },
//     "bulletCountTextFormat": "{0}" } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <string>

class CharactersWeaponController;
class InventoryDataHolder;
class PlayerController;
class WeaponStatsBase;

class WeaponChangeUI final : public engine::Component {
public:
    static constexpr float ShowSeconds = 1.0f;
    static constexpr float HideSeconds = 0.1f;

    // Editor data.
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Button> changeWeaponButton;
    engine::Ref<engine::Image> weaponImage;
    engine::Ref<engine::Image> otherWeaponImage;
    engine::Ref<engine::Image> bulletImageBG;
    engine::Ref<engine::Image> bulletImage;
    engine::Ref<engine::TextLabel> bulletCountText;
    std::string bulletCountTextFormat;

    void OnStart() override;
    void OnDestroyed() override;

    // Selects the ranged weapon and shows the button once it is usable; hides it otherwise.
    void CheckToShow();
    void Show();
    void Hide();
    void SetupVisuals();
    void UpdateBulletCount();
    void OnChangeWeaponButtonClick();

    // Shown: last asked to show (the fade may still run).
    bool IsShown() const { return shown; }

    FIELDS_FRIEND(WeaponChangeUI);

private:
    CharactersWeaponController* Weapons() const;
    InventoryDataHolder* Inventory() const;
    void FadeTo(float alpha, float seconds);

    engine::Ref<PlayerController> playerController;
    engine::ScopedSubscription statsSubscription;
    engine::ScopedSubscription addSubscription;
    engine::ScopedSubscription removeSubscription;
    engine::EventToken clickToken = 0;
    engine::Tween fade;
    bool shown = false;
};
RECORD_FIELDS(WeaponChangeUI, content, changeWeaponButton, weaponImage, otherWeaponImage,
              bulletImageBG, bulletImage, bulletCountText, bulletCountTextFormat);
