// Counter-attacks on the region: the normal attack in its formation and the large attack over
// the opened tiles (their end and reward: RegionDefenceEnd.cpp).

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/CameraView.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/drifters/HireDrifterCharacterController.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/EnemySpawner.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/combat/PlayerLargeAttackMarker.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/attacks/CharacterGenerator.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/capture/RegionController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

using CameraState = CameraStateBase::CameraStates;

// Seconds. In a normal attack the hero is released after 1 + 2 + 1 = 4 s, the first distance check
// comes at 5.5 s, and further checks follow every half second.
constexpr float prepareWait = 1.0f;
constexpr float showAttackersWait = 2.0f;
constexpr float startFightWait = 1.0f;
constexpr float godModeFirstWait = 1.5f;
constexpr float godModeCheckWait = 0.5f;
constexpr float cameraDepth = -5.0f;
// Shorter than the 3 s between the two depth changes of a normal attack, so the move out has ended
// before the move back begins.
constexpr float cameraDepthSeconds = 1.5f;
// The large attack shows its panel about 1 s after the camera leaves and gives the camera back 2 s
// later, about 3 s in all.
constexpr float largeShowWait = 1.0f;
constexpr float largeBannerWait = 2.0f;
// The Simple formation is two rows along the world x axis, one unit between neighbours. Attackers
// stand one unit to the -z side of the spawn point and drifters one unit to the +z side, so the
// rows are two units apart. The spawn point's rotation plays no part.
const glm::vec3 simpleStep(-1.0f, 0.0f, 0.0f);
const glm::vec3 simpleAttackerOffset(0.0f, 0.0f, -1.0f);
const glm::vec3 simpleDrifterOffset(0.0f, 0.0f, 1.0f);

void SetCamera(CameraController* camera, CameraState state) {
    if (camera != nullptr) {
        camera->SetState(state);
    }
}

// Accepts null so that callers can pass on a character without a marker. It does not look for
// duplicates, unlike OnRegionAreaEnter, so callers that rebuild a list clear it first.
void AddMarker(MarkerList& list, InteractableObjectMarkerBase* marker) {
    if (marker != nullptr) {
        list.emplace_back(*marker);
    }
}

InteractableObjectMarkerBase* MarkerOf(AICharacterController& character) {
    return character.MyInteractableObject();
}

// An attacker must stay dead: the end of an attack depends on counted kills or on the attackers
// being gone, and one that came back would upset both. Characters without a spawner need nothing.
void DisableRespawnOf(AICharacterController& character) {
    if (EnemySpawner* spawner = character.Object().Find<EnemySpawner>()) {
        spawner->DisableRespawn();
    }
}

} // namespace

// Used by the large attack when openedTilePositions is not set. Without a scene or a loaded
// location the list is empty, which the attack answers with the spawn point.
std::vector<glm::vec3> RegionController::OpenedTilesOfLocation() {
    const SceneController* scene = Singleton::TryGetSingleton<SceneController>();
    const LocationController* location =
        scene != nullptr ? scene->CurLocationController() : nullptr;
    return location != nullptr ? location->GetAllOpenedTilesPositions() : std::vector<glm::vec3>{};
}

// Falls back to the region's own position when no spawn transform is set. The same point places
// the leader, anchors the Simple rows and is the centre of the hero's distance check.
glm::vec3 RegionController::SpawnPoint() const {
    const engine::Transform* spawn = attackSpawnPosition.Get();
    return spawn != nullptr ? spawn->WorldPosition() : GetTransform().WorldPosition();
}

engine::Transform* RegionController::CurrentLocationObject() const {
    const SceneController* scene = Singleton::TryGetSingleton<SceneController>();
    LocationController* loaded = scene != nullptr ? scene->CurLocationController() : nullptr;
    return loaded != nullptr ? &loaded->GetTransform() : nullptr;
}

