/*
 * Wires a character's body together and runs its life from start to death and respawn. The
 * one-time initialisation scales the stats, subscribes to the areas, the hero and the hit points,
 * then hands the four marker lists by reference to the state controller. From then on area events
 * edit those lists, while hit point events stun the character, kill it or report the kill. Death
 * and Respawn undo each other's switches, and a death counter keeps a delayed step of one death
 * from touching a later life. Parts are looked up through references at the moment of use, and
 * absent ones are skipped.
 */
#include "game/characters/gangs/AICharacterController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/characters/BandData.h"
#include "game/characters/CharactersData.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/characters/gangs/AttackEnemyClothController.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharacterStats.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

namespace {

// Multiplies the weapon's damage on a copy and points this holder's reference at that copy. The
// result never drops below 1: damage 4 with a coefficient of 0.2 gives 0.8 and becomes 1, while 10
// with 1.5 becomes 15. An empty reference stays empty.
template <class Stats>
void ScaleDamage(engine::AssetRef<Stats>& stats, float coefficient) {
    if (!stats) {
        return;
    }
    // A private copy: the asset is shared by every character that uses the weapon.
    auto copy = std::make_shared<Stats>(*stats);
    copy->weaponDamage = std::max(copy->weaponDamage * coefficient, 1.0f);
    stats = std::move(copy);
}

} // namespace

COMPONENT_TYPE_DEFINITION(AICharacterController);

// Pairs each area with its list and its enter and exit events, so that subscribing and switching
// can loop over the four. The slots hold pointers to members of this object, so a slot copied into
// a callback must not be used after the character is gone.
std::vector<AICharacterController::AreaSlot> AICharacterController::Areas() {
    return {{&itemArea, &itemAreaObjects, &OnEnterInItemsArea, &OnExitInItemsArea},
            {&melleeArea, &melleeAreaObjects, &OnEnterInMelleeArea, &OnExitInMelleeArea},
            {&rangeArea, &rangeAreaObjects, &OnEnterInRangeArea, &OnExitInRangeArea},
            {&lookArea, &lookAreaObjects, &OnEnterInLookArea, &OnExitInLookArea}};
}

// The scale is recorded before a build can change it. The raw part pointer is the key, so a part
// listed twice takes one entry.
void AICharacterController::OnWake() {
    for (const engine::Ref<AnimationBuilderPart>& part : moveRenderers) {
        if (AnimationBuilderPart* p = part.Get()) {
            rederersStartScale[p] = p->GetTransform().LocalScale();
        }
    }
}

// Initialization may already have run through a role switch; it then only looks up services that
// are still absent. The component switch comes last because it asks the state controller for its
// default state, which needs the chain to be built.
void AICharacterController::OnStart() {
    ReportMissingParts();
    Initialization();
    StartReloadTimer();
    started = true;
    // A tile loaded open, or a hire spot showing its worker, may have switched the character on
    // before it started: its start must not make it inert again.
    EnemyComponentsControll(componentsOn);
}

// Only the first absent part in table order is named. With a state controller and stats but no
// movement and no marker, the warning says "movement". Parts outside the table, such as the
// ragdoll or the weapons, may be absent without a word.
void AICharacterController::ReportMissingParts() {
    const std::pair<bool, const char*> parts[] = {
        {static_cast<bool>(aIEnemyStateController), "state controller"},
        {static_cast<bool>(aIEnemyMoveController), "movement"},
        {static_cast<bool>(damagable), "hit points"},
        {static_cast<bool>(myInteractableObject), "marker"},
        {static_cast<bool>(characterMainCollider), "body collider"},
        {static_cast<bool>(characterStats), "stats"},
    };
    const char* missing = nullptr;
    bool any = false;
    // Runs to the end even after a gap is found, because a part wired further down decides between
    // the warning and the bare body line.
    for (const auto& [present, name] : parts) {
        any = any || present;
        if (!present && missing == nullptr) {
            missing = name;
        }
    }
    if (missing == nullptr) {
        return;
    }
    // A body without any part only marks an object as a character (a scripted stand-in); one
    // wired in part is a content fault. The stand-in's object may well choose states and take
    // hits through components of its own (the demo guard does): the line speaks only of what
    // this controller does.
    if (any) {
        engine::Log::Warning("character '{}': no {}; what needs it is skipped", Name(), missing);
    } else {
        engine::Log::Info("character '{}': a bare body (no parts wired): its controller drives no "
                          "state chain and handles no hits",
                          Name());
    }
}

