#pragma once
// RegionController: the one enemy-gang region of a location. It loads its saved record when it
// wakes and becomes the current region, binds the region's defence bosses and hire spots from the
// registries of RegionDataController (and those that register later), counts the bosses as they
// die, and captures the region for the player when the last one dies: the hire spots open, the
// stock becomes collectable, a celebration plays, and the capture is saved and reported.
// It also holds the region stock (a RegionInventoryDataHolder filled at its loot base and emptied
// by the hero in the collect area) and the state of the gangs' counter-attacks on the region.
//
// Saved as one RegionPartData of "RegionData" under its location: 1 s after start, at each kill
// and again after its kill scene, after the last kill, on capture, on a hire, on CatchOnMap, after
// each batch of stock handed to the hero and after each delivery that grew the stock.
//
// The stock is restored 0.1 s after wake as saved (a save before that keeps the stored stock);
// the hero in the collect area takes it by a paced transfer, with the count-down of the
// interstitial "ad_interstitial_loot_region_base".
//
// Counter-attacks (RegionDefence.cpp): the counter-attack controller starts AttackRegion (an
// army and its leader in one of four formations at attackSpawnPosition) or LargeAttack (up to 15
// strong attackers over the opened tiles, five kills winning) as routines on its own object; both
// stop as soon as this region is gone. The hired drifters fight beside the hero. Formation slots:
// attackers take 0, 1, 2, ... and the hired drifter types 6, 7, 8, ...; a slot missing from the
// chosen list (too short, or its entry empty) is replaced by the Simple place, logged. A large
// attack without a position left (fewer than two opened tiles) uses attackSpawnPosition as its one
// position, logged.
//
// The end of an attack is paid once: an end sequence waits a frame, then stops while the leader
// lives (its own death checks again) and stops when isAttackRegion is already clear (another end
// sequence of the same frame won: the last attacker and the leader felled by one swing). The
// fifth counted kill of a large attack strikes the rest down without starting further ends. The
// super coin gives one unit of its drawn type at once and is worth the table's dropCount more
// when picked up (the drop adds it then). The region destroyed while isAttackRegion is set tells
// the counter-attack controller (AttackRegionExit), and ends the large-attack panel during a large
// attack.
//
// Invariants: once started, killedRegionDefence holds only keys of allRegionDefenceBosses; the
// region is the player's exactly when IsPlayerRegion is set, and nothing clears it (a lost
// counter-attack costs stock, not the region).

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/drops/DropTableData.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/sensing/CompositeInteractableArea.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/StateBase.h"
#include "game/player/drops/DropItemPrefab.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"
#include "game/regions/records/RegionDefenceBossHelper.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class AICharacterController;
class CameraController;
class CharacterGenerator;
class Damagable;
class HireDrifterCharacterController;
class MoveResourceController;
class PlayerController;
class RegionAttackController;
class RegionDataController;
class UIController;

class RegionController final : public engine::Component, public IGetUniqueId {
public:
    // The region's own copy of its state; also the layout of the older per-region record that
    // was stored under the region's unique id before "RegionData".
    struct SaveData {
        bool isPlayerCathRegionOnce = false;
        bool isPlayerRegion = false;
        std::vector<int> killedRegionDefenceBosses;
        std::vector<int> hiredRegionDrifter;
        ResourcesHelpData::SavedResourceData regionResource;
        bool isCatchedOnMap = false;
    };

    enum class AttackFormations { Simple = 0, Wedge = 1, Formation1 = 2, Formation2 = 3 };

