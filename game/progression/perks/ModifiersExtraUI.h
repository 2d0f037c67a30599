#pragma once
// ModifiersExtraUI: the extra perk window that may follow the last choice of a level-up. It
// offers the extra entry at ExtraModifierIndex for a rewarded ad or a reward ticket (its rewarded
// button, and the perk's big icon when extraUpgradeIconButtonEnabled), or a way on without it
// (continue).
//
// Taking the perk hides the window, reports the perk, moves ExtraModifierIndex on and hands the
// perk to the perk service with the kept action (the perk window's completion), which the hero's
// upgrade animation runs when it ends. Continue hides the window and runs the kept action at once.
// Either way, 1 s of real time after its fade-out has ended the window raises OnModifiersUIHide
// once more and switches its content off.
//
// Init answers false and shows nothing when there is no extra offer (an empty list, or an entry
// without a perk): the caller completes the level-up itself.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/perks/ModifierButtons.h"
#include "game/progression/perks/ModifiersUpgradesData.h"

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

class GlobalSaveData;
class Modifiers;

class ModifiersExtraUI final : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* RvPlace = "ad_rewarded_get_extra_perk";
    static constexpr float FadeSeconds = 0.5f;
    // Real time between the end of the fade-out and the hub's hide event.
    static constexpr float HiddenEventDelay = 1.0f;

    // Editor-set.
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::TextLabel> adsText;
    engine::Ref<engine::TextLabel> ticketsText;
    engine::Ref<engine::Button> modifierButton; // the perk's icon, a button
    engine::Ref<ModifierButton> rvButton;
    engine::Ref<engine::Button> continueButton;
    std::vector<engine::Ref<engine::ParticleEmitter>> particles;

    void OnDestroyed() override;

    // Keeps the action and the ticket flag, takes the offer and shows it; false (nothing shown,
    // the action not kept) without an offer or the services.
    bool Init(Callback selectCallback, bool isTicketsAvailable);
    void Show();
    void Hide();
    // The ticket or the ad label.
    void Redraw(bool isTicketsAvailable);

    bool IsShown() const { return shown; }
    const std::optional<ModifierUpgrade>& CurrentUpgrade() const { return currentUpgrade; }

    FIELDS_FRIEND(ModifiersExtraUI);

private:
    void Bind();
    // `where`: the pressed button, where a refusal pop-up stands.
    void OnRvPressed(glm::vec3 where);
    void OnContinuePressed();
    void FadeTo(float alpha, std::function<void()> then);

    std::optional<ModifierUpgrade> currentUpgrade;
    Callback onHideCallback;
    bool isTicketsAvailable = false;
    bool shown = false;
    bool bound = false;
    bool rewardedPending = false;
    engine::Ref<Modifiers> modifiers;
    engine::Ref<GlobalSaveData> globalSaveData;
    engine::Tween fade;
    engine::Tween hiddenEvent;
};
RECORD_FIELDS(ModifiersExtraUI, content, adsText, ticketsText, modifierButton, rvButton,
              continueButton, particles);
