#pragma once
// The perk re-choice window, opened by the hub's OnPerksChangeUIShow (the PerksChanger spot, with
// 10 reward tickets or more). The player picks again one of two perks per row, one row fewer
// than the hero's level index: row i shows the first two offers of entry i of the regular offers
// (by position, not looped). Once every row is picked the exchange button grows in; Exchange sets
// every perk to its start value plus the picks of its key (nothing halved, the bounds apply),
// saves the perks and takes 10 tickets. Cancel closes the window and costs nothing.
//
// When the offers cannot fill every row (fewer entries than rows, or an entry with fewer than two
// offers) the window shows no rows and only cancel works: an exchange with fewer picks than the
// levels gained would take perks away from the player. Exchange also refuses, changing nothing,
// when the tickets have fallen below 10 since the window opened, or without the perk service.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/perks/ModifiersUpgradesData.h"

#include <vector>

class Modifiers;
class ModifiersVerticalUI;

// One row: two perk buttons whose image shows the perk's icon, each with its text.
class ModifiersVerticalSelector final : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::Button> leftModifier;
    engine::Ref<engine::Button> rightModifier;
    engine::Ref<engine::TextLabel> leftText;
    engine::Ref<engine::TextLabel> rightText;

    // Shows the first two offers and remembers the window that takes the pick.
    void Init(const std::vector<ModifierUpgrade>& modifiers, ModifiersVerticalUI& owner);
    // Both buttons stop taking presses and the window gets that offer.
    void Pick(int side);

    const std::vector<ModifierUpgrade>& ModifiersList() const { return modifiersList; }

    FIELDS_FRIEND(ModifiersVerticalSelector);

private:
    void Show(engine::Button* button, engine::TextLabel* text, const ModifierUpgrade& upgrade);

    std::vector<ModifierUpgrade> modifiersList;
    engine::Ref<ModifiersVerticalUI> owner;
    bool bound = false;
};
RECORD_FIELDS(ModifiersVerticalSelector, leftModifier, rightModifier, leftText, rightText);

class ModifiersVerticalUI final : public engine::Component {
public:
    static constexpr int ExchangePrice = 10;
    static constexpr float ExchangeGrowSeconds = 0.4f;
    // The list is laid out a moment after it is filled; the scroll is put to the bottom again.
    static constexpr float ScrollResetSeconds = 0.05f;

    // Editor-set.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::Transform> content; // parent of the rows
    engine::Ref<ModifiersVerticalSelector> selectorTemplate;
    engine::Ref<engine::Button> exchangeButton;
    engine::Ref<engine::Button> cancelButton;

    void OnStart() override;
    void OnDestroyed() override;

    void Fill();
    void PickModifier(const ModifierUpgrade& upgrade);
    void Exchange();
    void Cancel();
    void SetVertical(float position);

    int TargetModifiers() const { return targetModifiers; }
    int CurrentSelectedModifiers() const { return currentSelectedModifiers; }
    const std::vector<ModifierUpgrade>& PickedModifiers() const { return pickedModifiers; }
    std::vector<ModifiersVerticalSelector*> Selectors() const;

    FIELDS_FRIEND(ModifiersVerticalUI);

private:
    void SetShown(bool shown);
    void DestroyRows();
    // The hero's level index, or -1 (logged) when nothing keeps it.
    int LevelIndex() const;

    std::vector<engine::Ref<ModifiersVerticalSelector>> selectors;
    std::vector<ModifierUpgrade> pickedModifiers;
    int targetModifiers = 0;
    int currentSelectedModifiers = 0;
    engine::Ref<Modifiers> modifiers;
    engine::Tween scrollReset;
    engine::Tween exchangeGrow;
};
RECORD_FIELDS(ModifiersVerticalUI, canvasGroup, scrollRect, content, selectorTemplate,
              exchangeButton, cancelButton);