    // --- Editor-set ---
    // A value of the region-type list; type 0 is the first region of the game.
    int regionType = 0;
    // The location key: the identity of the saved record.
    int location = 0;
    // The band of the attackers of counter-attacks.
    int regionBandType = 0;
    // Where the camera flies during the capture scene.
    engine::Ref<engine::Transform> moveToCameraTarget;
    // Anchor of the stock panel.
    engine::Ref<engine::Transform> collectedResourceUIPosition;
    // The battle ground: random points for bosses that come back; the hero's presence in attacks.
    engine::Ref<InteractableAreaHelper> attackRegionArea;
    // Where the hero collects the stock; off and at scale zero while the region is not the
    // player's.
    engine::Ref<InteractableAreaHelper> collectResourceFromRegionArea;
    // Where attackers and their boss appear.
    engine::Ref<engine::Transform> attackSpawnPosition;
    // Formation slots: attackers take 0, 1, 2, ...; hired drifters 6, 7, 8, ...
    std::vector<engine::Ref<engine::Transform>> attackFormationWedge;
    std::vector<engine::Ref<engine::Transform>> attackFormation_1;
    std::vector<engine::Ref<engine::Transform>> attackFormation_2;
    // The whole territory.
    engine::Ref<CompositeInteractableArea> regionArea;
    // The region stock (a RegionInventoryDataHolder).
    engine::Ref<::InventoryDataHolder> inventoryDataHolder;
    // The gang's loot base; on the region's own object.
    engine::Ref<LootBaseInteractableObjectMarker> lootBaseMarker;
    // The reward after a defended attack.
    engine::Ref<DropItemPrefab> dropItemPrefab;
    engine::AssetRef<DropTableData> dropTable;
    glm::vec2 minMaxDropOffset{0.0f, 0.0f};
    // Compared with a squared distance: 50 means about 7.07 m.
    float distanceToExitGodMode = 50.0f;
    std::string uniqueIdentificator;

    // --- Bound at start ---
    engine::OrderedMap<int, engine::Ref<RegionDefenceBossHelper>> allRegionDefenceBosses;
    engine::OrderedMap<int, engine::Ref<HireDrifterCharacterController>> allRegionHireDrifterTable;
    // Every marker that entered the territory (items leave again on exit), the loot base and the
    // attackers of counter-attacks. Handed by reference to hired workers.
    MarkerList regionInteractableObjects;

    // --- Services ---
    engine::Ref<UIController> uiController;
    engine::Ref<RegionDataController> regionDataController;
    engine::Ref<RegionAttackController> regionAttackController;
    engine::Ref<CameraController> cameraController;
    engine::Ref<PlayerController> playerController;
    engine::Ref<MoveResourceController> moveResourceController;

    // --- State ---
    // Drifter types of the dead defence bosses / of the hired hire spots; no duplicates.
    std::vector<int> killedRegionDefence;
    std::vector<int> hiredRegionDrifter;
    // Living attackers; the working characters of hired spots.
    std::vector<engine::Ref<AICharacterController>> attackableCharacter;
    std::vector<engine::Ref<AICharacterController>> hiredRegionDrifterCharactersForAttack;
    // The running stock transfer to the hero.
    engine::RoutineHandle moveResourceRoutine;
    bool isPlayerCathRegionOnce = false;
    bool isAttackRegion = false;
    // The enemy-region panel was opened by this region and not yet closed.
    bool isEnabledUI = false;
    bool isCatchedOnMap = false;
    // The hero's level-up animation is playing.
    bool levelUpShowed = false;
    SaveData data;
    // Counter-attack state.
    engine::Ref<engine::Transform> lastDeadEnemy;
    engine::Ref<RegionBossControllerBase> attackBoss;
    int killedCount = 0;
    bool isLargeAttack = false;

    // Counter-attack constants.
    static constexpr int largeAttackMaxAttackers = 15;
    static constexpr int largeAttackKillsToWin = 5;
    static constexpr float largeAttackStrikeDamage = 9999.0f;
    static constexpr int formationDrifterFirstSlot = 6;
    static constexpr int dropLandingTries = 100;
    static constexpr float dropNavMeshSearch = 100.0f;
    // Where a large attack may put its attackers: the current location's opened tiles that have
    // a spawn point, unless a test replaces it.
    std::function<std::vector<glm::vec3>()> openedTilePositions;
    static std::vector<glm::vec3> OpenedTilesOfLocation();
    // The formation of the running normal attack.
    AttackFormations attackFormation = AttackFormations::Simple;