// With the spawn point at (10, 0, 20), attacker 2 gets the simple place (8, 0, 19). Drifter slot 7
// becomes simple index 1 and gets (9, 0, 21).
glm::vec3 RegionController::FormationPosition(AttackFormations formation, int index,
                                              bool drifter) const {
    // Attackers and drifters share one slot list, with the drifters starting at 6. The simple row
    // of the drifters starts at 0, so the 6 is taken off again.
    const int simpleIndex = drifter ? index - formationDrifterFirstSlot : index;
    const glm::vec3 simple = SpawnPoint() + (drifter ? simpleDrifterOffset : simpleAttackerOffset) +
                             static_cast<float>(simpleIndex) * simpleStep;
    const std::vector<engine::Ref<engine::Transform>>* slots = nullptr;
    // The Simple case returns, and each other case sets slots, which is used below without a null
    // test. A new formation therefore needs its own case here.
    switch (formation) {
    case AttackFormations::Simple:
        return simple;
    case AttackFormations::Wedge:
        slots = &attackFormationWedge;
        break;
    case AttackFormations::Formation1:
        slots = &attackFormation_1;
        break;
    case AttackFormations::Formation2:
        slots = &attackFormation_2;
        break;
    }
    // An index outside the list and an entry whose transform is unset both end as null, so one
    // test below covers the two.
    const engine::Transform* slot = index >= 0 && static_cast<std::size_t>(index) < slots->size()
                                        ? (*slots)[static_cast<std::size_t>(index)].Get()
                                        : nullptr;
    if (slot == nullptr) {
        engine::Log::Info("region '{}': formation {} has no slot {}; the {} takes its simple place",
                          Object().Name(), static_cast<int>(formation), index,
                          drifter ? "drifter" : "attacker");
        return simple;
    }
    return slot->WorldPosition();
}

// The token is kept together with a reference to its owner, since an attacker may be gone by the
// time the listening ends.
void RegionController::ListenToDeath(Damagable& damagable) {
    const engine::EventToken token = damagable.OnDeath.Subscribe(
        *this, [this](Damagable& dead) { AttackCharacter_OnDeath(dead); });
    attackDeathTokens.emplace_back(engine::Ref<Damagable>(damagable), token);
}

void RegionController::StopListeningToDeaths() {
    for (auto& [damagable, token] : attackDeathTokens) {
        if (Damagable* live = damagable.Get()) {
            live->OnDeath.Unsubscribe(token);
        }
    }
    // Emptying the list makes a second call do nothing, so OnDestroyed can call this whether or
    // not an attack is running.
    attackDeathTokens.clear();
}

