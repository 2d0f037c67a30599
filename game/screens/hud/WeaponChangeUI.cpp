/*
 * Runs the button that swaps the hero between melee and ranged weapon, with pictures of both and
 * the bullet count. A weapon stats change goes to CheckToShow, which shows or hides the switch; a
 * click swaps the weapon; inventory events refresh just the count. The selected weapon is not
 * stored here: SetupVisuals and UpdateBulletCount read it from the hero's weapon controller each
 * time, so they must run after the controller has changed its selection.
 */
#include "game/screens/hud/WeaponChangeUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/progression/weapons/WeaponStats.h"

#include <fmt/format.h>

namespace {

// Gives null for a melee weapon and for a null pointer alike, so callers can test the result
// without checking the selection first.
const RangeWeaponStats* AsRanged(const WeaponStatsBase* weapon) {
    return dynamic_cast<const RangeWeaponStats*>(weapon);
}

void SetSprite(const engine::Ref<engine::Image>& image, const WeaponStatsBase* weapon) {
    // A null weapon leaves the picture already there, it does not clear it.
    if (engine::Image* shown = image.Get(); shown != nullptr && weapon != nullptr) {
        shown->SetSprite(weapon->WeaponSprite());
    }
}

// The editor's format with the count; a format that does not hold one placeholder shows the
// plain count rather than a broken text.
std::string FormatCount(const std::string& format, int count) {
    try {
        return fmt::format(fmt::runtime(format), count);
    } catch (const fmt::format_error&) {
        return std::to_string(count);
    }
}

std::string IdOf(const WeaponStatsBase* weapon) {
    return weapon != nullptr ? weapon->WeaponUniqueIdentificator() : std::string("nothing");
}

} // namespace

CharactersWeaponController* WeaponChangeUI::Weapons() const {
    const PlayerController* hero = playerController.Get();
    return hero != nullptr ? hero->PlayerWeaponController() : nullptr;
}

InventoryDataHolder* WeaponChangeUI::Inventory() const {
    const PlayerController* hero = playerController.Get();
    return hero != nullptr ? hero->Inventory() : nullptr;
}

void WeaponChangeUI::OnStart() {
    playerController = Singleton::TryGetSingleton<PlayerController>();
    // Comes before the hero check, so a switch that finds no weapons has already lost its touches
    // and is fading out.
    Hide();
    CharactersWeaponController* weapons = Weapons();
    if (weapons == nullptr) {
        engine::Log::Warning("weapon switch '{}': no hero with weapons; it stays hidden",
                             Object().Name());
        return;
    }
    statsSubscription = weapons->OnWeaponStatsChange.SubscribeScoped([this] { CheckToShow(); });
    if (InventoryDataHolder* inventory = Inventory()) {
        // The event's type and total are ignored: the count is read afresh for the selected
        // weapon's bullet type, whichever resource changed.
        addSubscription =
            inventory->OnResourceAdd.SubscribeScoped([this](int, int) { UpdateBulletCount(); });
        removeSubscription =
            inventory->OnResourceRemove.SubscribeScoped([this](int, int) { UpdateBulletCount(); });
    }
    if (engine::Button* button = changeWeaponButton.Get()) {
        clickToken = button->OnClick.Subscribe(*this, [this] { OnChangeWeaponButtonClick(); });
    }
    SetupVisuals();
    // The stats event reports later changes; this call covers a ranged weapon the hero already
    // holds at start.
    CheckToShow();
}

void WeaponChangeUI::OnDestroyed() {
    statsSubscription.Reset();
    addSubscription.Reset();
    removeSubscription.Reset();
    if (engine::Button* button = changeWeaponButton.Get()) {
        button->OnClick.Unsubscribe(clickToken);
    }
    clickToken = 0;
    fade.Kill();
}

void WeaponChangeUI::CheckToShow() {
    CharactersWeaponController* weapons = Weapons();
    const RangeWeaponStats* ranged = weapons != nullptr ? weapons->CurRangeWeapon() : nullptr;
    // Without a ranged weapon nothing is touched: the switch stays as it was, which right after
    // OnStart means hidden.
    if (ranged == nullptr) {
        return;
    }
    if (ranged->WeaponLevel() > 0.0f) {
        // Taken before Show, because Show logs the selection and draws the pictures from it. This
        // runs on each stats change while the level is above 0, so such a change also puts the
        // ranged weapon in hand.
        weapons->TakeRangeWeapon();
        Show();
    } else {
        Hide();
    }
}

