// The world map for the report: what a person opening the map would see of it now.
//
// A tile is "opened" or "openable" while it is drawn (its sprite's alpha above 0, once the map has
// been initialised for its first open), by whether the map counts it opened; "hidden" otherwise
// (the state of every tile while the map is closed). Its
// costs are those of the bubbles under it, one list per bubble. A region is listed while its
// outline is drawn, with its label's lines. The hero's marker stands on the tile whose transform
// (or seat) holds it; it is shown while its scale is above 0. A drifter's marker counts while it
// is drawn (alpha above 0).

#include "app/RunReport.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "game/map_travel/opening/OpenMapButton.h"
#include "game/map_travel/screen/MapLocation.h"
#include "game/map_travel/screen/MapObjectController.h"
#include "game/map_travel/tiles/MapLocationInfo.h"
#include "game/map_travel/tiles/MapTileController.h"
#include "game/map_travel/tiles/MapTileOpenCost.h"

#include <algorithm>
#include <string>

namespace drifters {

namespace {

using engine::Json;

bool Drawn(const engine::SpriteView* view) {
    return view != nullptr && view->Tint().a > 0.0f;
}

// The map tile whose transform (or seat, for a tile that has one) is the marker's parent.
std::optional<int> TileHolding(const MapObjectController& map, const engine::Transform& marker) {
    const engine::Transform* parent = marker.Parent();
    for (const auto& [locationKey, location] : map.locations) {
        const MapLocation* l = location.Get();
        if (l == nullptr) {
            continue;
        }
        for (const auto& [key, tile] : l->tiles) {
            const MapTileController* t = tile.Get();
            if (t != nullptr && parent != nullptr &&
                (parent == &t->GetTransform() || parent == &t->GetParentFoPlayer())) {
                return key;
            }
        }
    }
    return std::nullopt;
}

MapTileReport TileOf(int key, const MapTileController& tile, bool drawnOnce) {
    MapTileReport out;
    out.key = key;
    out.captured = tile.ZoneCaptured();
    if (drawnOnce && Drawn(tile.Image())) {
        out.state = tile.IsOpened() ? "opened" : "openable";
    } else {
        out.state = "hidden";
    }
    for (const MapTileOpenCost* bubble : tile.CostBubbles()) {
        std::vector<std::pair<int, int>> cost;
        for (const auto& [type, amount] : bubble->ShownCost()) {
            cost.emplace_back(type, amount);
        }
        out.costs.push_back(std::move(cost));
    }
    return out;
}

std::string TextOf(const engine::Ref<engine::TextLabel>& label) {
    const engine::TextLabel* text = label.Get();
    return text != nullptr ? text->Text() : std::string();
}

} // namespace

std::optional<MapReport> CollectMap() {
    const OpenMapButton* button = nullptr;
    for (const OpenMapButton* found : engine::FindAllOfType<OpenMapButton>()) {
        button = found;
        break;
    }
    const MapObjectController* map = button != nullptr ? button->MapObject() : nullptr;
    if (map == nullptr) {
        return std::nullopt;
    }
    MapReport report;
    report.open = button->IsMapShown();
    if (map->CentredLocation() != -1) {
        report.centredLocation = map->CentredLocation();
    }
    for (const auto& [locationKey, location] : map->locations) {
        const MapLocation* l = location.Get();
        if (l == nullptr) {
            continue;
        }
        for (const auto& [key, tile] : l->tiles) {
            if (const MapTileController* t = tile.Get()) {
                report.tiles.push_back(TileOf(key, *t, map->IsInited()));
            }
        }
        const engine::LineView* outline = l->outline.Get();
        if (outline != nullptr && outline->IsEnabled()) {
            MapRegionReport region;
            region.location = locationKey;
            if (const MapLocationInfo* info = l->locationInfo.Get()) {
                region.name = TextOf(info->locationNameText);
                region.leader = TextOf(info->leaderText);
                const engine::TextLabel* eliminate = info->eliminateText.Get();
                if (eliminate != nullptr && eliminate->Object().IsActiveInScene()) {
                    region.eliminated = eliminate->Text();
                }
            }
            report.regions.push_back(std::move(region));
        }
    }
    if (const engine::Transform* marker = map->playerMarker.Get()) {
        report.heroMarkerTile = TileHolding(*map, *marker);
        report.heroMarkerShown = marker->LocalScale().x > 0.0f;
    }
    for (const auto& [type, markers] : map->HireDrifterMarkers()) {
        for (const auto& [key, marker] : markers) {
            const engine::SpriteView* view = marker.Get();
            if (!Drawn(view)) {
                continue;
            }
            if (std::optional<int> tile = TileHolding(*map, view->GetTransform())) {
                report.drifterMarkerTiles.push_back(*tile);
            }
        }
    }
    report.travelButtons = map->ShownTeleports();
    std::sort(report.travelButtons.begin(), report.travelButtons.end());
    if (button->IsCountdownRunning()) {
        report.countdown = TextOf(button->timerText);
    }
    return report;
}

Json MapJson(const std::optional<MapReport>& map) {
    if (!map) {
        return Json(nullptr);
    }
    Json tiles = Json::array();
    for (const MapTileReport& tile : map->tiles) {
        Json costs = Json::array();
        for (const auto& bubble : tile.costs) {
            Json cost = Json::object();
            for (const auto& [type, amount] : bubble) {
                cost[std::to_string(type)] = amount;
            }
            costs.push_back(std::move(cost));
        }
        tiles.push_back(Json{{"key", tile.key},
                             {"state", tile.state},
                             {"captured", tile.captured},
                             {"costs", std::move(costs)}});
    }
    Json regions = Json::array();
    for (const MapRegionReport& region : map->regions) {
        regions.push_back(
            Json{{"location", region.location},
                 {"name", region.name},
                 {"leader", region.leader},
                 {"eliminated", region.eliminated ? Json(*region.eliminated) : Json(nullptr)}});
    }
    Json out = Json::object();
    out["open"] = map->open;
    out["centredLocation"] = map->centredLocation ? Json(*map->centredLocation) : Json(nullptr);
    out["tiles"] = std::move(tiles);
    out["regions"] = std::move(regions);
    out["heroMarker"] = map->heroMarkerTile
                            ? Json{{"tile", *map->heroMarkerTile}, {"shown", map->heroMarkerShown}}
                            : Json(nullptr);
    out["drifterMarkers"] = map->drifterMarkerTiles;
    out["travelButtons"] = map->travelButtons;
    out["countdown"] = map->countdown ? Json(*map->countdown) : Json(nullptr);
    return out;
}

} // namespace drifters
