// The perk window's choices: a regular perk, the rewarded perk, the reroll, and what follows a
// choice (the next one, the extra window, the completion).

#include "game/progression/perks/ModifiersUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/ModifiersExtraUI.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

// The stored index only counts up and is not wrapped here; ModifiersUpgradesData::GetLoopedIndex
// wraps it at lookup. With 3 entries a stored 4 picks the entry at position 1.
void Advance(StoredValue<int>& index) {
    index.SetValue(index.Value() + 1);
}

} // namespace

void ModifiersUI::OnRegularPressed(const ModifierUpgrade& upgrade, ModifierButton& button) {
    // While a rewarded request runs its reward is still due for this choice: a regular pick in
    // between would take two perks for one level.
    if (!choosing || rewardedPending) {
        return;
    }
    button.AnimateIcon();
    // Only the regular index moves, so a rewarded offer that was not taken stays at its own index
    // for the next choice. The step comes before OnModifierSelected because that call can run the
    // next choice before it returns.
    if (GlobalSaveData* save = globalSaveData.Get()) {
        Advance(save->data->modifierIndex);
    }
    OnModifierSelected(upgrade);
}

void ModifiersUI::OnRvPressed(ModifierButton& button) {
    if (!choosing) {
        return;
    }
    // The reward can arrive long after the press, so the button is held by a reference that is
    // checked again then. The raw this in the lambda is covered by TryRewarded, which calls earned
    // only once it has found the window alive.
    engine::Ref<ModifierButton> pressed(&button);
    TryRewarded(button.GetTransform(), [this, pressed] {
        // The offer is read when the reward arrives, not at the press, so it has to be checked
        // again here.
        if (!currentRvUpgrade) {
            return;
        }
        if (ModifierButton* live = pressed.Get()) {
            live->AnimateIcon();
        }
        if (GlobalSaveData* save = globalSaveData.Get()) {
            Advance(save->data->rvModifierIndex);
        }
        OnModifierSelected(*currentRvUpgrade);
    });
}

void ModifiersUI::OnRerollPressed() {
    ModifiersRerollButton* reroll = rerollButton.Get();
    if (!choosing || reroll == nullptr) {
        return;
    }
    TryRewarded(reroll->GetTransform(), [this] {
        // Once per choice: the button comes back with the next redraw.
        if (ModifiersRerollButton* shown = rerollButton.Get()) {
            shown->Show(false);
        }
        RerollModifiers();
    });
}

void ModifiersUI::TryRewarded(engine::Transform& at, std::function<void()> earned) {
    // Read up front because both pop-ups below open at the pressed control's position.
    const glm::vec3 where = at.WorldPosition();
    if (IsNoInternetConnection()) {
        UIController::InvokeNoInternetPopUp(where);
        return;
    }
    // One request at a time: a second press while an ad plays would buy the perk twice.
    if (rewardedPending) {
        return;
    }
    // Set before the request so that a callback running inside TryShowRewarded can clear it. Set
    // afterwards, it would stay true with no callback left to come, and the regular and rewarded
    // presses would be refused from then on.
    rewardedPending = true;
    engine::Ref<ModifiersUI> self(this);
    ADSController::RewardedCompleteType type = ADSController::RewardedCompleteType::None;
    const bool served =
        ADSController::TryShowRewarded(RvPlace, type, [self, earned](bool rewarded) {
            ModifiersUI* live = self.Get();
            if (live == nullptr) {
                return;
            }
            // Cleared whether or not the reward was earned, so that an ad closed early gives the
            // regular perks back. It comes before earned(), which may already show the next
            // choice, and that choice must accept presses.
            live->rewardedPending = false;
            // A window that finished its choice meanwhile (no longer choosing) takes nothing.
            if (rewarded && live->choosing) {
                earned();
            }
        });
    // A request that was not served has no result to wait for, so the flag is released here.
    if (!served) {
        rewardedPending = false;
        UIController::InvokeOnShowNoAdsUIPopUp(where);
    }
}

// Moves both offer indices but leaves levelUpgradesCount alone: the same level's choice is still
// due, only with other offers. Regular index 2 and rewarded index 1 become 3 and 2.
void ModifiersUI::RerollModifiers() {
    if (GlobalSaveData* save = globalSaveData.Get()) {
        Advance(save->data->modifierIndex);
        Advance(save->data->rvModifierIndex);
    }
    UpdateUpgradeData();
    engine::Log::Info("perk window: rerolled, offers {}{}", Describe(currentUpgrades),
                      currentRvUpgrade ? "; rewarded " + Describe({*currentRvUpgrade})
                                       : std::string());
    // currentUpgrades already holds the new offers, while the buttons are not set up for them
    // until the delayed step below. Input stays off in between, so that no press lands on a button
    // that is dissolving.
    if (engine::CanvasGroup* group = content.Get()) {
        group->SetInteractable(false);
    }
    for (const engine::Ref<ModifierButton>& ref : buttons) {
        ModifierButton* button = ref.Get();
        if (button != nullptr && button->IsActiveAndEnabled()) {
            button->Dissolve(0.0f, 1.0f, button->dissolveTime);
        }
    }
    engine::Ref<ModifiersUI> self(this);
    // The wait gives the dissolve time to play before the buttons change. The window may be gone
    // by then, hence the checked reference instead of this.
    rerollStep = engine::Tweens::After(rerollDelay, [self] {
                     ModifiersUI* live = self.Get();
                     if (live == nullptr) {
                         return;
                     }
                     if (live->currentUpgrades.empty()) {
                         // The next entry holds no perk: nothing to choose from, the level-up
                         // goes on.
                         live->Hide();
                         live->OnUpgradeCompleteCallback();
                         return;
                     }
                     live->InitModifiersButtons();
                     if (engine::CanvasGroup* group = live->content.Get()) {
                         group->SetInteractable(true);
                     }
                 }).SetTarget(*this);
}

