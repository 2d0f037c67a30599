#pragma once
// FastResourcePanel: the head-up display's resource strip. It follows the hero inventory's add
// and remove events with one row (FastResourceUIPart) per resource type ever met, shows at most
// maxResourseShowInScreen (3) of them, and when the hero holds more kinds than
// miniUIShowResourceCount an open button opens the full list in the scroll view, which closes
// itself autoCloseFullInventoryTimeout (10) seconds after it opened or was last scrolled.
//
// The rows are children of fastResourceUIPartParrent, whose last two children are the open and
// the close buttons (their objects are switched on and off); a row's place among all of the
// parent's children is its rank: the first three children are the visible rows. That parent
// carries a LayoutGroup and a SizeFitter.
//
// - Start: the parent's group and fitter are switched off, one frame later an add event is
//   replayed for every type the hero holds (count not 0), and both are switched back on.
// - A location load end orders the rows by the location's resource list (LocationResourceData),
//   or, for a location without one, the catalogue's resource keys in their configured order:
//   rows are made for the order's types that have none, the i-th type's row is put at child i,
//   the strip is compacted, scrolled to the top and the full list shut.
// - Add (type, total): a row made if none; its count updated; a row below the third place jumps
//   to the top; while the list is shut the view scrolls to the top; the strip fades in over 1 s
//   when something is held and out when nothing is; while shut, the open button shows when more
//   kinds are held than miniUIShowResourceCount and hides otherwise; while shut, compact.
//   Remove: the same for a type with a row; a type without one changes nothing.
// - Compact: in creation order, a row of a type held below 1 becomes the last child; then a row
//   placed below maxResourseShowInScreen is switched on, allowed and shown, any other switched
//   off.
// - Open (button): the close button shows, the open one hides; vertical scrolling on; the
//   background takes touches; every held row is allowed and shown; scrolled to the top; the
//   auto-close count-down (game time, per frame) restarts; buttons moved to the end; every row
//   switched on. A scroll of the view while the count-down runs starts it over.
// - Shut (button, count-down, load end): open button back; the view scrolls to the top over 1 s;
//   vertical scrolling off; the background takes no touches; the count-down stops; rows placed
//   below miniUIShowResourceCount are allowed and re-counted, the others disallowed and hidden;
//   buttons to the end; 1 s later (real time) compacted, unless the list was opened again in
//   that second (compacting an open list would switch its lower rows off). The list's own scroll
//   to the top does not restart a count-down: only the open list counts its scrolls.
//
// Without a hero inventory it stays empty, logged once. Every subscription goes with the panel.
// The open and shut of the list are logged ("resource strip: full list open/shut, N rows").
//
//   { "type": "FastResourcePanel", "fields": { "fastResourceContent": { "ref": "strip" },
//     "fastResourceUIPart": { "ref": "row-template" }, "fastResourceUIPartParrent": { "ref":
//     "rows" }, "openFullInventoryButton": { "ref": "open" }, "closeFullInventoryButton":
//     { "ref": "close" }, "scrollRect": { "ref": "scroll" }, "viewportBG": { "ref": "bg" } } }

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
#include "engine/ui/ScrollView.h"
#include "game/screens/hud/FastResourceUIPart.h"

#include <utility>
#include <vector>

class InventoryDataHolder;
class SceneController;

class FastResourcePanel final : public engine::Component {
public:
    static constexpr float StripFadeSeconds = 1.0f;
    static constexpr float ScrollSeconds = 1.0f;
    static constexpr float CompactDelaySeconds = 1.0f;

    // Editor data.
    engine::Ref<engine::CanvasGroup> fastResourceContent;
    engine::Ref<FastResourceUIPart> fastResourceUIPart;
    engine::Ref<engine::Transform> fastResourceUIPartParrent;
    engine::Ref<engine::Button> openFullInventoryButton;
    engine::Ref<engine::Button> closeFullInventoryButton;
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::Image> viewportBG;
    float autoCloseFullInventoryTimeout = 10.0f;
    int maxResourseShowInScreen = 3;
    int miniUIShowResourceCount = 3;

    void OnStart() override;
    void OnDestroyed() override;

    void OnLocationLoadEnd(int location);
    void OnResourceAdd(int type, int total);
    void OnResourceRemove(int type, int total);
    void ShowFullInventory();
    void HideFullInventory();
    void OnPlayerScroll();

    bool IsShowed() const { return isShowed; }
    bool IsOpenFullInventory() const { return isOpenFullInventory; }
    float WaitToAutoHideInventoryTime() const { return waitToAutoHideInventoryTime; }
    // The rows in creation order (type, row).
    const std::vector<std::pair<int, engine::Ref<FastResourceUIPart>>>& UiParts() const {
        return uiParts;
    }
    FastResourceUIPart* RowOf(int type) const;

    FIELDS_FRIEND(FastResourcePanel);

private:
    engine::Routine StartUpRoutine();
    engine::Routine AutoCloseRoutine();
    FastResourceUIPart* MakeRow(int type);
    void OnResourceChanged(int type, int total, bool mayMakeRow);
    void Compact();
    void MoveButtonsToEnd();
    void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown);
    void ScrollToTop();
    void SetStripShown(bool shown);
    int HeldCount(int type) const;
    int HeldKinds() const;
    int ChildIndex(const FastResourceUIPart& row) const;

    std::vector<std::pair<int, engine::Ref<FastResourceUIPart>>> uiParts;
    bool isShowed = false;
    bool isOpenFullInventory = false;
    float waitToAutoHideInventoryTime = 0.0f;
    engine::RoutineHandle waitForAutoHideFullInventoryRoutine;
    engine::Ref<InventoryDataHolder> playerInventory;
    engine::Ref<SceneController> sceneController;
    engine::ScopedSubscription addSubscription;
    engine::ScopedSubscription removeSubscription;
    engine::ScopedSubscription loadSubscription;
    engine::ScopedSubscription scrollSubscription;
    engine::EventToken openToken = 0;
    engine::EventToken closeToken = 0;
    engine::Tween stripFade;
    engine::Tween scrollTween;
    engine::Tween compactDelay;
};
RECORD_FIELDS(FastResourcePanel, fastResourceContent, fastResourceUIPart, fastResourceUIPartParrent,
              openFullInventoryButton, closeFullInventoryButton, scrollRect, viewportBG,
              autoCloseFullInventoryTimeout, maxResourseShowInScreen);
