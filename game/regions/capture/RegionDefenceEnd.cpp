// The end of a counter-attack: counting the deaths, the one end of an attack with its
// celebration, the super coin, and the hero's exits from the battle ground.

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/CameraView.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/drifters/HireDrifterCharacterController.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/capture/RegionController.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

using CameraState = CameraStateBase::CameraStates;

constexpr float celebrationSeconds = 3.0f;
constexpr float coinFlightSeconds = 1.0f;
constexpr int coinFlightResolution = 10;

void SetCamera(CameraController* camera, CameraState state) {
    if (camera != nullptr) {
        camera->SetState(state);
    }
}

} // namespace

// Runs for a death during an attack. It drops the dead character's subscription first, then its
// list entry, and records its transform before handing over to CheckToAttackEnd. The order
// matters: CheckToAttackEnd tests whether the list is empty, so the dead attacker has to be out of
// it by then.
void RegionController::AttackCharacter_OnDeath(Damagable& damagable) {
    for (auto it = attackDeathTokens.begin(); it != attackDeathTokens.end();) {
        if (it->first.Get() == &damagable) {
            damagable.OnDeath.Unsubscribe(it->second);
            it = attackDeathTokens.erase(it);
        } else {
            ++it;
        }
    }
    // References whose object is already gone are removed together with the dead one. If they
    // stayed, the list could never become empty and that way of ending the attack would be closed.
    attackableCharacter.erase(std::remove_if(attackableCharacter.begin(), attackableCharacter.end(),
                                             [&](const engine::Ref<AICharacterController>& held) {
                                                 const AICharacterController* live = held.Get();
                                                 return live == nullptr ||
                                                        live->damagable.Get() == &damagable;
                                             }),
                              attackableCharacter.end());
    // Set before the strikingDown return, so a mass strike also updates it and the super coin
    // starts from the last attacker struck.
    lastDeadEnemy = engine::Ref<engine::Transform>(damagable.GetTransform());
    // Deaths caused by the strike in CheckToAttackEnd stop here. Otherwise the one that empties
    // the list would start a second EndSequence from inside the loop.
    if (strikingDown) {
        return;
    }
    CheckToAttackEnd();
}

// Two conditions lead to EndSequence: a large attack reaching its kill target, or no attackers
// left in the list. The second also applies to a large attack that is still short of its target.
void RegionController::CheckToAttackEnd() {
    if (isLargeAttack) {
        ++killedCount;
        UIController::InvokeOnLargeEnemyKilled(killedCount);
        engine::Log::Info("region '{}': large attack kill {} of {}", Name(), killedCount,
                          largeAttackKillsToWin);
        // Reaching the target ends the attack even with attackers standing. With a target of 5 and
        // 7 attackers, the fifth kill leaves 2, and the loop below strikes them.
        if (killedCount >= largeAttackKillsToWin) {
            isLargeAttack = false;
            // Each death removes its attacker from the list: walk a copy.
            const std::vector<engine::Ref<AICharacterController>> rest = attackableCharacter;
            strikingDown = true;
            for (const auto& attacker : rest) {
                AICharacterController* live = attacker.Get();
                if (Damagable* hp = live != nullptr ? live->damagable.Get() : nullptr) {
                    hp->Damage(largeAttackStrikeDamage, false);
                }
            }
            strikingDown = false;
            UIController::InvokeOnLargeAttackEnd();
            StartRoutine(EndSequence());
            // Returning here keeps the empty-list test below from starting another EndSequence for
            // the same win.
            return;
        }
    }
    if (attackableCharacter.empty()) {
        StartRoutine(EndSequence());
    }
}

// Closes the attack over several frames: bookkeeping, then the territory switched off and on, then
// the coin and the celebration. It may be started more than once for one attack; the
// isAttackRegion test lets a single run through. Objects used after a wait are fetched again from
// their references, because they may have gone in the meantime.
engine::Routine RegionController::EndSequence() {
    co_await engine::NextFrame{};
    // A missing boss counts as beaten. With a living one the routine stops before changing any
    // state, so the attack stays open and a later call of CheckToAttackEnd has to start the
    // sequence again.
    if (RegionBossControllerBase* boss = attackBoss.Get(); boss != nullptr && !boss->IsDeath()) {
        co_return;
    }
    if (!isAttackRegion) {
        // Another end of the same attack got here first and paid it.
        engine::Log::Info("region '{}': the attack is already over; this end stops", Name());
        co_return;
    }
    // Only the hired types are told about the end here, while the loop further down makes every
    // live spot in the table hireable again.
    for (int drifterType : hiredRegionDrifter) {
        const auto* spot = allRegionHireDrifterTable.Find(drifterType);
        if (spot != nullptr && spot->Get() != nullptr) {
            (*spot)->OnRegionAttackEnd(regionInteractableObjects);
        }
    }
    isPlayerRegion = true;
    // No wait lies between the test of isAttackRegion and this line, so a second sequence that
    // resumes later finds it false and stops. Adding a co_await in between would let the reward be
    // paid twice.
    isAttackRegion = false;
    // A large attack won by an empty list before its fifth kill is over too.
    isLargeAttack = false;
    ++attackEndCount;
    StopListeningToDeaths();
    for (const auto& [drifterType, spot] : allRegionHireDrifterTable) {
        if (HireDrifterCharacterController* live = spot.Get()) {
            live->SetIsCanHire(true);
        }
    }
    engine::Log::Info("region '{}': the attack is beaten off", Name());
    if (RegionAttackController* attacks = regionAttackController.Get()) {
        attacks->RegionDefenced();
    } else {
        engine::Log::Error("region '{}': no RegionAttackController registered; the defence is "
                           "not booked",
                           Name());
    }
    CompositeInteractableArea* area = regionArea.Get();
    // Switching off an object that holds this region would stop this very routine.
    const bool canSwitch = area != nullptr && &area->Object() != &Object() &&
                           !GetTransform().IsChildOf(area->GetTransform());
    if (area != nullptr) {
        // The area is cleared whether or not it can be switched, and while it is still active.
        area->ClearArea();
        if (canSwitch) {
            area->Object().SetActive(false);
        } else {
            engine::Log::Error("region '{}': its territory holds the region; it is not switched "
                               "off and on after the attack",
                               Name());
        }
    }
    // Leaves the territory inactive for one frame before it is switched on again.
    co_await engine::NextFrame{};
    // The area is read anew after the wait, but canSwitch keeps its earlier answer, so an area
    // that was not switched off is not touched here.
    if ((area = regionArea.Get()) != nullptr && canSwitch) {
        area->Object().SetActive(true);
    }
    DropSuperCoin();
    CameraController* camera = cameraController.Get();
    StartHeroCelebration(camera);
    co_await engine::WaitSeconds{celebrationSeconds};
    SetCamera(cameraController.Get(), CameraState::PlayerFollow);
    if (PlayerController* hero = playerController.Get()) {
        if (CharacterAnimationController* animation = hero->AnimationController()) {
            animation->SetAnimation(AnimationKeys::Run);
        }
        hero->PlayerAIControll(true);
    }
}

