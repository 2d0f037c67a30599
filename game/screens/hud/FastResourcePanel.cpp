/*
 * Shows the hero's resources as a strip of rows with a compact and a full form. Inventory events
 * lead to OnResourceChanged, which finds or clones a row, updates it, may bring it to the front,
 * and fades the strip as holdings begin or end. A location load sets the row order anew.
 * ShowFullInventory and HideFullInventory switch the form, and a count-down shuts the full one.
 * Display order lives in the sibling order of the transforms, not in uiParts, so moving a child
 * can change which rows are shown.
 */
#include "game/screens/hud/FastResourcePanel.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <algorithm>

namespace {

constexpr float Top = 1.0f;

// Switches the layout group and the size fitter together; either may be absent.
void SetLayoutOn(engine::Transform* parent, bool on) {
    if (parent == nullptr) {
        return;
    }
    if (auto* group = parent->Object().Find<engine::LayoutGroup>()) {
        group->SetEnabled(on);
    }
    if (auto* fitter = parent->Object().Find<engine::SizeFitter>()) {
        fitter->SetEnabled(on);
    }
}

} // namespace

void FastResourcePanel::OnStart() {
    sceneController = Singleton::TryGetSingleton<SceneController>();
    if (SceneController* scenes = sceneController.Get()) {
        loadSubscription = scenes->OnLocationLoadEndEvent.SubscribeScoped(
            [this](int key) { OnLocationLoadEnd(key); });
    }
    // The inventory is looked up once, here. Without it no change events arrive, and HeldCount and
    // HeldKinds report 0.
    const PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
    playerInventory = hero != nullptr ? hero->Inventory() : nullptr;
    InventoryDataHolder* inventory = playerInventory.Get();
    if (inventory == nullptr) {
        engine::Log::Warning("resource strip '{}': no hero inventory; it stays empty",
                             Object().Name());
    } else {
        addSubscription = inventory->OnResourceAdd.SubscribeScoped(
            [this](int type, int total) { OnResourceAdd(type, total); });
        removeSubscription = inventory->OnResourceRemove.SubscribeScoped(
            [this](int type, int total) { OnResourceRemove(type, total); });
    }
    if (engine::Button* open = openFullInventoryButton.Get()) {
        openToken = open->OnClick.Subscribe(*this, [this] { ShowFullInventory(); });
    }
    if (engine::Button* close = closeFullInventoryButton.Get()) {
        closeToken = close->OnClick.Subscribe(*this, [this] { HideFullInventory(); });
    }
    if (engine::ScrollView* view = scrollRect.Get()) {
        scrollSubscription =
            view->OnPositionChanged.SubscribeScoped([this](glm::vec2) { OnPlayerScroll(); });
    }
    if (engine::CanvasGroup* strip = fastResourceContent.Get()) {
        strip->SetAlpha(0.0f);
    }
    SetButtonShown(openFullInventoryButton, false);
    SetButtonShown(closeFullInventoryButton, false);
    StartRoutine(StartUpRoutine());
}

void FastResourcePanel::OnDestroyed() {
    addSubscription.Reset();
    removeSubscription.Reset();
    loadSubscription.Reset();
    scrollSubscription.Reset();
    if (engine::Button* open = openFullInventoryButton.Get()) {
        open->OnClick.Unsubscribe(openToken);
    }
    if (engine::Button* close = closeFullInventoryButton.Get()) {
        close->OnClick.Unsubscribe(closeToken);
    }
    stripFade.Kill();
    scrollTween.Kill();
    compactDelay.Kill();
}

// Builds rows for what the hero already holds by replaying each amount as an add, so it gets the
// same row, strip and button handling as a live change. Layout stays off until the rows are in
// place.
engine::Routine FastResourcePanel::StartUpRoutine() {
    engine::Transform* parent = fastResourceUIPartParrent.Get();
    SetLayoutOn(parent, false);
    co_await engine::NextFrame{};
    if (InventoryDataHolder* inventory = playerInventory.Get()) {
        // A copy: the replay reorders nothing in the inventory, but a handler may change it.
        const auto held = inventory->GetAllResource();
        for (const auto& [type, count] : held) {
            if (count != 0) {
                OnResourceAdd(type, count);
            }
        }
    }
    // Read from the Ref again, since the parent may have gone during the frame waited above.
    SetLayoutOn(fastResourceUIPartParrent.Get(), true);
}

