/*
 * Runs one counter-attack at a time through the isAttacking flag and the CurAttackRegion pair.
 * AttackRegion fills both and announces the attack through the UI hub; the scene controller's
 * location event then leads to LoadNewLocation, which starts the defence if the hero came to the
 * attacked location. A loss can arrive from the hub's callback or from the end of a location load,
 * and both ways end in RegionDefenceLose. The load-end subscription calls a replaceable delegate,
 * which is how leaving a defence is turned into a loss.
 */
#include "game/regions/attacks/RegionAttackController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/combat/PlayerLargeAttackMarker.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/attacks/CharacterGenerator.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/capture/RegionController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <algorithm>

namespace {

// Uses the throwing lookup and turns a missing scene controller into key 0, so code that asks for
// the location needs no handling of its own.
int RegisteredLocationKey() {
    try {
        return Singleton::GetSingleton<SceneController>().curLocationKey;
    } catch (const SingletonNotFound&) {
        engine::Log::Error("RegionAttackController: no SceneController registered; location 0");
        return 0;
    }
}

} // namespace

// Both function members are filled before OnStart runs, so the location can be asked for and the
// delegate called on a freshly built controller.
RegionAttackController::RegionAttackController()
    : regionExitedDelegate([this] { RegionExitedPlug(); }),
      currentLocation(&RegisteredLocationKey) {}

// The services found here may be null. The generator and the hero are looked up again where they
// are needed, but the scene subscriptions are made only in this method.
void RegionAttackController::OnStart() {
    characterGenerator = Singleton::TryGetSingleton<CharacterGenerator>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    sceneController = Singleton::TryGetSingleton<SceneController>();
    regionExitedDelegate = [this] {
        RegionExitedPlug();
    };
    if (SceneController* scene = sceneController.Get()) {
        locationChangedToken = scene->OnLocationChanged.Subscribe(
            *this, [this](LocationController&) { LoadNewLocation(); });
        // Whatever the delegate holds when the load ends.
        loadEndToken = scene->OnLocationLoadEndEvent.Subscribe(*this, [this](int) {
            if (regionExitedDelegate) {
                regionExitedDelegate();
            }
        });
    } else {
        engine::Log::Error("RegionAttackController: no SceneController registered; no defence "
                           "starts and no exit is booked");
    }
}

// Both handlers capture this, so they must be gone before the controller is. If the scene
// controller has already been destroyed, there is nothing left to unsubscribe from.
void RegionAttackController::OnDestroyed() {
    if (SceneController* scene = sceneController.Get()) {
        scene->OnLocationChanged.Unsubscribe(locationChangedToken);
        scene->OnLocationLoadEndEvent.Unsubscribe(loadEndToken);
    }
}

// Returns copies of the records, so the caller's candidates do not depend on the saved list
// staying unchanged. A missing registry gives an empty list, which callers treat as nothing to
// attack.
std::vector<RegionDataController::RegionPartData>
RegionAttackController::PlayerRegionsElsewhere(int location) const {
    std::vector<RegionDataController::RegionPartData> found;
    RegionDataController* regions = Singleton::TryGetSingleton<RegionDataController>();
    if (regions == nullptr) {
        engine::Log::Error("RegionAttackController: no RegionDataController registered");
        return found;
    }
    for (const auto& region : regions->GetAllRegions().regionDataList) {
        if (region.isPlayerRegion && region.location != location) {
            found.push_back(region);
        }
    }
    return found;
}

// With attack locations 2 and 3 and the hero in 2, owning regions in 2 and 5 gives true because of
// the one in 5; owning only the one in 2 gives false.
bool RegionAttackController::CheckIfAttackAvailable() {
    if (isAttacking) {
        return false;
    }
    const int location = CurrentLocationKey();
    if (std::find(regionAttackLocations.begin(), regionAttackLocations.end(), location) ==
        regionAttackLocations.end()) {
        return false;
    }
    return !PlayerRegionsElsewhere(location).empty();
}

// Tests neither isAttacking nor regionAttackLocations; those conditions belong to
// CheckIfAttackAvailable, which is to be asked first.
void RegionAttackController::AttackRegion() {
    const int location = CurrentLocationKey();
    std::vector<RegionDataController::RegionPartData> candidates = PlayerRegionsElsewhere(location);
    if (candidates.empty()) {
        engine::Log::Warning(
            "RegionAttackController: no player region outside location {} to attack", location);
        return;
    }
    // The upper bound is excluded, so three candidates give 0, 1 or 2 and the index stays inside
    // the list. The empty case has already returned.
    const int pick = engine::GameRandom().Range(0, static_cast<int>(candidates.size()));
    currentAttackRegion = candidates[static_cast<std::size_t>(pick)];
    CurAttackRegion = {currentAttackRegion.type, currentAttackRegion.location};
    engine::Log::Info("RegionAttackController: region {} in location {} is attacked",
                      CurAttackRegion.first, CurAttackRegion.second);
    // The callback may outlive this controller (the map keeps it while it counts down).
    engine::Ref<RegionAttackController> self(*this);
    // Copied into the callback, so a count-down that runs out books the loss for the location it
    // was announced for, whatever CurAttackRegion holds by then.
    const int attacked = CurAttackRegion.second;
    UIController::InvokeOnAttackRegion(attacked, [self, attacked] {
        if (RegionAttackController* live = self.Get()) {
            live->RegionDefenceLose(attacked);
        }
    });
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->RegionAttacked();
    }
    isAttacking = true;
}

