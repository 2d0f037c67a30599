// The capture: binding the defence bosses and hire spots, counting the kills, the last-boss
// pointer, the kill scene, the capture itself and its celebration, and the hires.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/CameraView.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/drifters/HireDrifterCharacterController.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/emotions/PlayerEmotions.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/capture/RegionController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

// How far from the chosen point a returning boss may be moved to stand on the navigation mesh.
constexpr float respawnSearchDistance = 50.0f;
constexpr float hiredWorkerDelay = 0.1f;
constexpr float killSceneSeconds = 2.0f;
constexpr float captureStartWait = 0.1f;
constexpr float faceCameraSeconds = 1.0f;
constexpr float captureCelebrationSeconds = 2.0f;
constexpr float captureFlightSeconds = 3.0f;
constexpr float collectAreaGrowSeconds = 1.0f;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

using CameraState = CameraStateBase::CameraStates;

// Accepts a null camera, so the scenes below run on without one and their other steps still
// happen.
void SetCamera(CameraController* camera, CameraState state) {
    if (camera != nullptr) {
        camera->SetState(state);
    }
}

} // namespace

// Enters a boss in the region's table under its drifter type, the same key that
// killedRegionDefence uses. A boss of another region is ignored, and so is one that is already
// bound, which keeps its death from being subscribed twice.
void RegionController::BindDefenceBoss(int drifterType, RegionDefenceBossHelper& boss) {
    if (boss.regionType != regionType) {
        return;
    }
    for (const auto& [bound, helper] : allRegionDefenceBosses) {
        if (helper.Get() == &boss) {
            return;
        }
    }
    if (allRegionDefenceBosses.Contains(drifterType)) {
        engine::Log::Error("RegionController '{}': a second defence boss '{}' of drifter type {} "
                           "is not bound; the first one counts",
                           Object().Name(), boss.Object().Name(), drifterType);
        return;
    }
    if (Contains(killedRegionDefence, drifterType)) {
        // Dead bosses stay down while the region was never captured or is still the player's. Only
        // a region captured once and then lost takes the other branch. A disabled boss is still
        // entered in the table below.
        if (!isPlayerCathRegionOnce || isPlayerRegion) {
            boss.DisableBoss();
        } else {
            // A region lost after its capture: its bosses are back to be beaten again.
            glm::vec3 point = boss.GetTransform().WorldPosition();
            if (InteractableAreaHelper* area = attackRegionArea.Get()) {
                point = area->GetPointInArea();
            }
            engine::NavMeshHit hit;
            if (engine::NavMesh::SamplePosition(point, respawnSearchDistance, hit)) {
                point = hit.position;
            } else {
                // No navigation mesh within the search distance: x and z stay as chosen and the
                // height becomes 0.
                point.y = 0.0f;
            }
            boss.GetTransform().SetWorldPosition(point);
            // The type must leave the list, because OnDefenceBossDied adds only types that are
            // absent from it; otherwise the next death of this boss would not be counted.
            killedRegionDefence.erase(
                std::remove(killedRegionDefence.begin(), killedRegionDefence.end(), drifterType),
                killedRegionDefence.end());
        }
    }
    if (RegionBossControllerBase* controller = boss.RegionBoss()) {
        // The event does not say which boss died, so the handler scans the table. The token is
        // kept under the same drifter type.
        bossDeathTokens.Set(drifterType,
                            controller->OnDeath.Subscribe(*this, [this] { OnDefenceBossDied(); }));
    } else {
        engine::Log::Error("RegionController '{}': defence boss '{}' has no boss controller; its "
                           "death is never counted",
                           Object().Name(), boss.Object().Name());
    }
    allRegionDefenceBosses.Set(drifterType, engine::Ref<RegionDefenceBossHelper>(boss));
}

// Follows the same binding rules as the bosses: other regions and repeats are ignored, and the
// first spot of a type wins. A type already in hiredRegionDrifter is restored as working, the
// others wait for their OnHired event.
void RegionController::BindHireSpot(int drifterType, HireDrifterCharacterController& spot) {
    if (spot.RegionType() != regionType) {
        return;
    }
    for (const auto& [bound, held] : allRegionHireDrifterTable) {
        if (held.Get() == &spot) {
            return;
        }
    }
    if (allRegionHireDrifterTable.Contains(drifterType)) {
        engine::Log::Error("RegionController '{}': a second hire spot '{}' of drifter type {} is "
                           "not bound; the first one counts",
                           Object().Name(), spot.Object().Name(), drifterType);
        return;
    }
    if (Contains(hiredRegionDrifter, drifterType)) {
        // Hired in an earlier visit: shown working without the hire flow.
        if (AICharacterController* worker = spot.WorkedCharacter()) {
            // The worker joins the attack list at once, although its hiring follows only after the
            // delay.
            hiredRegionDrifterCharactersForAttack.emplace_back(*worker);
        }
        engine::Ref<RegionController> self(*this);
        engine::Ref<HireDrifterCharacterController> spotRef(spot);
        // The region or the spot may be destroyed during the delay, so both are held as Refs and
        // looked up again. The worker is read anew from the spot for the same reason.
        engine::Tweens::After(hiredWorkerDelay, [self, spotRef] {
            RegionController* region = self.Get();
            HireDrifterCharacterController* live = spotRef.Get();
            if (region == nullptr || live == nullptr) {
                return;
            }
            if (AICharacterController* worker = live->WorkedCharacter()) {
                region->MakeHiredWorker(*worker);
            }
            live->HireImmediate();
        }).SetTarget(*this);
    } else {
        spotHiredTokens.Set(drifterType, spot.OnHired.Subscribe(
                                             *this, [this](auto& hired) { OnSpotHired(hired); }));
    }
    // Covers spots bound after the capture; CheckCapture opens those that were bound before it.
    if (isPlayerRegion) {
        spot.SetIsCanHire(true);
    }
    allRegionHireDrifterTable.Set(drifterType, engine::Ref<HireDrifterCharacterController>(spot));
}

