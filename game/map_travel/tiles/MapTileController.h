#pragma once
// MapTileController: one tile of the world map, a sprite that mirrors a location tile of the
// world. It decides nothing about the game: the map (MapObjectController) tells it what to show.
//
// States: hidden (alpha 0, the state after Init and after HideTile) -> opened (its own colour,
// OpenVizualTile) or openable (the map data's `hideColor` with a cost bubble per call,
// OpenAvailableVizual) -> flashing (attack) or capture-coloured, and hidden again when the map
// closes. `isOpened` and `zoneCaptured` only ever turn true.
//
// When it starts it takes its own sprite view as `image` and its tint as `mainColor`, and makes a
// per-renderer property helper over it. With a sprite it sets the tile shader's "_MainTex" to the
// sprite, "_DissolveAmount" to -0.5 and "_Tint" to transparent black, and hides `dungeonMarker`
// (scale 0); a tile without a sprite skips that set-up and still takes colours. Colour changes are
// tweens bound to the sprite view: a new change, StopFlicking and HideTile stop the running ones.
// A tile without a sprite view logs one error when it starts and ignores every call after.
//
// GetParentFoPlayer: where the hero's and the drifters' markers sit: `playerPos` when set; for
// tile 327 only, `kostilPlayerPos` when it is set and the current region has at most 3 killed
// defence bosses (no current region, as on the beach: not that place); else the tile itself.
//
//   { "type": "MapTileController", "fields": { "costCorner": 2,
//     "playerPos": { "ref": "tile-201-seat" }, "dungeonMarker": null } }

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/map_travel/tiles/MapTileData.h"
#include "game/screens/MaterialPropertyBlockHelper.h"

#include <optional>
#include <vector>

class MapTileOpenCost;

class MapTileController final : public engine::Component {
public:
    using OpenCost = engine::OrderedMap<int, int>;

    static constexpr const char* dissolveKey = "_DissolveAmount";
    static constexpr const char* tintKey = "_Tint";
    static constexpr const char* textureKey = "_MainTex";
    static constexpr int SeatTileKey = 327;

    // Editor-set.
    engine::Ref<engine::Transform> playerPos;
    engine::Ref<engine::Transform> kostilPlayerPos;
    CostCorner costCorner = CostCorner::L_UP;
    engine::Ref<engine::Transform> dungeonMarker;

    void OnStart() override;

    void Init(const MapTileData& data);
    void OpenTile() { isOpened = true; }
    void OpenVizualTile();
    // `openCost` empty: no bubble. `isSecondTile` changes nothing.
    void OpenAvailableVizual(const std::optional<OpenCost>& openCost, bool isSecondTile = false);
    void AttackTileRegion_Stroke(float effectTime);
    void CatchAllRegion();
    void ForceCapture();
    void StopFlicking();
    void HideTile();
    engine::Transform& GetParentFoPlayer() const;

    engine::SpriteView* Image() const { return image.Get(); }
    bool ZoneCaptured() const { return zoneCaptured; }
    bool IsOpened() const { return isOpened; }
    int TileKey() const { return tileKey; }
    engine::Color MainColor() const { return mainColor; }
    // The cost bubbles shown now.
    std::vector<MapTileOpenCost*> CostBubbles() const;

    FIELDS_FRIEND(MapTileController);

private:
    bool Ready();
    void StopColorAnimations();
    engine::Tween ColorTo(engine::Color to, float seconds);

    engine::Ref<engine::SpriteView> image;
    engine::Color mainColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::optional<MaterialPropertyBlockHelper> materialBlock;
    bool started = false;
    int tileKey = 0;
    engine::Color regionAttackColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color openAvailableColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color captureColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool isOpened = false;
    bool zoneCaptured = false;
    engine::Ref<MapTileOpenCost> mapTileOpenCostPrefab;
    std::vector<engine::Ref<MapTileOpenCost>> mapTileOpenCostList;
    engine::Tween imageFlick;
};
RECORD_FIELDS(MapTileController, playerPos, kostilPlayerPos, costCorner, dungeonMarker);
