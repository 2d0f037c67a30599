// The hero's timed sequences: placement after loads, the save routine, the fall check, hits and
// regeneration, death and respawn, and the reactions to weapon changes.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/CharacterController.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/emotions/PlayerIconEmotionController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/progression/weapons/WeaponStats.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/screens/FadeUIController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// Together with DeathCoverTime this puts the respawn 0.5 + 1.0 = 1.5 s after the death routine
// starts.
constexpr float DeathFadeDelay = 0.5f;
constexpr float DeathFadeTime = 0.5f;
// Counted from the start of the fade, not from its end, so it has to stay longer than
// DeathFadeTime. With 0.5 s of fade the screen is covered for another 0.5 s before the hero moves.
constexpr float DeathCoverTime = 1.0f;
constexpr float RespawnLift = 1.0f;
// Added when the hero is placed and never saved, so it does not pile up over restarts: a point
// saved at height 0 puts the hero at 2, and the next save again writes a bare spawn point.
constexpr float StartLift = 2.0f;
constexpr float SavePeriod = 1.0f;
constexpr float FallCheckPeriod = 1.0f;
constexpr float DamagedEmotionTime = 0.5f;
constexpr float WeaponOffsetTime = 1.0f;
// Serves both as the time given to the new-weapon state and as the wait before the callback, so
// the two end together.
constexpr float NewWeaponHold = 2.0f;

} // namespace

void PlayerController::SubscribeArea(InteractableAreaHelper* area, MarkerList& list) {
    // Without an area its list simply gets no markers; the driver still receives the empty list.
    if (area == nullptr) {
        return;
    }
    // The callback keeps a reference to the list, which is a member of this object, so both stay
    // valid until OnDestroyed clears the subscriptions.
    subscriptions.push_back(area->OnObjectAdd.SubscribeScoped(
        [this, &list](InteractableObjectMarkerBase& marker) { OnAreaAdd(list, marker); }));
    subscriptions.push_back(area->OnObjectRemove.SubscribeScoped(
        [this, &list](InteractableObjectMarkerBase& marker) { OnAreaRemove(list, marker); }));
}

void PlayerController::OnAreaAdd(MarkerList& list, InteractableObjectMarkerBase& marker) {
    // The hero stands inside its own areas, and without this test it would be listed as one of its
    // own targets.
    if (&marker == myInteractableObject.Get()) {
        return;
    }
    // Needed because UpdateAreas makes an area report markers that are already listed; a second
    // entry would survive the single erase in OnAreaRemove.
    if (std::any_of(list.begin(), list.end(), [&](const auto& m) { return m.Get() == &marker; })) {
        return;
    }
    list.emplace_back(&marker);
    if (PlayerStateController* states = playerCharacterStateHolder.Get();
        states != nullptr && !states->States().empty()) {
        // The list is changed first, so the driver chooses with the new marker in it.
        states->CalculateState();
    }
}

void PlayerController::OnAreaRemove(MarkerList& list, InteractableObjectMarkerBase& marker) {
    if (&marker == myInteractableObject.Get()) {
        return;
    }
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.Get() == &marker; });
    // The marker may have been dropped already by UpdateAreasRoutine. Nothing changed then, so the
    // driver is not asked to choose again.
    if (found == list.end()) {
        return;
    }
    list.erase(found);
    if (PlayerStateController* states = playerCharacterStateHolder.Get();
        states != nullptr && !states->States().empty()) {
        states->CalculateState();
    }
}

engine::RoutineHandle PlayerController::UpdateAreas() {
    return StartRoutine(UpdateAreasRoutine());
}