// Gives null when the type has no entry. Both callers of MakeRow look here first and make a row
// only on null.
FastResourceUIPart* FastResourcePanel::RowOf(int type) const {
    for (const auto& [rowType, row] : uiParts) {
        if (rowType == type) {
            return row.Get();
        }
    }
    return nullptr;
}

FastResourceUIPart* FastResourcePanel::MakeRow(int type) {
    const FastResourceUIPart* templateRow = fastResourceUIPart.Get();
    engine::Transform* parent = fastResourceUIPartParrent.Get();
    if (templateRow == nullptr || parent == nullptr) {
        return nullptr;
    }
    FastResourceUIPart& row = engine::Clone(*templateRow, parent);
    row.Object().SetActive(true);
    // The row starts at zero. OnResourceChanged sets the real count right after, and on a location
    // load HideFullInventory does so for the rows within the compact count.
    row.Setup(type, 0);
    uiParts.emplace_back(type, engine::Ref<FastResourceUIPart>(row));
    MoveButtonsToEnd();
    return &row;
}

int FastResourcePanel::HeldCount(int type) const {
    const InventoryDataHolder* inventory = playerInventory.Get();
    return inventory != nullptr ? inventory->GetResource(type) : 0;
}

// Counts kinds, not amounts: holdings of 5, 0 and 2 give 2.
int FastResourcePanel::HeldKinds() const {
    const InventoryDataHolder* inventory = playerInventory.Get();
    if (inventory == nullptr) {
        return 0;
    }
    int kinds = 0;
    for (const auto& [type, count] : inventory->GetAllResource()) {
        kinds += count > 0 ? 1 : 0;
    }
    return kinds;
}

// The position among siblings, which Compact and HideFullInventory compare with their limits. Each
// move can change it, so read it after moving a row rather than keeping an earlier value.
int FastResourcePanel::ChildIndex(const FastResourceUIPart& row) const {
    return static_cast<int>(row.GetTransform().IndexInParent());
}

void FastResourcePanel::MoveButtonsToEnd() {
    // Open moves first and close second, so under a common parent close ends up last. Buttons
    // standing among the rows would take up positions that the row limits count.
    for (const auto* button : {&openFullInventoryButton, &closeFullInventoryButton}) {
        if (engine::Button* live = button->Get()) {
            live->GetTransform().MoveToLast();
        }
    }
}

void FastResourcePanel::SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* live = button.Get()) {
        live->Object().SetActive(shown);
    }
}

void FastResourcePanel::ScrollToTop() {
    // A scroll still running would overwrite the jump on its next step.
    scrollTween.Kill();
    if (engine::ScrollView* view = scrollRect.Get()) {
        view->SetVerticalNormalizedPosition(Top);
    }
}

void FastResourcePanel::SetStripShown(bool shown) {
    // Set at once rather than when the fade ends, so further changes during the fade do not start
    // it again.
    isShowed = shown;
    ScrollToTop();
    stripFade.Kill();
    if (engine::CanvasGroup* strip = fastResourceContent.Get()) {
        stripFade = engine::FadeTo(*strip, shown ? 1.0f : 0.0f, StripFadeSeconds);
    }
    engine::Log::Info("resource strip: {}", shown ? "shown" : "hidden, nothing held");
}

