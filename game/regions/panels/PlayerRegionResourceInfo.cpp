/*
 * Keeps the stock panel in step with one captured region at a time. Hub events open and close it
 * through Show and Hide, and while a region is held its own add and remove events go through
 * OnCountChanged, which updates a row and then decides whether the panel should be open. The
 * member showed records the state the panel is heading for, not what is on screen, so a fade that
 * finishes late can tell whether it has been overtaken. The follow routine lives as long as
 * uiPosition resolves, which makes that reference both the anchor and the routine's stop signal.
 */
#include "game/regions/panels/PlayerRegionResourceInfo.h"

#include "engine/core/Clone.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraView.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/camera/CameraController.h"
#include "game/regions/capture/RegionController.h"

void PlayerRegionResourceInfo::OnStart() {
    cameraController = Singleton::TryGetSingleton<CameraController>();
    subscriptions.push_back(UIController::OnRegionShowResources.SubscribeScoped(
        [this](engine::Transform& anchor, const UIController::ResourceTable& counts,
               RegionController& region) { Show(anchor, counts, region); }));
    subscriptions.push_back(
        UIController::OnRegionHideResources.SubscribeScoped([this] { Hide(); }));
    if (SceneController* scene = Singleton::TryGetSingleton<SceneController>()) {
        subscriptions.push_back(
            scene->OnLocationLoadEndEvent.SubscribeScoped([this](int) { Hide(); }));
    }
}

void PlayerRegionResourceInfo::OnDestroyed() {
    // The region's two subscriptions are held as plain tokens, unlike the scoped ones in the
    // vector, so they have to be given back by hand.
    Unsubscribe();
    subscriptions.clear();
}

// Gives 0 once the region object is gone, even though the stored number still says 2, because
// nothing resets it when a region is destroyed.
int PlayerRegionResourceInfo::RegionSubscriptionCount() const {
    return shownRegion.Get() != nullptr ? regionSubscriptions : 0;
}

// Can be called repeatedly: clearing shownRegion means a second call finds no region and leaves
// the old tokens alone.
void PlayerRegionResourceInfo::Unsubscribe() {
    if (RegionController* region = shownRegion.Get()) {
        region->OnResourceAdd.Unsubscribe(addToken);
        region->OnResourceRemove.Unsubscribe(removeToken);
    }
    regionSubscriptions = 0;
    shownRegion = engine::Ref<RegionController>();
}

// Returns the row for a type, making it on first use. An entry whose row has been destroyed counts
// as missing and is overwritten. The result is null when the prefab or the row parent is not set,
// so callers have to check it.
RegionResourceVisualizePart* PlayerRegionResourceInfo::Row(int type) {
    if (const auto* held = uiParts.Find(type); held != nullptr && held->Get() != nullptr) {
        return held->Get();
    }
    const RegionResourceVisualizePart* prefab = regionResourceVisualizePartPrefab.Get();
    engine::Transform* parent = regionResourceVisualizePartParrent.Get();
    if (prefab == nullptr || parent == nullptr) {
        return nullptr;
    }
    RegionResourceVisualizePart& row = engine::Clone(*prefab, parent);
    row.Object().SetActive(true);
    row.Initialization(type, 0);
    uiParts.Set(type, engine::Ref<RegionResourceVisualizePart>(row));
    // The index advances for live rows only, so dead entries leave no gaps. With two live rows
    // they take 0 and 1, and moving the title to the front then pushes them to 1 and 2.
    std::size_t index = 0;
    for (const auto& [key, part] : uiParts) {
        if (RegionResourceVisualizePart* live = part.Get()) {
            live->GetTransform().MoveToIndex(index++);
        }
    }
    if (engine::TextLabel* title = collectedText.Get()) {
        title->GetTransform().MoveToFirst();
    }
    return &row;
}

void PlayerRegionResourceInfo::Show(engine::Transform& anchor,
                                    const engine::OrderedMap<int, int>& counts,
                                    RegionController& region) {
    // One region's events at a time: a second show (of it or another) replaces the first.
    Unsubscribe();
    shownRegion = engine::Ref<RegionController>(region);
    addToken = region.OnResourceAdd.Subscribe(
        *this, [this](int type, int count) { OnCountChanged(type, count, true); });
    removeToken = region.OnResourceRemove.Subscribe(
        *this, [this](int type, int count) { OnCountChanged(type, count, false); });
    regionSubscriptions = 2;
    uiPosition = engine::Ref<engine::Transform>(anchor);
    // Rows are reused between regions, so types absent from the new counts have to vanish here. It
    // also clears each row's shown flag; without that, a row already on display would skip its
    // grow animation.
    for (const auto& [type, part] : uiParts) {
        if (RegionResourceVisualizePart* live = part.Get()) {
            live->FastHide();
        }
    }
    for (const auto& [type, count] : counts) {
        if (RegionResourceVisualizePart* row = Row(type)) {
            row->UpdateCount(count);
        }
    }
    // A routine that is already running reads uiPosition afresh each frame, so it picks up the new
    // anchor without a second one being started.
    if (!controllUIPositionRoutine.IsRunning()) {
        controllUIPositionRoutine =
            StartRoutine(Follow(engine::Ref<PlayerRegionResourceInfo>(*this)));
    }
    ShowPanel();
}

