// MapObjectController: the open sequence and what it shows, the capture and attack views, the
// close, and the per-frame touch control and off-screen watch.

#include "game/map_travel/screen/MapObjectController.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Touches.h"
#include "engine/render/CameraView.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenSpace.h"
#include "game/characters/drifters/HireDrifterCharacterController.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/LocationData.h"
#include "game/foundation/world/SceneController.h"
#include "game/foundation/world/TileController.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/records/RegionDataController.h"

#include <algorithm>
#include <optional>

namespace {

// Runs the map from opening to closing: a coroutine frames the content on the chosen tiles, hides
// the markers, fades the background and refreshes tiles, outlines, hired-drifter markers and
// fast-travel buttons. It then plays a pending region capture and ends in either Completion or
// AttackRegion, both of which turn touch control on. Per-frame code pans and zooms while that flag
// is set and reports when the player marker leaves or re-enters the screen. UpdateTiles must run
// before Completion, which reads the opened and neighbouring tile lists it fills. Hide stops the
// sequence and undoes what it showed, so the next open starts from hidden parts.
constexpr int SeatTile = MapTileController::SeatTileKey;

// Keeps first-seen order and drops repeats: adding 5 to {3, 5} changes nothing, adding 7 gives {3,
// 5, 7}. The search is linear, which suits short key lists.
void AppendUnique(std::vector<int>& list, int key) {
    if (std::find(list.begin(), list.end(), key) == list.end()) {
        list.push_back(key);
    }
}

bool Contains(const std::vector<int>& list, int key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

const RegionAttackController* Attacks() {
    return Singleton::TryGetSingleton<RegionAttackController>();
}

// A missing attack controller counts as no attack, so callers need no null check of their own.
bool IsAttacking() {
    const RegionAttackController* attacks = Attacks();
    return attacks != nullptr && attacks->isAttacking;
}

// The lambdas hold a Ref and look the sprite up at each step, so a tween that outlives its sprite
// writes nothing. Only alpha changes; the colour channels are read back and kept. SetTarget is
// what lets HideHireDrifters stop the fade through KillTarget.
engine::Tween FadeSprite(engine::SpriteView& view, float to, float seconds) {
    engine::Ref<engine::SpriteView> held(view);
    return engine::Tweens::Value<float>([held] { return held ? held->Tint().a : 0.0f; },
                                        [held](const float& a) {
                                            if (engine::SpriteView* v = held.Get()) {
                                                engine::Color c = v->Tint();
                                                c.a = a;
                                                v->SetTint(c);
                                            }
                                        },
                                        to, seconds)
        .SetTarget(view);
}

} // namespace

// Takes a Ref rather than using this, because the controller can be destroyed while the coroutine
// is suspended; self.Get() is asked again after the waits. A locKey of -1 means no particular
// location was requested, and the map then centres on the player marker.
engine::Routine MapObjectController::OpenSequence(engine::Ref<MapObjectController> self,
                                                  int locKey) {
    MapObjectController* map = self.Get();
    if (map == nullptr) {
        co_return;
    }
    map->opening = true;
    // Touch stays off until Completion or AttackRegion turns it back on, so a pan cannot compete
    // with the framing done here.
    map->touchControl = false;
    const SceneController* scenes = map->sceneController.Get();
    const int current = scenes != nullptr ? scenes->curLocationKey : -1;

    // The tiles that decide the zoom: those of the requested location first, else all tiles of the
    // current location during an attack, else only the opened tiles of the current location.
    std::vector<int> chosen;
    if (locKey != -1) {
        chosen = map->TileKeysOf(locKey);
    } else if (IsAttacking()) {
        chosen = map->TileKeysOf(current);
    } else {
        chosen = map->CurrentLocationOpenedTiles();
    }
    // Optionals separate "no tile found" from a tile at x = 0. Tiles at x = -2, 1 and 4 give a
    // spread of 6, and a single tile gives 0, which is still a valid curve input.
    std::optional<float> largest;
    std::optional<float> smallest;
    for (int key : chosen) {
        if (const MapTileController* tile = map->Tile(key)) {
            const float x = tile->GetTransform().LocalPosition().x;
            largest = largest ? std::max(*largest, x) : x;
            smallest = smallest ? std::min(*smallest, x) : x;
        }
    }

    // Stays false unless the marker gets seated on a tile below. ShowPlayerMarker checks it later,
    // so a marker without a tile is not scaled up at a stale place.
    map->showPlayerMarker = false;
    const LocationController* location =
        scenes != nullptr ? scenes->CurLocationController() : nullptr;
    const auto* hero = Singleton::TryGetSingleton<PlayerController>();
    if (location != nullptr && hero != nullptr) {
        if (MapTileController* tile = map->Tile(location->GetClosestTile(hero->GetPosition()))) {
            if (engine::Transform* marker = map->playerMarker.Get()) {
                marker->SetParent(&tile->GetParentFoPlayer(), engine::ParentMode::KeepLocal);
                const glm::vec3 local = marker->LocalPosition();
                // Only x and y are zeroed; the local z is kept, so the marker holds its own offset
                // from the tile's parent transform.
                marker->SetLocalPosition({0.0f, 0.0f, local.z});
                map->showPlayerMarker = true;
            }
        }
    }

    // Scale and position are reset before any centring, since the code below measures world
    // positions and moves the content relative to where it then stands.
    engine::Transform* content = map->content.Get();
    if (largest && content != nullptr) {
        const float scale = Evaluate(map->startContentSizeCurva, *largest - *smallest);
        content->SetLocalScale(glm::vec3(scale));
        content->SetLocalPosition(glm::vec3(0.0f));
    } else if (!largest) {
        engine::Log::Info("map: none of the chosen tiles is on the map; the content keeps its "
                          "scale and place");
    }

    // An ongoing attack takes precedence over locKey for centring: the view goes to the attacked
    // region even when another location was requested.
    if (const RegionAttackController* attacks = Attacks();
        attacks != nullptr && attacks->isAttacking) {
        const int attackedType = attacks->CurAttackRegion.first;
        if (MapLocation* attacked = map->LocationOfRegion(attackedType)) {
            std::vector<int> keys;
            for (const auto& [key, tile] : attacked->tiles) {
                keys.push_back(key);
            }
            // Every tile of the attacked region counts towards the centre, opened or not.
            map->CalculateLocCentrePos(keys);
        } else {
            engine::Log::Error("map: the attacked region {} has no map location", attackedType);
        }
        map->centredLocation = attacks->CurAttackRegion.second;
    } else if (locKey == -1) {
        const engine::Transform* marker = map->playerMarker.Get();
        const engine::Transform* centre = map->mapCenter.Get();
        if (marker != nullptr && centre != nullptr && content != nullptr && largest) {
            // Moves the content so the marker lands on the map centre, but only within the map
            // plane. The part of the offset along the content's z axis is removed: with up = (0,
            // 0, 1), an offset of (3, 2, 5) becomes (3, 2, 0), so centring does not change the
            // depth.
            glm::vec3 offset = centre->WorldPosition() - marker->WorldPosition();
            const glm::vec3 up = glm::normalize(content->WorldRotation() * glm::vec3(0, 0, 1));
            offset -= up * glm::dot(offset, up);
            content->SetWorldPosition(content->WorldPosition() + offset);
        }
        map->centredLocation = current;
    } else {
        map->CalculateLocCentrePos(map->TileKeysOf(locKey));
        map->centredLocation = locKey;
    }

    // The running tween is killed first, otherwise its next step would overwrite the zero scale.
    // ShowPlayerMarker scales the marker up again once the opening is done.
    if (engine::Transform* marker = map->playerMarker.Get()) {
        engine::Tweens::KillTarget(*marker);
        marker->SetLocalScale(glm::vec3(0.0f));
    }
    map->HideRegionBossMarkers();

    if (engine::Renderer* bg = map->bgRenderer.Get()) {
        engine::Ref<engine::Renderer> held(*bg);
        const std::string key = map->bgRendererKey;
        // Reads the property block before changing one colour in it, so other per-renderer
        // overrides survive. The Ref check covers a renderer destroyed while the tween is still
        // running.
        auto set = [held, key](const engine::Color& c) {
            if (engine::Renderer* r = held.Get()) {
                engine::PropertyBlock block;
                r->GetPropertyBlock(block);
                block.SetColor(key, c);
                r->SetPropertyBlock(block);
            }
        };
        set(map->bgRendererStartColor);
        engine::Tweens::KillTarget(*bg);
        engine::Tweens::Between<engine::Color>(map->bgRendererStartColor,
                                               map->bgRendererTargetColor, set, map->bgRendererTime)
            .SetEase(engine::Ease::InOutSine)
            .SetTarget(*bg);
    }

    map->OpenHireDriftersMarkers();
    // Runs as a separate routine with its own short delay, so the buttons appear while this
    // sequence is waiting for the background.
    map->StartRoutine(ShowTeleports(self));
    map->ShowOutlines();
    // Must come before RegionCaptures, because Completion picks boss markers from the openedTiles
    // and neightbourTiles lists refreshed here.
    map->UpdateTiles();

    co_await engine::WaitSeconds{map->bgRendererTime};
    co_await engine::WaitSeconds{0.125};
    // Awaited, not merely started, so the opening flag stays set until any capture and the final
    // hand-over to touch control are finished.
    co_await RegionCaptures(self);
    if (MapObjectController* still = self.Get()) {
        still->opening = false;
    }
}

// Merges the scene's opened tiles with the saved ones, writes the union back, then reveals tiles
// and rebuilds the list of neighbours that can be opened next. With {1, 2} in the scene and {2, 4}
// saved, the merged list is {1, 2, 4}.
void MapObjectController::UpdateTiles() {
    const SceneController* scenes = sceneController.Get();
    std::vector<int> merged;
    if (scenes != nullptr) {
        for (int key : scenes->OpenedTiles()) {
            AppendUnique(merged, key);
        }
    }
    // Stands in when no saver is registered, so loading and saving below go through one pointer
    // that is not null.
    TilesSaver fallback;
    TilesSaver* saver = Singleton::TryGetSingleton<TilesSaver>();
    if (saver == nullptr) {
        saver = &fallback;
    }
    if (std::optional<std::vector<int>> saved = saver->GetOpenedTiles()) {
        for (int key : *saved) {
            AppendUnique(merged, key);
        }
    }
    allOpenedTiles = merged;
    saver->SaveTiles(allOpenedTiles);

    // OpenTile is called once per key for the life of openedTiles, which is not cleared here; keys
    // already in it are skipped. The key is recorded even if the map has no tile for it.
    for (int key : allOpenedTiles) {
        if (Contains(openedTiles, key)) {
            continue;
        }
        openedTiles.push_back(key);
        if (MapTileController* tile = Tile(key)) {
            tile->OpenTile();
        }
    }
    // Unlike OpenTile, this repeats on each refresh for all opened tiles, since Hide calls
    // HideTile on them at closing.
    for (int key : openedTiles) {
        if (MapTileController* tile = Tile(key)) {
            tile->OpenVizualTile();
        }
    }

    // Cleared before the early return below, so without a current location no neighbours from an
    // earlier refresh remain.
    neightbourTiles.clear();
    const LocationController* location =
        scenes != nullptr ? scenes->CurLocationController() : nullptr;
    if (location == nullptr) {
        return;
    }
    // Only blockers standing on opened tiles of the current location count, because those are the
    // ones that lead from reachable ground to a new tile.
    std::vector<const EmptyBlocker*> blockers;
    for (const auto& [key, tile] : location->AllLocationTiles()) {
        const TileController* t = tile.Get();
        if (t == nullptr || !Contains(allOpenedTiles, key)) {
            continue;
        }
        for (const EmptyBlocker* blocker : t->Object().FindAllInChildren<EmptyBlocker>()) {
            blockers.push_back(blocker);
        }
    }
    for (const EmptyBlocker* blocker : blockers) {
        const int key = blocker->OpenLocationKey();
        MapTileController* tile = Tile(key);
        if (tile == nullptr) {
            continue;
        }
        // The seat tile is shown as available without a price, so it needs no entry in
        // tilesOpenResCost. Any other tile without an entry is logged and left out of the
        // neighbours.
        if (key == SeatTile) {
            tile->OpenAvailableVizual(std::nullopt);
        } else if (auto cost = tilesOpenResCost.find(key); cost != tilesOpenResCost.end()) {
            tile->OpenAvailableVizual(cost->second);
        } else {
            engine::Log::Error("map: tile {} is opened by a blocker but has no cost entry", key);
            continue;
        }
        // Reached only for tiles that were shown as available. Two blockers leading to the same
        // tile add its key twice; Completion only tests for membership.
        neightbourTiles.push_back(key);
    }
}

// Works on the regions up to the furthest location reached and sets each one's killed-boss count
// along with its outline in the default colour. AttackRegion recolours the attacked one later.
void MapObjectController::ShowOutlines() {
    SceneController* scenes = sceneController.Get();
    RegionDataController* regions = regionDataController.Get();
    if (scenes == nullptr || regions == nullptr) {
        return;
    }
    const int maximum = scenes->GetMaximumLocation();
    for (const auto& record : regions->GetAllRegions().regionDataList) {
        // Stopping here instead of skipping relies on the records being sorted by ascending
        // location. With a maximum of 3, records 1, 2, 3, 4 stop at 4; a lower location placed
        // after 4 would not be reached.
        if (record.location > maximum) {
            break;
        }
        const engine::Ref<MapLocation>* found = locations.Find(record.location);
        MapLocation* location = found != nullptr ? found->Get() : nullptr;
        if (location == nullptr) {
            continue;
        }
        if (MapLocationInfo* info = location->locationInfo.Get()) {
            info->SetupInfo(static_cast<int>(record.killedRegionDefenceBosses.size()));
        }
        if (engine::LineView* outline = location->outline.Get()) {
            outline->SetEnabled(true);
            SetupOutlineColor(*outline, defaultOutlineColor);
        }
    }
}

void MapObjectController::SetupOutlineColor(engine::LineView& outline, engine::Color color) {
    // Forces full opacity whatever alpha the configured colour carries: (0.2, 0.4, 0.6, 0) is
    // drawn as (0.2, 0.4, 0.6, 1).
    color.a = 1.0f;
    outline.SetColors(color, color);
}

// Shrinks all buttons at once, waits briefly, then grows those of the reached locations.
// shownTeleports ends up holding exactly the keys whose button was grown, until AttackRegion adds
// its own.
engine::Routine MapObjectController::ShowTeleports(engine::Ref<MapObjectController> self) {
    MapObjectController* map = self.Get();
    if (map == nullptr) {
        co_return;
    }
    map->shownTeleports.clear();
    for (auto& [key, button] : map->teleports) {
        if (RegionTeleporterButton* b = button.Get()) {
            // A button may still be in the endless pulse begun by AttackRegion; without the kill
            // that tween would override the zero scale.
            engine::Tweens::KillTarget(b->GetTransform());
            b->GetTransform().SetLocalScale(glm::vec3(0.0f));
        }
    }
    const SceneController* scenes = map->sceneController.Get();
    if (scenes == nullptr || map->locations.Find(scenes->curLocationKey) == nullptr) {
        co_return;
    }
    co_await engine::WaitSeconds{0.15};
    // Both the controller and the scene controller are fetched again, as either may have gone
    // during the wait.
    map = self.Get();
    SceneController* live = map != nullptr ? map->sceneController.Get() : nullptr;
    if (live == nullptr) {
        co_return;
    }
    const int maximum = live->GetMaximumLocation();
    // With a maximum location of 2 no button appears at all; from 3 on, the loop below also shows
    // the buttons of the lower keys that precede it in the list.
    if (maximum < 3) {
        co_return;
    }
    const auto* keys = Singleton::TryGetSingleton<SceneControllerData>();
    if (keys == nullptr) {
        engine::Log::Error("map: no location key list is registered; no fast-travel button shows");
        co_return;
    }
    for (const NamedKey& entry : keys->locationKeys) {
        auto found = map->teleports.find(entry.value);
        if (found != map->teleports.end()) {
            if (RegionTeleporterButton* b = found->second.Get()) {
                engine::ScaleTo(b->GetTransform(), map->teleportsStartScale, 0.25f)
                    .SetEase(engine::Ease::InQuart);
                map->shownTeleports.push_back(entry.value);
            }
        }
        // The check follows the button code so the maximum location itself is included: keys 1, 2,
        // 3, 4 with a maximum of 3 show 1, 2 and 3. The cut-off depends on list order, and if the
        // maximum is not listed, the loop runs through all keys.
        if (entry.value == maximum) {
            break;
        }
    }
}

// Keeps one marker per hired drifter, grouped by region type and reused between opens. Each open
// reseats it on the tile nearest the drifter; the fade-in happens only if the region belongs to
// the player.
void MapObjectController::OpenHireDriftersMarkers() {
    RegionController* region = CurrentRegion();
    RegionDataController* regions = regionDataController.Get();
    engine::SpriteView* templ = hireDrifterSprite.Get();
    const SceneController* scenes = sceneController.Get();
    const LocationController* location =
        scenes != nullptr ? scenes->CurLocationController() : nullptr;
    if (region == nullptr || regions == nullptr || templ == nullptr) {
        return;
    }
    const int type = region->RegionType();
    auto& markers = hireDrifterMarkers[type];
    for (const auto& [key, spot] : regions->GetAllRegionHireDrifter(type)) {
        // The marker follows the working character, never the spot: the spot's object goes
        // inactive the moment its drifter is hired, and a spot not yet hired has no drifter.
        const AICharacterController* drifter =
            spot != nullptr && spot->IsHired() ? spot->WorkedCharacter() : nullptr;
        if (drifter == nullptr) {
            continue;
        }
        auto found = markers.find(key);
        // An inactive drifter's marker is shrunk out of sight and dropped from the group, so the
        // fade at the end does not touch it.
        if (!drifter->Object().IsActiveInScene()) {
            if (found != markers.end()) {
                if (engine::SpriteView* m = found->second.Get()) {
                    m->GetTransform().SetLocalScale(glm::vec3(0.0f));
                }
                markers.erase(found);
            }
            continue;
        }
        if (location == nullptr) {
            continue;
        }
        MapTileController* tile =
            Tile(location->GetClosestTile(drifter->GetTransform().WorldPosition()));
        if (tile == nullptr) {
            engine::Log::Error("map: hired drifter {} stands nearest to a tile that is not on "
                               "the map",
                               key);
            continue;
        }
        engine::SpriteView* marker = found != markers.end() ? found->second.Get() : nullptr;
        if (marker == nullptr) {
            marker = &engine::Clone(*templ, templ->GetTransform().Parent());
            // Starts transparent so the fade-in begins from nothing; HideHireDrifters puts reused
            // markers back in the same state.
            marker->SetTint({1.0f, 1.0f, 1.0f, 0.0f});
            markers[key] = engine::Ref<engine::SpriteView>(*marker);
        }
        // The worker walks the region between opens: each open seats its marker afresh.
        marker->GetTransform().SetParent(&tile->GetParentFoPlayer(), engine::ParentMode::KeepLocal);
        marker->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    }
    if (region->IsPlayerRegion()) {
        for (auto& [key, marker] : markers) {
            if (engine::SpriteView* m = marker.Get()) {
                FadeSprite(*m, 1.0f, 0.25f).SetEase(engine::Ease::InQuad);
            }
        }
    }
}

// Goes through the markers of all region types, because the player may have opened the map in
// several regions. Each fade is killed first, or it would raise the alpha again after the reset.
void MapObjectController::HideHireDrifters() {
    for (auto& [type, markers] : hireDrifterMarkers) {
        for (auto& [key, marker] : markers) {
            if (engine::SpriteView* m = marker.Get()) {
                engine::Tweens::KillTarget(*m);
                m->SetTint({1.0f, 1.0f, 1.0f, 0.0f});
            }
        }
    }
}

// Decides how the opening ends. Without an attack it goes to Completion; with one it shows the
// player marker and hands over to AttackRegion half a second later, so just one of the two enables
// touch control.
engine::Routine MapObjectController::RegionCaptures(engine::Ref<MapObjectController> self) {
    MapObjectController* map = self.Get();
    if (map == nullptr) {
        co_return;
    }
    RegionController* region = map->CurrentRegion();
    if (region != nullptr) {
        CapturedZonesData record =
            SaveLoadSystem::Load<CapturedZonesData>(map->capturedZonesUniqueId);
        // The killed defences are recorded and saved before Completion runs, which loads the same
        // record again to decide which boss markers to hide.
        for (int key : region->KilledRegionDefence()) {
            record.CaptureShowed(region->RegionType(), key);
        }
        SaveLoadSystem::Save(map->capturedZonesUniqueId, record);
        if (region->IsPlayerRegion() && !region->IsCatchedOnMap()) {
            map->StartRoutine(CatchRegion(self));
            // Marks the capture as shown right after starting it, so a later open does not replay
            // it.
            region->CatchOnMap();
            // Leaves time for CatchRegion, whose own waits add up to 0.5 + 0.2 = 0.7 seconds, to
            // move the map, catch the tiles and begin its shake before the closing step.
            co_await engine::WaitSeconds{1.5};
        }
    }
    map = self.Get();
    if (map == nullptr) {
        co_return;
    }
    if (!IsAttacking()) {
        map->Completion();
        co_return;
    }
    map->ShowPlayerMarker();
    co_await engine::WaitSeconds{0.5};
    if (MapObjectController* still = self.Get()) {
        still->AttackRegion();
    }
}

// Centres the map on the captured tiles, marks them caught when the move is over, then shakes the
// view. The key list is a local copy, so it stays the same across the waits.
engine::Routine MapObjectController::CatchRegion(engine::Ref<MapObjectController> self) {
    MapObjectController* map = self.Get();
    if (map == nullptr) {
        co_return;
    }
    const std::vector<int> keys = map->CurrentLocationOpenedTiles();
    glm::vec3 sum{0.0f};
    int count = 0;
    for (int key : keys) {
        if (const MapTileController* tile = map->Tile(key)) {
            sum += tile->GetTransform().WorldPosition();
            // Counts only tiles present on the map, so missing ones do not pull the average
            // towards the origin, and a count of zero is caught before the division.
            ++count;
        }
    }
    engine::Transform* content = map->content.Get();
    const engine::Transform* centre = map->mapCenter.Get();
    if (count == 0) {
        engine::Log::Info("map: none of the captured tiles is on the map; the capture does not "
                          "move it");
    } else if (content != nullptr && centre != nullptr) {
        const glm::vec3 average = sum / static_cast<float>(count);
        // Shifts the content by the gap between centre and average. With the content at x = 10,
        // the centre at 0 and the average at 4, the target is 6, which carries the tiles' middle
        // from 4 to 0.
        engine::MoveTo(*content, content->WorldPosition() + centre->WorldPosition() - average, 0.5f)
            .SetEase(engine::Ease::InOutSine);
    }
    co_await engine::WaitSeconds{0.5};
    map = self.Get();
    if (map == nullptr) {
        co_return;
    }
    for (int key : keys) {
        if (MapTileController* tile = map->Tile(key)) {
            tile->CatchAllRegion();
        }
    }
    engine::Log::Info("map: the region of location {} is captured",
                      map->sceneController ? map->sceneController->curLocationKey : -1);
    UIController::InvokeOnCatchMapRegion();
    co_await engine::WaitSeconds{0.2};
    if (MapObjectController* still = self.Get()) {
        // Shakes the controller's own transform, not the content that was just moved.
        engine::ShakePosition(still->GetTransform(), 1.0f,
                              engine::Strength(0.005f, 20.0f, 90.0f, true));
    }
}

void MapObjectController::ShowPlayerMarker() {
    if (!showPlayerMarker) {
        return;
    }
    if (engine::Transform* marker = playerMarker.Get()) {
        engine::ScaleTo(*marker, markerStartScale, 0.25f).SetEase(engine::Ease::OutBack);
    }
}

// Normal end of an open: shows the markers of bosses still to be beaten, hides those already dealt
// with, then gives control to the player.
void MapObjectController::Completion() {
    ShowPlayerMarker();
    const RegionController* region = CurrentRegion();
    if (region != nullptr) {
        const int type = region->RegionType();
        auto zones = bossOutlines.find(type);
        const MapLocation* home = LocationOfRegion(type);
        std::vector<BossMarker*> shown;
        if (zones != bossOutlines.end() && home != nullptr) {
            // A tile that is missing from the region's map location counts as not captured.
            auto capturedTile = [&](int key) {
                const engine::Ref<MapTileController>* t = home->tiles.Find(key);
                return t != nullptr && t->Get() != nullptr && t->Get()->ZoneCaptured();
            };
            // Two passes gather the markers: first bosses on opened tiles, then bosses on
            // neighbouring tiles that could be opened next. Bosses further away stay hidden.
            for (const auto& [key, zone] : zones->second) {
                if (Contains(openedTiles, zone.bossTile) && Tile(zone.bossTile) != nullptr &&
                    !capturedTile(zone.bossTile)) {
                    shown.push_back(zone.bossMarker.Get());
                }
            }
            for (const auto& [key, zone] : zones->second) {
                if (Contains(neightbourTiles, zone.bossTile) && !capturedTile(zone.bossTile)) {
                    shown.push_back(zone.bossMarker.Get());
                }
            }
            for (BossMarker* marker : shown) {
                if (marker != nullptr) {
                    marker->Show();
                }
            }
            // Hiding comes after showing on purpose: BossMarker::Hide kills the scale tween that
            // Show has just started, so a beaten boss ends up hidden even if its marker was in the
            // list.
            CapturedZonesData record =
                SaveLoadSystem::Load<CapturedZonesData>(capturedZonesUniqueId);
            for (int key : region->KilledRegionDefence()) {
                if (!record.CaptureShowed(type, key)) {
                    continue;
                }
                if (const BossOutlineData* zone = home->bossOutlines.Find(key)) {
                    if (BossMarker* marker = zone->bossMarker.Get()) {
                        marker->Hide();
                    }
                }
            }
        } else if (home == nullptr) {
            engine::Log::Error("map: region {} has no map location", type);
        }
    }
    touchControl = true;
    // Makes the first one-finger frame a zero step, so a finger already down when control returns
    // does not make the map jump.
    prevDouble = true;
    if (UIController* ui = UIController::Instance()) {
        ui->ShowMapUI();
    }
}

// The attack is given as a pair: the region type finds the tiles to flash, the location key finds
// the outline and the fast-travel button. Each lookup may fail on its own; the failure is logged
// and the rest still runs, including the return of touch control.
void MapObjectController::AttackRegion() {
    const RegionAttackController* attacks = Attacks();
    if (attacks == nullptr) {
        return;
    }
    const auto [type, locationKey] = attacks->CurAttackRegion;
    MapLocation* attacked = LocationOfRegion(type);
    if (attacked == nullptr) {
        engine::Log::Error("map: the attacked region {} has no map location", type);
    }
    const engine::Ref<MapLocation>* byKey = locations.Find(locationKey);
    MapLocation* home = byKey != nullptr ? byKey->Get() : nullptr;
    if (home != nullptr) {
        if (engine::LineView* outline = home->outline.Get()) {
            outline->SetEnabled(true);
            SetupOutlineColor(*outline, regionAttackColor_outline);
        }
    } else {
        engine::Log::Error("map: the attacked location {} has no outline on the map", locationKey);
    }
    if (attacked != nullptr) {
        for (const auto& [key, tile] : attacked->tiles) {
            if (MapTileController* t = Tile(key)) {
                t->AttackTileRegion_Stroke(0.7f);
            }
        }
    }
    UIController::InvokeOnMapRegionAttack();
    if (auto found = teleports.find(locationKey); found != teleports.end() && found->second) {
        RegionTeleporterButton& button = *found->second.Get();
        // ShowTeleports may still be growing this button, and two scale tweens on one transform
        // would fight each other.
        engine::Tweens::KillTarget(button.GetTransform());
        engine::ScaleTo(button.GetTransform(), teleportsStartScale * 1.4f, 0.7f)
            .SetEase(engine::Ease::OutExpo)
            .SetLoops(-1, engine::LoopMode::Yoyo);
        button.StartEffect(1.4f);
        // ShowTeleports may have listed this location already, hence the unique append.
        AppendUnique(shownTeleports, locationKey);
    } else {
        engine::Log::Error("map: the attacked location {} has no fast-travel button", locationKey);
    }
    touchControl = true;
    prevDouble = true;
    if (UIController* ui = UIController::Instance()) {
        ui->ShowMapUI();
    }
}

void MapObjectController::Hide() {
    // Stopped first, so the sequence cannot resume after closing and show parts again. Its last
    // lines then do not run, which is why opening is cleared by hand.
    StopRoutine(openRoutine);
    opening = false;
    touchControl = false;
    for (auto& [key, button] : teleports) {
        if (RegionTeleporterButton* b = button.Get()) {
            b->StopEffect();
        }
    }
    shownTeleports.clear();
    if (engine::Transform* c = content.Get()) {
        // Zero scale hides the content as a whole; OpenSequence gives it a fresh scale from the
        // chosen tiles.
        c->SetLocalScale(glm::vec3(0.0f));
    }
    HideHireDrifters();
    for (auto& [key, tile] : allTiles) {
        if (MapTileController* t = tile.Get()) {
            t->StopFlicking();
        }
    }
    // Covers the opened tiles and the neighbours shown as available, the two groups UpdateTiles
    // makes visible.
    for (const std::vector<int>* list : {&allOpenedTiles, &neightbourTiles}) {
        for (int key : *list) {
            if (MapTileController* t = Tile(key)) {
                t->HideTile();
            }
        }
    }
    for (const auto& [key, location] : locations) {
        if (const MapLocation* l = location.Get()) {
            if (MapLocationInfo* info = l->locationInfo.Get()) {
                info->Hide();
            }
            if (engine::LineView* outline = l->outline.Get()) {
                outline->SetEnabled(false);
            }
        }
    }
}

// Fades from the alpha the background has at that moment, so closing in the middle of the opening
// fade does not flash. The opening tween is killed first because both write the same colour
// property.
void MapObjectController::FadeBG(float fadeTime) {
    engine::Renderer* bg = bgRenderer.Get();
    if (bg == nullptr) {
        return;
    }
    engine::Ref<engine::Renderer> held(*bg);
    const std::string key = bgRendererKey;
    engine::Tweens::KillTarget(*bg);
    engine::Tweens::Value<float>(
        [held, key] {
            engine::PropertyBlock block;
            if (const engine::Renderer* r = held.Get()) {
                r->GetPropertyBlock(block);
            }
            return block.GetColor(key).a;
        },
        [held, key](const float& a) {
            if (engine::Renderer* r = held.Get()) {
                engine::PropertyBlock block;
                r->GetPropertyBlock(block);
                engine::Color c = block.GetColor(key);
                c.a = a;
                block.SetColor(key, c);
                r->SetPropertyBlock(block);
            }
        },
        0.0f, fadeTime)
        .SetEase(engine::Ease::InQuart)
        .SetTarget(*bg);
}

// Panning depends on touchControl, while the off-screen watch runs whenever the map is
// initialised, even with touch turned off.
void MapObjectController::OnUpdate() {
    // A press that begins this frame starts a pan with a zero step, whether the map pans now.
    if (engine::Touches::Count() > 0 &&
        engine::Touches::Get(0).phase == engine::TouchPhase::Began) {
        previousInput = engine::Touches::Get(0).position;
    } else if (engine::Mouse::IsButtonDown(0)) {
        previousInput = engine::Mouse::Position();
    }
    if (touchControl) {
        TouchControl();
    }
    if (inited) {
        PlayerOffscreen();
    }
}

// Two fingers zoom by moving the controller along z, one finger pans the content, and prevDouble
// tells whether the previous frame was something other than a one-finger pan.
void MapObjectController::TouchControl() {
    const int count = engine::Touches::Count();
    engine::Transform& self = GetTransform();
    if (count == 2) {
        const engine::Touch a = engine::Touches::Get(0);
        const engine::Touch b = engine::Touches::Get(1);
        const glm::vec2 between = a.position - b.position;
        // The zoom uses the squared distance, so the step grows with finger spread: going from 300
        // to 310 pixels apart gives 96100 - 90000 = 6100, multiplied by scaleFactor and taken off
        // z.
        const float squared = glm::dot(between, between);
        if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
            prevZoomMagnitude = squared;
        }
        // Covers a change from one finger to two in which no Began phase was seen; the old
        // magnitude would otherwise cause a jump in zoom.
        if (!prevDouble) {
            prevDouble = true;
            prevZoomMagnitude = squared;
        }
        glm::vec3 local = self.LocalPosition();
        local.z -= (squared - prevZoomMagnitude) * scaleFactor;
        self.SetLocalPosition(local);
        prevZoomMagnitude = squared;
    } else if (count == 1) {
        const glm::vec2 pointer = engine::Touches::Get(0).position;
        // After a pinch or a pause, previousInput may belong to another finger, so the first
        // single-finger frame moves nothing and only records the position.
        const glm::vec2 delta = prevDouble ? glm::vec2(0.0f) : pointer - previousInput;
        if (engine::Transform* c = content.Get()) {
            glm::vec3 local = c->LocalPosition();
            // The pan speed follows the zoom through the curve, evaluated at the controller's
            // current z.
            const float factor =
                movingFactor * Evaluate(movingScaleFactorCurva, self.LocalPosition().z);
            // movingBounds packs two ranges: x and y are the limits for horizontal movement, z and
            // w those for vertical movement.
            local.x = std::clamp(local.x + delta.x * factor, movingBounds.x, movingBounds.y);
            local.y = std::clamp(local.y + delta.y * factor, movingBounds.z, movingBounds.w);
            c->SetLocalPosition(local);
        }
        previousInput = pointer;
        prevDouble = false;
    } else {
        // Also reached with three or more fingers, so returning to one finger starts a new pan.
        prevDouble = true;
    }
    glm::vec3 local = self.LocalPosition();
    // Applied whatever the finger count, so z returns to the range even when something other than
    // a pinch moved it.
    local.z = std::clamp(local.z, scaleBounds.x, scaleBounds.y);
    self.SetLocalPosition(local);
}

// Reports changes only, not every frame: playerInScreen remembers the last state, and an event
// goes out when it flips.
void MapObjectController::PlayerOffscreen() {
    engine::Transform* marker = playerMarker.Get();
    const engine::CameraView* camera = engine::CameraView::Main();
    if (marker == nullptr || camera == nullptr) {
        return;
    }
    const glm::vec3 p = engine::ScreenSpace::WorldToScreenPoint(*camera, marker->WorldPosition());
    // The edges count as inside: on a screen 1080 wide, x = 0 and x = 1080 are on screen and x =
    // -1 is not.
    const bool inside = p.x >= 0.0f && p.x <= engine::ScreenSpace::Width() && p.y >= 0.0f &&
                        p.y <= engine::ScreenSpace::Height();
    if (inside && !playerInScreen) {
        playerInScreen = true;
        UIController::InvokeOnPlayerOffscreenTrackStop();
    } else if (!inside && playerInScreen) {
        playerInScreen = false;
        UIController::InvokeOnPlayerOffscreenTrackStart(*marker);
    }
}
