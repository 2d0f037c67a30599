#pragma once
// AICharacterController: the body of every character that is not the hero and walks on the
// navigation mesh (gang members, hired drifters, region attackers). It keeps the lists of markers
// inside its four trigger areas, wires its state controller, movement, weapons, hit points,
// marker, ragdoll and inventory together, scales its stats by the remote coefficients, handles
// hits, pushes, death and respawn, switches roles (gang member, hired drifter, region fighter)
// and takes part in its tile's build.
//
// Life: inert after start (agent, marker, body collider, movement and state changes off; the
// state controller has run its first answer and then its default state) -> built by the tile's
// build or a role switch -> alive, choosing states -> dead (ragdoll, no state changes) -> alive
// again through Respawn.
//
// Area lists: without duplicates, never the own marker; enter and exit events are raised only
// when a list changed. They are the very lists the state controller reads. The areas miss exits
// of markers switched off or destroyed inside, so every 1.4..1.6 s (one draw per timer) the lists
// are rescanned on the global routine host: working areas go off for a frame while the lists drop
// empty entries and markers whose position is outside the area (no exit events), then back on, so
// the engine reports what is inside afresh (enter events, which make the chain re-evaluate).
//
// References are content data: a missing part is skipped (a warning names the first missing one
// when the character starts). A body with no part wired at all is a stand-in that only marks its
// object as a character: one info line says that its controller drives no state chain and
// handles no hits (other components of the object may do both, as the demo guard's does).
//
// A build, or a switch-on of its AI components (a hire spot showing its worker), that comes before
// its start is kept; a hire before its first wake takes the resource mover then. Hire and
// PrepareAttackRegion initialise a character that has not started yet, so its start keeps the role.
// It logs each hit while alive ("character '...': hit for D, N of M hit points left"), its death
// with the place, its killer (by object name) and its respawn with the place.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/build/BuildAnimation.h"
#include "game/foundation/sensing/StateBase.h"
#include "game/foundation/tools/NamedKeys.h"

#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <vector>

namespace engine {
class Collider;
class SceneObject;
} // namespace engine
class AIEnemyMoveController;
class AIEnemyStateController;
class AnimationBuilderPart;
class AttackEnemyClothController;
class CharacterAnimationController;
class CharacterInteractableObjectMarker;
class CharacterStats;
class CharactersData;
class CharactersWeaponController;
class Damagable;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class InventoryDataHolder;
class MoveResourceController;
class PlayerController;
class RagdollEnabler;

class AICharacterController : public engine::Component, public IAnimationBuilderPart {
public:
    using MarkerEvent = engine::Event<InteractableObjectMarkerBase&>;

    static constexpr int HiredDrifterBand = 1;
    // A push stops moving the character once its speed is at or below this.
    static constexpr float minImpact = 0.2f;
    // The fraction of the push speed lost per second (times the frame time, at most all).
    static constexpr float impactDamping = 7.0f;
    static constexpr float minReloadAreasTime = 1.4f;
    static constexpr float maxReloadAreasTime = 1.6f;
    // Real seconds after death until the body collider goes off.
    static constexpr float colliderOffDelay = 0.1f;
    // Seconds from PrepareAttackRegion to the attacker being shown and switched on.
    static constexpr float attackBuildDelay = 0.5f;
    // How far and how long a visible build part falls into place.
    static constexpr float partDropHeight = 100.0f;
    static constexpr float partFallTime = 1.0f;