void AICharacterController::Initialization() {
    // The services are taken here, at the start or at an earlier role switch: a hire reaches a
    // worker that has never been switched on, and the hero's respawn must still reach it.
    if (charactersData == nullptr) {
        charactersData = Singleton::TryGetSingleton<CharactersData>();
    }
    if (!player) {
        player = Singleton::TryGetSingleton<PlayerController>();
    }
    if (!moveResourceController) {
        moveResourceController = Singleton::TryGetSingleton<::MoveResourceController>();
    }
    // The rest must run once. A second pass would multiply the stats again (hp 100 with a factor
    // of 1.5 would go to 150 and then 225) and would subscribe to the same events twice.
    if (inited) {
        return;
    }
    // Comes before the weapons and hit points are set up, so that both start from the scaled
    // values.
    ScaleStats();
    inited = true;
    SubscribeAll();

    AIEnemyMoveController* move = aIEnemyMoveController.Get();
    CharacterAnimationController* animation = animationController.Get();
    CharactersWeaponController* weapons = characterWeaponController.Get();
    // Movement is set up before the state chain, so the chain receives a mover whose start and
    // patrol speeds are already known.
    if (move != nullptr) {
        move->Initialization(animation);
    }
    if (AIEnemyStateController* states = aIEnemyStateController.Get()) {
        // A chain that fails to build costs the character its states only: the exception stops
        // here, and the marker, weapons and hit points below are still set up.
        try {
            states->Initialization(bandType, this, move, animation, weapons, lookAreaObjects,
                                   itemAreaObjects, melleeAreaObjects, rangeAreaObjects,
                                   inventoryDataHolder.Get(), moveResourceController.Get());
        } catch (const std::exception& error) {
            engine::Log::Error("character '{}': its state chain cannot be built: {}", Name(),
                               error.what());
        }
    }
    if (CharacterInteractableObjectMarker* marker = myInteractableObject.Get()) {
        // The callback looks the character up at every push instead of keeping a raw pointer, so a
        // push that arrives after the character is destroyed does nothing.
        engine::Ref<AICharacterController> self(this);
        marker->Initialization(bandType, [self](glm::vec3 direction, float force) {
            if (AICharacterController* character = self.Get()) {
                character->AddForce(direction, force);
            }
        });
    }
    if (weapons != nullptr) {
        weapons->Initialization(animation, melleeArea.Get(), rangeArea.Get());
    }
    InitHitPoints();
    if (::Damagable* hp = damagable.Get()) {
        hp->SetupFlickMaterials();
    }
    if (animation != nullptr) {
        animation->Initialization(GetTransform(), nullptr, nullptr);
    }
}

// Each flag scales its own half: isRemoteStats the hit points, isRemoteAttack the damage of both
// default weapons. With neither set, the shared assets stay in use uncopied.
void AICharacterController::ScaleStats() {
    if (!isRemoteStats && !isRemoteAttack) {
        return;
    }
    // Without the record the factors stay 1: the character keeps its editor stats.
    const CharactersData fallback;
    if (charactersData == nullptr && RunOnce::First("characters: no CharactersData")) {
        engine::Log::Warning("no CharactersData is registered; characters keep their own hit "
                             "points and damage");
    }
    const CharactersData& factors = charactersData != nullptr ? *charactersData : fallback;
    if (isRemoteStats && characterStats) {
        // The copy keeps the factor off the stats asset, which other characters may refer to;
        // scaling in place would compound with each one that starts.
        auto copy = std::make_shared<::CharacterStats>(*characterStats);
        copy->hp = copy->hp * factors.enemyHPCoef;
        characterStats = std::move(copy);
    }
    if (isRemoteAttack) {
        if (CharactersWeaponController* weapons = characterWeaponController.Get()) {
            ScaleDamage(weapons->defaulPlayerMeleeWeapon, factors.enemyAttackCoef);
            ScaleDamage(weapons->defaulPlayerRangeWeapon, factors.enemyAttackCoef);
        }
    }
}