// Picks random points in a ring around the given position and returns the first that the nav mesh
// can take, moved onto the mesh. After dropLandingTries failures it falls back to the region's own
// position, which is not tested against the mesh.
glm::vec3 RegionController::DropLandingPoint(glm::vec3 around) const {
    engine::Random& random = engine::GameRandom();
    for (int attempt = 0; attempt < dropLandingTries; ++attempt) {
        const float radians = glm::radians(static_cast<float>(random.Range(0, 360)));
        const float distance = random.Range(minMaxDropOffset.x, minMaxDropOffset.y);
        // The angle is measured from +z towards +x: 0 degrees gives (0, 0, 1) and 90 degrees gives
        // (1, 0, 0).
        const glm::vec3 forward(std::sin(radians), 0.0f, std::cos(radians));
        // The random offset adds up to one unit in any direction, height included. With a drop
        // offset of 2 to 4, the tried point can lie 1 to 5 units away.
        const glm::vec3 tried = around + forward * distance + random.InsideUnitSphere();
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(tried, dropNavMeshSearch, hit)) {
            return hit.position;
        }
    }
    return GetTransform().WorldPosition();
}

// Pays the reward in two parts: one unit straight into the hero's inventory, and the table's
// dropCount when the coin is picked up. Everything the coin cannot do without is checked before
// the clone is made, so an early return leaves no stray coin in the scene.
void RegionController::DropSuperCoin() {
    const DropItemPrefab* templ = dropItemPrefab.Get();
    const DropTableData* table = dropTable.get();
    if (templ == nullptr || table == nullptr) {
        engine::Log::Error("region '{}': no drop template or drop table; no super coin", Name());
        return;
    }
    DropGenerator* generator = Singleton::TryGetSingleton<DropGenerator>();
    if (generator == nullptr) {
        engine::Log::Error("region '{}': no DropGenerator registered; no super coin", Name());
        return;
    }
    const engine::Transform* dead = lastDeadEnemy.Get();
    const glm::vec3 from = dead != nullptr ? dead->WorldPosition() : GetTransform().WorldPosition();
    DropItemPrefab& coin = engine::Clone(*templ);
    coin.Object().SetActive(true);
    coin.GetTransform().SetWorldPosition(from);
    // Rolled once and used for both parts, so the immediate unit and the pickup are of the same
    // resource.
    const int type = generator->GenerateDrop(*table);
    PlayerController* hero = playerController.Get();
    if (::InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr) {
        inventory->AddResource(type, 1);
    } else {
        engine::Log::Warning("region '{}': no hero inventory for the super coin's first unit",
                             Name());
    }
    const glm::vec3 regionAt = GetTransform().WorldPosition();
    const glm::vec3 landing =
        DropLandingPoint(hero != nullptr ? hero->GetTransform().WorldPosition() : regionAt);
    coin.Initialization(type, table->dropCount);
    coin.grantOnPickup = true;
    // Pickup stays closed during the flight; the OnComplete callback below opens it.
    coin.SetIsCanCollect(false);
    engine::Log::Info("region '{}': super coin of resource {} (1 now, {} at pickup) lands at "
                      "({:.2f}, {:.2f}, {:.2f})",
                      Name(), type, table->dropCount, landing.x, landing.y, landing.z);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // The top of the arc lies 2.5 units above the middle between the landing point and the region,
    // not the coin's start. For a landing at (4, 0, 0) and a region at the origin it is (2, 2.5,
    // 0).
    const glm::vec3 midpoint = (landing + regionAt + up) * 0.5f + up * 2.0f;
    engine::PathOptions options;
    options.shape = engine::PathShape::CatmullRom;
    options.resolution = coinFlightResolution;
    // The callback holds a reference that can be tested, because the coin may be destroyed before
    // the flight ends; a captured C++ reference would then dangle.
    engine::Ref<DropItemPrefab> flying(coin);
    engine::FollowPath(coin.GetTransform(), {midpoint, landing}, coinFlightSeconds, options)
        .OnComplete([flying] {
            if (DropItemPrefab* landed = flying.Get()) {
                landed->SetIsCanCollect(true);
            }
        });
}

void RegionController::OnAttackAreaExit(InteractableObjectMarkerBase& marker) {
    if (isAttackRegion && IsHero(marker)) {
        CheckToAttackEnd();
    }
}
