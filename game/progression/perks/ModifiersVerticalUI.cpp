/*
 * Runs a window that clones rows of two offers from a template, gathers one pick per row and turns
 * the picks into new perk values. A UIController event leads to Fill, which clears the last round
 * and builds the rows. A press goes through the row's Pick to PickModifier, which counts it
 * against targetModifiers and enables the exchange button when the two are equal. Exchange and
 * Cancel both hide the window and destroy the rows, while the picks and counts stay until the next
 * Fill. Rows and window hold each other through engine::Ref and check it before use.
 */
#include "game/progression/perks/ModifiersVerticalUI.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/ModifiersUI.h"
#include "game/progression/perks/PlayerLevelSource.h"

#include <map>

// --- ModifiersVerticalSelector ---

void ModifiersVerticalSelector::Init(const std::vector<ModifierUpgrade>& modifiers,
                                     ModifiersVerticalUI& window) {
    // The row keeps its own copy of the offers, so a later press reads this list and not the table
    // the window passed in.
    modifiersList = modifiers;
    owner = engine::Ref<ModifiersVerticalUI>(&window);
    // Init may run again on the same row: the new offers replace the old ones, but a second
    // subscription would make one press count as two picks. The handlers pass only a side, and
    // Pick looks up the offer at press time.
    if (!bound) {
        bound = true;
        if (engine::Button* left = leftModifier.Get()) {
            left->OnClick.Subscribe(*this, [this] { Pick(0); });
        }
        if (engine::Button* right = rightModifier.Get()) {
            right->OnClick.Subscribe(*this, [this] { Pick(1); });
        }
    }
    if (modifiersList.size() >= 2) {
        Show(leftModifier.Get(), leftText.Get(), modifiersList[0]);
        Show(rightModifier.Get(), rightText.Get(), modifiersList[1]);
    }
}

void ModifiersVerticalSelector::Show(engine::Button* button, engine::TextLabel* text,
                                     const ModifierUpgrade& upgrade) {
    const Modifiers* perks = Singleton::TryGetSingleton<Modifiers>();
    if (button != nullptr) {
        button->SetInteractable(true);
        if (auto* image = button->Object().Find<engine::Image>()) {
            image->SetSprite(ModifiersUI::IconOf(perks, upgrade.key));
        }
    }
    if (text != nullptr) {
        // The value as the offer adds it, unlike the perk window's percent form.
        text->SetText(
            ModifiersHelpData::FormatOne(ModifiersUI::OfferText(perks, upgrade.key, false),
                                         ModifiersHelpData::FormatNumber(upgrade.addValue)));
    }
}

// The side is an index into modifiersList, 0 for left and 1 for right. A side without an offer
// returns before the buttons are touched, so the row stays open.
void ModifiersVerticalSelector::Pick(int side) {
    if (static_cast<std::size_t>(side) >= modifiersList.size()) {
        return;
    }
    // Both buttons are locked before the window hears of the pick. This keeps a row to one pick,
    // which the window relies on because it counts picks without knowing which row they came from.
    for (engine::Button* button : {leftModifier.Get(), rightModifier.Get()}) {
        if (button != nullptr) {
            button->SetInteractable(false);
        }
    }
    if (ModifiersVerticalUI* window = owner.Get()) {
        window->PickModifier(modifiersList[static_cast<std::size_t>(side)]);
    }
}

// --- ModifiersVerticalUI ---

void ModifiersVerticalUI::OnStart() {
    // The perk service is looked up just this once, so it has to be registered before the window
    // starts. The save data, in contrast, is looked up at each exchange.
    if (auto* perks = Singleton::TryGetSingleton<Modifiers>()) {
        modifiers = engine::Ref<Modifiers>(perks);
    }
    UIController::OnPerksChangeUIShow.Subscribe(*this, [this] { Fill(); });
    if (engine::Button* button = exchangeButton.Get()) {
        button->OnClick.Subscribe(*this, [this] { Exchange(); });
    }
    if (engine::Button* button = cancelButton.Get()) {
        button->OnClick.Subscribe(*this, [this] { Cancel(); });
    }
}