// Serves the first setup, Respawn and ReinitStats alike, so each of them leaves the character at
// full hit points with its current band.
void AICharacterController::InitHitPoints() {
    ::Damagable* hp = damagable.Get();
    if (hp == nullptr) {
        return;
    }
    // Without a stats asset the hp of a default-constructed record is used, so the character still
    // gets hit points.
    const float full = characterStats ? characterStats->hp : ::CharacterStats{}.hp;
    hp->Initialization(this, bandType, full, full, std::numeric_limits<float>::infinity(), nullptr);
}

// Every subscription leaves a remover behind. The removers hold the source by reference and the
// token by value, so a source destroyed before this character is skipped.
void AICharacterController::SubscribeAll() {
    for (const AreaSlot& slot : Areas()) {
        InteractableAreaHelper* area = slot.area->Get();
        if (area == nullptr) {
            continue;
        }
        engine::Ref<InteractableAreaHelper> source(area);
        // The slot is captured by value because the vector returned by Areas() lives only as long
        // as this loop.
        engine::EventToken add = area->OnObjectAdd.Subscribe(
            *this, [this, slot](InteractableObjectMarkerBase& m) { Added(slot, m); });
        engine::EventToken remove = area->OnObjectRemove.Subscribe(
            *this, [this, slot](InteractableObjectMarkerBase& m) { Removed(slot, m); });
        unsubscribers.emplace_back([source, add, remove] {
            if (InteractableAreaHelper* a = source.Get()) {
                a->OnObjectAdd.Unsubscribe(add);
                a->OnObjectRemove.Unsubscribe(remove);
            }
        });
    }
    if (PlayerController* hero = player.Get()) {
        engine::EventToken token =
            hero->OnRespawn.Subscribe(*this, [this] { ReloadInteractableAreas(); });
        unsubscribers.emplace_back([source = player, token] {
            if (PlayerController* h = source.Get()) {
                h->OnRespawn.Unsubscribe(token);
            }
        });
    }
    // Death sets the flag that ReportKill tests, so a kill is reported only when OnDeath reaches
    // this character before OnDeathWithOwner.
    if (::Damagable* hp = damagable.Get()) {
        engine::EventToken death = hp->OnDeath.Subscribe(*this, [this](::Damagable&) { Death(); });
        engine::EventToken owner = hp->OnDeathWithOwner.Subscribe(
            *this, [this](engine::SceneObject* killer) { ReportKill(killer); });
        engine::EventToken hit = hp->OnDamage.Subscribe(*this, [this](float taken) {
            // The log stops at death, though the stun request below is still sent. The remaining
            // points are cut at 0: a hit for 30 with 20 left prints 0, not -10.
            if (const ::Damagable* h = damagable.Get(); h != nullptr && !isDeath) {
                engine::Log::Info("character '{}': hit for {:g}, {:g} of {:g} hit points left",
                                  Name(), taken, std::max(h->CurHPCount(), 0.0f), h->MaxHP());
            }
            if (AIEnemyStateController* states = aIEnemyStateController.Get()) {
                states->SetState(StatesEnum::Stan);
            }
        });
        unsubscribers.emplace_back([source = damagable, death, owner, hit] {
            if (::Damagable* h = source.Get()) {
                h->OnDeath.Unsubscribe(death);
                h->OnDeathWithOwner.Unsubscribe(owner);
                h->OnDamage.Unsubscribe(hit);
            }
        });
    }
}

