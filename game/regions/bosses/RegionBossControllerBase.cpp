/*
 * Sets a region boss up, connects it to its hit area, hit points and build animation, and takes
 * all of that down again. OnStart fills missing references and runs Init once, which makes a
 * private scaled copy of the stats, detaches the area, creates a home point, prepares the attack
 * pattern and then subscribes and starts the routines. Area events keep bossAreaObjects up to date
 * and raise a flag asking for a new action. Each subscription leaves a matching undo function in
 * unsubscribers, which OnDestroyed runs before removing the detached objects.
 */
#include "game/regions/bosses/RegionBossControllerBase.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/characters/BandData.h"
#include "game/characters/CharactersData.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/drops/DeathAnimateDrop.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/bosses/RegionBossAttackBase.h"
#include "game/shop_ads/AnalyticsController.h"

#include <algorithm>
#include <limits>
#include <memory>

COMPONENT_TYPE_DEFINITION(RegionBossControllerBase);

namespace {

// Fills a reference only when it is empty, so one assigned beforehand wins over the component
// found on the object. If nothing is found it stays empty, which is why later code tests each
// reference before use.
template <class T>
void FillFromObject(engine::Ref<T>& reference, const engine::SceneObject& object) {
    if (!reference) {
        reference = object.Find<T>();
    }
}

template <class T>
void FillFromChildren(engine::Ref<T>& reference, const engine::SceneObject& object) {
    if (!reference) {
        reference = object.FindInChildren<T>(true);
    }
}

} // namespace

void RegionBossControllerBase::OnStart() {
    // Has to come before Init, which reads these references to set the agent's speed, the hit
    // points and the subscriptions.
    FindMissingReferences();
    Init();
}

void RegionBossControllerBase::FindMissingReferences() {
    FillFromObject(navMeshAgent, Object());
    FillFromObject(characterInteractableObjectMarker, Object());
    FillFromObject(damagable, Object());
    FillFromObject(characterAnimationBuilderPart, Object());
    FillFromChildren(characterAnimationController, Object());
    FillFromChildren(ragdollEnabler, Object());
}

const NamedKeyList& RegionBossControllerBase::GetBandKeys() {
    return BandData::GetBandKeys();
}

void RegionBossControllerBase::Init() {
    // A second call must do nothing: it would square the attack radius again, create another home
    // point and subscribe every handler twice.
    if (inited) {
        return;
    }
    inited = true;
    bandData = Singleton::TryGetSingleton<BandData>();
    charactersData = Singleton::TryGetSingleton<CharactersData>();
    // The warning is logged once under this key, so several bosses without band data do not repeat
    // it.
    if (bandData == nullptr && RunOnce::First("bosses: no BandData")) {
        engine::Log::Warning("no BandData is registered; region bosses find nobody hostile");
    }
    // Must precede the changes to stats below. It guarantees that stats is not null and that it is
    // this boss's own copy, so squaring the radius does not alter the shared asset.
    ScaleStats();

    if (InteractableAreaHelper* area = bossArea.Get()) {
        // Detached with its world placement kept, so the area stays where it was set up and does
        // not follow the boss as it walks.
        area->GetTransform().SetParent(nullptr, engine::ParentMode::KeepWorld);
    }
    // Marks the boss's position at the time of Init. It is a separate object without the boss as
    // parent, so it does not move along with it.
    engine::SceneObject& home = engine::SceneObject::Create(Name() + "HomePoint");
    home.GetTransform().SetWorldPosition(GetTransform().WorldPosition());
    homePoint = &home.GetTransform();

    // From here on the field holds the squared radius: a configured 3 becomes 9. Compare it with
    // squared distances, not with plain ones.
    stats->attackRadius = stats->attackRadius * stats->attackRadius;
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->speed = stats->moveSpeed;
    }

    if (RegionBossAttackBase* pattern = bossAttackType.Get()) {
        pattern->Init(*this);
    }
    // A counter-attack leader was made immune before it started; its hit points are set again
    // here from the scaled stats, and the immunity must survive that.
    const bool immune = damagable && damagable->IsGoodMode();
    InitMarkerAndHitPoints();
    if (damagable) {
        damagable->SetIsGoodMode(immune);
    }
    if (CharacterAnimationController* animation = characterAnimationController.Get()) {
        animation->Initialization(GetTransform(), nullptr, nullptr);
    }
    // Comes after the hit points and the animation have been initialised, so the handlers do not
    // react to events raised by that setup.
    SubscribeAll();
    StartRoutines(true);
}

