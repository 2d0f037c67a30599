#pragma once
// ModifiersUI: the perk window of a level-up. When the level-up show has ended (the hub's
// OnLevelUpAnimationEnd with the new level index, the levels gained and the level-up's completion
// action) it offers one choice per level gained: the regular perk buttons with the offers of the
// regular entry at ModifierIndex, and, from requireLevelForRv on, a rewarded perk (the entry at
// RvModifierIndex) and a reroll, both paid with a rewarded ad or a reward ticket.
//
// A choice hides the window, reports the perk, and hands it to the perk service, whose listener
// (the hero's upgrade animation) continues with the next choice, then the extra perk window when
// the rewarded offers are allowed, then the completion: the level-up's action runs and
// OnModifiersUIHide is raised, which the level bar waits for before its interstitial check.
//
// No offer (the perk offers answer with an empty list: no remote offers and none in the editor
// data, or an entry whose keys all carry no perk): the window does not open, and the completion
// runs at once, so the level-up still completes and the interstitial check still follows. The
// same holds without the perk service or the global save data (logged).
//
// The offer indices move on before a choice is handed over, so that a next choice shown at once
// (a perk service with no animation listener runs the continuation immediately) shows the next
// offers. A level-up that arrives while one is being chosen (or while the extra window is open)
// adds its levels to the choices still to make; its action runs with the first one's at the
// completion. While a rewarded request runs
// (the ad is about to cover the screen) the regular perks take no press.
//
// Fades, delays and dissolves run on real time. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/perks/ModifierButtons.h"
#include "game/progression/perks/ModifiersUpgradesData.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class GlobalSaveData;
class Modifiers;
class ModifiersExtraUI;

class ModifiersUI final : public engine::Component {
public:
    using Callback = std::function<void()>;

    // The rewarded perk and the reroll.
    static constexpr const char* RvPlace = "ad_rewarded_change_perks";
    static constexpr float FadeSeconds = 0.5f;

    // Editor-set.
    engine::Ref<ModifiersExtraUI> extraUI;
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::TextLabel> levelText;
    engine::Ref<ModifiersRerollButton> rerollButton;
    // Regular and rewarded, in display order; the k-th regular button shows the k-th offer of
    // the entry.
    std::vector<engine::Ref<ModifierButton>> buttons;
    engine::Ref<engine::TextLabel> adsText;
    engine::Ref<engine::TextLabel> ticketsText;
    std::vector<engine::Ref<engine::ParticleEmitter>> particles;
    float rerollDelay = 0.65f;
    float animationCompleteTime = 1.0f;

    // Subscribes to the hub, the buttons and the ticket count; takes the services.
    void OnStart() override;
    void OnDestroyed() override;

    void OnLevelUpAnimationEnd(int level, int receivedLevels, const Callback& callback);
    // The offers at the current indices, then Show and Redraw; with no offer, the completion.
    void ShowPlayerUpgrades();
    void Show();
    void Hide();
    void Redraw();
    void UpdateUpgradeData();
    void InitRerollButton();
    void InitModifiersButtons();
    void SetLevelText(int level);
    void UpdateAdsText();
    void RerollModifiers();
    void OnModifierSelected(const ModifierUpgrade& upgrade);
    void ShowExtraUI();
    // Runs the level-up's action(s) once and raises OnModifiersUIHide.
    void OnUpgradeCompleteCallback();

    // The level number the current choice is for: playerLevel - levelUpgradesCount + 1.
    int GetCurrentUpgradeLevel() const { return playerLevel - levelUpgradesCount + 1; }
    bool IsMoreUpgradesAvailable() const { return levelUpgradesCount > 0; }
    bool IsExtraUIAvailable() const;
    static bool IsNoInternetConnection();

    // What the window holds, for the game's other parts and tests.
    bool IsChoosing() const { return choosing; }
    int LevelUpgradesCount() const { return levelUpgradesCount; }
    int PlayerLevel() const { return playerLevel; }
    bool IsRvEnabled() const { return isRvEnabled; }
    const std::vector<ModifierUpgrade>& CurrentUpgrades() const { return currentUpgrades; }
    const std::optional<ModifierUpgrade>& CurrentRvUpgrade() const { return currentRvUpgrade; }

    // The text of an offer from the presentation asset: the full or the rewarded text, else the
    // row's default text, else the key's name with the value ("AttackDamageMelee +{0}").
    static std::string OfferText(const Modifiers* perks, ModifierKey key, bool rewarded);
    // The picture named by a presentation path (one shared texture per path).
    static engine::AssetRef<engine::Texture> SpriteOf(const std::string& path);
    static engine::AssetRef<engine::Texture> IconOf(const Modifiers* perks, ModifierKey key);
    static engine::AssetRef<engine::Texture> UnderlayOf(const Modifiers* perks, ModifierKey key);
    // "AttackDamageMelee +0.03, MaxHp +3", for the log.
    static std::string Describe(const std::vector<ModifierUpgrade>& upgrades);

    FIELDS_FRIEND(ModifiersUI);

private:
    // After a choice: the next choice, the extra window, or the completion.
    void NextStep();
    // After the extra window: the choices of a level-up that came in meanwhile, else the
    // completion.
    void AfterExtraUI();
    void OnRegularPressed(const ModifierUpgrade& upgrade, ModifierButton& button);
    void OnRvPressed(ModifierButton& button);
    void OnRerollPressed();
    // The rewarded rules: no network, a request already running, no ad and no ticket. Runs
    // `earned` when the reward is earned.
    void TryRewarded(engine::Transform& at, std::function<void()> earned);
    bool TicketsHeld() const;
    void FadeTo(float alpha);
    Callback Once(void (ModifiersUI::*step)());
    const ModifiersUpgradesData* Offers() const;

    std::vector<ModifierUpgrade> currentUpgrades;
    std::optional<ModifierUpgrade> currentRvUpgrade;
    std::vector<Callback> modifierSelectCallback;
    bool isRvEnabled = false;
    int playerLevel = 0;
    int levelUpgradesCount = 0;
    bool choosing = false;
    bool rewardedPending = false;

    engine::Ref<Modifiers> modifiers;
    engine::Ref<GlobalSaveData> globalSaveData;
    engine::Tween fade;
    engine::Tween switchOff;
    engine::Tween rerollStep;
};
RECORD_FIELDS(ModifiersUI, extraUI, content, levelText, rerollButton, buttons, adsText, ticketsText,
              particles, rerollDelay, animationCompleteTime);
