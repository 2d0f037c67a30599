#pragma once
// BlockerBase: a pay-to-open obstacle (fence, pile, gate, bridge) between the hero and a part of
// the location. While the hero stands in its area, resources fly from the hero's inventory into
// it until its cost is covered; then it plays its opening, opens the tile it guards (and any
// extra tiles), raises its events and stays open for good. Every blocker kind derives from it.
//
// Record: SavedBlockerData under uniqueIdentificator + "_BlockerObject" ({isOpen, addedResource}),
// written after every paid batch and at the opening (a flush forced then, made at the frame's end
// with the hero's inventory and the opened tiles: the last batch, the open flag and the tiles
// reach the disk in one transaction, see SaveLoadSystem). A missing record is a closed blocker
// with nothing paid. Open is final. Stored rows of one type add up, stopping at the int maximum; a
// negative stored row (no payment writes one) is left out, logged.
//
// Life:
//   wake    start scales of the pieces, the area's events, the cost from BlockerOpenCostData
//   start   services, SceneController.OnTileOpened, the bubble; 0.1 s later (real time) Load
//   Load    (once) the record; SetupLoadedData: open -> object deactivated, OnOpended, and 1 s
//           later (a delayed call that runs while the object is inactive) CheckAndOpenTile for
//           its tiles, so a tile whose own record was lost opens again (without the
//           interstitial); then the paid rows, OnLoadingEnd. Whatever comes before the delayed
//           load and pays, saves, checks the cost or opens (the hero already standing in the
//           area, reported in the first frame; a lever's replayed OpenGate; another blocker
//           opening the tile) runs the load at once first, so it acts on the stored payments and
//           opening and never writes the empty defaults over them
//   area    the hero entering starts one transfer per type still due (bound to this blocker, so
//           an unloaded blocker takes nothing more); every character marker entering runs
//           OpenBlocker, so an empty or already covered cost opens on any character's entry;
//           the hero leaving stops the transfers (what moved stays paid) and reports the money
//           spent for a money cost. Repeated reports of one visit count once; an open blocker
//           ignores entries.
//   cost    a row nobody can pay (count 0 or less, a type the catalogue lacks) is left out,
//           logged; without a registered cost table the blocker stays closed (logged once)
//           rather than opening for nothing and storing that for good
//   opening FirstOpenAnimation, OpenNewLocation, isOpen saved with the last batch's rows and a
//           flush forced, all inside the batch's callback. Another blocker that opens the same
//           tile opens this one too (OnTileOpened), saved without forcing a flush.
//
// A blocker without a unique id is logged and keeps nothing. Its part in its tile's build (the
// pieces' drop through BuildGrouping and AnimationBuilderPart::IsVisible) leaves an open blocker's
// area off when the tile is rebuilt. The hero's pay-in per type, every paid batch, the opening,
// each tile it opens and a load in the open state write one info line each.
//
// Events: OnUnlocked once at the real opening (never for a blocker loaded open); OnOpended at
// the real opening and at every set-up from an open record; OnLoadingEnd after the set-up;
// OnPlayerEnterInArea / OnPlayerExitFromArea for the hero only.
//
//   { "type": "GateBlocker", "fields": { "blockerUniqueKey": 3, "uniqueIdentificator": "gate-1",
//     "interactableArea": { "ref": "area" }, "moveResourcePoint": { "ref": "drop" },
//     "isOpenNewLocation": true, "openLocationKey": 202 } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/build/BuildAnimation.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/interaction/blockers/BlockerInfoUI.h"

#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CameraController;
class InteractableObjectMarkerBase;
class MoveResourceController;
class PlayerController;
class SceneController;