void RegionBossControllerBase::ScaleStats() {
    // A private copy: the asset is shared by every boss (and every copy of a template) using it.
    auto copy = stats ? std::make_shared<RegionBossCharacterStats>(*stats)
                      : std::make_shared<RegionBossCharacterStats>();
    if (!stats) {
        engine::Log::Warning("region boss '{}': no stats; it fights with the defaults", Name());
    }
    // Stands in when no CharactersData is registered. It is a named local because factors refers
    // to it until the end of the function.
    const CharactersData fallback;
    const CharactersData& factors = charactersData != nullptr ? *charactersData : fallback;
    if (isRemoteHP) {
        // Scaled hit points never drop below 1, so a small factor cannot create a boss with none.
        // With 500 hp a factor of 1.2 gives 600, while 0.001 would give 0.5 and is raised to 1.
        // Damage below follows the same rule, and each has its own switch.
        copy->hp = std::max(copy->hp * factors.bossHpCoef, 1.0f);
    }
    if (isRemoteAttack) {
        copy->damage = std::max(copy->damage * factors.bossAttackCoef, 1.0f);
    }
    stats = std::move(copy);
}

// The marker and the hit points receive the same band, so both report the boss as belonging to one
// side. The default hit points are used if this runs before stats exist.
void RegionBossControllerBase::InitMarkerAndHitPoints() {
    if (CharacterInteractableObjectMarker* marker = characterInteractableObjectMarker.Get()) {
        marker->Initialization(myBandType);
    }
    if (::Damagable* hp = damagable.Get()) {
        const float full = stats ? stats->hp : RegionBossCharacterStats{}.hp;
        hp->Initialization(this, myBandType, full, full, std::numeric_limits<float>::infinity(),
                           nullptr);
    }
}

// Each source that is present gets its handlers and one undo function. The undo captures a copy of
// the reference together with the tokens, and resolves the reference again when it runs, so a
// source that has gone by then is skipped. A new subscription here needs its token added to the
// matching undo.
void RegionBossControllerBase::SubscribeAll() {
    if (InteractableAreaHelper* area = bossArea.Get()) {
        engine::EventToken add = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& m) { AreaAdded(m); });
        engine::EventToken remove = area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& m) { AreaRemoved(m); });
        unsubscribers.emplace_back([source = bossArea, add, remove] {
            if (InteractableAreaHelper* a = source.Get()) {
                a->OnObjectAdd.Unsubscribe(add);
                a->OnObjectRemove.Unsubscribe(remove);
            }
        });
    }
    if (::Damagable* hp = damagable.Get()) {
        engine::EventToken death = hp->OnDeath.Subscribe(*this, [this](::Damagable&) { Death(); });
        engine::EventToken owner = hp->OnDeathWithOwner.Subscribe(
            *this, [this](engine::SceneObject* killer) { ReportKill(killer); });
        engine::EventToken hit = hp->OnDamage.Subscribe(*this, [this](float) { Damaged(); });
        unsubscribers.emplace_back([source = damagable, death, owner, hit] {
            if (::Damagable* h = source.Get()) {
                h->OnDeath.Unsubscribe(death);
                h->OnDeathWithOwner.Unsubscribe(owner);
                h->OnDamage.Unsubscribe(hit);
            }
        });
    }
    if (CharacterAnimationBuilderPart* part = characterAnimationBuilderPart.Get()) {
        engine::EventToken built =
            part->OnBuildImmediatlyEndEvent.Subscribe(*this, [this] { BuildImmediatelyEnded(); });
        engine::EventToken hidden =
            part->OnDestroyImmediatlyEndEvent.Subscribe(*this, [this] { HiddenImmediately(); });
        engine::EventToken animated =
            part->OnBuildAnimationEndEvent.Subscribe(*this, [this] { BuildAnimationEnded(); });
        unsubscribers.emplace_back(
            [source = characterAnimationBuilderPart, built, hidden, animated] {
                if (CharacterAnimationBuilderPart* p = source.Get()) {
                    p->OnBuildImmediatlyEndEvent.Unsubscribe(built);
                    p->OnDestroyImmediatlyEndEvent.Unsubscribe(hidden);
                    p->OnBuildAnimationEndEvent.Unsubscribe(animated);
                }
            });
    }
}

