#pragma once
// OfflineIncomeUI: the modal screen that offers the offline income. It lists the amounts (one
// ResourceItemUI cell per resource type, in the order given) and has two buttons: continue (take
// the amounts as they are) and rewarded (take them multiplied, after an ad or for a reward ticket;
// its text says which). The screen only shows and reports presses: OfflineIncomeController
// decides what a press does, hides the screen and credits the hero.
//
// Show fades the screen in over 0.3 s; only when the fade has ended does it take presses and
// touches, start its particles and play the reveal sound. Hide stops taking presses at once and
// fades out over 0.5 s, then deactivates the screen. While shown the game sounds are faded out.
// A button press raises the screen's event for it, then a light haptic impulse.
//
// Without a registered resource catalogue the cells show their amounts without icons (logged);
// unset editor references are left out.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/shop_ads/ResourceItemUI.h"

#include <string>
#include <vector>

class OfflineIncomeUI final : public engine::Component {
public:
    // The rewarded offer's ad place.
    static constexpr const char* RvPlace = "ad_rewarded_getx2_offline_income";
    static constexpr float ShowFadeSeconds = 0.3f;
    static constexpr float HideFadeSeconds = 0.5f;

    // Editor-set.
    engine::Ref<engine::CanvasGroup> content; // the whole screen
    engine::Ref<engine::Button> rvButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::TextLabel> rvText;
    engine::Ref<engine::TextLabel> adsText;     // shown when no reward ticket is held
    engine::Ref<engine::TextLabel> ticketsText; // shown when one is
    // "{0}" stands for the multiplier.
    std::string rvTextFormat = "x{0}";
    engine::Ref<engine::Transform> scrollRect; // parent of the cells
    engine::Ref<engine::Transform> scrollBar;  // hidden when money is in the list
    engine::Ref<ResourceItemUI> resourceItemUIPrefab;
    std::vector<engine::Ref<engine::ParticleEmitter>> particles;

    engine::Event<> OnRvButtonPressed;
    engine::Event<> OnContinueButtonPressed;

    engine::Button* RvButton() const { return rvButton.Get(); }

    // Fills the screen: one cell per entry of `resources` in order (cells of an earlier Init are
    // removed), the rewarded button's text for the multiplier, and the ad or ticket text.
    void Init(const engine::OrderedMap<int, int>& resources, int rvMultiplier,
              bool isRvTicketsAvailable);
    void Show();
    void Hide();

    // The cells made by the last Init, in order.
    const std::vector<engine::Ref<ResourceItemUI>>& Cells() const { return cells; }

    void OnDestroyed() override;

    FIELDS_FRIEND(OfflineIncomeUI);

private:
    void InitResourceBar(const engine::OrderedMap<int, int>& resources);
    void InitRvButton(int rvMultiplier, bool isRvTicketsAvailable);
    void ShowParticles();
    void OnRvButtonClick();
    void OnContinueButtonClick();
    void FadeTo(float alpha, float seconds);

    std::vector<engine::Ref<ResourceItemUI>> cells;
    engine::Tween fade;
    bool buttonsBound = false;
    bool gameSoundsOff = false;
};
RECORD_FIELDS(OfflineIncomeUI, content, rvButton, continueButton, rvText, adsText, ticketsText,
              rvTextFormat, scrollRect, scrollBar, resourceItemUIPrefab, particles);
