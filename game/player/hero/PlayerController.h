#pragma once
// PlayerController: the root of the hero and its registered service. Through it the rest of the
// game reaches the hero's position, its three trigger areas and the markers in them, its
// inventory, weapons, hit points, perks and companion parts. It wires those parts together at
// start, keeps the area lists that feed the state driver, switches between player and scripted
// control, places the hero after loads, saves its spawn point every second, and runs the hit,
// regeneration, fall, death and respawn sequences.
//
// Timeline: wakes (registered, record loaded, pet spawned, load events followed) → starts
// (parts wired, weapon record loaded, fall check running, scripted control) → first teleport (at
// the scene controller's OnInited when a point is saved, else 1 s of real time after the first
// location load ends) → a save every second of game time from 1 s after that teleport on.
//
// Death: the death routine starts once per death. Hits on the dead hero raise its death events
// again; those neither restart the routine nor repeat the death report, so enemies that keep
// hitting the body cannot hold off the respawn. Falling below y = -3 starts it too (no report).
//
// Placement: at the scene controller's OnInited the hero goes 2 m above its saved spawn point when
// one was saved (not zero); 1 s of real time after every location load, to the nearest open spawn
// point with no hostile near it. A hit plays a medium haptic, shows the damaged icon for 0.5 s and
// raises OnDamage; regeneration runs on the global host (so it goes on while the hero's object is
// off), 5 s after the last hit, then 1 HP every 0.1 s. The death routine: ragdoll on, 0.5 s later a
// 0.5 s fade to cover, 1 s later the respawn 1 m above the nearest spawn point, a full heal and the
// fade out. The death report is sent once per death: Usual for an enemy, Boss with the boss's label
// for a region boss. A ranged weapon in hand shifts the follow camera; a new weapon runs the
// new-weapon show. The level controller is initialised after the celebrations (PlayerEmotions).

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/sensing/StateBase.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/SavedPlayerData.h"
#include "game/progression/perks/ModifierStatsSource.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CharacterController;
class ParticleEmitter;
class SceneObject;
} // namespace engine
class CameraController;
class CharacterAnimationController;
class CharacterStats;
class CharactersWeaponController;
class Damagable;
class FadeUIController;
class FootPoofController;
class InteractableAreaHelper;
class InventoryDataHolder;
class Modifiers;
class PetData;
class PlayerClothController;
class PlayerEmotions;
class PlayerIKController;
class PlayerLargeAttackMarker;
class PlayerLevelController;
class PlayerMoveController;
class PlayerRangeVizualizer;
class PlayerStateController;
class RagdollEnabler;
class SceneController;

// Also the stats source of the perk texts (registered under ModifierStatsSource when it wakes):
// the base hit points of its stats asset and the damage of the weapons it holds.
class PlayerController final : public engine::Component,
                               public ISingletonObject,
                               public IGetUniqueId,
                               public ModifierStatsSource {
public:
    static constexpr float FallHeight = -3.0f;
    static constexpr float RegenerationDelay = 5.0f;
    static constexpr float RegenerationStep = 0.1f;
    static constexpr float PlaceAfterLoadDelay = 1.0f;

    // The hero behind an area's report: a character marker on the hero's object, else null
    // (gang members and drifters carry character markers too).
    static PlayerController* HeroOf(const InteractableObjectMarkerBase& marker);

    // Editor data; most references are the hero's own parts, and those left empty are found on the
    // hero when it wakes.
    int bandType = 5;
    engine::Ref<engine::Transform> model;
    engine::Ref<InteractableAreaHelper> itemArea;
    engine::Ref<InteractableAreaHelper> melleeArea;
    engine::Ref<InteractableAreaHelper> rangeArea;
    engine::Ref<engine::ParticleEmitter> newMelleeWeaponParticle;
    // Shown under the hero while a region's large attack runs.
    engine::Ref<PlayerLargeAttackMarker> largeAttackMarker;
    engine::Ref<PlayerIKController> playerIKController;
    engine::Ref<FootPoofController> footPoofController;
    engine::AssetRef<CharacterStats> playerStats;
    engine::Ref<PlayerMoveController> playerMoveController;
    engine::Ref<PlayerStateController> playerCharacterStateHolder;
    engine::Ref<Damagable> playerDamagable;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<InventoryDataHolder> inventoryDataHolder;
    engine::Ref<RagdollEnabler> ragdollEnabler;
    // The range zone and the no-bullets sign, which the ranged state drives.
    engine::Ref<PlayerRangeVizualizer> playerRangeVizualizer;
    // The hero's own marker: area reports about it are ignored.
    engine::Ref<InteractableObjectMarkerBase> myInteractableObject;

    engine::Event<> OnDeath;
    engine::Event<> OnDamage;
    engine::Event<> OnRespawn;
    engine::Event<> OnTeleported;
    engine::Event<bool> OnPlayerHasControl;

    void OnWake() override;

    // ModifierStatsSource: the stats asset's hit points (the asset defaults without one), and the
    // current weapon's damage of that kind (nothing without a weapon holder or such a weapon).
    float BaseMaxHp() const override;
    std::optional<float> CurrentMelleeDamage() const override;
    std::optional<float> CurrentRangeDamage() const override;
    void OnSingletonCreate() override {}
    void OnStart() override;
    void OnDestroyed() override;

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string id) override { uniqueIdentificator = std::move(id); }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    glm::vec3 GetPosition() const { return GetTransform().WorldPosition(); }

    // True gives the joystick, the hero's marker, its state driver and its collider back; false
    // puts the hero under scripted control (screens, cut-scenes, loads, death).
    void PlayerAIControll(bool isEnable);
    // Player control back as PlayerAIControll(true) gives it, but leaving the state driver's
    // running state alone: for a hero state that hands control back while the driver is
    // swapping it out, where forcing Idle would start a second swap inside the first.
    void ReturnControlKeepingState();
    bool IsPlayerControl() const { return isPlayerControl; }
    // Switches the three trigger areas' reporting.
    void ControllAreas(bool value);
    // Re-reads the three areas over two frames: drops markers gone or no longer inside, then
    // re-enters what is inside and evaluates the state driver (unless it is off or a forced
    // state holds its evaluation); returns the routine.
    engine::RoutineHandle UpdateAreas();
    void PlayerVisualControll(bool isEnable);
    // Moves the hero (its collider switched off around the move), snaps the camera, refreshes the
    // areas and raises OnTeleported.
    void TeleportPlayer(glm::vec3 position);
    // Loads the weapon record.
    void Load();
    // Writes the spawn point nearest to the hero and the weapon record.
    void Save();

    // The hero's resources; falls back to the holder on the hero's own object.
    // (The properties named after their types carry another name here: a member may not share
    // its type's name.)
    InventoryDataHolder* Inventory() const;
    CharacterAnimationController* AnimationController() const { return animationController.Get(); }
    CharactersWeaponController* PlayerWeaponController() const {
        return playerWeaponController.Get();
    }
    PlayerClothController* ClothController() const { return playerClothController.Get(); }
    PlayerEmotions* Emotions() const { return playerEmotions.Get(); }
    // The hero's experience and levels; falls back to the controller on the hero's own object.
    PlayerLevelController* LevelController() const;
    Modifiers* GetModifiers() const { return modifiers.Get(); }
    void SetModifiers(Modifiers* value);
    const SavedPlayerData& Data() const { return data; }
    SavedPlayerData& Data() { return data; }
    bool IsDeathProcess() const { return deathProcess; }
    bool TeleportedOnce() const { return teleportedOnce; }

    const MarkerList& ItemsAreaObjects() const { return itemsAreaObjects; }
    const MarkerList& MelleeAreaObjects() const { return melleeAreaObjects; }
    const MarkerList& RangeAreaObjects() const { return rangeAreaObjects; }

    FIELDS_FRIEND(PlayerController);