void RegionController::MakeHiredWorker(AICharacterController& worker) {
    worker.Hire(regionInteractableObjects);
}

// Turns a spot's hire into a saved entry. The event passes only the spot, so its drifter type is
// found by searching the table; an unbound spot changes nothing.
void RegionController::OnSpotHired(HireDrifterCharacterController& spot) {
    int drifterType = 0;
    bool found = false;
    for (const auto& [bound, held] : allRegionHireDrifterTable) {
        if (held.Get() == &spot) {
            drifterType = bound;
            found = true;
            break;
        }
    }
    if (const engine::EventToken* token = found ? spotHiredTokens.Find(drifterType) : nullptr) {
        // The subscription ends with the first hire. The token is used before Erase, since the
        // pointer refers to the table's own entry.
        spot.OnHired.Unsubscribe(*token);
        spotHiredTokens.Erase(drifterType);
    }
    // Keeps each type in the list once, so a repeated report adds no second worker to the attack
    // list.
    if (!found || Contains(hiredRegionDrifter, drifterType)) {
        return;
    }
    hiredRegionDrifter.push_back(drifterType);
    engine::Log::Info("region '{}': drifter {} hired ('{}')", Object().Name(), drifterType,
                      spot.Object().Name());
    if (AICharacterController* worker = spot.WorkedCharacter()) {
        hiredRegionDrifterCharactersForAttack.emplace_back(*worker);
        MakeHiredWorker(*worker);
    }
    Save();
}

// Updates the killed list by scanning every bound boss, then chooses between a kill scene and the
// capture. With three bosses, the first and second deaths play the kill scene (1 < 3, 2 < 3) and
// return; the third falls through to the region UI and CheckCapture.
void RegionController::OnDefenceBossDied() {
    for (const auto& [drifterType, boss] : allRegionDefenceBosses) {
        RegionDefenceBossHelper* helper = boss.Get();
        RegionBossControllerBase* controller = helper != nullptr ? helper->RegionBoss() : nullptr;
        if (controller != nullptr && controller->IsDeath() &&
            !Contains(killedRegionDefence, drifterType)) {
            killedRegionDefence.push_back(drifterType);
        }
    }
    engine::Log::Info("region '{}': {} of {} defence bosses dead", Object().Name(), DeadBossCount(),
                      BoundBossCount());
    CheckLastBoss();
    if (DeadBossCount() < BoundBossCount()) {
        PlayKillScene();
        return;
    }
    // An update only makes sense once the region UI is up. Otherwise the enter call brings it up
    // with both counts and the flag records that.
    if (isEnabledUI) {
        UIController::InvokeOnEnemyRegionUpdate(DeadBossCount());
    } else {
        UIController::InvokeOnEnemyRegionEnter(BoundBossCount(), DeadBossCount());
        isEnabledUI = true;
    }
    CheckCapture();
    Save();
}

void RegionController::CheckLastBoss() {
    // True only when a single boss is left: with three bound, one death gives 3 against 2 and
    // returns, two deaths give 3 against 3 and raise the pointer.
    if (BoundBossCount() != DeadBossCount() + 1) {
        return;
    }
    for (const auto& [drifterType, boss] : allRegionDefenceBosses) {
        if (!Contains(killedRegionDefence, drifterType) && boss.Get() != nullptr) {
            OnShowLastBoss.Raise(boss->GetTransform());
            return;
        }
    }
}

void RegionController::PlayKillScene() {
    SetCamera(cameraController.Get(), CameraState::RegionBossKill);
    if (PlayerController* hero = playerController.Get()) {
        if (PlayerEmotions* emotions = hero->Emotions()) {
            emotions->PlayPowerfulAnimation();
        }
    }
    UIController::InvokeOnEnemyRegionKillDefenceBoss(BoundBossCount(), DeadBossCount());
    // Saved now as well as when the scene ends: a location that unloads (or a game that closes)
    // during the scene must not bring the boss back.
    Save();
    engine::Ref<RegionController> self(*this);
    engine::Tweens::After(killSceneSeconds, [self] {
        if (RegionController* region = self.Get()) {
            SetCamera(region->cameraController.Get(), CameraState::PlayerFollow);
            region->Save();
        }
    }).SetTarget(*this);
}