    // --- Events ---
    // One defence boss is left (its transform).
    engine::Event<engine::Transform&> OnShowLastBoss;
    // Once, 0.1 s after initialisation, with regionInteractableObjects.
    engine::Event<MarkerList&> OnInteractableObjectsInit;
    // (resource type, count): OnResourceRemove after each batch handed to the hero, with what is
    // left of the type; OnResourceAdd is offered to the stock panel but never raised here.
    engine::Event<int, int> OnResourceAdd;
    engine::Event<int, int> OnResourceRemove;

    // --- Properties ---
    bool IsPlayerRegion() const { return isPlayerRegion; }
    void SetIsPlayerRegion(bool value) { isPlayerRegion = value; }
    bool IsAttackRegion() const { return isAttackRegion; }
    void SetIsAttackRegion(bool value) { isAttackRegion = value; }
    const std::vector<int>& HiredRegionDrifter() const { return hiredRegionDrifter; }
    ::InventoryDataHolder* InventoryDataHolder() const { return inventoryDataHolder.Get(); }
    int Location() const { return location; }
    const std::vector<int>& KilledRegionDefence() const { return killedRegionDefence; }
    int RegionType() const { return regionType; }
    bool IsCatchedOnMap() const { return isCatchedOnMap; }
    int RegionBandType() const { return regionBandType; }

    // Services, the saved record (copied into data and applied; the stock 0.1 s later), becomes
    // the current region, and hears of bosses and hire spots that register later.
    void OnWake() override;
    // Binds the registered bosses and hire spots, shows or hides the enemy-region panel, listens
    // to level-ups, initialises the areas and the loot base, and saves 1 s later.
    void OnStart() override;
    void OnDestroyed() override;

    // The world map has shown the capture: remembered and saved.
    void CatchOnMap();
    // Writes the region's record (see the file comment for when).
    void Save();

    // Binding of the region's own bosses and hire spots (others are ignored). A second boss or
    // spot with a drifter type already bound keeps the first one bound: logged, nothing else.
    void BindDefenceBoss(int drifterType, RegionDefenceBossHelper& boss);
    void BindHireSpot(int drifterType, HireDrifterCharacterController& spot);
    int BoundBossCount() const { return static_cast<int>(allRegionDefenceBosses.Size()); }
    int DeadBossCount() const { return static_cast<int>(killedRegionDefence.size()); }
    // The capture scene is running.
    bool IsCaptureSceneRunning() const { return captureScene.IsRunning(); }

    // Counter-attacks (RegionDefence.cpp). The routines are started by the counter-attack
    // controller on its own object; they end when this region is destroyed.
    engine::Routine AttackRegion(std::vector<engine::Ref<AICharacterController>> attackCharacters,
                                 engine::Ref<RegionBossControllerBase> leader);
    engine::Routine LargeAttack(engine::Ref<AICharacterController> enemyPrefab);
    // An attacker or the attack leader died.
    void AttackCharacter_OnDeath(Damagable& damagable);
    // Counts a large-attack kill or sees whether the attackers are gone; starts the end sequence.
    void CheckToAttackEnd();
    // The reward of a defended attack (see the file comment).
    void DropSuperCoin();
    // Where attacker (or hired drifter, `drifter`) number `index` of that formation stands; the
    // Simple place when the chosen list lacks the slot (logged).
    glm::vec3 FormationPosition(AttackFormations formation, int index, bool drifter) const;
    // Enemy and ally markers of the running attack, for the hired drifters and the attackers.
    const MarkerList& AttackEnemyList() const { return attackEnemyList; }
    const MarkerList& AttackAllyList() const { return attackAllyList; }
    // End sequences that passed their checks (the attack's pay-outs) since the region woke.
    int AttackEndCount() const { return attackEndCount; }