private:
    // References the content left empty are filled with the first such part on the hero's object
    // or its children (the hero's own marker among them).
    void FillMissingParts();
    void Initialization();
    // PlayerAIControll's work; `forceIdle` makes the driver start the run state.
    void SwitchControl(bool isEnable, bool forceIdle);
    std::string RecordKey() const { return uniqueIdentificator + SavedPlayerData::KeySuffix; }
    void SubscribeArea(InteractableAreaHelper* area, MarkerList& list);
    void OnAreaAdd(MarkerList& list, InteractableObjectMarkerBase& marker);
    void OnAreaRemove(MarkerList& list, InteractableObjectMarkerBase& marker);
    engine::Routine UpdateAreasRoutine();
    glm::vec3 ClosestSpawnPoint() const;

    void OnSceneInited();
    void OnLocationLoadStart();
    void OnLocationLoadEnd();
    engine::Routine SaveRoutine();
    engine::Routine FallCheckRoutine();
    void OnHit();
    void OnDied();
    void ReportDeath(engine::SceneObject* killer);
    engine::Routine DeathRoutine();
    void OnTakeWeapon();
    void OnNewWeaponShow(const std::function<void()>& onEnd);

    engine::Ref<CharacterInteractableObjectMarker> characterInteractable;
    engine::Ref<PlayerClothController> playerClothController;
    engine::Ref<CharactersWeaponController> playerWeaponController;
    engine::Ref<CharacterAnimationController> animationController;
    engine::Ref<PlayerEmotions> playerEmotions;
    engine::Ref<PlayerLevelController> playerLevelController;
    std::string uniqueIdentificator = "Player";

    MarkerList itemsAreaObjects;
    MarkerList melleeAreaObjects;
    MarkerList rangeAreaObjects;
    SavedPlayerData data;
    engine::Ref<FadeUIController> fadeUIController;
    engine::Ref<SceneController> sceneController;
    engine::Ref<CameraController> cameraController;
    engine::Ref<Modifiers> modifiers;
    engine::RoutineHandle regenerationRoutine;
    engine::RoutineHandle deathRoutine;
    bool deathProcess = false;
    bool deathReportDue = false;
    bool teleportedOnce = false;
    bool isPlayerControl = true;
    std::vector<engine::ScopedSubscription> subscriptions;
    engine::ScopedSubscription initedSubscription;
};
RECORD_FIELDS(PlayerController, bandType, model, itemArea, melleeArea, rangeArea,
              newMelleeWeaponParticle, largeAttackMarker, playerIKController, footPoofController,
              playerStats, playerMoveController, playerCharacterStateHolder, playerDamagable,
              characterInteractable, playerClothController, characterController,
              animationController, inventoryDataHolder, ragdollEnabler, playerRangeVizualizer,
              playerWeaponController, playerEmotions, playerLevelController, myInteractableObject,
              uniqueIdentificator);
// Its references name types this header only declares.
COMPONENT_TYPE_IN_SOURCE(PlayerController);