// Turns the region over to the player once the dead bosses have caught up with the bound ones. The
// ownership flags, hire permissions and save come first; the celebration runs beside the rest as a
// routine.
void RegionController::CheckCapture() {
    if (DeadBossCount() < BoundBossCount()) {
        return;
    }
    isPlayerRegion = true;
    // BindDefenceBoss reads this together with isPlayerRegion to tell a region that was lost again
    // from one never captured.
    isPlayerCathRegionOnce = true;
    engine::Log::Info("region '{}': captured for the player", Object().Name());
    for (const auto& [drifterType, spot] : allRegionHireDrifterTable) {
        if (HireDrifterCharacterController* live = spot.Get()) {
            live->SetIsCanHire(true);
        }
    }
    // Saved before the celebration starts, so the capture does not depend on the scene reaching
    // its end.
    Save();
    captureScene = StartRoutine(CaptureScene());
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->RegionCaptured();
    }
    SceneController* scene = Singleton::TryGetSingleton<SceneController>();
    // The capture itself stands without a SceneController, as it is already set and saved; only
    // the steps below are skipped.
    if (scene == nullptr) {
        engine::Log::Error("RegionController '{}': no SceneController registered; the capture "
                           "starts no attack timer and passes no game",
                           Object().Name());
        return;
    }
    // Only region type 0 sets the attack time and reports the first region; the game-passed check
    // runs for every type.
    if (regionType == 0) {
        scene->SetRegionAttackTime();
        scene->CatchFirstRegion();
    }
    scene->CheckIfGamePassed();
}

void RegionController::StartHeroCelebration(CameraController* camera) {
    if (PlayerController* hero = playerController.Get()) {
        // Control stays off for the whole scene; CaptureScene hands it back after the camera
        // flight, so the two calls must stay paired.
        hero->PlayerAIControll(false);
        if (CharacterAnimationController* animation = hero->AnimationController()) {
            animation->SetAnimation(AnimationKeys::LevelUp);
        }
        const engine::CameraView* view = camera != nullptr ? camera->MainCamera() : nullptr;
        if (view != nullptr) {
            engine::Transform& body = hero->GetTransform();
            glm::vec3 look = view->GetTransform().WorldPosition();
            // The look point takes the hero's own height, so the turn stays level: with the hero
            // at height 0 and the camera at 6, it aims at height 0 below the camera.
            look.y = body.WorldPosition().y;
            engine::TurnTowards(body, look, faceCameraSeconds);
        }
    }
    SetCamera(camera, CameraState::NewWeapon);
}

// Plays the celebration in timed steps: a 0.1 s wait, a hold while levelUpShowed is true, 2 s on
// the hero, then 3 s for the camera's flight. With no hold that is about 5.1 s. The start and end
// events frame the visible part.
engine::Routine RegionController::CaptureScene() {
    co_await engine::WaitSeconds{captureStartWait};
    co_await engine::WaitWhile{[this] {
        return levelUpShowed;
    }};
    StaticEventBus::InvokeOnRegionCatchAnimationStartEvent();
    UIController::InvokeOnEnemyRegionExit();
    UIController::InvokeOnRegionCatched();
    CameraController* camera = cameraController.Get();
    StartHeroCelebration(camera);
    engine::Haptics::Play(engine::HapticImpulse::Success);

    co_await engine::WaitSeconds{captureCelebrationSeconds};
    // Read again after the wait, because the camera may have gone while the routine was suspended.
    camera = cameraController.Get();
    SetCamera(camera, CameraState::PlayerFollow);
    // Without a target point the camera simply stays on the hero for the remaining seconds.
    if (camera != nullptr && moveToCameraTarget.Get() != nullptr) {
        camera->SetMoveToTarget(moveToCameraTarget->WorldPosition());
        camera->SetState(CameraState::MoveTo);
    }
    if (InteractableAreaHelper* collect = collectResourceFromRegionArea.Get()) {
        // Switched on before it grows. The out-back ease carries the scale slightly past 1 before
        // it settles there.
        collect->Object().SetActive(true);
        engine::ScaleTo(collect->GetTransform(), 1.0f, collectAreaGrowSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetTarget(collect->GetTransform());
    }

    co_await engine::WaitSeconds{captureFlightSeconds};
    SetCamera(cameraController.Get(), CameraState::PlayerFollow);
    if (PlayerController* hero = playerController.Get()) {
        if (CharacterAnimationController* animation = hero->AnimationController()) {
            // Replaces the celebration animation before control returns, so the hero does not move
            // off still in the level-up pose.
            animation->SetAnimation(AnimationKeys::Run);
        }
        hero->PlayerAIControll(true);
    }
    // Raised even when the hero or camera is gone, so listeners that saw the start event also get
    // the end once the routine finishes.
    StaticEventBus::InvokeOnRegionCatchAnimationEndEvent();
}