engine::Routine PlayerController::UpdateAreasRoutine() {
    const std::pair<InteractableAreaHelper*, MarkerList*> areas[] = {
        {rangeArea.Get(), &rangeAreaObjects},
        {melleeArea.Get(), &melleeAreaObjects},
        {itemArea.Get(), &itemsAreaObjects},
    };
    for (const auto& [helper, list] : areas) {
        InteractableAreaHelper* area = helper;
        // An area switched off through ControllAreas is not restarted, yet its list is still
        // pruned below.
        if (area != nullptr && area->isWork) {
            area->Object().SetActive(false);
        }
        // For a missing area only the dead references go. The null test has to stay first, because
        // the second test dereferences the marker.
        std::erase_if(*list, [area](const engine::Ref<InteractableObjectMarkerBase>& marker) {
            return marker.Get() == nullptr ||
                   (area != nullptr && !area->IsPointInArea(*marker.Get()));
        });
    }
    // The areas must stay inactive until the next frame; switching them off and on within one
    // frame would give them no chance to report their contents afresh.
    co_await engine::NextFrame{};
    // Reactivated areas report every marker inside as entering again; the add handlers keep the
    // lists free of duplicates.
    for (const engine::Ref<InteractableAreaHelper>& area : {rangeArea, melleeArea, itemArea}) {
        if (InteractableAreaHelper* a = area.Get(); a != nullptr && a->isWork) {
            a->Object().SetActive(true);
        }
    }
    // Not while a forced state holds the evaluation off: a refresh that began just before the
    // hold would otherwise end it a frame later (forcing Idle for a celebration, say, and the
    // hero back at a trash can at once). Markers entering meanwhile still evaluate at once.
    if (PlayerStateController* states = playerCharacterStateHolder.Get();
        states != nullptr && states->IsWork() && states->UpdateTargetStateAvailable() &&
        !states->States().empty()) {
        states->CalculateState();
    }
}

void PlayerController::TeleportPlayer(glm::vec3 position) {
    // Also releases SaveRoutine, which waits for the first placement.
    teleportedOnce = true;
    engine::CharacterController* mover = characterController.Get();
    if (mover != nullptr) {
        mover->SetEnabled(false);
    }
    GetTransform().SetWorldPosition(position);
    engine::Log::Info("The hero is placed at ({:.2f}, {:.2f}, {:.2f})", position.x, position.y,
                      position.z);
    if (mover != nullptr) {
        // Enabled again even under scripted control: the collider is what the world senses.
        mover->SetEnabled(true);
    }
    if (CameraController* camera = cameraController.Get()) {
        camera->TeleportCamera(position);
    }
    // The lists still describe the old place. The refresh needs at least one more frame, so
    // listeners of OnTeleported below cannot count on complete lists yet.
    UpdateAreas();
    OnTeleported.Raise();
}

glm::vec3 PlayerController::ClosestSpawnPoint() const {
    const SceneController* scenes = sceneController.Get();
    // The search starts from where the hero is now. Without a scene controller the hero's own
    // position is returned, so callers have no empty case to handle.
    return scenes != nullptr ? scenes->GetClosestPlayerSpawnPoint(GetPosition(), true)
                             : GetPosition();
}

void PlayerController::OnSceneInited() {
    // Dropped at the first call, so a later OnInited cannot pull the hero back to the saved point.
    initedSubscription.Reset();
    // The zero vector is what a missing record reads as: no point was ever saved.
    if (data.playerSpawnPosition != glm::vec3(0.0f)) {
        TeleportPlayer(data.playerSpawnPosition + glm::vec3(0.0f, StartLift, 0.0f));
    }
}

void PlayerController::OnLocationLoadStart() {
    // The driver's state is left as it is; Idle is forced when control comes back after the load.
    PlayerAIControll(false);
    if (PlayerMoveController* move = playerMoveController.Get()) {
        move->SetIsWork(false);
    }
}

void PlayerController::OnLocationLoadEnd() {
    // The hero may be gone when the delay ends, so the callback holds a reference and tests it.
    engine::Ref<PlayerController> self(this);
    engine::Tweens::After(
        PlaceAfterLoadDelay,
        [self] {
            PlayerController* hero = self.Get();
            if (hero == nullptr) {
                return;
            }
            // Placed before control returns, so the player cannot steer at the old place. The
            // search starts from the current position: a hero put at (10, 2, 5) by OnSceneInited
            // gets the spawn point chosen from there, not from where the scene had it.
            hero->TeleportPlayer(hero->ClosestSpawnPoint());
            hero->PlayerAIControll(true);
            if (PlayerMoveController* move = hero->playerMoveController.Get()) {
                move->SetIsWork(true);
            }
        },
        engine::TweenClock::Real)
        .SetTarget(*this);
}

engine::Routine PlayerController::SaveRoutine() {
    // Before the first placement the hero's position says nothing about the player's progress, and
    // a save would replace the stored point with one near the scene's starting place.
    co_await engine::WaitUntil{[this] {
        return teleportedOnce;
    }};
    for (;;) {
        co_await engine::WaitSeconds{SavePeriod};
        Save();
    }
}