// Acts on the camera that is current at the moment of the call, which is why the attack sets the
// camera state first and the depth second.
void RegionController::SetCameraDepth(float depth) {
    CameraController* camera = cameraController.Get();
    engine::VirtualCamera* current = camera != nullptr ? camera->GetCurCamera() : nullptr;
    if (current == nullptr) {
        return;
    }
    engine::Ref<engine::VirtualCamera> view(*current);
    // Only z is given a new value. The target keeps the x and y the shift has now, so the view
    // moves in depth without sliding sideways.
    glm::vec3 target = current->Shift();
    target.z = depth;
    engine::Tweens::Value<glm::vec3>(
        [view] { return view.Get() != nullptr ? view->Shift() : glm::vec3(0.0f); },
        [view](const glm::vec3& value) {
            // The tween runs for 1.5 s and the camera may be destroyed meanwhile, so both the
            // reader and the writer go through the reference.
            if (engine::VirtualCamera* live = view.Get()) {
                live->SetShift(value);
            }
        },
        target, cameraDepthSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(*current);
}

engine::Routine
RegionController::AttackRegion(std::vector<engine::Ref<AICharacterController>> attackCharacters,
                               engine::Ref<RegionBossControllerBase> leader) {
    // The routine runs on the counter-attack controller's object and can outlive this region. It
    // is therefore a static function holding a reference, because a member coroutine would keep a
    // bare this pointer across its waits.
    return AttackRegionRoutine(engine::Ref<RegionController>(*this), std::move(attackCharacters),
                               std::move(leader));
}

// The parameters are taken by value so that they live as long as the routine. The raw region
// pointer is good only up to the next wait; after each one it must be fetched again from self, and
// a null ends the routine.
engine::Routine RegionController::AttackRegionRoutine(
    engine::Ref<RegionController> self,
    std::vector<engine::Ref<AICharacterController>> attackCharacters,
    engine::Ref<RegionBossControllerBase> leader) {
    RegionController* region = self.Get();
    if (region == nullptr) {
        co_return;
    }
    // Set before anything is placed, so a region destroyed at any later step still reports the
    // broken-off attack to the controller.
    region->isAttackRegion = true;
    region->attackEnemyList.clear();
    region->attackAllyList.clear();
    engine::Transform* locationObject = region->CurrentLocationObject();
    // These raw pointers are used only before the first wait. Later loops go back to
    // attackCharacters and test each reference, because an attacker may be gone by then.
    std::vector<AICharacterController*> attackers;
    for (const auto& ref : attackCharacters) {
        if (AICharacterController* attacker = ref.Get()) {
            attackers.push_back(attacker);
            AddMarker(region->attackEnemyList, MarkerOf(*attacker));
            attacker->GetTransform().SetParent(locationObject);
            DisableRespawnOf(*attacker);
        }
    }
    for (const auto& worker : region->hiredRegionDrifterCharactersForAttack) {
        if (AICharacterController* live = worker.Get()) {
            AddMarker(region->attackAllyList, MarkerOf(*live));
        }
    }
    if (PlayerController* hero = region->playerController.Get()) {
        AddMarker(region->attackAllyList, hero->myInteractableObject.Get());
    }
    // The four enum values 0 to 3 can be drawn. Another formation needs a larger bound here as
    // well as a case in FormationPosition.
    region->attackFormation = static_cast<AttackFormations>(engine::GameRandom().Range(0, 4));
    engine::Log::Info("region '{}': a normal attack of {} in formation {}", region->Name(),
                      attackers.size(), static_cast<int>(region->attackFormation));
    // The slot number counts living attackers, not entries of the argument. Five references of
    // which the third is empty fill slots 0 to 3 without a gap.
    for (std::size_t i = 0; i < attackers.size(); ++i) {
        AICharacterController& attacker = *attackers[i];
        AddMarker(region->regionInteractableObjects, MarkerOf(attacker));
        region->attackableCharacter.emplace_back(attacker);
        attacker.Warp(
            region->FormationPosition(region->attackFormation, static_cast<int>(i), false));
        attacker.ChangeBandType(region->regionBandType);
        if (Damagable* hp = attacker.damagable.Get()) {
            region->ListenToDeath(*hp);
        }
    }
    // The leader is a child of the region only while PrepareToAttack runs and then moves under the
    // location object, as the attackers did. Its death is listened to like theirs, but its marker
    // joins the enemy list later.
    region->attackBoss = leader;
    if (RegionBossControllerBase* boss = leader.Get()) {
        engine::Transform& body = boss->GetTransform();
        body.SetWorldPosition(region->SpawnPoint());
        body.SetParent(&region->GetTransform());
        boss->PrepareToAttack();
        if (Damagable* hp = boss->Damagable()) {
            region->ListenToDeath(*hp);
        }
        body.SetParent(locationObject);
    }

    co_await engine::WaitSeconds{prepareWait};
    if ((region = self.Get()) == nullptr) {
        co_return;
    }
    int slot = formationDrifterFirstSlot;
    // The slot moves on even when a drifter's spot is not bound, so a place depends only on the
    // position in the hired list. For types 3, 5 and 8 with 5 unbound, type 3 takes slot 6 and
    // type 8 takes slot 8.
    for (int drifterType : region->hiredRegionDrifter) {
        const auto* spot = region->allRegionHireDrifterTable.Find(drifterType);
        if (spot != nullptr && spot->Get() != nullptr) {
            (*spot)->OnRegionAttackPrepare(
                region->FormationPosition(region->attackFormation, slot, true));
        }
        ++slot;
    }
    // The hero is held from here until the camera is back on him, 3 s later.
    if (PlayerController* hero = region->playerController.Get()) {
        hero->PlayerAIControll(false);
    }
    if (CameraController* camera = region->cameraController.Get(); camera != nullptr) {
        // The camera looks at the average position of the attackers still there: two of them at x
        // = 8 and x = 10 give 9. With none left the spawn point is used, which also avoids a
        // division by zero.
        glm::vec3 sum(0.0f);
        int counted = 0;
        for (const auto& ref : attackCharacters) {
            if (AICharacterController* attacker = ref.Get()) {
                sum += attacker->GetTransform().WorldPosition();
                ++counted;
            }
        }
        camera->SetMoveToTarget(counted > 0 ? sum / static_cast<float>(counted)
                                            : region->SpawnPoint());
        camera->SetState(CameraState::MoveTo);
    }
    region->SetCameraDepth(cameraDepth);
    for (const auto& ref : attackCharacters) {
        if (AICharacterController* attacker = ref.Get()) {
            attacker->PrepareAttackRegion();
        }
    }

    co_await engine::WaitSeconds{showAttackersWait};
    if ((region = self.Get()) == nullptr) {
        co_return;
    }
    // The leader joins the list just before it is handed to the drifters, so they receive it
    // complete with attackers and leader.
    if (RegionBossControllerBase* boss = leader.Get()) {
        AddMarker(region->attackEnemyList, boss->Marker());
    }
    for (int drifterType : region->hiredRegionDrifter) {
        const auto* spot = region->allRegionHireDrifterTable.Find(drifterType);
        if (spot != nullptr && spot->Get() != nullptr) {
            (*spot)->OnRegionAttackStart(region->attackEnemyList);
        }
    }
    // The attackers get the opposite list: the hired workers gathered at the beginning and the
    // hero.
    for (const auto& ref : attackCharacters) {
        if (AICharacterController* attacker = ref.Get()) {
            attacker->StartAttackRegion(region->attackAllyList);
        }
    }

    co_await engine::WaitSeconds{startFightWait};
    if ((region = self.Get()) == nullptr) {
        co_return;
    }
    SetCamera(region->cameraController.Get(), CameraState::PlayerFollow);
    if (PlayerController* hero = region->playerController.Get()) {
        hero->PlayerAIControll(true);
    }
    // Undoes the earlier pull to -5, on the camera that is current after the switch back to
    // following the hero.
    region->SetCameraDepth(0.0f);

    co_await engine::WaitSeconds{godModeFirstWait};
    // Nobody's god mode is lifted until the hero comes near, however long that takes. A missing
    // hero counts as far away, and the loop then ends only with the region.
    while (true) {
        if ((region = self.Get()) == nullptr) {
            co_return;
        }
        const PlayerController* hero = region->playerController.Get();
        if (hero != nullptr) {
            const glm::vec3 offset = hero->GetTransform().WorldPosition() - region->SpawnPoint();
            // Compares squared lengths, with height included. An offset of (5, 0, 4) gives 41 and
            // passes the default 50; (6, 0, 4) gives 52 and waits for the next check.
            if (glm::dot(offset, offset) < region->distanceToExitGodMode) {
                break;
            }
        }
        co_await engine::WaitSeconds{godModeCheckWait};
    }
    // Attackers, hired workers and the leader lose their god mode in one step with no wait
    // between, so neither side can be hurt earlier than the other.
    for (const auto& ref : attackCharacters) {
        AICharacterController* attacker = ref.Get();
        if (Damagable* hp = attacker != nullptr ? attacker->damagable.Get() : nullptr) {
            hp->DisableGodMode();
        }
    }
    for (int drifterType : region->hiredRegionDrifter) {
        const auto* spot = region->allRegionHireDrifterTable.Find(drifterType);
        // The fighter is the character working for the spot, not the spot itself. A spot without
        // one is passed over.
        AICharacterController* worker =
            spot != nullptr && spot->Get() != nullptr ? (*spot)->WorkedCharacter() : nullptr;
        if (Damagable* hp = worker != nullptr ? worker->damagable.Get() : nullptr) {
            hp->DisableGodMode();
        }
    }
    if (RegionBossControllerBase* boss = leader.Get()) {
        if (Damagable* hp = boss->Damagable()) {
            hp->DisableGodMode();
        }
    }
    engine::Log::Info("region '{}': the hero is at the attack; the leader can be hurt",
                      region->Name());
}

engine::Routine RegionController::LargeAttack(engine::Ref<AICharacterController> enemyPrefab) {
    return LargeAttackRoutine(engine::Ref<RegionController>(*this), std::move(enemyPrefab));
}

// Places clones over the map instead of a formation, has no leader and has no god-mode step. As in
// the normal attack, the region is fetched again after each wait.
engine::Routine
RegionController::LargeAttackRoutine(engine::Ref<RegionController> self,
                                     engine::Ref<AICharacterController> enemyPrefab) {
    RegionController* region = self.Get();
    if (region == nullptr) {
        co_return;
    }
    region->isLargeAttack = true;
    CharacterGenerator* generator = Singleton::TryGetSingleton<CharacterGenerator>();
    co_await engine::NextFrame{};
    if ((region = self.Get()) == nullptr) {
        co_return;
    }
    // A function set from outside takes precedence over the location's tiles. Whatever it returns
    // is sorted and trimmed in the same way.
    std::vector<glm::vec3> positions =
        region->openedTilePositions ? region->openedTilePositions() : OpenedTilesOfLocation();
    // This raw pointer is used only up to the next wait. The end of the routine looks the hero up
    // again for that reason.
    const PlayerController* hero = region->playerController.Get();
    const glm::vec3 heroAt = hero != nullptr ? hero->GetTransform().WorldPosition() : glm::vec3(0);
    // Squared distances give the same order without a square root. The stable sort keeps equally
    // distant tiles in the order they came, and without a hero the distances are taken from the
    // world origin.
    std::stable_sort(positions.begin(), positions.end(), [heroAt](glm::vec3 a, glm::vec3 b) {
        return glm::dot(a - heroAt, a - heroAt) < glm::dot(b - heroAt, b - heroAt);
    });
    // The tile nearest the hero is left free, so no attacker is put there while others exist. Six
    // tiles leave five positions; a single tile is not used at all and the spawn point replaces
    // it.
    if (positions.size() >= 2) {
        positions.erase(positions.begin());
    } else {
        engine::Log::Info("region '{}': {} opened tiles for a large attack; its one position is "
                          "the attack spawn point",
                          region->Name(), positions.size());
        positions = {region->SpawnPoint()};
    }
    region->attackEnemyList.clear();
    region->attackAllyList.clear();
    // Left empty when there is no generator. Each use below tests its own part, so a missing set
    // of stats or a missing weapon leaves that part of the fighter as it was.
    CharacterGenerator::StatsAndWeapon empty;
    CharacterGenerator::StatsAndWeapon large;
    engine::AssetRef<RangeWeaponStats> range;
    if (generator != nullptr) {
        empty = generator->GetEmptyStats();
        large = generator->GetLargeStats();
        range = generator->GetRangeWeapon();
    } else {
        engine::Log::Error("region '{}': no CharacterGenerator registered; the large attack's "
                           "fighters keep their own stats and weapons",
                           region->Name());
    }
    // The hired workers get the generator's empty set and the attackers its large one. This is
    // done once, before any attacker exists.
    for (const auto& worker : region->hiredRegionDrifterCharactersForAttack) {
        AICharacterController* live = worker.Get();
        if (live == nullptr) {
            continue;
        }
        AddMarker(region->attackAllyList, MarkerOf(*live));
        CharactersWeaponController* weapons = live->CharacterWeaponController();
        if (weapons != nullptr && empty.second) {
            weapons->ChangeMeleeWeaponStats(empty.second);
        }
        if (empty.first) {
            live->ReinitStats(empty.first);
        }
    }
    if (hero != nullptr) {
        AddMarker(region->attackAllyList, hero->myInteractableObject.Get());
    }
    const AICharacterController* templ = enemyPrefab.Get();
    if (templ == nullptr) {
        engine::Log::Error("region '{}': the large attack has no attacker template",
                           region->Name());
    }
    // Twenty tiles leave nineteen positions and are cut to 15 attackers; six tiles give five.
    // Without a template the count is zero, and the steps below run with no new attackers.
    const std::size_t count =
        templ != nullptr
            ? std::min(positions.size(), static_cast<std::size_t>(largeAttackMaxAttackers))
            : 0;
    engine::Random& random = engine::GameRandom();
    // The positions are sorted by distance, so when the limit applies, the farthest tiles are the
    // ones left without an attacker.
    for (std::size_t n = 0; n < count; ++n) {
        const glm::vec3 p = positions[n];
        // The clone is made under the region's own transform, while normal attackers are moved
        // under the location. It is switched on explicitly because the template may be inactive.
        AICharacterController& attacker = engine::Clone(*templ, &region->GetTransform());
        attacker.Object().SetActive(true);
        AddMarker(region->regionInteractableObjects, MarkerOf(attacker));
        region->attackableCharacter.emplace_back(attacker);
        attacker.ChangeBandType(region->regionBandType);
        if (Damagable* hp = attacker.damagable.Get()) {
            region->ListenToDeath(*hp);
        }
        attacker.PrepareAttackRegion();
        if (large.first) {
            attacker.ReinitStats(large.first);
        }
        if (CharactersWeaponController* weapons = attacker.CharacterWeaponController()) {
            if (large.second) {
                weapons->ChangeMeleeWeaponStats(large.second);
            }
            if (range) {
                weapons->ChangeRangeWeaponStats(range);
            }
        }
        DisableRespawnOf(attacker);
        attacker.Warp(p);
        AddMarker(region->attackEnemyList, MarkerOf(attacker));
        // The n-th hired drifter is sent to the n-th attacker. With 15 attackers and four
        // drifters, the four attackers nearest the hero each get one.
        if (n < region->hiredRegionDrifter.size()) {
            const auto* spot =
                region->allRegionHireDrifterTable.Find(region->hiredRegionDrifter[n]);
            if (spot != nullptr && spot->Get() != nullptr) {
                // A whole-number offset on x and z, drawn separately for each drifter; the height
                // stays that of the tile.
                const glm::vec3 jitter(static_cast<float>(random.Range(-1, 2)), 0.0f,
                                       static_cast<float>(random.Range(-1, 2)));
                (*spot)->OnRegionAttackPrepare(p + jitter);
            }
        }
    }
    engine::Log::Info("region '{}': a large attack of {} over the opened tiles", region->Name(),
                      count);
    // A separate pass after the loop, because the enemy list is complete only once the last
    // attacker has been placed.
    for (int drifterType : region->hiredRegionDrifter) {
        const auto* spot = region->allRegionHireDrifterTable.Find(drifterType);
        if (spot != nullptr && spot->Get() != nullptr) {
            (*spot)->OnRegionAttackStart(region->attackEnemyList);
        }
    }
    for (const auto& attacker : region->attackableCharacter) {
        if (AICharacterController* live = attacker.Get()) {
            live->StartAttackRegion(region->attackAllyList);
        }
    }
    if (hero != nullptr && hero->largeAttackMarker.Get() != nullptr) {
        hero->largeAttackMarker->Attack(region->attackableCharacter);
    }
    CameraController* camera = region->cameraController.Get();
    // The camera flies to the first entry of the attacker list. If the list was empty before this
    // attack, that is the attacker placed nearest the hero.
    if (camera != nullptr && !region->attackableCharacter.empty() &&
        region->attackableCharacter.front().Get() != nullptr) {
        camera->SetMoveToTarget(
            region->attackableCharacter.front()->GetTransform().WorldPosition());
        camera->SetState(CameraState::MoveTo);
    }

    co_await engine::WaitSeconds{largeShowWait};
    if ((region = self.Get()) == nullptr) {
        co_return;
    }
    // Announced only after the camera has had a second on the attackers. If the region is
    // destroyed during that second, the routine stops above and the start is not announced.
    UIController::InvokeOnLargeAttackStart();

    co_await engine::WaitSeconds{largeBannerWait};
    if ((region = self.Get()) == nullptr) {
        co_return;
    }
    // Done whether or not the camera flew, so the routine also ends with the camera on the hero
    // and the hero under control when no attacker was placed.
    SetCamera(region->cameraController.Get(), CameraState::PlayerFollow);
    if (PlayerController* control = region->playerController.Get()) {
        control->PlayerAIControll(true);
    }
}
