#pragma once
// InterCountdownUI: the pop-up some interstitial places show before their ad. It counts 3-2-1 and
// then gives the hero a small gift of resources as an apology, with a close button that runs the
// ad (the end action the ads gateway handed over) and gives the hero its control back.
//
// It listens to UIController::OnShowCountDown from its start on, with itself as owner, so that
// once it is destroyed the gateway sees no listener and runs the ad without a count-down. The ad
// is never held back by a pop-up that cannot count: asked while it is inactive or disabled, it
// runs the end action at once; disabled or destroyed while it holds one, it gives the hero its
// control back and runs it (the gateway's count-down flag would otherwise stay set and refuse
// every later interstitial).
//
// The gift panel shows the resource's name and its catalogue icon (ResourcesHelpData); the close
// button plays the default button sound (AudioService) after the pop-up is hidden; a pop-up put
// away without a press is silent.
//
// States: hidden; counting (3 s of game time, touches and the hero's control unchanged); showing
// the gift (the hero under scripted control, the pop-up taking touches); hidden again after the
// close button. Each step is one log line: the count-down's start, the gift, the close.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>

class PlayerController;
class SceneController;

class InterCountdownUI final : public engine::Component {
public:
    using EndAction = std::function<void()>;

    // The gift: a whole number of the nearest trash can's resource, from GiftMin up to GiftMax.
    static constexpr int GiftMin = 10;
    static constexpr int GiftMax = 29;

    // Editor-set.
    engine::Ref<engine::CanvasGroup> canvasGroup;    // the pop-up
    engine::Ref<engine::RectTransform> content;      // the gift panel, scaled in
    engine::Ref<engine::RectTransform> smallContent; // the count-down badge, moved
    engine::Ref<engine::Image> tint;                 // the background
    engine::Ref<engine::TextLabel> resText;
    engine::Ref<engine::TextLabel> countDownText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Image> resImage; // the gift's icon
    float smallContentOffsetInScreenPercent = 10.0f;
    std::string resTextFormat = "+{0} {1}";      // {0} amount, {1} resource name
    std::string countDownTextFormat = "{0} {1}"; // {0} message, {1} number
    std::string countDownText_key;               // text code of the message
    std::string countDownText_default = "Ad in"; // when the SDK has no text for the code

    // Subscribes to the hub's count-down event, binds the close button to Hide and takes the
    // badge's start position, the tint's editor alpha and the services it needs.
    void OnStart() override;

    // Stores the end action and runs the count-down, then shows the gift.
    void ShowCountdown(const EndAction& endAction);
    // The close button: the hero's control back, the end action (which shows the ad and clears
    // the gateway's count-down flag), the pop-up hidden, the button sound.
    void Hide();
    void OnDisabled() override;
    void OnDestroyed() override;

    // The last gift (resource type and amount), for the screen's texts and for tests; amount 0
    // before the first gift.
    int LastGiftType() const { return lastGiftType; }
    int LastGiftAmount() const { return lastGiftAmount; }
    bool IsCounting() const { return countdown.IsRunning(); }

    FIELDS_FRIEND(InterCountdownUI);

private:
    engine::Routine CountDown(std::string message);
    void ShowGift();
    PlayerController* Hero();
    float BadgeOffset() const;
    // The hero's control back and the held end action run, if one is held.
    void ReleaseEndAction();

    EndAction callback;
    glm::vec2 smallContentStartPos{0.0f, 0.0f};
    float tintAlpha = 1.0f;
    engine::Ref<SceneController> sceneController;
    engine::Ref<PlayerController> player;
    engine::RoutineHandle countdown;
    int lastGiftType = 0;
    int lastGiftAmount = 0;
};
RECORD_FIELDS(InterCountdownUI, canvasGroup, content, smallContent, tint, resText, countDownText,
              closeButton, resImage, smallContentOffsetInScreenPercent, resTextFormat,
              countDownTextFormat, countDownText_key, countDownText_default);
