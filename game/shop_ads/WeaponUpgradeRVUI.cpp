/*
 * Drives a pop-up entirely from events: OnStart subscribes, the show event runs Setup and then
 * Show, and three other events lead to Hide. Show and Hide share one fade tween and one position
 * routine, so each kills the running fade before starting its own. References are looked up again
 * at each use and skipped when empty, which lets the pop-up work with parts of its layout unset.
 */
#include "game/shop_ads/WeaponUpgradeRVUI.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/screens/ScreenAnchor.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <string>

void WeaponUpgradeRVUI::OnStart() {
    sceneController = Singleton::TryGetSingleton<SceneController>();
    if (engine::Button* button = buyButton.Get()) {
        buyToken = button->OnClick.Subscribe(*this, [this] {
            if (OnClickCallback) {
                // Runs a copy, because the action may lead back to Setup, which assigns
                // OnClickCallback; replacing a std::function while it is executing would destroy
                // the code being run.
                std::function<void()> action = OnClickCallback;
                action();
            }
        });
    }
    showToken = UIController::OnShowWorkbenchRVUI.Subscribe(
        *this, [this](engine::Transform& anchor, int type, int amount,
                      const UIController::Callback& onClick) {
            // The anchor has to be stored before Show, which places the pop-up at once and starts
            // a routine that ends when there is no anchor.
            uiPosition = &anchor;
            Setup(type, amount, onClick);
            Show();
        });
    hideToken = UIController::OnHideWorkbenchRVUI.Subscribe(*this, [this] { Hide(); });
    exitToken = UIController::OnWeaponUpgradeAreaExit.Subscribe(*this, [this] { Hide(); });
    if (SceneController* scene = sceneController.Get()) {
        loadToken = scene->OnLocationLoadStartEvent.Subscribe(*this, [this](int) { Hide(); });
    }
    // Starts hidden through the usual path, so input is off immediately while the alpha still
    // takes the fade time to reach 0.
    Hide();
}

// The UIController events are static and outlive this object, so their handlers, which capture
// this, are removed here. The scene controller and the button may already be gone, hence the
// checks before unsubscribing from them.
void WeaponUpgradeRVUI::OnDestroyed() {
    UIController::OnShowWorkbenchRVUI.Unsubscribe(showToken);
    UIController::OnHideWorkbenchRVUI.Unsubscribe(hideToken);
    UIController::OnWeaponUpgradeAreaExit.Unsubscribe(exitToken);
    if (SceneController* scene = sceneController.Get()) {
        scene->OnLocationLoadStartEvent.Unsubscribe(loadToken);
    }
    if (engine::Button* button = buyButton.Get()) {
        button->OnClick.Unsubscribe(buyToken);
    }
    fade.Kill();
}

void WeaponUpgradeRVUI::Setup(int resourceType, int amount, std::function<void()> onClick) {
    OnClickCallback = std::move(onClick);
    if (engine::TextLabel* text = resourceCountText.Get()) {
        text->SetText(std::to_string(amount));
    }
    if (engine::Image* icon = resourceImageText.Get()) {
        const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
        // With no catalogue the sprite is cleared, so the icon of an earlier offer does not stay
        // beside the new amount.
        icon->SetSprite(catalogue != nullptr
                            ? catalogue->GetResourceData(resourceType).resourceSprite
                            : nullptr);
    }
    if (ADSController::HasRvTicket()) {
        if (AnalyticsController* analytics = AnalyticsController::Find()) {
            AnalyticsController::ResourceAmounts offered;
            offered.Set(resourceType, amount);
            analytics->RewardedOffer(place);
            analytics->RewardedForTicketsOffered(RewardedOfferSource::LocationPack, offered);
        }
    }
}

void WeaponUpgradeRVUI::UpdateText(bool ticketHeld) {
    if (engine::TextLabel* text = ticketText.Get()) {
        text->Object().SetActive(ticketHeld);
    }
    if (engine::TextLabel* text = rvText.Get()) {
        text->Object().SetActive(!ticketHeld);
    }
}

void WeaponUpgradeRVUI::Show() {
    UpdateText(ADSController::HasRvTicket());
    // A hide still fading out would, on completion, stop the position routine; it is dropped
    // before a new routine starts.
    fade.Kill();
    StopRoutine(controllUIPositionRoutine);
    // Placed right away so the pop-up does not begin its fade at the previous anchor.
    PlaceAtAnchor();
    controllUIPositionRoutine = StartRoutine(FollowRoutine());
    // The closure holds a Ref, not a raw pointer, since the group can be destroyed before the fade
    // ends.
    engine::Ref<engine::CanvasGroup> ref(content.Get());
    Fade(1.0f, [ref] {
        if (engine::CanvasGroup* group = ref.Get()) {
            group->SetInteractable(true);
            group->SetBlocksTouches(true);
        }
    });
}

void WeaponUpgradeRVUI::Hide() {
    fade.Kill();
    if (engine::CanvasGroup* group = content.Get()) {
        // Input goes off before the fade, so a pop-up on its way out cannot be clicked.
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
    }
    engine::Ref<WeaponUpgradeRVUI> self(this);
    Fade(0.0f, [self] {
        if (WeaponUpgradeRVUI* popUp = self.Get()) {
            // Following stops only after the fade, so the pop-up stays on its anchor while it
            // disappears.
            popUp->StopRoutine(popUp->controllUIPositionRoutine);
        }
    });
}

void WeaponUpgradeRVUI::Fade(float to, std::function<void()> onEnd) {
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        if (onEnd) {
            // With no content group there is nothing to fade, but the end step still runs, at
            // once; Hide relies on this to stop the routine.
            onEnd();
        }
        return;
    }
    fade = engine::FadeTo(*group, to, fadeSeconds);
    fade.OnComplete(std::move(onEnd));
}

void WeaponUpgradeRVUI::PlaceAtAnchor() {
    if (engine::CanvasGroup* group = content.Get()) {
        screen_anchor::PlaceAtAnchor(uiPosition.Get(), group->Object());
    }
}

engine::Routine WeaponUpgradeRVUI::FollowRoutine() {
    // The anchor is read afresh each frame: a later Show can change it, and the routine ends by
    // itself once the anchor is destroyed.
    while (uiPosition.Get() != nullptr) {
        PlaceAtAnchor();
        co_await engine::NextFrame{};
    }
}
