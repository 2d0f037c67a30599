#pragma once
// MapObjectController: the world map itself, a flat sprite model of every location made of map
// tiles that mirror the world's location tiles. It never opens a tile: it reads the saved game
// each time it opens and draws what it finds.
//
// Life: FirstInit once (before the first Open), then any number of Open(locKey) ... Hide() pairs,
// with FadeBG at each close. Open(-1) centres on the hero's marker (or, under attack, on the
// attacked location); any other key centres on that map location (the lost region after a failed
// defence). An open rebuilds: opened tiles (the scene controller's merged with the saved
// "allOpenedTiles", written back without duplicates), the tiles the current location's empty
// blockers open next with their full configured costs (tile 327 without a bubble), the outline
// and label of every region reached, the skull of each living defence boss of the current region
// on an open or openable tile, the hero's and the hired drifters' markers, the fast-travel buttons
// (only once the highest location reached is 3 or more, every configured key up to it), the
// capture animation the first time a region of the player's is seen, and the attack view.
//
// A hired drifter is its spot's working character, never the spot: the spot's object switches
// itself off the moment it is hired, and a spot not yet hired has no drifter to mark. Each open
// marks every hired drifter whose worker is on at the map tile nearest to where the worker stands
// now (a marker is made the first time its drifter is seen and re-seated at every open, as the
// worker walks the region), and forgets the marker of one whose worker is off.
//
// Saved here: the captured-zones record (under `capturedZonesUniqueId`) at every open, the list
// "allOpenedTiles" at every open, and the region's caught-on-map flag (through the region).
// Nothing is saved on close.
//
// Choices and sound behaviour where the data runs out:
// - No current region (the beach has none): the steps that read it (boss markers, captured zones,
//   drifter markers, the capture) do nothing for it.
// - None of the chosen tiles on the map: the content keeps its scale and place, and the capture
//   animation does not move it (each logged once per open).
// - A lookup the editor data should answer (a region without a map location, a tile that a
//   blocker opens without a cost entry, a drifter nearest to a tile that is not on the map) ends
//   its step with one error line, never the open.
//
// The map pans by one finger and zooms by two (the squared distance of the fingers drives the
// zoom, as the factors are tuned for it), clamped to `movingBounds` and `scaleBounds`; a press
// that begins in a frame starts a pan with a zero step. Every frame for its whole life it watches
// whether the hero's marker is on the screen and raises the hub's off-screen track events when
// that changes (the first is always the stop).

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/OrderedMapJson.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/serial/JsonGlm.h"
#include "engine/tween/Ease.h"
#include "game/map_travel/screen/CapturedZonesData.h"
#include "game/map_travel/screen/MapLocation.h"
#include "game/map_travel/tiles/MapTileData.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class RegionController;
class SceneController;
class RegionDataController;

// One point of a map curve: straight lines run through the points, and the first and last
// values hold before and after them.
struct MapCurvePoint {
    float time = 0.0f;
    float value = 0.0f;
};
RECORD_FIELDS(MapCurvePoint, time, value);