    // Editor data.
    int bandType = 0;
    float mass = 80.0f;
    engine::Ref<InteractableAreaHelper> itemArea;
    engine::Ref<InteractableAreaHelper> melleeArea;
    engine::Ref<InteractableAreaHelper> rangeArea;
    engine::Ref<InteractableAreaHelper> lookArea;
    bool isRemoteAttack = false;
    bool isRemoteStats = false;
    engine::AssetRef<::CharacterStats> characterStats;
    // Seconds a hit stuns the character (read by the stun state).
    float stanTime = 0.1f;
    float animationTime = 0.5f;
    std::vector<engine::Ref<AnimationBuilderPart>> moveRenderers;
    engine::Ref<AIEnemyStateController> aIEnemyStateController;
    engine::Ref<AIEnemyMoveController> aIEnemyMoveController;
    engine::Ref<CharacterAnimationController> animationController;
    engine::Ref<RagdollEnabler> ragdollEnabler;
    engine::Ref<CharactersWeaponController> characterWeaponController;
    engine::Ref<::Damagable> damagable;
    engine::Ref<CharacterInteractableObjectMarker> myInteractableObject;
    engine::Ref<engine::Collider> characterMainCollider;
    engine::Ref<::InventoryDataHolder> inventoryDataHolder;
    engine::Ref<AttackEnemyClothController> clothController;
    // The area in which the patrol state picks its points.
    engine::Ref<InteractableAreaHelper> characterPatrulArea;

    // The current push velocity.
    glm::vec3 impact{0.0f};
    // The character is dead.
    bool isDeath = false;

    // The markers inside each area, in the order they entered.
    MarkerList itemAreaObjects;
    MarkerList melleeAreaObjects;
    MarkerList rangeAreaObjects;
    MarkerList lookAreaObjects;

    MarkerEvent OnEnterInItemsArea;
    MarkerEvent OnEnterInMelleeArea;
    MarkerEvent OnEnterInRangeArea;
    MarkerEvent OnEnterInLookArea;
    MarkerEvent OnExitInItemsArea;
    MarkerEvent OnExitInMelleeArea;
    MarkerEvent OnExitInRangeArea;
    MarkerEvent OnExitInLookArea;
    engine::Event<> OnDeath;
    engine::Event<> OnRespawn;

    // Takes the resource mover and records each build part's start scale.
    void OnWake() override;
    // Takes the hero, runs Initialization, starts the rescan timer and goes inert.
    void OnStart() override;
    void OnDestroyed() override;

    // IAnimationBuilderPart.
    glm::vec3 GetPosition() override;
    // The build parts fall into place lowest first; at the end the character is switched on.
    engine::RoutineHandle BuildPart() override;
    void DestroyPartImmediatly() override;
    void BuildPartsImmediatly() override;

    // Scales the stats, subscribes to the areas, the hero's respawn and the hit points, and
    // initialises the parts. Its body runs once.
    virtual void Initialization();

    // Places the agent at the position at once.
    void Warp(glm::vec3 position);
    // Brings a dead character back at the spawn point; a living one is left alone.
    void Respawn(const glm::vec3& spawnPoint);
    // From the hit points' death; a second call does nothing.
    void Death();
    // Asks for the default state, then allows or forbids state changes.
    void EnemyAIControll(bool isEnable);
    // Asks for the default state, then switches agent, marker, body collider, movement, state
    // changes and the four areas' isWork together.
    void EnemyComponentsControll(bool isEnable);
    // A push: the marker's force relay.
    void AddForce(glm::vec3 direction, float force);
    // The band of the character, its hit points, its state controller and its marker.
    void ChangeBandType(int band);
    // Role switches.
    void Hire(const MarkerList& regionObjects);
    void PrepareAttackRegion();
    void PrepareAllyAttackingRegion();
    void StartAttackRegion(const MarkerList& enemyCharacters);
    void StopAttackRegion();
    // New stats; the hit points become full with the new hp.
    void ReinitStats(engine::AssetRef<::CharacterStats> newStats);
    // Cleans the lists and switches the working areas off and on again (two steps, on this
    // character). Nothing while the character's object is inactive.
    void ReloadInteractableAreas();
    // The band dropdown of the editor: the registered gang table's named bands.
    static const NamedKeyList& GetBandKeys();

