#pragma once
// The region bosses: the large enemy characters that defend a region (killing all of them
// captures it) or lead a gang's counter-attack on a region the player holds.
//
// RegionBossCharacterStats: the boss's stats asset. attackRadius is written in metres; a boss's
// private copy holds it squared after initialisation, and every distance test compares squares.
//
// RegionBossControllerBase: the boss's brain and body. When it starts it scales a private copy of
// its stats by the remote boss factors (never below 1 hit point or 1 damage), detaches its trigger
// area (so the area stays where it was placed), makes a home point where it stands and starts
// three routines on itself: the speed routine (the run-speed animator value every frame), the
// action routine (a new choice whenever the situation changed) and the area routine (every second
// the area set drops markers that are gone or no longer inside, and the area is switched off for a
// frame so that it reports who is inside afresh).
//
// A choice: the nearest interactable marker of a band hostile to the boss (BandData; equal
// distances keep the order of entry) is the target: the boss walks to it, rechecking every 0.5 s,
// and within attackRadius turns to it and runs its attack pattern, waiting until the pattern's
// routine ends. No target: it walks back to its home point. Ten quiet seconds after the last hit
// it regenerates 1 hit point per frame. It dies with a ragdoll and raises OnDeath. Each choice is
// a debug line. A target that is not interactable at a choice (the hero while a kill or capture
// show holds it) counts as nobody: the boss goes home and chooses again only when its area's set
// changes, so a hero who stays put, outside the area by its position, is left alone.
//
// The region controller owns the defence bosses (through RegionDefenceBossHelper on the same
// object), counts their deaths (OnDeath, IsDeath), brings them back (Respawn) and turns a fresh
// copy of a boss template into a counter-attack leader (PrepareToAttack, before the copy starts).
//
// A boss dies once per life; the hero's kill is reported ("kill", Boss, the visible label's
// text). Respawn also gives back the choice an interrupted attack had switched off. A death in the
// area refresh's frame switches the area back on; the home point and the detached area are
// destroyed with the boss. The tile build's events keep the area of a boss on a closed tile off
// through the refreshes. Without a current region a counter-attack leader keeps its own band,
// logged.
//
// PrepareToAttack switches the experience (XpAdder) and the cloth drop (DropClothHelper) off.
//
// RegionBossTextHelper (RegionBossTextHelper.h): the boss's name label among its children.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/sensing/StateBase.h"
#include "game/foundation/tools/NamedKeys.h"
#include "game/player/combat/CharacterStats.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Collider;
class NavMeshAgent;
class SceneObject;
} // namespace engine
class BandData;
class CharacterAnimationBuilderPart;
class CharacterAnimationController;
class CharacterInteractableObjectMarker;
class CharactersData;
class Damagable;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class RagdollEnabler;
class RegionBossAttackBase;

class RegionBossCharacterStats : public CharacterStats {
public:
    // One hit of the boss's attack pattern.
    float damage = 10.0f;
    // Where the boss stops walking and attacks: metres in the asset, squared in a boss's copy.
    float attackRadius = 3.0f;
};
RECORD_FIELDS_DERIVED(RegionBossCharacterStats, CharacterStats, damage, attackRadius);

class RegionBossControllerBase : public engine::Component {
public:
    // Seconds between two refreshes of the area set.
    static constexpr float areaRefreshPeriod = 1.0f;
    // Seconds between two checks while walking to the target.
    static constexpr float approachCheckPeriod = 0.5f;
    // Seconds the boss turns to face its target before the pattern starts.
    static constexpr float faceTargetTime = 0.3f;
    // Seconds after the last hit until regeneration starts (game time).
    static constexpr float regenerationDelay = 10.0f;
    // Real seconds from a build's end until the boss moves (and, after an animated build, until
    // its area comes on).
    static constexpr float buildSwitchOnDelay = 0.5f;
    static constexpr float buildAgentDelay = 0.1f;
    // The area's size around a counter-attack leader.
    static constexpr float attackLeaderAreaScale = 15.0f;

    // Editor data.
    int myBandType = 0;
    engine::Ref<RegionBossAttackBase> bossAttackType;
    engine::Ref<InteractableAreaHelper> bossArea;
    bool isRemoteAttack = true;
    bool isRemoteHP = true;
    engine::Ref<CharacterAnimationBuilderPart> characterAnimationBuilderPart;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<CharacterInteractableObjectMarker> characterInteractableObjectMarker;
    engine::Ref<CharacterAnimationController> characterAnimationController;
    engine::Ref<::Damagable> damagable;
    engine::Ref<RagdollEnabler> ragdollEnabler;
    engine::Ref<engine::Collider> characterCollider;
    // The editor's stats asset; replaced by a private scaled copy at initialisation.
    engine::AssetRef<RegionBossCharacterStats> stats;

