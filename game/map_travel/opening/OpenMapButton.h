#pragma once
// OpenMapButton: the head-up display's map button. It decides where the map may be opened,
// places the map object once (after the first load of a location past 1), opens it with its
// slide and camera switch, closes it, and runs the count-down of a region attack.
//
// The button: hidden until a location in `enableMapLocation` is entered with the remote setting
// IsMapEnabled on (0: never shown, clicks and openings do nothing). Entering another location
// shows it not interactable, except location 0, which changes nothing. Not interactable while a
// location loads (interactable again 100 ms after a load into an enabled location), while a
// travel ring is entered, and from a click to the close. While the hero is on a boat its scale
// is 0 (its active and interactable states are left alone).
//
// Opening (click, the hub's OnShowMap, a lost region): not interactable, 0.05 s, then a wait
// while the perk screen is open; the map-open sound; the map's FirstInit on the first show and
// one frame; the map object to local (0, 0, `mapObjectSpawnOffset.z` + 1), Open(locKey), the
// map service's ShowMap, the camera's switch to the map 500 ms later, and a 0.6 s slide of the
// map object's local depth to 0.7. Closing (HideMap): interactable, the background fades over
// 0.3 s, the map slides 4 units down over 0.3 s (in-quad), then waits at (0, -999, 0) hidden;
// the map service's HideMap and EnterLocation(current).
//
// Count-down (AttackRegion(location, callback), raised when a region is attacked): the map
// opens, the count-down panel and the dot grow in over 0.5 s, and the text runs "05:00" down to
// "00:01", one step a second of game time; 300 s after the start the callback runs once (the
// defence is lost) and the panel hides. The hero's arrival (OnStopRegionAttackBG) stops it first
// and no callback runs. A new attack replaces a running count-down. With IsMapEnabled 0 the
// count-down still runs and expires.
//
//   { "type": "OpenMapButton", "fields": { "openMapButton": { "ref": "Map Open",
//     "component": "Button" }, "mapObjectPrefab": { "ref": "map", "component":
//     "MapObjectController" }, "enableMapLocation": [2, 3], "timerText": { ... },
//     "attackRegionContent": { "ref": "attack-panel" }, "dot": { "ref": "dot" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/serial/JsonGlm.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/hubs/UIEventTypes.h"
#include "game/map_travel/screen/MapObjectController.h"

#include <functional>
#include <string>
#include <vector>

class BoatController;

class OpenMapButton final : public engine::Component {
public:
    static constexpr int CountdownSeconds = 300;

    // Editor-set.
    engine::Ref<engine::Button> openMapButton;
    glm::vec3 mapObjectSpawnOffset{0.0f, 0.0f, 0.0f};
    engine::Ref<MapObjectController> mapObjectPrefab;
    std::vector<int> enableMapLocation;
    engine::Ref<engine::TextLabel> timerText;
    engine::Ref<engine::Transform> attackRegionContent;
    engine::Ref<engine::Transform> dot;

    void OnStart() override;
    void OnDestroyed() override;

    void OnOpenMapButtonClick(int locKey);
    void HideMap();
    void EnterLocation(int location);
    void AttackRegion(int location, const ui_events::Callback& catchedCallback);
    void HideAttackContent();
    void TryToShowButton(int location);
    bool CheckLocationIsCorrect(int location) const;
    void EnterLoadTrigger(bool isEnter);
    void UseBoat(bool isMount, BoatController* boat);
    void ButtonInteractable(bool isRestrictInteract);
    // After a location load: places the map object from its template under the main camera, at
    // (1000, 0, 0), once, for a location key past 1.
    void SpawnMap(int locationKey);

    MapObjectController* MapObject() const { return mapObject.Get(); }
    bool IsMapShown() const { return mapShown; }
    bool IsCountdownRunning() const { return timerRoutine.IsRunning(); }

    FIELDS_FRIEND(OpenMapButton);

private:
    static bool MapEnabled();
    static engine::Routine Open(engine::Ref<OpenMapButton> self, int locKey);
    static engine::Routine Countdown(engine::Ref<OpenMapButton> self);

    void SetInteractable(bool value);
    void ScaleAttackContent(float to, engine::Ease ease);

    engine::Ref<MapObjectController> mapObject;
    bool mapInited = false;
    bool mapShown = false;
    bool modifiersShowed = false;
    ui_events::Callback catchedCallback;
    engine::RoutineHandle timerRoutine;
    engine::RoutineHandle openRoutine;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(OpenMapButton, openMapButton, mapObjectSpawnOffset, mapObjectPrefab,
              enableMapLocation, timerText, attackRegionContent, dot);