void FastResourcePanel::OnLocationLoadEnd(int location) {
    ScrollToTop();
    std::vector<int> order;
    if (const auto* locations = Singleton::TryGetSingleton<LocationResourceData>()) {
        for (const auto& entry : locations->GetSettings(location)) {
            order.push_back(entry.resourceType);
        }
    }
    // The general key list stands in when the location has no settings or an empty list. If that
    // gives nothing either, no row is made or reordered here.
    if (order.empty()) {
        if (Singleton::TryGetSingleton<ResourcesHelpData>() != nullptr) {
            for (const NamedKey& key : ResourcesHelpData::GetResourcesKeys()) {
                order.push_back(key.value);
            }
        }
    }
    miniUIShowResourceCount = 3;
    // Missing rows are all made before the ordering pass, because MakeRow adds a child and moves
    // the buttons.
    for (int type : order) {
        if (RowOf(type) == nullptr) {
            MakeRow(type);
        }
    }
    // Going upward keeps the places already set, as each move shifts only later siblings. An order
    // of 7, 4, 9 puts those rows at 0, 1 and 2, and rows outside the list fall in behind.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (FastResourceUIPart* row = RowOf(order[i])) {
            row->GetTransform().MoveToIndex(i);
        }
    }
    Compact();
    ScrollToTop();
    // Comes after the moves because it picks the compact rows by their sibling positions.
    HideFullInventory();
}

// Sends rows with nothing held to the back and switches row objects on or off by position. Being
// empty does not itself switch a row off: with four children and a limit of five, an empty row
// sent to index 3 is still activated.
void FastResourcePanel::Compact() {
    for (const auto& [type, ref] : uiParts) {
        FastResourceUIPart* row = ref.Get();
        if (row == nullptr) {
            continue;
        }
        if (HeldCount(type) < 1) {
            row->GetTransform().MoveToLast();
        }
        if (ChildIndex(*row) < maxResourseShowInScreen) {
            row->Object().SetActive(true);
            row->SetIsCanShow(true);
            row->Show();
        } else {
            row->Object().SetActive(false);
        }
    }
}

void FastResourcePanel::OnResourceAdd(int type, int total) {
    OnResourceChanged(type, total, true);
}

void FastResourcePanel::OnResourceRemove(int type, int total) {
    OnResourceChanged(type, total, false);
}

// The common path for adds and removes, where total is the new amount held, not the change. A
// removal for a type without a row is ignored, while an add may create the row.
void FastResourcePanel::OnResourceChanged(int type, int total, bool mayMakeRow) {
    FastResourceUIPart* row = RowOf(type);
    if (row == nullptr) {
        if (!mayMakeRow) {
            return;
        }
        row = MakeRow(type);
        if (row == nullptr) {
            return;
        }
    }
    row->UpdateCount(total);
    // A row among the first three keeps its place, so repeated pickups do not reshuffle the strip.
    // A row changing at index 5 goes to 0, and the one at index 2 slips to 3.
    if (ChildIndex(*row) > 2) {
        row->GetTransform().MoveToIndex(0);
    }
    // An open list stays where the player scrolled it.
    if (!isOpenFullInventory) {
        ScrollToTop();
    }
    const int kinds = HeldKinds();
    // Only passing between nothing held and something held starts a fade: going from 0 kinds to 1
    // shows the strip, going from 1 to 2 leaves it alone.
    if (kinds > 0 && !isShowed) {
        SetStripShown(true);
    } else if (kinds == 0 && isShowed) {
        SetStripShown(false);
    }
    if (!isOpenFullInventory) {
        // With the limit of 3 set on a location load, the fourth kind held brings up the open
        // button.
        if (kinds > miniUIShowResourceCount) {
            SetButtonShown(openFullInventoryButton, true);
            SetButtonShown(closeFullInventoryButton, false);
        } else {
            SetButtonShown(openFullInventoryButton, false);
        }
        Compact();
    }
}

