#pragma once
// The buttons of the perk windows.
//
// ModifierButton: one perk offer, regular or rewarded. Init shows the offer (icon, underlay, text
// with the offered value in its {0}) and lets it dissolve in; a press raises OnButtonPressed, or
// OnRvButtonPressed on a rewarded button, with the offer and the button, then a light haptic
// impulse. The window decides what a press does. AnimateIcon flies the underlay to targetPoint,
// grown by targetScale, dissolves the button away with the press effect, and shakes it.
//
// The value shown is addValue, times 100 when it is below 1 (a share shown as percent), times 1.5
// more on a rewarded button: a rewarded offer of 0.02 critical chance reads 3. What a choice adds
// is always addValue itself (halved for speed, by the perk service).
//
// Dissolves run on real time, so they go on while the game is paused, through animationCurve (an
// easing named as the tween library names them; Linear when the name is none of them). Factor 0
// shows an image whole, 1 has dissolved it.
//
// ModifiersRerollButton: the reroll of the perk window, with its ad or ticket icon; a press plays
// UI_Button_Special, gives a light haptic impulse and raises OnButtonPressed.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/perks/ModifiersUpgradesData.h"

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

class ModifierButton final : public engine::Component {
public:
    using Sprite = engine::AssetRef<engine::Texture>;

    // Editor-set.
    engine::Ref<engine::Button> button;
    // The button's own group: switched on only while its icon flies, so that the flight is drawn
    // over the window's fade.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::TextLabel> buttonText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> underlay; // the image that flies
    engine::Ref<engine::Transform> targetPoint;
    glm::vec3 shakeScale{0.3f, 0.3f, 0.3f};
    glm::vec3 shakeRotation{0.0f, 0.0f, 15.0f};
    float targetScale = 1.5f;
    float moveTime = 0.7f;
    float dissolveTime = 0.3f;
    std::string animationCurve = "Linear";
    engine::Ref<engine::ParticleEmitter> pressVfx;
    std::vector<engine::Ref<engine::Image>> dissolveItems;
    bool isRvButton = false;

    // (offer, this button)
    engine::Event<const ModifierUpgrade&, ModifierButton&> OnButtonPressed;
    engine::Event<const ModifierUpgrade&, ModifierButton&> OnRvButtonPressed;

    bool IsRvButton() const { return isRvButton; }
    engine::Button* Button() const { return button.Get(); }
    const ModifierUpgrade& UpgradeData() const { return upgradeData; }

    // A rewarded button is switched on or off by isRvButtonEnabled and, when off, left at that.
    // Otherwise: its own group off, every dissolve factor 1, the underlay back where it started
    // and on, the offer kept, icon (and underlay, on a regular button) and text set, and the
    // dissolve run from 1 to 0.
    void Init(const ModifierUpgrade& modifierUpgrade, const Sprite& upgradeSprite,
              const Sprite& underlaySprite, const std::string& upgradeText, bool isRvButtonEnabled);
    void Redraw(const std::string& upgradeText, float upgradeValue, const Sprite& upgradeSprite,
                const Sprite& underlaySprite);
    void SetIcon(const Sprite& sprite);
    void SetUnderlay(const Sprite& sprite);
    // The text with every {0} replaced by the value in the general number format.
    void SetText(const std::string& textFormat, float value);

    // The flight of the underlay (see above), on real time.
    void AnimateIcon();
    // 0 to 1 over dissolveTime, then the callback. A button that is not active dissolves nothing
    // and runs the callback at once, so that nobody waits for it.
    void Dissolve(std::function<void()> callback);
    void Dissolve(float start, float target, float duration, std::function<void()> callback = {});
    // Every factor 1 (dissolved).
    void ResetDissolveEffect();
    void IgnoreParentCanvas(bool ignore);
    void ShowParticles();

    void OnDestroyed() override;

    // The value a button shows for an offer (see above).
    static float ShownValue(float addValue, bool rewarded);

    FIELDS_FRIEND(ModifierButton);

private:
    void Bind();
    void OnClick();
    void SetDissolveFactors(float value);
    engine::Ease AnimationEase() const;

    ModifierUpgrade upgradeData;
    bool bound = false;
    bool hasUnderlayStart = false;
    glm::vec3 underlayStartPosition{0.0f};
    glm::vec3 underlayStartScale{1.0f};
    engine::Tween dissolve;
    engine::Tween flight;
};
RECORD_FIELDS(ModifierButton, button, canvasGroup, buttonText, icon, underlay, targetPoint,
              shakeScale, shakeRotation, targetScale, moveTime, dissolveTime, animationCurve,
              pressVfx, dissolveItems, isRvButton);

class ModifiersRerollButton final : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> adsIcon;
    engine::Ref<engine::Image> ticketIcon;

    engine::Event<> OnButtonPressed;

    // The button's object on or off.
    void Show(bool show);
    void Hide() { Show(false); }
    void Init(bool isButtonEnabled, bool isTicketsAvailable);
    // The ticket icon while tickets are held, the ad icon otherwise.
    void UpdateAdsText(bool isTicketsAvailable);
    bool IsShown() const;

    FIELDS_FRIEND(ModifiersRerollButton);

private:
    void Bind();

    bool bound = false;
};
RECORD_FIELDS(ModifiersRerollButton, button, adsIcon, ticketIcon);