void ModifiersUI::OnModifierSelected(const ModifierUpgrade& upgrade) {
    Hide();
    // The count drops before the log line, so GetCurrentUpgradeLevel already names the next choice
    // and the log takes 1 off. With playerLevel 7 and 2 choices left, this one is for level 6;
    // afterwards the count is 1, the getter gives 7, and the log prints 6.
    --levelUpgradesCount;
    engine::Log::Info("perk window: perk chosen, {} (level {})", Describe({upgrade}),
                      GetCurrentUpgradeLevel() - 1);
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->OnModifierSelected(upgrade);
    }
    // Decided when the animation ends: a level-up that came in meanwhile adds choices.
    Callback next = Once(&ModifiersUI::NextStep);
    Modifiers* perks = modifiers.Get();
    // Without the perk service there is no animation to wait for, so the flow moves on at once and
    // the level-up's action still gets its turn.
    if (perks == nullptr) {
        next();
        return;
    }
    // choosing stays true while the upgrade animation plays; it ends only in
    // OnUpgradeCompleteCallback, so the level-up counts as unfinished until then.
    perks->UpgradeModifier(upgrade.key, upgrade.addValue, next);
}

void ModifiersUI::NextStep() {
    // Remaining choices come before the extra window, so a level-up worth 2 levels shows two
    // choices and then the extra window at most once.
    if (IsMoreUpgradesAvailable()) {
        ShowPlayerUpgrades();
    } else if (IsExtraUIAvailable()) {
        ShowExtraUI();
    } else {
        OnUpgradeCompleteCallback();
    }
}

void ModifiersUI::ShowExtraUI() {
    ModifiersExtraUI* extra = extraUI.Get();
    // When Init answers false the extra window has not taken over the flow, so the completion has
    // to run from here or the level-up would hang.
    if (extra == nullptr || !extra->Init(Once(&ModifiersUI::AfterExtraUI), TicketsHeld())) {
        OnUpgradeCompleteCallback();
    }
}

void ModifiersUI::AfterExtraUI() {
    // A level-up that came in while the extra window was open still gets its choices.
    if (IsMoreUpgradesAvailable()) {
        ShowPlayerUpgrades();
    } else {
        OnUpgradeCompleteCallback();
    }
}

void ModifiersUI::OnUpgradeCompleteCallback() {
    // choosing works as a latch: a second call for the same level-up returns here, so the actions
    // do not run twice and the hide event is not raised again.
    if (!choosing) {
        return;
    }
    choosing = false;
    levelUpgradesCount = 0;
    // The state is reset and the list moved to a local before any action runs. An action that
    // starts another level-up then finds a finished window, and adding to modifierSelectCallback
    // cannot disturb this loop.
    std::vector<Callback> callbacks = std::move(modifierSelectCallback);
    modifierSelectCallback.clear();
    for (const Callback& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
    // Raised after the last action, so listeners see the level-up's own work already done.
    UIController::InvokeOnModifiersUIHide();
}

// --- Presentation ---

std::string ModifiersUI::OfferText(const Modifiers* perks, ModifierKey key, bool rewarded) {
    if (perks != nullptr && perks->help) {
        const ModifiersHelpData& help = *perks->help;
        const auto& table =
            rewarded ? help.localizedModifiersTextExtra : help.localizedModifiersText;
        // A missing rewarded text does not fall back to the regular localised one; it goes on to
        // the row's default text. The {0} placeholder is not filled in by this method.
        if (auto found = table.find(key); found != table.end()) {
            return found->second;
        }
        // Before the first localisation (0.1 s after the perk service starts), or no row.
        for (const ModifierData& row : help.data) {
            if (row.key == key && !row.defaultText.empty()) {
                return row.defaultText;
            }
        }
    }
    return EnumName(key) + " +{0}";
}

engine::AssetRef<engine::Texture> ModifiersUI::SpriteOf(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    // The map holds a strong reference to each texture until the program ends, so a path is loaded
    // once and its picture is not released in between. It has no lock and relies on main-thread
    // use.
    static std::map<std::string, engine::AssetRef<engine::Texture>> sprites;
    auto& sprite = sprites[path];
    if (!sprite) {
        sprite = std::make_shared<engine::Texture>(path);
    }
    return sprite;
}

engine::AssetRef<engine::Texture> ModifiersUI::IconOf(const Modifiers* perks, ModifierKey key) {
    if (perks == nullptr || !perks->help) {
        return {};
    }
    // A key the help data has no row for costs only the picture: the exception becomes an empty
    // reference and the offer can still be shown.
    try {
        return SpriteOf(perks->help->GetModifierIconByKey(key));
    } catch (const std::out_of_range&) {
        return {};
    }
}

engine::AssetRef<engine::Texture> ModifiersUI::UnderlayOf(const Modifiers* perks, ModifierKey key) {
    if (perks == nullptr || !perks->help) {
        return {};
    }
    try {
        return SpriteOf(perks->help->GetModifierUnderlayByKey(key));
    } catch (const std::out_of_range&) {
        return {};
    }
}

std::string ModifiersUI::Describe(const std::vector<ModifierUpgrade>& upgrades) {
    std::string text;
    for (const ModifierUpgrade& upgrade : upgrades) {
        // The separator depends on the text built so far, so it is left out before the first perk.
        text += fmt::format("{}{} +{}", text.empty() ? "" : ", ", EnumName(upgrade.key),
                            ModifiersHelpData::FormatNumber(upgrade.addValue));
    }
    return text.empty() ? "nothing" : text;
}