void AICharacterController::UnsubscribeAll() {
    for (const std::function<void()>& unsubscribe : unsubscribers) {
        unsubscribe();
    }
    // Emptying the list makes a repeated call harmless.
    unsubscribers.clear();
}

void AICharacterController::ReportKill(engine::SceneObject* killer) {
    // Only for the death Death handled: a hit on the body raises the death events again.
    if (!killReportPending) {
        return;
    }
    // Cleared before the killer is looked at, so a death with no killer, or one caused by another
    // character, also uses up the report. A later hit by the hero on that body is then not counted
    // as a kill.
    killReportPending = false;
    if (killer != nullptr) {
        engine::Log::Info("character '{}': killed by '{}'", Name(), killer->Name());
    }
    // The kill counts for analytics only when the killer's object carries the PlayerController.
    if (killer == nullptr || killer->Find<PlayerController>() == nullptr) {
        return;
    }
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->Kill(EnemyKillType::Usual, "");
    }
}

// The marker is listed before the event is raised, so listeners already find it in the list. A
// marker reported again while still listed raises no second event.
void AICharacterController::Added(const AreaSlot& slot, InteractableObjectMarkerBase& marker) {
    // The cast brings both sides to the same base type, so the addresses compare correctly.
    // Without this test the character would sense itself in its own areas.
    if (&marker == static_cast<InteractableObjectMarkerBase*>(myInteractableObject.Get())) {
        return;
    }
    engine::Ref<InteractableObjectMarkerBase> entry(&marker);
    if (std::find(slot.list->begin(), slot.list->end(), entry) != slot.list->end()) {
        return;
    }
    slot.list->push_back(entry);
    slot.enter->Raise(marker);
}

// Mirrors Added: the entry is gone before the exit event is raised, and a marker that was not
// listed, for example one a rescan has already dropped, raises nothing.
void AICharacterController::Removed(const AreaSlot& slot, InteractableObjectMarkerBase& marker) {
    if (&marker == static_cast<InteractableObjectMarkerBase*>(myInteractableObject.Get())) {
        return;
    }
    if (std::erase(*slot.list, engine::Ref<InteractableObjectMarkerBase>(&marker)) == 0) {
        return;
    }
    slot.exit->Raise(marker);
}

void AICharacterController::OnDestroyed() {
    StopReloadTimer();
    UnsubscribeAll();
}

const NamedKeyList& AICharacterController::GetBandKeys() {
    return BandData::GetBandKeys();
}

glm::vec3 AICharacterController::GetPosition() {
    return GetTransform().WorldPosition();
}

void AICharacterController::SetAgentEnabled(bool value) {
    AIEnemyMoveController* move = aIEnemyMoveController.Get();
    if (engine::NavMeshAgent* agent = move != nullptr ? move->Agent() : nullptr) {
        agent->SetEnabled(value);
    }
}

// The agent is asked first, because it has to accept the point; the transform is written directly
// only when there is no agent or it refuses.
void AICharacterController::Warp(glm::vec3 position) {
    AIEnemyMoveController* move = aIEnemyMoveController.Get();
    engine::NavMeshAgent* agent = move != nullptr ? move->Agent() : nullptr;
    // Without an agent or a mesh at the point the body is still put there.
    if (agent == nullptr || !agent->Warp(position)) {
        GetTransform().SetWorldPosition(position);
    }
}