    // Run time.
    // The character markers known to be inside bossArea, in the order they entered; no
    // duplicates, never the boss's own marker.
    MarkerList bossAreaObjects;
    engine::Ref<engine::Transform> homePoint;
    engine::Ref<InteractableObjectMarkerBase> target;
    bool isCanCalculateState = true;
    bool isNeedCalculateAction = true;
    engine::RoutineHandle characterActionLogicRoutine;
    engine::RoutineHandle regenerationRoutine;

    // Raised once per death, after the body has gone down.
    engine::Event<> OnDeath;

    bool IsDeath() const { return isDeath; }
    bool Inited() const { return inited; }
    RegionBossCharacterStats* Stats() const { return stats.get(); }
    ::Damagable* Damagable() const { return damagable.Get(); }
    engine::NavMeshAgent* NavMeshAgent() const { return navMeshAgent.Get(); }
    engine::Collider* CharacterCollider() const { return characterCollider.Get(); }
    CharacterInteractableObjectMarker* Marker() const {
        return characterInteractableObjectMarker.Get();
    }
    CharacterAnimationController* AnimationController() const {
        return characterAnimationController.Get();
    }
    InteractableObjectMarkerBase* Target() const { return target.Get(); }
    const engine::RoutineHandle& SpeedRoutine() const { return speedRoutine; }
    const engine::RoutineHandle& ActionRoutine() const { return actionRoutine; }
    const engine::RoutineHandle& AreaRoutine() const { return areaRoutine; }

    // Fills the missing references from the object (and its children where they live there),
    // then initialises.
    void OnStart() override;
    void OnDestroyed() override;

    // Scales the stats, places the home point, binds the pattern, marker, animation and hit
    // points, subscribes and starts the routines. Its body runs once.
    void Init();
    // Brings a dead boss back at the position with full hit points (the area refresh is not
    // restarted). A living boss is left alone.
    void Respawn(glm::vec3 position);
    // Turns a fresh copy of a boss template into a counter-attack leader: no experience, cloth,
    // name label or death loot; the band of the current region; built at once; a wide area;
    // immune until the region controller ends god mode. Called before the copy starts.
    void PrepareToAttack();
    // The band-taking steps of PrepareToAttack (the current region's band comes in here).
    void PrepareToAttack(int regionBandType);
    // Switches the agent (stopped when off) and whether the boss may choose.
    void NavMeshControll(bool value);
    // Debug hook: asks for a new choice.
    void test() { isNeedCalculateAction = true; }

    // The band dropdown of the editor: the registered gang table's named bands.
    static const NamedKeyList& GetBandKeys();

    FIELDS_FRIEND(RegionBossControllerBase);

private:
    void FindMissingReferences();
    void ScaleStats();
    void InitMarkerAndHitPoints();
    void SubscribeAll();
    void UnsubscribeAll();
    void AreaAdded(InteractableObjectMarkerBase& marker);
    void AreaRemoved(InteractableObjectMarkerBase& marker);
    void CalculateAction();
    void CalculateTarget();
    void MoveToHome();
    void Attack();
    void Damaged();
    void Death();
    void ReportKill(engine::SceneObject* killer);
    void BuildImmediatelyEnded();
    void HiddenImmediately();
    void BuildAnimationEnded();
    void SetAgentEnabled(bool value);
    void SetAreaActive(bool value);
    void SetPatternActive(bool value);
    void StartRoutines(bool withArea);
    void StopRoutines();

    engine::Routine SpeedRoutineBody();
    engine::Routine ActionRoutineBody();
    engine::Routine AreaRoutineBody();
    engine::Routine AreaRefresh();
    engine::Routine AttackRoutine();
    engine::Routine RegenerationRoutine();

    const CharactersData* charactersData = nullptr;
    const BandData* bandData = nullptr;
    engine::RoutineHandle speedRoutine;
    engine::RoutineHandle actionRoutine;
    engine::RoutineHandle areaRoutine;
    engine::RoutineHandle areaRefreshRoutine;
    bool isDeath = false;
    bool inited = false;
    // True in the frame in which a refresh holds the area switched off.
    bool areaOffForRefresh = false;
    // True while the tile keeps the area off: closed, or just built and not yet switched on.
    bool areaHeldOffByTile = false;
    // Set by a death, cleared by its kill report: a hit on the fallen body reports nothing more.
    bool killReportPending = false;
    // One remover per subscription made by Init.
    std::vector<std::function<void()>> unsubscribers;
};
RECORD_FIELDS(RegionBossControllerBase, myBandType, bossAttackType, bossArea, isRemoteAttack,
              isRemoteHP, characterAnimationBuilderPart, navMeshAgent,
              characterInteractableObjectMarker, characterAnimationController, damagable,
              ragdollEnabler, characterCollider, stats);
COMPONENT_TYPE_IN_SOURCE(RegionBossControllerBase);

// The name label lives in its own header; most users reach it through the boss's.
#include "game/regions/bosses/RegionBossTextHelper.h"