// currentRegion is refreshed on every location change, also when no attack is on. With an attack
// on location 3, arriving in 2 stops at the first test and leaves the announcement as it was.
void RegionAttackController::LoadNewLocation() {
    RegionDataController* records = Singleton::TryGetSingleton<RegionDataController>();
    currentRegion = records != nullptr ? records->CurrentRegion() : nullptr;
    if (!isAttacking || CurrentLocationKey() != CurAttackRegion.second) {
        return;
    }
    RegionController* region = currentRegion.Get();
    CharacterGenerator* generator = characterGenerator.Get();
    // The generator may have registered after OnStart, so a null cache is looked up once more and
    // stored; StartLargeAttack relies on that stored value.
    if (generator == nullptr) {
        generator = Singleton::TryGetSingleton<CharacterGenerator>();
        characterGenerator = generator;
    }
    if (region == nullptr || generator == nullptr) {
        // Nothing to defend here: the announcement stands and the map's count-down goes on.
        engine::Log::Error("RegionAttackController: location {} has {}; no defence starts",
                           CurAttackRegion.second,
                           region == nullptr ? "no region" : "no CharacterGenerator registered");
        return;
    }
    // Comes after the checks on purpose: stopping the count-down earlier would leave an announced
    // attack with neither a timer nor a defence to end it.
    UIController::InvokeOnStopAttackRegionBG();
    const float r = engine::GameRandom().Value();
    if (IsLargeAttackDraw(r)) {
        StartLargeAttack();
        // StartLargeAttack assigns currentRegion anew, so the region is read from the reference
        // again instead of using the earlier pointer.
        if (RegionController* live = currentRegion.Get()) {
            live->SetIsAttackRegion(true);
        }
        return;
    }
    // The default range of 2 to 4 gives 2 or 3 members, as the upper end is excluded. This is the
    // number asked for; the army is smaller if members could not be made.
    const int count = engine::GameRandom().Range(regionAttackCount.x, regionAttackCount.y);
    std::vector<engine::Ref<AICharacterController>> army =
        generator->GetCharactersAttackArmy(count, regionAttackPower);
    engine::Ref<RegionBossControllerBase> leader(generator->GetBossForRegionAttack());
    engine::Log::Info("RegionAttackController: a normal attack of {} on location {}", count,
                      CurAttackRegion.second);
    StartRoutine(region->AttackRegion(std::move(army), std::move(leader)));
}

// Hands over the melee template itself, not a copy. The early return is silent because
// LoadNewLocation has already reported a missing region or generator.
void RegionAttackController::StartLargeAttack() {
    RegionDataController* records = Singleton::TryGetSingleton<RegionDataController>();
    currentRegion = records != nullptr ? records->CurrentRegion() : nullptr;
    RegionController* region = currentRegion.Get();
    CharacterGenerator* generator = characterGenerator.Get();
    if (region == nullptr || generator == nullptr) {
        return;
    }
    engine::Log::Info("RegionAttackController: a large attack on location {}",
                      CurAttackRegion.second);
    StartRoutine(region->LargeAttack(
        engine::Ref<AICharacterController>(generator->RegionAttackCharacterMelee())));
}

// Does nothing when there is no hero or the hero has no marker, so both outcomes can call it after
// a normal attack as well.
void RegionAttackController::StopLargeAttackMarker() {
    PlayerController* hero = playerController.Get();
    if (hero == nullptr) {
        hero = Singleton::TryGetSingleton<PlayerController>();
    }
    if (PlayerLargeAttackMarker* marker =
            hero != nullptr ? hero->largeAttackMarker.Get() : nullptr) {
        marker->StopAttack();
    }
}

// The flag is cleared before the hub is told, so listeners to the win already see the attack as
// over. CurAttackRegion keeps its old value.
void RegionAttackController::RegionDefenced() {
    isAttacking = false;
    engine::Log::Info("RegionAttackController: location {} is defended", CurAttackRegion.second);
    UIController::InvokeOnAttackRegionWin();
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->RegionDefended();
    }
    StopLargeAttackMarker();
}

// Takes the location as an argument because the count-down callback brings the key it captured,
// while the exit path passes CurAttackRegion. There is no test of isAttacking: every call raises
// the lost event and reports a loss.
void RegionAttackController::RegionDefenceLose(int locKey) {
    isAttacking = false;
    engine::Log::Info("RegionAttackController: the defence of location {} is lost", locKey);
    UIController::InvokeOnAttackRegionLose(locKey);
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->RegionLost();
    }
    StopLargeAttackMarker();
}

// Books nothing yet; it only swaps what the next load end will do. Calling it twice before that
// still gives a single loss, because the delegate is replaced, not added to.
void RegionAttackController::AttackRegionExit() {
    exitLossArmed = true;
    regionExitedDelegate = [this] {
        RegionExitedLose();
    };
}

// Disarms before booking, so a load that ends in response to the lost event finds the empty
// handler and does not count the loss twice.
void RegionAttackController::RegionExitedLose() {
    exitLossArmed = false;
    regionExitedDelegate = [this] {
        RegionExitedPlug();
    };
    RegionDefenceLose(CurAttackRegion.second);
}
