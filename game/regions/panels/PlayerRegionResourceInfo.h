#pragma once
// PlayerRegionResourceInfo: the stock panel. While the hero stands in a captured region's collect
// area it floats over the area's anchor and lists the stock, one row (RegionResourceVisualizePart)
// per resource type, updating as the stock is handed over or delivered.
//
// Show (the hub's OnRegionShowResources with anchor, counts, region): it listens to that region's
// OnResourceAdd and OnResourceRemove (dropping an earlier subscription to the same region first,
// so a second show keeps one of each), keeps the anchor, hides every row at once and sets the
// count of each listed type (a row is made on demand: under the row parent, count 0, every row's
// sibling index set in the map's order with the title first), follows the anchor every frame
// (the main camera's screen point of it) and fades in over 0.5 s, touchable once faded in. An add
// or remove sets the row's count (an add makes a missing row); the panel then shows while any row
// counts above 0 (and an anchor is held) and hides otherwise. Hide (OnRegionHideResources, the end
// of a location load, or no row above 0): touch-transparent at once, fades out over 0.5 s, then
// switches content off and forgets the anchor. Rows persist and are reused across regions.
//
//   { "type": "PlayerRegionResourceInfo", "fields": { "content": ..., "collectedText": ...,
//     "regionResourceVisualizePartPrefab": ..., "regionResourceVisualizePartParrent": ... } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/regions/panels/RegionResourceVisualizePart.h"

class CameraController;
class RegionController;

class PlayerRegionResourceInfo final : public engine::Component {
public:
    static constexpr float fadeSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::TextLabel> collectedText;
    engine::Ref<RegionResourceVisualizePart> regionResourceVisualizePartPrefab;
    engine::Ref<engine::Transform> regionResourceVisualizePartParrent;

    engine::Ref<engine::Transform> uiPosition;
    engine::Ref<CameraController> cameraController;
    engine::OrderedMap<int, engine::Ref<RegionResourceVisualizePart>> uiParts;
    bool showed = false;

    void OnStart() override;
    void OnDestroyed() override;

    void Show(engine::Transform& anchor, const engine::OrderedMap<int, int>& counts,
              RegionController& region);
    void Hide();
    bool IsFollowing() const { return controllUIPositionRoutine.IsRunning(); }
    // Subscriptions held to the shown region's events (add and remove).
    int RegionSubscriptionCount() const;

    FIELDS_FRIEND(PlayerRegionResourceInfo);

private:
    RegionResourceVisualizePart* Row(int type);
    void ShowPanel();
    void OnCountChanged(int type, int count, bool add);
    void Unsubscribe();
    static engine::Routine Follow(engine::Ref<PlayerRegionResourceInfo> self);

    engine::RoutineHandle controllUIPositionRoutine;
    engine::Ref<RegionController> shownRegion;
    engine::EventToken addToken = 0;
    engine::EventToken removeToken = 0;
    int regionSubscriptions = 0;
    engine::EventToken loadEndToken = 0;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(PlayerRegionResourceInfo, content, collectedText, regionResourceVisualizePartPrefab,
              regionResourceVisualizePartParrent);