void PlayerController::Save() {
    // Stores a spawn point instead of the exact position, so a save made in mid-fall or in the
    // middle of a fight does not bring the hero back there.
    data.playerSpawnPosition = ClosestSpawnPoint();
    SaveLoadSystem::Save(RecordKey(), data);
    if (CharactersWeaponController* weapons = playerWeaponController.Get()) {
        // The weapon holder gets the plain identifier, while the record above uses the identifier
        // with its suffix.
        weapons->Save(uniqueIdentificator);
    }
}

engine::Routine PlayerController::FallCheckRoutine() {
    for (;;) {
        co_await engine::WaitSeconds{FallCheckPeriod};
        // The death flag is essential here: the check comes every 1 s and the respawn takes 1.5 s,
        // so a hero still below the limit would restart the routine at each check and never reach
        // the respawn. A height of exactly -3 does not count as a fall.
        if (GetPosition().y < FallHeight && !deathProcess) {
            engine::Log::Info("The hero fell below {0} at ({1:.2f}, {2:.2f}, {3:.2f})", FallHeight,
                              GetPosition().x, GetPosition().y, GetPosition().z);
            StopRoutine(deathRoutine);
            // Starts the routine directly instead of through OnDied, so deathReportDue stays false
            // and the failure haptic is not played.
            deathRoutine = StartRoutine(DeathRoutine());
        }
    }
}

// A free routine on the global host: it holds only a weak reference to the hit points, which may
// be gone by the time it wakes.
static engine::Routine RegenerationRoutine(engine::Ref<Damagable> hitPoints) {
    co_await engine::WaitSeconds{PlayerController::RegenerationDelay};
    for (;;) {
        Damagable* hp = hitPoints.Get();
        // Both values are read anew at each step, so a raised maximum is followed. With 97 of 100
        // hit points the steps at 5.0, 5.1 and 5.2 s give 98, 99 and 100, and the one at 5.3 s
        // ends the routine.
        if (hp == nullptr || hp->CurHPCount() >= hp->MaxHP()) {
            co_return;
        }
        hp->Regeneration(1.0f);
        co_await engine::WaitSeconds{PlayerController::RegenerationStep};
    }
}

void PlayerController::OnHit() {
    engine::Haptics::Play(engine::HapticImpulse::Medium);
    // On the global host, so that a hit while the hero's object is switched off still heals.
    Coroutines::StopRoutine(regenerationRoutine);
    // The old routine is stopped first, so several hits never heal in parallel, and each hit
    // restarts the delay: after hits at 0 and 3 s healing begins at 8 s.
    regenerationRoutine = Coroutines::StartRoutine(RegenerationRoutine(playerDamagable));
    PlayerIconEmotionController::SetEmotion(PlayerIconEmotionController::EmotionType::Damaged);
    PlayerIconEmotionController::ResetImageByTime(DamagedEmotionTime);
    OnDamage.Raise();
}

void PlayerController::OnDied() {
    engine::Haptics::Play(engine::HapticImpulse::Failure);
    // A dead hero still takes hits, and each raises the death events again: the first one
    // starts the sequence, the rest change nothing more.
    if (deathProcess) {
        return;
    }
    // Set only past the test above, so a hit on the body leaves it false and the ReportDeath that
    // follows returns at once.
    deathReportDue = true;
    StopRoutine(deathRoutine);
    deathRoutine = StartRoutine(DeathRoutine());
}

void PlayerController::ReportDeath(engine::SceneObject* killer) {
    // OnDeathWithOwner follows OnDeath: only the death that has just started the sequence is
    // reported; hits on the body, and deaths by falling, report nothing.
    if (!deathReportDue) {
        return;
    }
    // Cleared before the killer is looked at, so a death without a killer uses it up too.
    // Otherwise the next enemy to hit the body would be reported as the killer.
    deathReportDue = false;
    if (killer == nullptr) {
        return;
    }
    AnalyticsController* analytics = AnalyticsController::Find();
    if (analytics == nullptr) {
        return;
    }
    if (killer->Find<AICharacterController>() != nullptr) {
        analytics->PlayerDeath(EnemyKillType::Usual, "");
    }
    if (killer->Find<RegionBossControllerBase>() != nullptr) {
        // The label is among the boss's children, not on the boss itself.
        const RegionBossTextHelper* label = nullptr;
        // Searches below each direct child and keeps the first label found. A boss without one is
        // still reported, with an empty text.
        for (const engine::Transform* child : killer->GetTransform().Children()) {
            if (label == nullptr) {
                label = child->Object().FindInChildren<RegionBossTextHelper>(true);
            }
        }
        analytics->PlayerDeath(EnemyKillType::Boss, label != nullptr ? label->Text() : "");
    }
}