class MapObjectController final : public engine::Component {
public:
    // Editor-set.
    std::string capturedZonesUniqueId;
    engine::Ref<engine::Transform> mapCenter;
    engine::Ref<engine::Renderer> bgRenderer;
    std::string bgRendererKey = "_Color";
    engine::Color bgRendererStartColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color bgRendererTargetColor{0.0f, 0.0f, 0.0f, 1.0f};
    float bgRendererTime = 0.3f;
    engine::Ref<engine::Transform> content;
    float movingFactor = 0.001f;
    float scaleFactor = 0.00001f;
    // Pan speed multiplier by the map object's local depth; the content scale by the width of
    // the shown tile set. Straight lines through their points (time, value).
    std::vector<MapCurvePoint> movingScaleFactorCurva;
    std::vector<MapCurvePoint> startContentSizeCurva;
    glm::vec2 scaleBounds{0.5f, 2.0f};
    glm::vec4 movingBounds{-10.0f, 10.0f, -10.0f, 10.0f};
    engine::OrderedMap<int, engine::Ref<MapLocation>> locations;
    MapTileData tileData;
    engine::Color regionAttackColor_outline{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Transform> playerMarker;
    engine::Ref<engine::SpriteView> hireDrifterSprite;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    void FirstInit();
    // Starts the open sequence, a routine on this object.
    void Open(int locKey);
    void Hide();
    void FadeBG(float fadeTime);

    // What the last open found.
    bool IsInited() const { return inited; }
    bool IsOpening() const { return opening; }
    const std::vector<int>& OpenedTiles() const { return openedTiles; }
    const std::vector<int>& AllOpenedTiles() const { return allOpenedTiles; }
    const std::vector<int>& NeightbourTiles() const { return neightbourTiles; }
    const std::map<int, engine::OrderedMap<int, int>>& TilesOpenResCost() const {
        return tilesOpenResCost;
    }
    MapTileController* Tile(int key) const;
    // The location centred at the last open (-1 before the first).
    int CentredLocation() const { return centredLocation; }
    // The locations whose fast-travel buttons the last open shows (or is scaling in).
    const std::vector<int>& ShownTeleports() const { return shownTeleports; }
    bool PlayerInScreen() const { return playerInScreen; }
    // The hired drifters' markers of the last open: region type -> drifter key -> marker.
    const std::map<int, std::map<int, engine::Ref<engine::SpriteView>>>&
    HireDrifterMarkers() const {
        return hireDrifterMarkers;
    }

    // Answers whether the capture of (region, defender) was shown and records it when not.
    static bool CaptureShowed(int region, int defender, CapturedZonesData& record) {
        return record.CaptureShowed(region, defender);
    }
    // Paints every key of the outline one colour, alpha 1.
    static void SetupOutlineColor(engine::LineView& outline, engine::Color color);

    FIELDS_FRIEND(MapObjectController);

private:
    static engine::Routine OpenSequence(engine::Ref<MapObjectController> self, int locKey);
    static engine::Routine RegionCaptures(engine::Ref<MapObjectController> self);
    static engine::Routine CatchRegion(engine::Ref<MapObjectController> self);
    static engine::Routine ShowTeleports(engine::Ref<MapObjectController> self);

    void InitBlockers();
    void InitCapturedZones();
    void UpdateTiles();
    void ShowOutlines();
    void OpenHireDriftersMarkers();
    void HideHireDrifters();
    void Completion();
    void AttackRegion();
    void ShowPlayerMarker();
    void HideRegionBossMarkers();
    void CalculateLocCentrePos(const std::vector<int>& tileKeys);
    std::vector<int> TileKeysOf(int locationKey) const;
    std::vector<int> CurrentLocationOpenedTiles() const;
    MapLocation* LocationOfRegion(int regionType) const;
    RegionController* CurrentRegion() const;
    void TouchControl();
    void PlayerOffscreen();
    static float Evaluate(const std::vector<MapCurvePoint>& curve, float at);

    engine::Ref<SceneController> sceneController;
    engine::Ref<RegionDataController> regionDataController;
    engine::EventToken loadEndToken;
    bool subscribed = false;
    bool inited = false;
    bool opening = false;
    bool touchControl = false;
    bool showPlayerMarker = false;
    int centredLocation = -1;

    std::map<int, engine::Ref<MapTileController>> allTiles;
    std::map<int, engine::OrderedMap<int, BossOutlineData>> bossOutlines;
    std::map<int, engine::Ref<RegionTeleporterButton>> teleports;
    std::map<int, engine::OrderedMap<int, int>> tilesOpenResCost;
    std::vector<int> openedTiles;
    std::vector<int> allOpenedTiles;
    std::vector<int> neightbourTiles;
    std::map<int, std::map<int, engine::Ref<engine::SpriteView>>> hireDrifterMarkers;
    std::vector<int> shownTeleports;
    engine::Color defaultOutlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec3 teleportsStartScale{1.0f};
    float markerStartScale = 1.0f;
    float startHireMarkerScale = 1.0f;
    engine::RoutineHandle openRoutine;
    glm::vec2 previousInput{0.0f};
    float prevZoomMagnitude = 0.0f;
    bool prevDouble = true;
    bool playerInScreen = false;
};
RECORD_FIELDS(MapObjectController, capturedZonesUniqueId, mapCenter, bgRenderer, bgRendererKey,
              bgRendererStartColor, bgRendererTargetColor, bgRendererTime, content, movingFactor,
              scaleFactor, movingScaleFactorCurva, startContentSizeCurva, scaleBounds, movingBounds,
              locations, tileData, regionAttackColor_outline, playerMarker, hireDrifterSprite);