class BlockerBase : public engine::Component, public IGetUniqueId, public IAnimationBuilderPart {
public:
    static constexpr const char* SaveKeySuffix = "_BlockerObject";
    // Resource type 0 is the soft currency.
    static constexpr int softResource = 0;
    static constexpr float loadDelay = 0.1f;
    static constexpr float reopenTilesDelay = 1.0f;
    static constexpr float cameraBackDelay = 0.1f;
    static constexpr float areaHideSeconds = 0.5f;
    static constexpr float bubbleHideSeconds = 0.01f;
    static constexpr float happyIconSeconds = 1.0f;
    // The build drop: visible pieces fall this far back to their place over dropSeconds.
    static constexpr float dropHeight = 100.0f;
    static constexpr float dropSeconds = 1.0f;

    using CostTable = engine::OrderedMap<int, int>;

    struct OpenCost {
        int resource = 0;
        int count = 0;
    };
    struct SavedBlockerData {
        bool isOpen = false;
        std::vector<OpenCost> addedResource;
    };

    // Editor-set.
    std::string placeFromAnalytics;
    int blockerUniqueKey = -1;
    std::string uniqueIdentificator;
    float animationTime = 0.5f;
    std::vector<engine::Ref<AnimationBuilderPart>> moveRenderers;
    engine::Ref<InteractableAreaHelper> interactableArea;
    engine::Ref<engine::Transform> moveResourcePoint;
    engine::Ref<BlockerInfoUI> resourceCountBable;
    bool isOpenNewLocation = false;
    int openLocationKey = 0;
    engine::Ref<engine::Transform> openLocationCameraTarget;
    bool isOpenAdditionalTile = false;
    std::vector<int> checkAndOpenAdditionalTile;

    engine::Event<> OnUnlocked;
    engine::Event<> OnOpended;
    engine::Event<> OnLoadingEnd;
    engine::Event<> OnPlayerEnterInArea;
    engine::Event<> OnPlayerExitFromArea;

    // IGetUniqueId.
    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    // IAnimationBuilderPart.
    glm::vec3 GetPosition() override;
    // The drop of the pieces (lowest first, in groups every 0.016 s); the area works again after
    // the last group. An inactive blocker cannot run it: built at once, null handle.
    engine::RoutineHandle BuildPart() override;
    // Every piece at zero scale; the area stops working.
    void DestroyPartImmediatly() override;
    // Every piece back at its start scale; the area works again.
    void BuildPartsImmediatly() override;

    // Subscriptions that kinds may redirect. The owner's handler is dropped once it is destroyed.
    virtual engine::EventToken SubscribeOnOpended(const engine::Identity& owner,
                                                  std::function<void()> handler);
    virtual void UnsubscribeOnOpended(engine::EventToken token);
    virtual engine::EventToken SubscribeOnLoadingEnd(const engine::Identity& owner,
                                                     std::function<void()> handler);
    virtual void UnsubscribeOnLoadingEnd(engine::EventToken token);

    void OnWake() final { Awake(); }
    void OnStart() final { Start(); }
    void OnDestroyed() override;

    virtual void Awake();
    virtual void Start();
    // Runs the coverage check in the base.
    virtual void OpenBlocker();
    // Does nothing in the base.
    virtual void Close() {}
    virtual void AddResource(int type, int count);
    virtual void CheckIsOpened();
    virtual void FirstOpenAnimation();
    virtual void OpenNewLocation();
    virtual void InteractableArea_OnObjectAdd(InteractableObjectMarkerBase& marker);
    virtual void InteractableArea_OnObjectRemove(InteractableObjectMarkerBase& marker);
    virtual void Save();
    // Reads the record and sets the blocker up from it, once; later calls do nothing.
    virtual void Load();
    virtual void SetupLoadedData();

    int OpenLocationKey() const { return openLocationKey; }
    // Editor aid: the warning drawn over a blocker without a cost key; empty when it has one.
    std::string GizmoText() const { return blockerUniqueKey < 0 ? "Not set blocker key!" : ""; }
    std::string SaveKey() const { return uniqueIdentificator + SaveKeySuffix; }

