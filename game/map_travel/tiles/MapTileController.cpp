/*
 * Drives one tile sprite's tint through tweens that share the sprite view as target, so killing
 * that target stops them. Init stores the colours and drops the alpha to 0; the opened flag then
 * decides whether a call may show the tile's own colour, the openable colour with a cost bubble,
 * or the looping attack flash. The calls that recolour the sprite first go through Ready, which
 * starts the tile on demand. Cost bubbles are clones that the tile keeps references to until
 * HideTile destroys them.
 */
#include "game/map_travel/tiles/MapTileController.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/startup/Singleton.h"
#include "game/map_travel/tiles/MapTileOpenCost.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/records/RegionDataController.h"

#include <memory>

void MapTileController::OnStart() {
    // Set before the sprite lookup can fail, so that Ready does not repeat the start, and its
    // error line, on each call for a tile with no sprite view.
    started = true;
    engine::SpriteView* sprite = Object().Find<engine::SpriteView>();
    if (sprite == nullptr) {
        engine::Log::Error("MapTileController on '{}' has no sprite view: the tile is not drawn",
                           Object().Name());
        return;
    }
    image = engine::Ref<engine::SpriteView>(*sprite);
    mainColor = sprite->Tint();
    // Created before the empty-sprite return below, so ForceCapture can dereference it whenever
    // Ready is true.
    materialBlock.emplace(*sprite);
    if (sprite->Sprite().empty()) {
        return;
    }
    materialBlock->SetTexture(textureKey, std::make_shared<engine::Texture>(sprite->Sprite()));
    materialBlock->SetFloat(dissolveKey, -0.5f);
    materialBlock->SetColor(tintKey, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    if (engine::Transform* marker = dungeonMarker.Get()) {
        marker->SetLocalScale(glm::vec3(0.0f));
    }
}

bool MapTileController::Ready() {
    if (!started) {
        OnStart(); // the map may hand the data over before the tile's first frame
    }
    return image.Get() != nullptr;
}

void MapTileController::Init(const MapTileData& data) {
    regionAttackColor = data.regionAttackColor;
    openAvailableColor = data.hideColor;
    captureColor = data.regionCaptureColor;
    tileKey = data.tileKey;
    mapTileOpenCostPrefab = data.mapTileOpenCostPrefab;
    if (Ready()) {
        // Only the alpha drops; the tile's own red, green and blue stay, so a later fade to
        // mainColor does not shift the hue on the way.
        image->SetTint({mainColor.r, mainColor.g, mainColor.b, 0.0f});
    }
}

void MapTileController::StopColorAnimations() {
    if (engine::SpriteView* sprite = image.Get()) {
        engine::Tweens::KillTarget(*sprite);
    }
}

// The getter and setter hold a copy of the Ref and test it on each use, so a view that no longer
// resolves is skipped. SetTarget dereferences the view at once, so callers must have passed Ready.
// The target is also what lets StopColorAnimations find the tween.
engine::Tween MapTileController::ColorTo(engine::Color to, float seconds) {
    engine::Ref<engine::SpriteView> view = image;
    return engine::Tweens::Value<engine::Color>(
               [view] { return view ? view->Tint() : engine::Color{}; },
               [view](const engine::Color& c) {
                   if (engine::SpriteView* v = view.Get()) {
                       v->SetTint(c);
                   }
               },
               to, seconds)
        .SetTarget(*image.Get());
}

void MapTileController::OpenVizualTile() {
    if (!isOpened || !Ready()) {
        return;
    }
    // The flash loops without end (-1), so it must be stopped here or it would go on writing the
    // tint against the fade to mainColor.
    StopColorAnimations();
    imageFlick.Kill();
    ColorTo(mainColor, 0.5f).SetEase(engine::Ease::InSine);
    if (engine::Transform* marker = dungeonMarker.Get()) {
        engine::ScaleTo(*marker, 1.0f, 0.3f);
    }
}

void MapTileController::OpenAvailableVizual(const std::optional<OpenCost>& openCost,
                                            bool /*isSecondTile*/) {
    if (isOpened || !Ready()) {
        return;
    }
    // Only an absent cost skips the bubble; a cost that is present but has no entries still makes
    // one, without cells.
    if (openCost.has_value()) {
        if (const MapTileOpenCost* prefab = mapTileOpenCostPrefab.Get()) {
            MapTileOpenCost& bubble = engine::Clone(*prefab, &GetTransform());
            bubble.GetTransform().SetLocalPosition(glm::vec3(0.0f));
            // Switched on explicitly, so the template itself may be kept inactive in the scene.
            bubble.Object().SetActive(true);
            mapTileOpenCostList.emplace_back(bubble);
            bubble.Init(*openCost, GetTransform().WorldPosition(), costCorner);
        } else {
            engine::Log::Error("MapTileController {}: no cost bubble template; the cost is not "
                               "shown",
                               tileKey);
        }
    }
    StopColorAnimations();
    ColorTo(openAvailableColor, 0.3f).SetEase(engine::Ease::InOutSine);
    if (engine::Transform* marker = dungeonMarker.Get()) {
        engine::ScaleTo(*marker, 1.0f, 0.3f);
    }
}

void MapTileController::AttackTileRegion_Stroke(float effectTime) {
    if (!isOpened || !Ready()) {
        return;
    }
    StopColorAnimations();
    // The yoyo swings between the tint it starts from and the attack colour, so the start is reset
    // to mainColor and not left at some half-faded value. With an effectTime of 0.5 the way there
    // and back takes 1 s.
    image->SetTint(mainColor);
    imageFlick = ColorTo(regionAttackColor, effectTime)
                     .SetEase(engine::Ease::InOutQuad)
                     .SetLoops(-1, engine::LoopMode::Yoyo);
}

void MapTileController::CatchAllRegion() {
    if (!Ready()) {
        return;
    }
    ColorTo(captureColor, 1.0f).SetEase(engine::Ease::InOutQuad);
}

void MapTileController::ForceCapture() {
    engine::Log::Info("Force capture {}", Object().Name());
    // Recorded before the Ready check, so ZoneCaptured turns true even for a tile that cannot be
    // drawn.
    zoneCaptured = true;
    if (!Ready()) {
        return;
    }
    materialBlock->SetColor(tintKey, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    // Keeps the current alpha, so capturing does not reveal a hidden tile: at alpha 0 it takes the
    // main colour and stays at 0.
    image->SetTint({mainColor.r, mainColor.g, mainColor.b, image->Tint().a});
}

// Sets no tint of its own, so a caller that wants mainColor back has to ask for it, for instance
// through OpenVizualTile.
void MapTileController::StopFlicking() {
    imageFlick.Kill();
    imageFlick = {};
    StopColorAnimations();
}

void MapTileController::HideTile() {
    if (Ready()) {
        const engine::Color c = image->Tint();
        image->SetTint({c.r, c.g, c.b, 0.0f});
    }
    for (const engine::Ref<MapTileOpenCost>& bubble : mapTileOpenCostList) {
        if (MapTileOpenCost* b = bubble.Get()) {
            b->Object().SetActive(false); // gone from sight now; destroyed at the frame's end
            engine::Destroy(b->Object());
        }
    }
    // Emptied so that CostBubbles returns nothing and the next opening starts with no old entries.
    mapTileOpenCostList.clear();
    if (engine::Transform* marker = dungeonMarker.Get()) {
        // A growth tween still running would scale the marker up again after it is set to 0.
        engine::Tweens::KillTarget(*marker);
        marker->SetLocalScale(glm::vec3(0.0f));
    }
}

engine::Transform& MapTileController::GetParentFoPlayer() const {
    if (engine::Transform* seat = playerPos.Get()) {
        return *seat;
    }
    if (tileKey == SeatTileKey) {
        if (engine::Transform* other = kostilPlayerPos.Get()) {
            const auto* regions = Singleton::TryGetSingleton<RegionDataController>();
            const RegionController* region =
                regions != nullptr ? regions->CurrentRegion() : nullptr;
            // With 3 dead bosses the other place is used, with 4 the tile's own transform; a
            // missing controller or region also falls through to the tile.
            if (region != nullptr && region->DeadBossCount() <= 3) {
                return *other;
            }
        }
    }
    return GetTransform();
}

// Skips references that no longer resolve, so the result can be shorter than the stored list. The
// caller does not own the pointers.
std::vector<MapTileOpenCost*> MapTileController::CostBubbles() const {
    std::vector<MapTileOpenCost*> out;
    for (const engine::Ref<MapTileOpenCost>& bubble : mapTileOpenCostList) {
        if (MapTileOpenCost* b = bubble.Get()) {
            out.push_back(b);
        }
    }
    return out;
}