    CharactersWeaponController* CharacterWeaponController() const {
        return characterWeaponController.Get();
    }
    ::CharacterStats* CharacterStats() const { return characterStats.get(); }
    void SetCharacterStats(engine::AssetRef<::CharacterStats> stats) {
        characterStats = std::move(stats);
    }
    CharacterInteractableObjectMarker* MyInteractableObject() const {
        return myInteractableObject.Get();
    }
    AIEnemyStateController* IEnemyStateController() const { return aIEnemyStateController.Get(); }
    AIEnemyMoveController* MoveController() const { return aIEnemyMoveController.Get(); }
    CharacterAnimationController* AnimationController() const { return animationController.Get(); }
    InteractableAreaHelper* LookArea() const { return lookArea.Get(); }
    ::InventoryDataHolder* InventoryDataHolder() const { return inventoryDataHolder.Get(); }
    InteractableAreaHelper* CharacterPatrulArea() const { return characterPatrulArea.Get(); }
    bool IsDeath() const { return isDeath; }
    bool Inited() const { return inited; }
    const engine::RoutineHandle& ReloadAreasRoutine() const { return reloadAreasRoutine; }

    FIELDS_FRIEND(AICharacterController);

protected:
    // The hit points full with the stats' hp, owned by this character.
    void InitHitPoints();

private:
    struct AreaSlot {
        engine::Ref<InteractableAreaHelper>* area;
        MarkerList* list;
        MarkerEvent* enter;
        MarkerEvent* exit;
    };
    std::vector<AreaSlot> Areas();
    void ScaleStats();
    void SubscribeAll();
    void UnsubscribeAll();
    void ReportKill(engine::SceneObject* killer);
    void Added(const AreaSlot& slot, InteractableObjectMarkerBase& marker);
    void Removed(const AreaSlot& slot, InteractableObjectMarkerBase& marker);
    void StartReloadTimer();
    void StopReloadTimer();
    void SetAgentEnabled(bool value);
    void SetBuildPartsScale(bool startScale);
    void ReportMissingParts();

    engine::Routine ForceRoutine();
    engine::Routine BuildRoutine();
    engine::Routine ReloadAreasStep();
    static engine::Routine ReloadAreasTimer(engine::Ref<AICharacterController> self, float wait);

    engine::Ref<::MoveResourceController> moveResourceController;
    engine::Ref<PlayerController> player;
    std::map<const AnimationBuilderPart*, glm::vec3> rederersStartScale;
    engine::RoutineHandle forceRoutine;
    engine::RoutineHandle reloadAreasRoutine;
    bool inited = false;
    // The registered remote factors, taken at the start (or by an earlier Initialization) and
    // read only while Initialization scales the stats. Null without a registered record: the
    // factors are then 1.
    const CharactersData* charactersData = nullptr;
    // Shown and switched on by a build; kept so that a build before the start is not undone.
    bool isBuilt = false;
    // The last switch of the AI components (every build and unbuild goes through it, and so does a
    // hire spot showing its worker): the start keeps what was switched before it.
    bool componentsOn = false;
    bool started = false;
    // Set by Death, cleared by the kill report: a hit on the body reports no second kill.
    bool killReportPending = false;
    // Counts deaths, so that the collider switch of an earlier death spares a respawned body.
    int deathCount = 0;
    // One remover per subscription made by Initialization.
    std::vector<std::function<void()>> unsubscribers;
};
RECORD_FIELDS(AICharacterController, bandType, mass, itemArea, melleeArea, rangeArea, lookArea,
              isRemoteAttack, isRemoteStats, characterStats, stanTime, animationTime, moveRenderers,
              aIEnemyStateController, aIEnemyMoveController, animationController, ragdollEnabler,
              characterWeaponController, damagable, myInteractableObject, characterMainCollider,
              inventoryDataHolder, clothController, characterPatrulArea);
COMPONENT_TYPE_IN_SOURCE(AICharacterController);