void FastResourcePanel::ShowFullInventory() {
    isOpenFullInventory = true;
    SetButtonShown(closeFullInventoryButton, true);
    SetButtonShown(openFullInventoryButton, false);
    if (engine::ScrollView* view = scrollRect.Get()) {
        view->vertical = true;
    }
    if (engine::Image* background = viewportBG.Get()) {
        background->SetTakesTouches(true);
    }
    // A compaction still waiting from a recent shut would switch off rows that the full list
    // needs.
    compactDelay.Kill();
    int shown = 0;
    for (const auto& [type, ref] : uiParts) {
        if (FastResourceUIPart* row = ref.Get(); row != nullptr && HeldCount(type) > 0) {
            row->SetIsCanShow(true);
            row->Show();
            ++shown;
        }
    }
    ScrollToTop();
    waitToAutoHideInventoryTime = autoCloseFullInventoryTimeout;
    // Two count-downs would both subtract from the same timer, and it would run out twice as fast.
    StopRoutine(waitForAutoHideFullInventoryRoutine);
    waitForAutoHideFullInventoryRoutine = StartRoutine(AutoCloseRoutine());
    MoveButtonsToEnd();
    // Every row object is activated, held or not, which undoes the position cut made by Compact.
    for (const auto& [type, ref] : uiParts) {
        if (FastResourceUIPart* row = ref.Get()) {
            row->Object().SetActive(true);
        }
    }
    engine::Log::Info("resource strip: full list open, {} rows", shown);
}

// The remaining time is a member so that OnPlayerScroll can refill it during the wait. With a
// timeout of 5 s, a scroll 4 s after opening moves the shutting to 9 s.
engine::Routine FastResourcePanel::AutoCloseRoutine() {
    while (waitToAutoHideInventoryTime > 0.0f) {
        co_await engine::NextFrame{};
        waitToAutoHideInventoryTime -= engine::GameClock().DeltaTime();
    }
    ScrollToTop();
    HideFullInventory();
}

void FastResourcePanel::OnPlayerScroll() {
    // Only the open list counts down; the shut list's own scroll to the top sets nothing.
    if (isOpenFullInventory) {
        waitToAutoHideInventoryTime = autoCloseFullInventoryTimeout;
    }
}

// Also runs on a location load, when the list may already be shut, so its steps cannot assume an
// open list. Only the log line at the end depends on that.
void FastResourcePanel::HideFullInventory() {
    SetButtonShown(closeFullInventoryButton, false);
    SetButtonShown(openFullInventoryButton, true);
    scrollTween.Kill();
    if (engine::ScrollView* view = scrollRect.Get()) {
        engine::Ref<engine::ScrollView> ref(view);
        scrollTween = engine::ScrollVerticalTo(*view, Top, ScrollSeconds).OnComplete([ref] {
            if (engine::ScrollView* live = ref.Get()) {
                live->SetVerticalNormalizedPosition(Top);
            }
        });
        view->vertical = false;
    }
    if (engine::Image* background = viewportBG.Get()) {
        background->SetTakesTouches(false);
    }
    // The count-down's routine may be the caller: stopping it lets it run on to its end.
    StopRoutine(waitForAutoHideFullInventoryRoutine);
    waitForAutoHideFullInventoryRoutine = {};
    waitToAutoHideInventoryTime = 0.0f;
    for (const auto& [type, ref] : uiParts) {
        FastResourceUIPart* row = ref.Get();
        if (row == nullptr) {
            continue;
        }
        // Rows beyond the compact count are told to hide, but their objects stay active here; the
        // delayed Compact decides by position which to switch off.
        if (ChildIndex(*row) < miniUIShowResourceCount) {
            row->SetIsCanShow(true);
            row->UpdateCount(HeldCount(type));
        } else {
            row->SetIsCanShow(false);
            row->Hide();
        }
    }
    MoveButtonsToEnd();
    const bool wasOpen = isOpenFullInventory;
    // Cleared before the timer is set, whose callback skips the compaction if the list has been
    // opened again by then.
    isOpenFullInventory = false;
    engine::Ref<FastResourcePanel> self(*this);
    compactDelay.Kill();
    compactDelay = engine::Tweens::After(CompactDelaySeconds, [self] {
        if (FastResourcePanel* panel = self.Get();
            panel != nullptr && !panel->isOpenFullInventory) {
            panel->Compact();
        }
    });
    if (wasOpen) {
        engine::Log::Info("resource strip: full list shut");
    }
}
