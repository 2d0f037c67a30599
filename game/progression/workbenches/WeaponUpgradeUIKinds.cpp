// The two upgrade panels' own parts: which events they hear, which weapon is the hero's current
// one, and the melee panel's localised power word.

#include "game/foundation/hubs/UIController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/progression/workbenches/WeaponUpgradeUI.h"

namespace {

// Null when no PlayerController was registered at start or it is gone since; HeroWeapon then
// returns an empty reference and SetupMaxLevel shows power 0.
CharactersWeaponController* WeaponsOf(const engine::Ref<PlayerController>& player) {
    PlayerController* hero = player.Get();
    return hero != nullptr ? hero->PlayerWeaponController() : nullptr;
}

} // namespace

// --- Melee ---

void MelleeWeaponUpgradeUI::OnStart() {
    // The base part subscribes and hides but writes no power text, so the format may be built
    // after it.
    WeaponUpgradeUIBase::OnStart();
    SetupLocalization();
    languageToken =
        LocalizationHelper::OnChangeLanguage.Subscribe(*this, [this] { SetupLocalization(); });
}

// Drops the language subscription, then lets the base part call the virtual Unsubscribe. This
// works from a hook but not from the base destructor, where the call would no longer reach this
// class.
void MelleeWeaponUpgradeUI::OnDestroyed() {
    LocalizationHelper::OnChangeLanguage.Unsubscribe(languageToken);
    WeaponUpgradeUIBase::OnDestroyed();
}

// With powerTextFormat left at "+{0}" and no translation found, this gives "+{0} power", so a gain
// of 2 reads "+2 power". After a language change the new string is used from the next
// SetupNextLevel or SetupMaxLevel on.
void MelleeWeaponUpgradeUI::SetupLocalization() {
    const LocalizedMessage word = LocalizationHelper::GetLocalizedMessage(powerTextFormat_code);
    localizedPowerFormat =
        powerTextFormat + " " + (word.hasLocalization ? word.text : powerTextFormat_default);
}

// The push order is a contract with Unsubscribe, which takes tokens by index: 0 enter, 1 max
// level, 2 exit.
void MelleeWeaponUpgradeUI::Subscribe() {
    tokens.push_back(UIController::OnWeaponUpgradeAreaEnter.Subscribe(
        *this,
        [this](const Part& next, const Part& cur, engine::Transform& anchor, const Callback& buy) {
            Instance_OnWeaponUpgradeAreaEnter(next, cur, anchor, buy);
        }));
    tokens.push_back(
        UIController::OnWeaponUpgradeMaxLevel.Subscribe(*this, [this](engine::Transform& anchor) {
            UIController_OnWeaponUpgradeMaxLevel(anchor);
        }));
    tokens.push_back(UIController::OnWeaponUpgradeAreaExit.Subscribe(
        *this, [this] { Instance_OnWeaponUpgradeAreaExit(); }));
}

void MelleeWeaponUpgradeUI::Unsubscribe() {
    // Nothing is stored before OnStart, so the count tells whether there is anything to remove. A
    // further event needs its own index here and a new count.
    if (tokens.size() == 3) {
        UIController::OnWeaponUpgradeAreaEnter.Unsubscribe(tokens[0]);
        UIController::OnWeaponUpgradeMaxLevel.Unsubscribe(tokens[1]);
        UIController::OnWeaponUpgradeAreaExit.Unsubscribe(tokens[2]);
    }
    tokens.clear();
}

engine::AssetRef<WeaponStatsBase> MelleeWeaponUpgradeUI::HeroWeapon() const {
    CharactersWeaponController* weapons = WeaponsOf(player);
    return weapons != nullptr ? engine::AssetRef<WeaponStatsBase>(weapons->curMelleeWeapon)
                              : nullptr;
}

// --- Ranged ---

void RangeWeaponUpgradeUI::Subscribe() {
    tokens.push_back(UIController::OnRangeWeaponUpgradeEnter.Subscribe(
        *this,
        [this](const Part& next, const Part& cur, engine::Transform& anchor, const Callback& buy) {
            Instance_OnWeaponUpgradeAreaEnter(next, cur, anchor, buy);
        }));
    tokens.push_back(
        UIController::OnRangeWeaponMaxLevel.Subscribe(*this, [this](engine::Transform& anchor) {
            UIController_OnWeaponUpgradeMaxLevel(anchor);
        }));
    tokens.push_back(UIController::OnRangeWeaponUpgradeAreaExit.Subscribe(
        *this, [this] { Instance_OnWeaponUpgradeAreaExit(); }));
}

// Same index contract as the melee panel, against the ranged events; clearing the tokens makes a
// second call do nothing.
void RangeWeaponUpgradeUI::Unsubscribe() {
    if (tokens.size() == 3) {
        UIController::OnRangeWeaponUpgradeEnter.Unsubscribe(tokens[0]);
        UIController::OnRangeWeaponMaxLevel.Unsubscribe(tokens[1]);
        UIController::OnRangeWeaponUpgradeAreaExit.Unsubscribe(tokens[2]);
    }
    tokens.clear();
}

engine::AssetRef<WeaponStatsBase> RangeWeaponUpgradeUI::HeroWeapon() const {
    CharactersWeaponController* weapons = WeaponsOf(player);
    return weapons != nullptr ? engine::AssetRef<WeaponStatsBase>(weapons->curRangeWeapon)
                              : nullptr;
}