    // IGetUniqueId.
    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    FIELDS_FRIEND(RegionController);

private:
    // Capture (RegionCapture.cpp).
    void OnDefenceBossDied();
    void CheckLastBoss();
    void PlayKillScene();
    void CheckCapture();
    engine::Routine CaptureScene();
    void OnSpotHired(HireDrifterCharacterController& spot);
    void MakeHiredWorker(AICharacterController& worker);
    // The celebration shared by a capture and a won defence: the hero out of control, its
    // level-up animation, turned to face the main camera, the camera in its new-weapon view.
    void StartHeroCelebration(CameraController* camera);
    // Territory (RegionController.cpp).
    void Initialization();
    void OnRegionAreaEnter(InteractableObjectMarkerBase& marker);
    void OnRegionAreaExit(InteractableObjectMarkerBase& marker);
    bool IsHero(const InteractableObjectMarkerBase& marker) const;
    // Counter-attacks (RegionDefence.cpp).
    static engine::Routine
    AttackRegionRoutine(engine::Ref<RegionController> self,
                        std::vector<engine::Ref<AICharacterController>> attackCharacters,
                        engine::Ref<RegionBossControllerBase> leader);
    static engine::Routine LargeAttackRoutine(engine::Ref<RegionController> self,
                                              engine::Ref<AICharacterController> enemyPrefab);
    engine::Routine EndSequence();
    void ListenToDeath(Damagable& damagable);
    void StopListeningToDeaths();
    void OnAttackAreaExit(InteractableObjectMarkerBase& marker);
    void SetCameraDepth(float depth);
    engine::Transform* CurrentLocationObject() const;
    glm::vec3 SpawnPoint() const;
    glm::vec3 DropLandingPoint(glm::vec3 around) const;
    // Stock (RegionStock.cpp).
    void RestoreStock();
    void OnCollectAreaEnter(InteractableObjectMarkerBase& marker);
    void OnCollectAreaExit(InteractableObjectMarkerBase& marker);
    void OnStockBatch(int resourceType, int count);
    void StopStockTransfer();
    // A delivery reached the stock: saved at once (nothing else saves it before the location
    // unloads).
    void OnStockDelivered();
    // The stock entry of the record: the live whole counts once the saved stock is back, the
    // loaded one before (so that an early save never writes an empty stock over a full one).
    ResourcesHelpData::SavedResourceData StockEntry() const;

    bool isPlayerRegion = false;
    bool stockRestored = false;
    engine::RoutineHandle captureScene;
    engine::EventToken hireRegisteredToken = 0;
    engine::EventToken defenceRegisteredToken = 0;
    engine::EventToken levelUpStartToken = 0;
    engine::EventToken levelUpEndToken = 0;
    engine::EventToken regionEnterToken = 0;
    engine::EventToken regionExitToken = 0;
    engine::EventToken collectEnterToken = 0;
    engine::EventToken collectExitToken = 0;
    engine::EventToken stockAddToken = 0;
    engine::EventToken attackAreaExitToken = 0;
    // The deaths listened to during an attack (attackers and the leader).
    std::vector<std::pair<engine::Ref<Damagable>, engine::EventToken>> attackDeathTokens;
    MarkerList attackEnemyList;
    MarkerList attackAllyList;
    // Set while the fifth kill strikes the rest down: their deaths start no end of their own.
    bool strikingDown = false;
    int attackEndCount = 0;
    // The death subscriptions of the bound bosses, by drifter type.
    engine::OrderedMap<int, engine::EventToken> bossDeathTokens;
    engine::OrderedMap<int, engine::EventToken> spotHiredTokens;
};
RECORD_FIELDS(RegionController::SaveData, isPlayerCathRegionOnce, isPlayerRegion,
              killedRegionDefenceBosses, hiredRegionDrifter, regionResource, isCatchedOnMap);
RECORD_FIELDS(RegionController, regionType, location, regionBandType, moveToCameraTarget,
              collectedResourceUIPosition, attackRegionArea, collectResourceFromRegionArea,
              attackSpawnPosition, attackFormationWedge, attackFormation_1, attackFormation_2,
              regionArea, inventoryDataHolder, lootBaseMarker, dropItemPrefab, dropTable,
              minMaxDropOffset, distanceToExitGodMode, uniqueIdentificator);
