#pragma once
// WeaponUpgradeRVUI: the workbenches' rewarded-offer pop-up, one in the main scene. It only shows
// and reports the offer; the workbench decides what is offered, asks for the ad, grants the
// resource and hides the pop-up.
//
// OnShowWorkbenchRVUI (anchor, resource type, amount, action) sets it up (the amount, the
// resource's catalogue icon, the action its button runs) and shows it over the anchor, followed
// every frame: the ticket text while the player holds a reward ticket, the ad text otherwise.
// While a ticket is held, each setup also reports the offer twice (the rewarded offer and the
// offer for tickets). It hides on OnHideWorkbenchRVUI, on OnWeaponUpgradeAreaExit and when a
// location starts loading.
//
// Shown: alpha 1, interactable and blocking touches once the 0.5 s fade-in ends. Hidden: not
// interactable at once, faded to 0 over 0.5 s, then the following stops. The content object is
// never switched off.
//
//   { "type": "WeaponUpgradeRVUI", "fields": { "content": { "ref": "group" },
//     "buyButton": { "ref": "button" }, "resourceCountText": { "ref": "count" },
//     "rvText": { "ref": "adText" }, "ticketText": { "ref": "ticketText" },
//     "resourceImageText": { "ref": "icon" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <functional>

class SceneController;

class WeaponUpgradeRVUI final : public engine::Component {
public:
    static constexpr const char* place = "ad_rewarded_get_resource_workbench";
    static constexpr float fadeSeconds = 0.5f;

    // Editor data.
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::TextLabel> resourceCountText;
    engine::Ref<engine::TextLabel> rvText;
    engine::Ref<engine::TextLabel> ticketText;
    engine::Ref<engine::Image> resourceImageText;

    void OnStart() override;
    void OnDestroyed() override;

    void Setup(int resourceType, int amount, std::function<void()> onClick);
    void Show();
    void Hide();
    // The ticket text when a ticket is held, the ad text otherwise.
    void UpdateText(bool ticketHeld);

    engine::Transform* UiPosition() const { return uiPosition.Get(); }
    bool IsFollowing() const { return controllUIPositionRoutine.IsRunning(); }

    FIELDS_FRIEND(WeaponUpgradeRVUI);

private:
    void PlaceAtAnchor();
    engine::Routine FollowRoutine();
    void Fade(float to, std::function<void()> onEnd);

    std::function<void()> OnClickCallback;
    engine::Ref<engine::Transform> uiPosition;
    engine::Ref<SceneController> sceneController;
    engine::RoutineHandle controllUIPositionRoutine;
    engine::Tween fade;
    engine::EventToken buyToken = 0;
    engine::EventToken showToken = 0;
    engine::EventToken hideToken = 0;
    engine::EventToken exitToken = 0;
    engine::EventToken loadToken = 0;
};
RECORD_FIELDS(WeaponUpgradeRVUI, content, buyButton, resourceCountText, rvText, ticketText,
              resourceImageText);
