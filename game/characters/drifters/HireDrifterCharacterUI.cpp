/*
 * Shows a hire spot's price in a panel that follows an anchor on screen, and runs the spot's buy
 * callback when the button is pressed. UIController's events drive it: entering an area leads to
 * Open, which stores the price, anchor and callback, rebuilds the cells and fades the panel in,
 * while leaving or a location load leads to Hide. A map teleport hides it at once and blocks Show
 * for a while. The panel charges nothing itself; payment is left to the callback.
 */
#include "game/characters/drifters/HireDrifterCharacterUI.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/screens/ScreenAnchor.h"
#include "game/screens/hud/ResourceNeedPrefab.h"

void HireDrifterCharacterUI::OnStart() {
    playerController = Singleton::TryGetSingleton<PlayerController>();
    sceneController = Singleton::TryGetSingleton<SceneController>();
    if (engine::Button* button = buyButton.Get()) {
        buyToken = button->OnClick.Subscribe(*this, [this] {
            // Empty until the first Open has stored a callback.
            if (onBuyAction) {
                // A copy: the action may close and reopen the panel, replacing the stored one.
                std::function<void()> action = onBuyAction;
                action();
            }
        });
    }
    enterToken = UIController::OnHireDrifterAreaEnter.Subscribe(
        *this, [this](const ResourceTable& price, engine::Transform& anchor,
                      const UIController::Callback& buy) { Open(price, anchor, buy); });
    exitToken = UIController::OnHireDrifterAreaExit.Subscribe(*this, [this] { Hide(); });
    teleportToken = UIController::OnMapTeleportPressed.Subscribe(*this, [this] { ForceHide(); });
    if (SceneController* scene = sceneController.Get()) {
        loadToken = scene->OnLocationLoadStartEvent.Subscribe(*this, [this](int) { Hide(); });
    }
    // The panel starts hidden and takes no touches until an Open has faded it in.
    Hide();
}

// The UIController events are static and outlive this panel, and their handlers capture this, so
// one left subscribed would call into a destroyed object. The scene controller and button may
// already be gone, so they are looked up again.
void HireDrifterCharacterUI::OnDestroyed() {
    UIController::OnHireDrifterAreaEnter.Unsubscribe(enterToken);
    UIController::OnHireDrifterAreaExit.Unsubscribe(exitToken);
    UIController::OnMapTeleportPressed.Unsubscribe(teleportToken);
    if (SceneController* scene = sceneController.Get()) {
        scene->OnLocationLoadStartEvent.Unsubscribe(loadToken);
    }
    if (engine::Button* button = buyButton.Get()) {
        button->OnClick.Unsubscribe(buyToken);
    }
    teleportCall.Kill();
}

void HireDrifterCharacterUI::Open(const ResourceTable& price, engine::Transform& anchor,
                                  std::function<void()> onBuy) {
    uiPosition = &anchor;
    cost = price;
    onBuyAction = std::move(onBuy);
    PlayerController* hero = playerController.Get();
    const InventoryDataHolder* wallet = hero != nullptr ? hero->Inventory() : nullptr;
    // Judged once per opening: colours and button do not follow later inventory changes. With a
    // price of 50 and 49 held, the cells take noResourceColor and the button is disabled.
    const bool affordable = wallet != nullptr && wallet->HasResource(cost);
    RebuildCells(affordable);
    if (engine::Button* button = buyButton.Get()) {
        button->SetInteractable(affordable);
    }
    // Ends the routine of an earlier opening, so only one moves the panel. The direct placement
    // then puts it at the new anchor before the fade begins.
    StopPositioning();
    PlaceAtAnchor();
    positionRoutine = StartRoutine(PositionRoutine());
    Show();
}

void HireDrifterCharacterUI::RebuildCells(bool affordable) {
    const ResourceNeedPrefab* prefab = resourceNeedPrefab.Get();
    engine::Transform* parent = resourceNeedPrefabParrent.Get();
    // Cleared first, because the cells it refers to are destroyed below.
    cells.clear();
    if (parent == nullptr) {
        engine::Log::Warning("hire panel '{}': no cell parent, the price is not shown",
                             Object().Name());
        return;
    }
    // Copied: destroying changes the child list. The template may sit under the parent (kept
    // inactive there); it is spared, or the next opening would have nothing to clone.
    std::vector<engine::Transform*> old = parent->Children();
    for (engine::Transform* child : old) {
        if (prefab == nullptr || child != &prefab->GetTransform()) {
            engine::Destroy(child->Object());
        }
    }
    if (prefab == nullptr) {
        engine::Log::Warning("hire panel '{}': no cell template, the price is not shown",
                             Object().Name());
        return;
    }
    // One colour for the whole price: if a single resource is short, the cells of the others take
    // noResourceColor too.
    const engine::Color color = affordable ? affordableColor : noResourceColor;
    for (const auto& [type, count] : cost) {
        ResourceNeedPrefab& cell = engine::Clone(*prefab, parent);
        // The clone may come from an inactive template, so it is switched on explicitly.
        cell.Object().SetActive(true);
        cell.Setup(type, count, color);
        cells.emplace_back(&cell);
    }
}

std::vector<ResourceNeedPrefab*> HireDrifterCharacterUI::Cells() const {
    return screen_anchor::LiveCells(cells);
}

void HireDrifterCharacterUI::StopPositioning() {
    StopRoutine(positionRoutine);
    positionRoutine = {};
}

void HireDrifterCharacterUI::PlaceAtAnchor() {
    screen_anchor::PlaceAtAnchor(uiPosition.Get(), Object());
}

// Placed again each frame, since the camera or anchor may move. Hide leaves this running, which
// keeps the panel on its anchor while it fades out; it ends when the anchor is gone.
engine::Routine HireDrifterCharacterUI::PositionRoutine() {
    while (uiPosition.Get() != nullptr) {
        PlaceAtAnchor();
        co_await engine::NextFrame{};
    }
}

void HireDrifterCharacterUI::Fade(float to) {
    // The running fade is stopped first, or two tweens would pull the alpha in different
    // directions.
    fade.Kill();
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        return;
    }
    fade = engine::FadeTo(*group, to, fadeSeconds);
}

void HireDrifterCharacterUI::Show() {
    // An Open during a teleport still stores its data, but the panel stays invisible, and the end
    // of the block does not show it; that takes another Open.
    if (mapTeleporting) {
        return;
    }
    Fade(1.0f);
    engine::Ref<engine::CanvasGroup> ref(content.Get());
    // Touches are accepted only once the panel is fully visible, while Hide refuses them before
    // its fade starts. A half-faded panel therefore cannot be pressed.
    fade.OnComplete([ref] {
        if (engine::CanvasGroup* group = ref.Get()) {
            group->SetInteractable(true);
            group->SetBlocksTouches(true);
        }
    });
}

void HireDrifterCharacterUI::Hide() {
    if (engine::CanvasGroup* group = content.Get()) {
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
    }
    Fade(0.0f);
}

void HireDrifterCharacterUI::ForceHide() {
    mapTeleporting = true;
    fade.Kill();
    if (engine::CanvasGroup* group = content.Get()) {
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
        group->SetAlpha(0.0f);
    }
    // A second teleport restarts the full wait; the earlier timer would otherwise lift the block
    // too soon.
    teleportCall.Kill();
    engine::Ref<HireDrifterCharacterUI> self(this);
    teleportCall = engine::Tweens::After(mapTeleportSeconds, [self] {
        if (HireDrifterCharacterUI* panel = self.Get()) {
            panel->mapTeleporting = false;
        }
    });
}