    // Read-only state.
    bool IsUnlocked() const { return isUnlocked; }
    bool IsPlayerInArea() const { return isPlayerInArea; }
    const CostTable& OpenCostTable() const { return openCost; }
    int Paid(int type) const;
    const SavedBlockerData& Data() const { return data; }
    // Transfers of this blocker still running.
    int RunningTransfers() const;

protected:
    // The wake-up steps every kind shares: the pieces' start scales, the area's events, the
    // unique-id check. Awake adds the cost from BlockerOpenCostData.
    void WakeCommon();
    // The blocker's cost: the table's rows that can be paid; the others are logged. A new cost
    // also ends the transfers started for the old one (see costGeneration).
    void TakeCost(const CostTable& cost);
    // Runs Load now unless it has run: anything that pays, saves, checks the cost or opens
    // before the delayed load calls it first.
    void EnsureLoaded();
    // Covered: every entry of the cost paid in full (an empty cost is covered).
    bool IsCostCovered() const;
    void StopAllTransfers();
    // The soft-currency report for a money cost, then both counters back to 0.
    void ReportSoftOutcome();
    void StartPaying(PlayerController& hero);
    void PayBatch(int type, int count);
    // Adds the saved rows to the paid amounts and the bubble.
    void ApplySavedRows();
    void UnsubscribeTileOpened();
    // Stops the area (isWork false) and scales its transform to zero over `seconds` (in-bounce);
    // 0 is at once.
    void HideArea(float seconds);
    // The bubble: cost rows set up, a row updated, shaken, hidden.
    void SetupBubble();
    void UpdateBubble(int type);
    void ShakeBubble();
    void HideBubble(float seconds);

    SceneController* sceneController = nullptr;
    MoveResourceController* moveResourceController = nullptr;
    CameraController* cameraController = nullptr;
    PlayerController* playerController = nullptr;

    std::map<const AnimationBuilderPart*, glm::vec3> rederersStartScale;
    CostTable openCost;
    CostTable addedResources;
    bool isPlayerInArea = false;
    bool isUnlocked = false;
    engine::Ref<InteractableObjectMarkerBase> lastEnteredObj;
    int playerSoftResourceBefore = 0;
    int playerSoftOutcome = 0;
    engine::OrderedMap<int, engine::RoutineHandle> moveResourceRoutine;
    SavedBlockerData data;
    // The record has been read into `data` and applied. Until then `data` holds the defaults,
    // and writing it would overwrite what is stored.
    bool isLoaded = false;
    // The cost comes from a registered table. Without one nothing is known about the cost, so
    // the coverage check never opens the blocker.
    bool isCostKnown = true;
    // A coverage check is running its opening steps: a handler of those steps that asks again
    // (a character entering, a scene event) must not open the tiles a second time.
    bool isOpening = false;
    // The base's first-opening steps have run; they never run twice, even when an OnUnlocked
    // handler re-enters before the opening has marked the blocker unlocked.
    bool hasPlayedOpening = false;

    // Counts the costs taken. A transfer whose first step, run inside StartPaying, finished a
    // bridge level has been sized for the old cost: StartPaying drops it when this has moved.
    int costGeneration = 0;

private:
    void OnTileOpenedHandler(int key);
    engine::Routine BuildRoutine();
    void DropPiece(AnimationBuilderPart& piece);

    engine::EventToken areaAddToken = 0;
    engine::EventToken areaRemoveToken = 0;
    engine::Ref<InteractableAreaHelper> subscribedArea;
    engine::EventToken tileOpenedToken = 0;
    engine::Ref<SceneController> subscribedScene;
    engine::Tween loadCall;
};
RECORD_FIELDS(BlockerBase::OpenCost, resource, count);
RECORD_FIELDS(BlockerBase::SavedBlockerData, isOpen, addedResource);
RECORD_FIELDS(BlockerBase, placeFromAnalytics, blockerUniqueKey, uniqueIdentificator, animationTime,
              moveRenderers, interactableArea, moveResourcePoint, resourceCountBable,
              isOpenNewLocation, openLocationKey, openLocationCameraTarget, isOpenAdditionalTile,
              checkAndOpenAdditionalTile);