void WeaponChangeUI::FadeTo(float alpha, float seconds) {
    fade.Kill();
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        return;
    }
    // Ends fades on this group that were started elsewhere, which the kill of the own tween above
    // does not cover.
    engine::Tweens::KillTarget(*group);
    fade = engine::FadeTo(*group, alpha, seconds);
}

void WeaponChangeUI::Show() {
    // Show can be called again while the switch is up, since each stats change may lead here; the
    // flag limits the log line to the change from hidden to shown.
    if (!shown) {
        const CharactersWeaponController* weapons = Weapons();
        engine::Log::Info("weapon switch '{}': shown, '{}' selected", Object().Name(),
                          IdOf(weapons != nullptr ? weapons->CurSelectedWeaponStats() : nullptr));
    }
    shown = true;
    SetupVisuals();
    FadeTo(1.0f, ShowSeconds);
    fade.SetEase(engine::Ease::OutBounce);
    engine::Ref<engine::CanvasGroup> group = content;
    // Touches are granted at the end of the fade, so a half-visible button cannot be pressed. A
    // Hide in the meantime kills this tween, and the callback goes with it.
    fade.OnComplete([group] {
        if (engine::CanvasGroup* faded = group.Get()) {
            faded->SetInteractable(true);
            faded->SetBlocksTouches(true);
        }
    });
}

void WeaponChangeUI::Hide() {
    shown = false;
    if (engine::CanvasGroup* group = content.Get()) {
        // Cut off at once, not after the fade, so no click lands on the button while it
        // disappears.
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
    }
    FadeTo(0.0f, HideSeconds);
}

void WeaponChangeUI::SetupVisuals() {
    const CharactersWeaponController* weapons = Weapons();
    const WeaponStatsBase* selected =
        weapons != nullptr ? weapons->CurSelectedWeaponStats() : nullptr;
    if (selected == nullptr) {
        return;
    }
    const RangeWeaponStats* ranged = AsRanged(selected);
    SetSprite(weaponImage, selected);
    // The second picture is the weapon a click would bring: with the ranged weapon selected it is
    // the melee one, and the other way round. The cast gives both branches the same base pointer
    // type.
    SetSprite(otherWeaponImage,
              ranged != nullptr ? static_cast<const WeaponStatsBase*>(weapons->CurMelleeWeapon())
                                : weapons->CurRangeWeapon());
    if (engine::Image* background = bulletImageBG.Get()) {
        // The bullet background is switched off for a melee weapon, and UpdateBulletCount below
        // empties the text to match.
        background->Object().SetActive(ranged != nullptr);
    }
    if (ranged != nullptr) {
        if (engine::Image* icon = bulletImage.Get()) {
            if (const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>()) {
                icon->SetSprite(catalogue->GetResourceData(ranged->BulletType()).resourceSprite);
            }
        }
    }
    UpdateBulletCount();
}

void WeaponChangeUI::UpdateBulletCount() {
    engine::TextLabel* text = bulletCountText.Get();
    if (text == nullptr) {
        return;
    }
    const CharactersWeaponController* weapons = Weapons();
    const RangeWeaponStats* ranged =
        weapons != nullptr ? AsRanged(weapons->CurSelectedWeaponStats()) : nullptr;
    if (ranged == nullptr) {
        text->SetText("");
        return;
    }
    const InventoryDataHolder* inventory = Inventory();
    // Without an inventory the count reads 0, so a ranged weapon still shows a number.
    const int count = inventory != nullptr ? inventory->GetResource(ranged->BulletType()) : 0;
    text->SetText(FormatCount(bulletCountTextFormat, count));
}

void WeaponChangeUI::OnChangeWeaponButtonClick() {
    CharactersWeaponController* weapons = Weapons();
    if (weapons == nullptr) {
        return;
    }
    // By kind: the selection may still name a melee weapon that a newer one replaced.
    if (dynamic_cast<const MelleeWeaponStats*>(weapons->CurSelectedWeaponStats()) != nullptr) {
        weapons->TakeRangeWeapon();
    } else {
        // Also the branch for an empty selection: whatever is not a melee weapon leads to the
        // melee one.
        weapons->TakeMelleeWeapon();
    }
    engine::Log::Info("weapon switch '{}': the hero takes '{}'", Object().Name(),
                      IdOf(weapons->CurSelectedWeaponStats()));
    // The controller's change must come first; drawn earlier, the two pictures would still show
    // the weapons the old way round.
    SetupVisuals();
    AudioService::PlaySound(AudioKey::Interactions_Weapon_Change);
}