void RegionBossControllerBase::UnsubscribeAll() {
    for (const std::function<void()>& unsubscribe : unsubscribers) {
        unsubscribe();
    }
    // Cleared so that a second call has nothing left to undo and a later SubscribeAll starts from
    // an empty list.
    unsubscribers.clear();
}

void RegionBossControllerBase::OnDestroyed() {
    UnsubscribeAll();
    // Both left the boss's hierarchy (at Init, or the area in PrepareToAttack), so nothing else
    // takes them away: the home point lives in the active scene, which outlives every location, and
    // the area would keep reporting for a boss that is gone. Counter-attack leaders come and go
    // many times a session.
    if (engine::Transform* home = homePoint.Get()) {
        engine::Destroy(home->Object());
    }
    InteractableAreaHelper* area = bossArea.Get();
    // An area that still has a parent is left alone here; only one at the top of the scene needs
    // removing separately.
    if (area != nullptr && area->GetTransform().Parent() == nullptr) {
        engine::Destroy(area->Object());
    }
}

// The handles are overwritten without stopping what they referred to, so call StopRoutines before
// starting again or two sets would run side by side. Pass false to leave out the area routine.
void RegionBossControllerBase::StartRoutines(bool withArea) {
    speedRoutine = StartRoutine(SpeedRoutineBody());
    actionRoutine = StartRoutine(ActionRoutineBody());
    if (withArea) {
        areaRoutine = StartRoutine(AreaRoutineBody());
    }
}

void RegionBossControllerBase::StopRoutines() {
    // Every routine on the boss: speed, action, area and its refresh, regeneration and the attack
    // (the slam patterns run theirs on the boss as well).
    StopAllRoutines();
    // A refresh stopped in its one frame with the area off would leave it off for good, and a
    // respawned boss (whose refresh is not restarted) would never notice anyone again.
    if (areaOffForRefresh) {
        // Done after the routines are stopped, since the refresh that would have switched the area
        // back on can no longer do so. The flag limits this to an area switched off by the
        // refresh, leaving one that was turned off for another reason as it is.
        SetAreaActive(true);
        areaOffForRefresh = false;
    }
    // Emptied so that no handle still refers to a routine that was stopped above.
    speedRoutine = {};
    actionRoutine = {};
    areaRoutine = {};
    areaRefreshRoutine = {};
    regenerationRoutine = {};
    characterActionLogicRoutine = {};
}

void RegionBossControllerBase::AreaAdded(InteractableObjectMarkerBase& marker) {
    auto* character = dynamic_cast<CharacterInteractableObjectMarker*>(&marker);
    // Lists only characters and leaves out the boss's own marker, so it cannot pick itself as a
    // target. The search below keeps a marker reported twice from being listed twice.
    if (character != nullptr && character != characterInteractableObjectMarker.Get()) {
        engine::Ref<InteractableObjectMarkerBase> entry(&marker);
        if (std::find(bossAreaObjects.begin(), bossAreaObjects.end(), entry) ==
            bossAreaObjects.end()) {
            bossAreaObjects.push_back(entry);
        }
    }
    // Raised for every report, even when the marker was filtered out or already listed.
    isNeedCalculateAction = true;
}

void RegionBossControllerBase::AreaRemoved(InteractableObjectMarkerBase& marker) {
    // Erasing a marker that was never listed changes nothing, so markers skipped by AreaAdded need
    // no special case.
    std::erase(bossAreaObjects, engine::Ref<InteractableObjectMarkerBase>(&marker));
    isNeedCalculateAction = true;
}

// Touches the agent alone and leaves isCanCalculateState unchanged, unlike NavMeshControll.
void RegionBossControllerBase::SetAgentEnabled(bool value) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(value);
    }
}

// Switches the area's whole scene object, not just the helper component on it.
void RegionBossControllerBase::SetAreaActive(bool value) {
    if (InteractableAreaHelper* area = bossArea.Get()) {
        area->Object().SetActive(value);
    }
}

void RegionBossControllerBase::NavMeshControll(bool value) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(value);
        if (!value) {
            agent->SetIsStopped(true);
        }
    }
    // Set even when the boss has no agent, so this call also opens or closes state calculation for
    // a boss that cannot navigate.
    isCanCalculateState = value;
}
