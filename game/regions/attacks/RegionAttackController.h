#pragma once
// RegionAttackController: the gangs' counter-attacks on the regions the player holds. A
// registered service of the main scene (its registry hook does nothing): it decides whether an
// attack may be announced, picks the attacked region, announces it, starts the defence when the
// hero arrives in that region's location and books the outcome. The location controller reads
// its attack state to choose the spawn tile of an attacked location.
//
//   { "type": "RegionAttackController", "fields": { "regionAttackCount": [2, 4],
//     "regionAttackPower": 0, "regionAttackLocations": [2, 3] } }
//
// Life: idle -> announced (AttackRegion: isAttacking, the map counts 300 s down) -> defending
// (the hero arrived; the region's attack routine runs on this object) -> idle through
// RegionDefenced or RegionDefenceLose. Nothing is saved: an announced or running attack is
// forgotten by a restart (the attack time is SceneController's record).
//
// - CheckIfAttackAvailable: false while isAttacking; otherwise whether the current location is
//   one of regionAttackLocations and the player owns a region in some other location.
// - AttackRegion: a uniform pick (GameRandom) among the player's regions outside the current
//   location (currentAttackRegion, CurAttackRegion = (type, location)); the hub's OnAttackRegion
//   with the location and a callback that books the loss; "region_attacked"; isAttacking. Without
//   a candidate (the console calls it unchecked) it logs a warning and changes nothing.
// - LoadNewLocation (every OnLocationChanged): when the hero arrived where the attack is, the
//   map's count-down stops (OnStopRegionAttackBG) and r in [0, 1] decides: above 0.5 a large
//   attack (the region's LargeAttack with the melee template, then its isAttackRegion), else a
//   normal one (a gang of a uniform size in [x, y) of regionAttackCount, x when y <= x, and its
//   leader). Without the region of that location or the generator: an error is logged and
//   nothing changes (the announcement stands, the map keeps counting down).
// - RegionDefenced: isAttacking clears; OnAttackRegionWin; "region_defended"; the hero's large
//   attack marker stops. RegionDefenceLose(location): isAttacking clears; OnAttackRegionLose with
//   the location (the map's lost screen halves the stock); "region_lost"; the marker stops.
// - Leaving mid-defence: the destroyed region calls AttackRegionExit, which arms
//   regionExitedDelegate; the end of that same location load books one loss and disarms it, so
//   the next load books nothing.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/regions/records/RegionDataController.h"

#include <glm/vec2.hpp>

#include <functional>
#include <utility>
#include <vector>

class CharacterGenerator;
class LocationController;
class PlayerController;
class RegionController;
class SceneController;

class RegionAttackController final : public engine::Component, public ISingletonObject {
public:
    // Editor data.
    glm::ivec2 regionAttackCount{2, 4};
    // Handed to the army builder, which ignores it.
    int regionAttackPower = 0;
    // The locations in which an attack may be announced.
    std::vector<int> regionAttackLocations;

    engine::Ref<CharacterGenerator> characterGenerator;
    // An attack has been announced and has not ended.
    bool isAttacking = false;
    engine::Ref<RegionController> currentRegion;
    // The attacked region's record as it was when chosen.
    RegionDataController::RegionPartData currentAttackRegion;
    engine::Ref<SceneController> sceneController;
    // The attacked region: (region type, location key). Meaningful once an attack was announced.
    std::pair<int, int> CurAttackRegion{0, 0};
    engine::Ref<PlayerController> playerController;
    // What the next end of a location load does: nothing, or book the loss.
    std::function<void()> regionExitedDelegate;

    // The key of the loaded location. Defaults to SceneController::curLocationKey from the
    // registry (0, logged, when no scene controller is registered); tests replace it.
    std::function<int()> currentLocation;

    RegionAttackController();

    void OnSingletonCreate() override {}
    void OnStart() override;
    void OnDestroyed() override;

    bool IsAttacking() const { return isAttacking; }
    const RegionDataController::RegionPartData& CurrentAttackRegion() const {
        return currentAttackRegion;
    }

    bool CheckIfAttackAvailable();
    void AttackRegion();
    void LoadNewLocation();
    void RegionDefenced();
    void AttackRegionExit();
    void RegionDefenceLose(int locKey);
    // The draw r in [0, 1] of an arrival: a large attack above one half, a normal one otherwise.
    static bool IsLargeAttackDraw(float r) { return r > 0.5f; }
    // The loss is armed for the end of the running load.
    bool IsExitLossArmed() const { return exitLossArmed; }

    FIELDS_FRIEND(RegionAttackController);

private:
    void StartLargeAttack();
    void RegionExitedLose();
    void RegionExitedPlug() {}
    void StopLargeAttackMarker();
    int CurrentLocationKey() const { return currentLocation ? currentLocation() : 0; }
    // The player's saved regions outside the location, in saved order.
    std::vector<RegionDataController::RegionPartData> PlayerRegionsElsewhere(int location) const;

    bool exitLossArmed = false;
    engine::EventToken locationChangedToken = 0;
    engine::EventToken loadEndToken = 0;
};
RECORD_FIELDS(RegionAttackController, regionAttackCount, regionAttackPower, regionAttackLocations);