void PlayerRegionResourceInfo::ShowPanel() {
    if (showed) {
        return;
    }
    showed = true;
    if (engine::CanvasGroup* panel = content.Get()) {
        // A fade-out may still be under way, since Hide clears showed at its start; it is stopped
        // so that two fades do not pull at the same alpha.
        engine::Tweens::KillTarget(*panel);
        panel->Object().SetActive(true);
        engine::Ref<engine::CanvasGroup> ref(*panel);
        engine::FadeTo(*panel, 1.0f, fadeSeconds).SetTarget(*panel).OnComplete([ref] {
            if (engine::CanvasGroup* live = ref.Get()) {
                live->SetInteractable(true);
                live->SetBlocksTouches(true);
            }
        });
    }
}

// The count replaces the row's number and is not added to it. An add may create the row, while a
// remove for a type without one changes no row.
void PlayerRegionResourceInfo::OnCountChanged(int type, int count, bool add) {
    RegionResourceVisualizePart* row = nullptr;
    if (add) {
        row = Row(type);
    } else if (const auto* held = uiParts.Find(type)) {
        row = held->Get();
    }
    if (row != nullptr) {
        row->UpdateCount(count);
    }
    bool any = false;
    for (const auto& [key, part] : uiParts) {
        if (const RegionResourceVisualizePart* live = part.Get();
            live != nullptr && live->Count() > 0) {
            any = true;
        }
    }
    // The region's events stay subscribed after Hide. An add during the fade-out still finds the
    // anchor and reopens the panel; once the fade has finished the anchor is gone, and changes
    // update the rows without opening it.
    if (any && uiPosition.Get() != nullptr) {
        ShowPanel();
    } else if (!any) {
        Hide();
    }
}

void PlayerRegionResourceInfo::Hide() {
    if (!showed) {
        return;
    }
    showed = false;
    engine::CanvasGroup* panel = content.Get();
    // With no content there is no fade to wait for, so the cleanup done at the end of the fade
    // happens at once.
    if (panel == nullptr) {
        StopRoutine(controllUIPositionRoutine);
        uiPosition = engine::Ref<engine::Transform>();
        return;
    }
    panel->SetInteractable(false);
    panel->SetBlocksTouches(false);
    engine::Tweens::KillTarget(*panel);
    engine::Ref<PlayerRegionResourceInfo> self(*this);
    engine::FadeTo(*panel, 0.0f, fadeSeconds).SetTarget(*panel).OnComplete([self] {
        PlayerRegionResourceInfo* info = self.Get();
        // A Show during the fade sets showed again; going on would switch off the reopened panel
        // and drop its new anchor.
        if (info == nullptr || info->showed) {
            return;
        }
        if (engine::CanvasGroup* live = info->content.Get()) {
            live->Object().SetActive(false);
        }
        info->StopRoutine(info->controllUIPositionRoutine);
        info->uiPosition = engine::Ref<engine::Transform>();
    });
}

// Holds a reference instead of a plain pointer and resolves it again after every frame, because
// the panel may be destroyed while the routine is suspended. Without a camera view the panel stays
// where it is and the next frame tries again.
engine::Routine PlayerRegionResourceInfo::Follow(engine::Ref<PlayerRegionResourceInfo> self) {
    while (PlayerRegionResourceInfo* info = self.Get()) {
        const engine::Transform* anchor = info->uiPosition.Get();
        if (anchor == nullptr) {
            co_return;
        }
        const CameraController* camera = info->cameraController.Get();
        const engine::CameraView* view = camera != nullptr ? camera->MainCamera() : nullptr;
        if (view != nullptr) {
            const glm::vec3 point =
                engine::ScreenSpace::WorldToScreenPoint(*view, anchor->WorldPosition());
            info->GetTransform().SetWorldPosition(glm::vec3(point.x, point.y, 0.0f));
        }
        co_await engine::NextFrame{};
    }
}