engine::Routine PlayerController::DeathRoutine() {
    // Set before anything else, so hits and fall checks during the sequence cannot start it again,
    // and OnDeath listeners already see IsDeathProcess as true.
    deathProcess = true;
    engine::Log::Info("The hero died at ({0:.2f}, {1:.2f}, {2:.2f})", GetPosition().x,
                      GetPosition().y, GetPosition().z);
    OnDeath.Raise();
    // Follows OnDeath, so those listeners run before control is taken away. The state driver and
    // the collider are off by the time the ragdoll starts.
    PlayerAIControll(false);
    if (RagdollEnabler* ragdoll = ragdollEnabler.Get()) {
        ragdoll->EnableRagdoll();
    }
    co_await engine::WaitSeconds{DeathFadeDelay};
    // Parts are fetched again after each wait, because they may have gone in the meantime.
    if (FadeUIController* fade = fadeUIController.Get()) {
        fade->FadeIn(DeathFadeTime);
    }
    co_await engine::WaitSeconds{DeathCoverTime};
    // There is no wait from here to the end, so the whole respawn happens in one step under the
    // cover. A spawn point at (4, 0, 7) places the hero at (4, 1, 7).
    const glm::vec3 respawn = ClosestSpawnPoint() + glm::vec3(0.0f, RespawnLift, 0.0f);
    TeleportPlayer(respawn);
    if (CameraController* camera = cameraController.Get()) {
        camera->SetState(CameraStates::PlayerFollow);
    }
    // Listeners run while the ragdoll is still on, control is still off and the hit points are not
    // yet restored.
    OnRespawn.Raise();
    if (RagdollEnabler* ragdoll = ragdollEnabler.Get()) {
        ragdoll->DisableRagdoll();
    }
    PlayerAIControll(true);
    if (Damagable* hp = playerDamagable.Get()) {
        // An infinite amount asks for a full heal without having to know the maximum, which perks
        // can change.
        hp->Regeneration(std::numeric_limits<float>::infinity());
    }
    if (FadeUIController* fade = fadeUIController.Get()) {
        fade->FadeOut(DeathFadeTime);
    }
    engine::Log::Info("The hero respawned at ({0:.2f}, {1:.2f}, {2:.2f})", respawn.x, respawn.y,
                      respawn.z);
    // Cleared last, after the heal: from here on a new death or fall can start the sequence again.
    deathProcess = false;
}

void PlayerController::OnTakeWeapon() {
    CameraController* camera = cameraController.Get();
    const CharactersWeaponController* weapons = playerWeaponController.Get();
    if (camera == nullptr || weapons == nullptr) {
        return;
    }
    // The cast gives null for a melee weapon and also when no weapon is selected; both bring the
    // camera offset back to zero.
    const auto* ranged = dynamic_cast<const RangeWeaponStats*>(weapons->CurSelectedWeaponStats());
    camera->SetRangeWeaponCameraOffset(ranged != nullptr ? ranged->CameraOffset() : glm::vec3(0.0f),
                                       WeaponOffsetTime);
}

void PlayerController::OnNewWeaponShow(const std::function<void()>& onEnd) {
    if (PlayerStateController* states = playerCharacterStateHolder.Get();
        states != nullptr && !states->States().empty()) {
        try {
            // The hold time is passed along with the state. Only a logic error is taken to mean a
            // missing state; other exceptions go on to the caller.
            states->SetState(StatesEnum::NewWeapon, NewWeaponHold);
        } catch (const std::logic_error&) {
            engine::Log::Warning("PlayerController: the hero has no new-weapon state; the show "
                                 "only waits");
        }
    }
    // Runs with or without the state, so the caller is always answered after 2 s of real time. The
    // callback is copied, because the parameter is only a reference, and the delay is not bound to
    // the hero as the one after a load is.
    engine::Tweens::After(
        NewWeaponHold,
        [onEnd] {
            if (onEnd) {
                onEnd();
            }
        },
        engine::TweenClock::Real);
}
