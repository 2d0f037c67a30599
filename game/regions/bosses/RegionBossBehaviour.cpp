// The region boss's routines and reactions: choice, approach and attack, the area refresh,
// regeneration, death and respawn, the kill report, the tile build and the attack leader.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/BandData.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/cloth/drops/DropClothHelper.h"
#include "game/characters/drops/DeathAnimateDrop.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/progression/levels/XpAdder.h"
#include "game/regions/bosses/RegionBossAttackBase.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/records/RegionDataController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

engine::Routine RegionBossControllerBase::SpeedRoutineBody() {
    while (true) {
        engine::NavMeshAgent* agent = navMeshAgent.Get();
        CharacterAnimationController* animation = characterAnimationController.Get();
        if (agent != nullptr && animation != nullptr) {
            glm::vec3 velocity = agent->Velocity();
            velocity.y = 0.0f;
            const float top = stats ? stats->moveSpeed : 0.0f;
            const float speed = top > 0.0f ? glm::length(velocity) / top : 0.0f;
            animation->SetPlayerSpeed(std::clamp(speed, 0.0f, 1.0f));
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine RegionBossControllerBase::ActionRoutineBody() {
    while (true) {
        co_await engine::WaitUntil{[this] {
            return isNeedCalculateAction && isCanCalculateState;
        }};
        CalculateAction();
        isNeedCalculateAction = false;
    }
}

void RegionBossControllerBase::CalculateAction() {
    CalculateTarget();
    if (InteractableObjectMarkerBase* chosen = target.Get()) {
        engine::Log::Debug("region boss '{}': goes for '{}'", Name(), chosen->Object().Name());
        Attack();
    } else {
        engine::Log::Debug("region boss '{}': nobody to fight, goes home", Name());
        MoveToHome();
    }
}

void RegionBossControllerBase::CalculateTarget() {
    struct Candidate {
        InteractableObjectMarkerBase* marker;
        float distance;
    };
    std::vector<Candidate> candidates;
    const glm::vec3 position = GetTransform().WorldPosition();
    for (const engine::Ref<InteractableObjectMarkerBase>& entry : bossAreaObjects) {
        InteractableObjectMarkerBase* marker = entry.Get();
        if (marker == nullptr || !marker->IsCanInteractable()) {
            continue;
        }
        auto* character = dynamic_cast<DamagableInteractableObjectMarker*>(marker);
        if (character == nullptr || bandData == nullptr ||
            !bandData->IsEnemy(myBandType, character->BandType())) {
            continue;
        }
        candidates.push_back(
            {marker, SquaredDistance(position, marker->GetTransform().WorldPosition())});
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    target = candidates.empty() ? nullptr : candidates.front().marker;
}

void RegionBossControllerBase::MoveToHome() {
    if (CharacterAnimationController* animation = characterAnimationController.Get()) {
        animation->SetAnimation(AnimationKeys::Run);
    }
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent == nullptr || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh() || !homePoint) {
        return;
    }
    agent->SetIsStopped(false);
    agent->SetDestination(homePoint->WorldPosition());
}

void RegionBossControllerBase::Attack() {
    isCanCalculateState = false;
    if (!characterActionLogicRoutine.IsNull()) {
        StopRoutine(characterActionLogicRoutine);
    }
    characterActionLogicRoutine = StartRoutine(AttackRoutine());
}

engine::Routine RegionBossControllerBase::AttackRoutine() {
    co_await engine::NextFrame{};
    while (true) {
        InteractableObjectMarkerBase* aim = target.Get();
        if (aim == nullptr) {
            break;
        }
        const glm::vec3 goal = aim->GetTransform().WorldPosition();
        const glm::vec3 position = GetTransform().WorldPosition();
        const float radius = stats ? stats->attackRadius : 0.0f;
        if (SquaredDistance(position, goal) > radius) {
            if (CharacterAnimationController* animation = characterAnimationController.Get()) {
                animation->SetAnimation(AnimationKeys::Run);
            }
            if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
                agent->SetIsStopped(false);
                agent->SetDestination(goal);
            }
            co_await engine::WaitSeconds{approachCheckPeriod};
            if (!target || isNeedCalculateAction) {
                break;
            }
            continue;
        }
        engine::TurnTowards(GetTransform(), {goal.x, position.y, goal.z}, faceTargetTime);
        RegionBossAttackBase* pattern = bossAttackType.Get();
        engine::RoutineHandle attack;
        if (pattern != nullptr && pattern->IsActiveAndEnabled()) {
            attack = pattern->Attack(*this);
        }
        if (!attack.IsNull()) {
            co_await attack;
        } else {
            // No pattern that can strike: wait as long as an approach check, so that a boss
            // without one does not choose again every frame.
            co_await engine::WaitSeconds{approachCheckPeriod};
        }
        break;
    }
    isCanCalculateState = true;
    isNeedCalculateAction = true;
}

engine::Routine RegionBossControllerBase::AreaRoutineBody() {
    while (true) {
        co_await engine::WaitSeconds{areaRefreshPeriod};
        areaRefreshRoutine = StartRoutine(AreaRefresh());
    }
}

engine::Routine RegionBossControllerBase::AreaRefresh() {
    // Starts at -1, so that a single dropped entry asks for no new choice: the one lost marker
    // is most often a character that died inside, and its death already asked for one.
    int removed = -1;
    // An area the tile holds off stays off: switching it on would let a boss on a closed tile
    // see (and strike) whoever passes by.
    const bool toggle = !areaHeldOffByTile;
    if (toggle) {
        SetAreaActive(false);
        areaOffForRefresh = true;
    }
    InteractableAreaHelper* area = bossArea.Get();
    MarkerList kept;
    for (const engine::Ref<InteractableObjectMarkerBase>& entry : bossAreaObjects) {
        InteractableObjectMarkerBase* marker = entry.Get();
        if (marker == nullptr) {
            ++removed;
            continue;
        }
        if (area != nullptr && !area->IsPointInArea(marker->GetTransform())) {
            ++removed;
            continue;
        }
        if (std::find(kept.begin(), kept.end(), entry) == kept.end()) {
            kept.push_back(entry);
        }
    }
    bossAreaObjects = std::move(kept);
    co_await engine::NextFrame{};
    if (toggle && !areaHeldOffByTile) {
        SetAreaActive(true);
    }
    areaOffForRefresh = false;
    if (removed > 0) {
        isNeedCalculateAction = true;
    }
}

void RegionBossControllerBase::Damaged() {
    // A hit on the fallen body still raises its damage event; a dead boss does not heal.
    if (isDeath) {
        return;
    }
    if (const ::Damagable* hp = damagable.Get()) {
        engine::Log::Info("region boss '{}': hit, {:g} of {:g} hit points left", Name(),
                          hp->CurHPCount(), hp->MaxHP());
    }
    if (!regenerationRoutine.IsNull()) {
        StopRoutine(regenerationRoutine);
    }
    regenerationRoutine = StartRoutine(RegenerationRoutine());
}

engine::Routine RegionBossControllerBase::RegenerationRoutine() {
    co_await engine::WaitSeconds{regenerationDelay};
    while (true) {
        ::Damagable* hp = damagable.Get();
        if (hp == nullptr || hp->CurHPCount() >= hp->MaxHP()) {
            break;
        }
        hp->Regeneration(1.0f);
        co_await engine::NextFrame{};
    }
}

void RegionBossControllerBase::Death() {
    // Hits on the fallen body raise the death events again: the boss dies once per life.
    if (isDeath) {
        return;
    }
    StopRoutines();
    if (RagdollEnabler* ragdoll = ragdollEnabler.Get()) {
        ragdoll->EnableRagdoll();
    }
    if (CharacterInteractableObjectMarker* marker = characterInteractableObjectMarker.Get()) {
        marker->SetInteractabe(false);
    }
    SetPatternActive(false);
    if (engine::Collider* body = characterCollider.Get()) {
        body->SetEnabled(false);
    }
    SetAgentEnabled(false);
    isDeath = true;
    killReportPending = true;
    const glm::vec3 at = GetTransform().WorldPosition();
    engine::Log::Info("region boss '{}': died at ({:.2f}, {:.2f}, {:.2f})", Name(), at.x, at.y,
                      at.z);
    OnDeath.Raise();
}

void RegionBossControllerBase::ReportKill(engine::SceneObject* killer) {
    // Only for the death just handled: a hit on the body raises the death events again.
    if (!killReportPending) {
        return;
    }
    killReportPending = false;
    if (killer == nullptr || killer->Find<PlayerController>() == nullptr) {
        return;
    }
    AnalyticsController* analytics = AnalyticsController::Find();
    if (analytics == nullptr) {
        return;
    }
    // A label that hid itself after the first hit is inactive and not found: no name then.
    const RegionBossTextHelper* label = Object().FindInChildren<RegionBossTextHelper>(false);
    analytics->Kill(EnemyKillType::Boss, label != nullptr ? label->Text() : "");
}

void RegionBossControllerBase::SetPatternActive(bool value) {
    RegionBossAttackBase* pattern = bossAttackType.Get();
    if (pattern == nullptr) {
        return;
    }
    // The pattern belongs on a child; one put on the boss's own object is switched alone, or the
    // whole boss would go with it.
    if (&pattern->Object() == &Object()) {
        pattern->SetEnabled(value);
    } else {
        pattern->Object().SetActive(value);
    }
}

void RegionBossControllerBase::Respawn(glm::vec3 position) {
    if (!isDeath) {
        return;
    }
    // A boss killed in the middle of an attack had its choice switched off by that attack;
    // without this it would stand still for ever after coming back.
    isCanCalculateState = true;
    isNeedCalculateAction = true;
    StartRoutines(false);
    if (RagdollEnabler* ragdoll = ragdollEnabler.Get()) {
        ragdoll->DisableRagdoll();
    }
    if (CharacterInteractableObjectMarker* marker = characterInteractableObjectMarker.Get()) {
        marker->SetInteractabe(true);
    }
    SetPatternActive(true);
    if (engine::Collider* body = characterCollider.Get()) {
        body->SetEnabled(true);
    }
    SetAgentEnabled(true);
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent == nullptr || !agent->Warp(position)) {
        GetTransform().SetWorldPosition(position);
    }
    isDeath = false;
    killReportPending = false;
    if (::Damagable* hp = damagable.Get()) {
        hp->Regeneration(std::numeric_limits<float>::infinity());
    }
}

void RegionBossControllerBase::BuildImmediatelyEnded() {
    if (CharacterInteractableObjectMarker* marker = characterInteractableObjectMarker.Get()) {
        marker->SetInteractabe(true);
    }
    areaHeldOffByTile = false;
    SetAreaActive(true);
    engine::Ref<RegionBossControllerBase> self(this);
    engine::Tweens::After(buildSwitchOnDelay, [self] {
        if (RegionBossControllerBase* boss = self.Get(); boss != nullptr && !boss->isDeath) {
            boss->SetAgentEnabled(true);
            boss->isCanCalculateState = true;
        }
    });
}

void RegionBossControllerBase::HiddenImmediately() {
    SetAgentEnabled(false);
    if (CharacterInteractableObjectMarker* marker = characterInteractableObjectMarker.Get()) {
        marker->SetInteractabe(false);
    }
    areaHeldOffByTile = true;
    SetAreaActive(false);
}

void RegionBossControllerBase::BuildAnimationEnded() {
    if (CharacterInteractableObjectMarker* marker = characterInteractableObjectMarker.Get()) {
        marker->SetInteractabe(true);
    }
    areaHeldOffByTile = true;
    SetAreaActive(false);
    bossAreaObjects.clear();
    engine::Ref<RegionBossControllerBase> self(this);
    engine::Tweens::After(buildSwitchOnDelay, [self] {
        RegionBossControllerBase* boss = self.Get();
        if (boss == nullptr) {
            return;
        }
        boss->areaHeldOffByTile = false;
        boss->SetAreaActive(true);
        engine::Tweens::After(buildAgentDelay, [self] {
            if (RegionBossControllerBase* b = self.Get(); b != nullptr && !b->isDeath) {
                b->SetAgentEnabled(true);
                b->isCanCalculateState = true;
                b->isNeedCalculateAction = true;
            }
        });
    });
}

void RegionBossControllerBase::PrepareToAttack(int regionBandType) {
    // Called before the boss starts: the references it leaves to be found are not found yet.
    FindMissingReferences();
    // A boss sent against a region pays no XP and drops no cloth.
    if (XpAdder* xp = Object().Find<XpAdder>()) {
        xp->DeactivateComponent();
    }
    if (DropClothHelper* cloth = Object().Find<DropClothHelper>()) {
        cloth->DeactivateComponent();
    }
    if (RegionBossTextHelper* label = Object().FindInChildren<RegionBossTextHelper>(true)) {
        label->Object().SetActive(false);
    }
    if (DeathAnimateDrop* drop = Object().FindInChildren<DeathAnimateDrop>(true)) {
        drop->RemoveSubscribe();
    }
    myBandType = regionBandType;
    InitMarkerAndHitPoints();
    BuildImmediatelyEnded();
    if (InteractableAreaHelper* area = bossArea.Get()) {
        engine::Transform& areaTransform = area->GetTransform();
        areaTransform.SetParent(&GetTransform(), engine::ParentMode::KeepWorld);
        areaTransform.SetLocalPosition(glm::vec3(0.0f));
        areaTransform.SetLocalScale(glm::vec3(attackLeaderAreaScale));
        areaTransform.SetParent(nullptr, engine::ParentMode::KeepWorld);
    }
    isCanCalculateState = true;
    isNeedCalculateAction = true;
    if (::Damagable* hp = damagable.Get()) {
        hp->SetIsGoodMode(true);
    }
}

void RegionBossControllerBase::PrepareToAttack() {
    const RegionDataController* records = Singleton::TryGetSingleton<RegionDataController>();
    const RegionController* region = records != nullptr ? records->CurrentRegion() : nullptr;
    if (region == nullptr) {
        // A leader is only made for the region of the loaded location; without one it keeps its
        // own band rather than taking a made-up one.
        engine::Log::Error("region boss '{}': no current region; the attack leader keeps band {}",
                           Name(), myBandType);
        PrepareToAttack(myBandType);
        return;
    }
    PrepareToAttack(region->RegionBandType());
}