void ModifiersVerticalUI::OnDestroyed() {
    // Both tweens act on this window or its button, so neither may run on after the component is
    // gone.
    scrollReset.Kill();
    exchangeGrow.Kill();
}

// Rows whose object has gone are left out, so the result can be shorter than the stored list. The
// pointers are plain ones and serve only until the rows are destroyed by the next Fill, Exchange
// or Cancel.
std::vector<ModifiersVerticalSelector*> ModifiersVerticalUI::Selectors() const {
    std::vector<ModifiersVerticalSelector*> rows;
    for (const engine::Ref<ModifiersVerticalSelector>& row : selectors) {
        if (row.Get() != nullptr) {
            rows.push_back(row.Get());
        }
    }
    return rows;
}

int ModifiersVerticalUI::LevelIndex() const {
    const auto* level = Singleton::TryGetSingleton<PlayerLevelSource>();
    if (level == nullptr) {
        engine::Log::Error("perk re-choice window '{}': nothing keeps the hero's level; no perk "
                           "can be chosen anew",
                           Object().Name());
        return -1;
    }
    return level->PlayerLevel();
}

void ModifiersVerticalUI::Fill() {
    DestroyRows();
    pickedModifiers.clear();
    // Level index 4 gives 3 rows. Index 1 gives 0, index 0 gives -1 and a missing level source
    // gives -2; with these no row is made and Exchange refuses.
    targetModifiers = LevelIndex() - 1;
    currentSelectedModifiers = 0;
    if (engine::Button* button = exchangeButton.Get()) {
        button->SetInteractable(false);
        // Scale 0 keeps the button out of sight until the last pick; PickModifier grows it from
        // there.
        button->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    if (engine::Button* button = cancelButton.Get()) {
        button->SetInteractable(true);
    }
    const Modifiers* perks = modifiers.Get();
    const ModifiersVerticalSelector* row = selectorTemplate.Get();
    if (perks != nullptr && row != nullptr && targetModifiers > 0) {
        const std::vector<ModifierUpgradeData>& entries = perks->upgrades->upgrades;
        // The entry count is tested first, so the loop below can index up to targetModifiers
        // without running past the end. With 3 entries for 4 rows the loop is not entered at all.
        bool enough = entries.size() >= static_cast<std::size_t>(targetModifiers);
        for (int i = 0; enough && i < targetModifiers; ++i) {
            enough = entries[static_cast<std::size_t>(i)].modifiers.size() >= 2;
        }
        if (!enough) {
            engine::Log::Error("perk re-choice window: the offers cannot fill {} rows of two "
                               "perks ({} entries); nothing can be chosen anew",
                               targetModifiers, entries.size());
        }
        // Either all rows are made or none. A partial set could never reach targetModifiers picks.
        for (int i = 0; enough && i < targetModifiers; ++i) {
            ModifiersVerticalSelector& made = engine::Clone(*row, content.Get());
            made.Object().SetActive(true);
            made.Init(entries[static_cast<std::size_t>(i)].modifiers, *this);
            selectors.emplace_back(&made);
        }
    } else if (row == nullptr) {
        engine::Log::Error("perk re-choice window '{}' has no row template", Object().Name());
    }
    SetShown(true);
    SetVertical(0.0f);
    // The delayed call holds a Ref instead of the bare this pointer, so it does nothing if the
    // window has gone in the meantime.
    engine::Ref<ModifiersVerticalUI> self(this);
    scrollReset = engine::Tweens::After(ScrollResetSeconds, [self] {
                      if (ModifiersVerticalUI* live = self.Get()) {
                          live->SetVertical(0.0f);
                      }
                  }).SetTarget(*this);
    engine::Log::Info("perk re-choice window: opens with {} rows to pick",
                      static_cast<int>(selectors.size()));
}

void ModifiersVerticalUI::PickModifier(const ModifierUpgrade& upgrade) {
    pickedModifiers.push_back(upgrade);
    ++currentSelectedModifiers;
    // Equality makes the button appear once, at the last pick: with 3 rows the first two picks
    // return here and the third goes on.
    if (currentSelectedModifiers != targetModifiers) {
        return;
    }
    if (engine::Button* button = exchangeButton.Get()) {
        button->SetInteractable(true);
        engine::Transform& placement = button->GetTransform();
        placement.SetLocalScale(glm::vec3(0.0f));
        // OutBack overshoots the final size a little and then settles on it.
        exchangeGrow = engine::ScaleTo(placement, 1.0f, ExchangeGrowSeconds)
                           .SetEase(engine::Ease::OutBack)
                           .SetRealTime();
    }
}

void ModifiersVerticalUI::Exchange() {
    SetShown(false);
    // The rows can go before the perks are written because pickedModifiers holds copies of the
    // offers. A refused exchange has therefore also closed the window.
    DestroyRows();
    Modifiers* perks = modifiers.Get();
    auto* save = Singleton::TryGetSingleton<GlobalSaveData>();
    const int tickets = save != nullptr ? save->data->rewardTickets.Value() : 0;
    // Missing save data reads as 0 tickets. The checks all come before the first write, so a
    // refusal leaves both perks and tickets as they were.
    if (perks == nullptr || save == nullptr || targetModifiers <= 0 ||
        currentSelectedModifiers != targetModifiers || tickets < ExchangePrice) {
        engine::Log::Warning("perk re-choice window: the exchange is refused ({} of {} picks, "
                             "{} tickets); no perk changes and nothing is paid",
                             currentSelectedModifiers, targetModifiers, tickets);
        return;
    }
    std::map<ModifierKey, float> added;
    // Picks of the same key add up: two picks of 5 and 10 become one entry of 15.
    for (const ModifierUpgrade& pick : pickedModifiers) {
        added[pick.key] += pick.addValue;
    }
    // The loop covers every perk, not just the picked ones. For a key without a pick, added[key]
    // creates an entry of 0, so that perk falls back to its default and earlier gains are dropped.
    // A default of 100 with 15 picked becomes 115, whatever the value was before.
    for (const auto& [key, modifier] : perks->GetAllModifierByKey()) {
        perks->SetModifierValue(key, modifier->DefaultValue() + added[key]);
    }
    // The perks and the tickets are written in this one call, so the frame's one flush stores
    // them together: never the tickets spent without the perks chosen.
    perks->Save();
    save->data->rewardTickets.SetValue(tickets - ExchangePrice);
    engine::Log::Info("perk re-choice window: perks chosen anew, {}; {} tickets left",
                      ModifiersUI::Describe(pickedModifiers), tickets - ExchangePrice);
}

void ModifiersVerticalUI::Cancel() {
    SetShown(false);
    for (engine::Button* button : {exchangeButton.Get(), cancelButton.Get()}) {
        if (button != nullptr) {
            // Fill enables the cancel button again at the next opening; the exchange button waits
            // for a full set of picks.
            button->SetInteractable(false);
        }
    }
    DestroyRows();
}

void ModifiersVerticalUI::SetVertical(float position) {
    if (engine::ScrollView* view = scrollRect.Get()) {
        view->SetVerticalNormalizedPosition(position);
    }
}

void ModifiersVerticalUI::SetShown(bool shown) {
    // A grow of the exchange button still running from the last opening would show it before
    // any pick of the next one.
    exchangeGrow.Kill();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        // Alpha alone would leave an invisible window that still takes touches, so all three
        // settings change together.
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetInteractable(shown);
        group->SetBlocksTouches(shown);
    }
}

void ModifiersVerticalUI::DestroyRows() {
    for (const engine::Ref<ModifiersVerticalSelector>& row : selectors) {
        if (ModifiersVerticalSelector* live = row.Get()) {
            engine::Destroy(live->Object());
        }
    }
    // Cleared even when some rows were already gone, so the next Fill starts from an empty list.
    selectors.clear();
}