// The flag is set before anything else, so a death event raised again, also from within the steps
// below, returns at once and cannot count twice.
void AICharacterController::Death() {
    if (isDeath) {
        return;
    }
    isDeath = true;
    killReportPending = true;
    ++deathCount;
    const glm::vec3 at = GetTransform().WorldPosition();
    engine::Log::Info("character '{}': died at ({:.2f}, {:.2f}, {:.2f})", Name(), at.x, at.y, at.z);
    if (CharacterInteractableObjectMarker* marker = myInteractableObject.Get()) {
        marker->SetInteractabe(false);
    }
    // The agent goes off before the ragdoll goes on, so the two do not move the body together;
    // Respawn keeps the reverse order.
    SetAgentEnabled(false);
    EnemyAIControll(false);
    if (RagdollEnabler* ragdoll = ragdollEnabler.Get()) {
        ragdoll->EnableRagdoll();
    }
    OnDeath.Raise();
    // Real time, so that a slowed game still drops the body's collider at once.
    engine::Ref<AICharacterController> self(this);
    // The number of this death is kept for the delayed step. If the character dies (1), respawns
    // and dies again (2) within the delay, the first timer sees 1 against 2 and leaves the
    // collider to the second.
    const int death = deathCount;
    engine::Tweens::After(colliderOffDelay, [self, death] {
        AICharacterController* character = self.Get();
        if (character == nullptr || !character->isDeath || character->deathCount != death) {
            return; // respawned meanwhile: the body keeps its collider
        }
        if (engine::Collider* collider = character->characterMainCollider.Get()) {
            collider->SetEnabled(false);
        }
    });
}

// Clearing isDeath first also disarms a collider switch still waiting from the death. OnRespawn is
// raised last, when hit points, collider, agent and place are restored.
void AICharacterController::Respawn(const glm::vec3& spawnPoint) {
    if (!isDeath) {
        return;
    }
    isDeath = false;
    killReportPending = false;
    if (CharacterInteractableObjectMarker* marker = myInteractableObject.Get()) {
        marker->SetInteractabe(true);
    }
    InitHitPoints();
    if (engine::Collider* collider = characterMainCollider.Get()) {
        collider->SetEnabled(true);
    }
    EnemyAIControll(true);
    if (RagdollEnabler* ragdoll = ragdollEnabler.Get()) {
        ragdoll->DisableRagdoll();
    }
    // The agent must be on before Warp can use it, and the stop below must follow Warp, because
    // SetIsCanMove is ignored while the agent is off the mesh. The character then stands still
    // until something allows movement again.
    SetAgentEnabled(true);
    Warp(spawnPoint);
    if (AIEnemyMoveController* move = aIEnemyMoveController.Get()) {
        move->SetIsCanMove(false);
    }
    // Read back after the warp, so the log shows where the body really ended up, which may differ
    // from the requested point.
    const glm::vec3 at = GetTransform().WorldPosition();
    engine::Log::Info("character '{}': respawned at ({:.2f}, {:.2f}, {:.2f})", Name(), at.x, at.y,
                      at.z);
    OnRespawn.Raise();
}

// The default state is requested before the switch is changed, so on death the request goes out
// ahead of the ban on state changes.
void AICharacterController::EnemyAIControll(bool isEnable) {
    if (AIEnemyStateController* states = aIEnemyStateController.Get()) {
        states->SetState();
        states->SetIsCanChangeStates(isEnable);
    }
}

void AICharacterController::EnemyComponentsControll(bool isEnable) {
    // Remembered even when the parts are not ready yet: OnStart repeats the last value. A
    // character switched on before its start therefore stays on, and one never switched goes
    // inert.
    componentsOn = isEnable;
    AIEnemyStateController* states = aIEnemyStateController.Get();
    if (states != nullptr) {
        states->SetState();
    }
    SetAgentEnabled(isEnable);
    if (CharacterInteractableObjectMarker* marker = myInteractableObject.Get()) {
        marker->SetEnabled(isEnable);
    }
    if (engine::Collider* collider = characterMainCollider.Get()) {
        collider->SetEnabled(isEnable);
    }
    if (AIEnemyMoveController* move = aIEnemyMoveController.Get()) {
        move->SetEnabled(isEnable);
    }
    // Comes after the agent, collider and movement are switched, so when switching on, states are
    // allowed to change only once the parts they drive are running.
    if (states != nullptr) {
        states->SetIsCanChangeStates(isEnable);
    }
    for (const AreaSlot& slot : Areas()) {
        if (InteractableAreaHelper* area = slot.area->Get()) {
            area->isWork = isEnable;
        }
    }
}
