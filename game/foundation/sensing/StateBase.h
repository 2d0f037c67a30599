#pragma once
// StateBase: one behaviour of a character, linked into a priority chain. The first state is asked
// whether it can start; a state that cannot passes the question to the next one, down to the
// last, which always answers for itself. A state can start when it is available and finds
// usable markers of its kind in its owner's area list; it then builds its bundle (StateData) from
// the owner's components and the nearest marker.
//
// Invariants the drivers rely on:
// - The chain never modifies an owner's area list; every evaluation works on a copy.
// - Markers at equal distance keep their order in the area list (owners append on entry), so the
//   one that entered first wins.
// - The last state is returned whenever nothing earlier can start. Available, it rebuilds its
//   bundle even from an empty list; not available, it comes back with its old bundle.
// - A bundle that lacks a type the state needs raises StateDataError. With the bundle tables only
//   a state that needs a target can lack one, and only as the last state of a chain: every chain
//   must end in a state that needs no target (a run or idle state).
//
// Exactly one driver owns a state: the hero's (isPlayerState, band 5, the hero's filters) or an
// enemy's. The driver owns its states and outlives them.
//
// Cost: a steady fight asks every chain several times a second, so an evaluation allocates
// nothing once its lists have been as long before (the sifted list, the distances and the bundle
// are kept and reused), tests a marker's class once in the marker's life (its sift kinds) and
// asks GetStateNeedInDataTypes once: a state's needs are those of its class and must not change
// after its first check.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/sensing/StateData.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

class AIEnemyStateController;
class BandData;
class CharacterInteractableObjectMarker;
class ITransformProvider;
class InteractableObjectMarkerBase;
class InventoryDataHolder;
class ItemInteractableObjectMarker;
class OfflineIncomeData;
class PlayerStateController;
class SceneController;

// An owner's live marker list of one trigger area.
using MarkerList = std::vector<engine::Ref<InteractableObjectMarkerBase>>;

// Kinds of states; both drivers use these values (editor data stores them as numbers).
enum class StatesEnum : int {
    Idle = 0,
    Patrol = 1,
    Rest = 2,
    AttackMeelee = 3,
    AttackRange = 4,
    LootTrash = 5,
    LootCloth = 6,
    RunToTrash = 7,
    RunToCharacter = 8,
    RunToLootBase = 9,
    DropItemsToLootBase = 10,
    NewWeapon = 11,
    LvlUp = 12,
    Stan = 13,
    WaterLootTrash = 14,
    RunToTrader = 15,
};

// The marker class a state looks for: Character, Item, LootBase, DropClothInteractableMarker,
// TraderInteractableObjectMarker.
enum class StateDataCheckType : int {
    Character = 0,
    Item = 1,
    LootBase = 2,
    Cloth = 3,
    Trader = 4
};

class StateDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StateBase {
public:
    static constexpr int PlayerStateBand = 5;
    static constexpr int HiredDrifterBand = 1;

    StateBase();
    virtual ~StateBase();
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    // Raised every time IsStateEnd is set to true.
    engine::Event<> OnStateEndedEvent;

    bool IsStateEnd() const { return isStateEnd; }
    void SetIsStateEnd(bool value);
    bool IsStateAvailable() const { return isStateAvailable; }
    void SetIsStateAvailable(bool value) { isStateAvailable = value; }
    void SetMyBandType(int value) { myBandType = value; }
    StatesEnum StateType() const { return stateType; }

    // The types the bundle must hold (a type listed twice must be there twice); empty: no check.
    // Asked once, by the first check (see above).
    virtual std::vector<std::type_index> GetStateNeedInDataTypes() const = 0;
    // Clears isStateEnd, stores list, band and check type, and takes the gang table, the scene
    // controller and the offline-income settings from the registry (which throws when missing).
    virtual void Initialization(const MarkerList& list, int band, StateDataCheckType type);
    virtual void InitInventory(InventoryDataHolder* inventory);
    virtual StateBase* CheckStateCanStart();
    virtual void StartState() {}
    virtual void UpdateTick() {}
    // The base calls the callback at once; overrides stop their work first, then call the base.
    virtual void StateEnd(const std::function<void()>& callback);

    void ReinitMarkers(const MarkerList& list) { areaList = &list; }
    void InitEnemyStateController(AIEnemyStateController& controller);
    void InitPlayerStateController(::PlayerStateController& controller);
    void InitStateType(StatesEnum type) { stateType = type; }
    void SetNextState(StateBase* state) { nextState = state; }
    StateBase* NextState() const { return nextState; }
    // The next state's CheckStateCanStart, or this state when it is the last.
    StateBase* CheckNextState();

    // The kind and band filter, in place.
    void SiftList(std::vector<InteractableObjectMarkerBase*>& list) const;
    // Builds `data` from the owner's components and the first marker, then checks it.
    void AddData(const std::vector<InteractableObjectMarkerBase*>& sorted);
    void CheckInDataCorrect(const StateData* bundle) const;
    template <class T>
    static T* ConvertData(const StateData& bundle, std::size_t index) {
        return bundle.ConvertData<T>(index);
    }

    // The nearest usable marker; the reference is left as it was when there is none.
    void RecalculatNearestTarget(engine::Ref<InteractableObjectMarkerBase>& target) const;
    // The nearest usable character; the callback runs whenever one exists, changed or not.
    // Throws std::bad_cast when the nearest marker is not a character marker.
    void RecalculatNearestEnemy(engine::Ref<CharacterInteractableObjectMarker>& target,
                                const std::function<void()>& callback) const;
    // Nearest usable item marker from the enemy driver (null without one or without a driver).
    ItemInteractableObjectMarker* RecalculateFreeTrashCan() const;
    ItemInteractableObjectMarker* RecalculateRandomTrashCan() const;

    // The bundle of the last evaluation that chose this state; rebuilt in place by the next one.
    const StateData* Data() const { return data.get(); }
    StateDataCheckType CheckType() const { return checkType; }
    bool IsPlayerState() const { return isPlayerState; }
    const MarkerList& AreaList() const { return *areaList; }

    // The owning driver's note of which bundle this state's class takes, made the first time the
    // driver fills one (-1 until then), so that it tells the class once.
    mutable int bundleKind = -1;
    AIEnemyStateController* EnemyStateController() const;
    ::PlayerStateController* PlayerStateController() const;

protected:
    bool isStateEnd = false;
    bool isStateAvailable = false;
    const MarkerList* areaList = nullptr;
    StateBase* nextState = nullptr;
    engine::Ref<AIEnemyStateController> enemyStateController;
    engine::Ref<::PlayerStateController> playerStateController;
    const ITransformProvider* transformProvider = nullptr;
    StateDataCheckType checkType = StateDataCheckType::Character;
    int myBandType = 0;
    std::shared_ptr<StateData> data;
    bool isPlayerState = false;
    StatesEnum stateType = StatesEnum::Idle;
    BandData* bandData = nullptr;
    SceneController* sceneController = nullptr;
    OfflineIncomeData* offlineIncomeData = nullptr;

private:
    using MarkerPointers = std::vector<InteractableObjectMarkerBase*>;

    // The owning driver is alive (the hero's for a hero state, else the enemy's).
    bool DriverAlive() const;
    // The area list without dead and non-interactable markers, sifted: this state's scratch list,
    // valid until its next evaluation.
    MarkerPointers& UsableMarkers() const;
    void KeepItemsOfLocation(MarkerPointers& list) const;
    // Puts the nearest to the point (by squared distance; of equal distances the earliest in the
    // list) at the front; the order of the rest is not kept.
    void NearestFirst(MarkerPointers& list, glm::vec3 from) const;
    const std::vector<std::type_index>& NeedTypes() const;

    MarkerList ownEmptyList;
    // Kept between evaluations so that they allocate nothing (see above).
    mutable MarkerPointers usableScratch;
    mutable MarkerPointers copyScratch;
    mutable std::vector<std::type_index> needTypes;
    mutable bool needTypesKnown = false;
    // The type keys of the last bundle that passed the check, in order: the same sequence passes
    // again without a search.
    mutable std::vector<const void*> checkedKeys;
    mutable bool checkedKnown = false;
};

// A driver's running state and the swap both drivers make: a state of the running state's class
// is not started again; otherwise the running state ends first and the chosen one starts once it
// has ended. `onEnded` runs whenever the running state ends by itself; it is subscribed with the
// driver as owner, so a destroyed driver is never called.
//
// A state may end later than it is asked to (it waits for its clip's last event) and call back
// whenever it likes, any number of times. The callback it is handed holds only a weak handle on
// the pending swap, which this object owns:
// - while the state is ending, a new choice of another class replaces the pending one (the state
//   is not asked to end twice), and the newest choice starts when it calls back; a choice of the
//   ending state's class changes nothing, as it would while that state runs;
// - the first call starts the choice, later calls do nothing;
// - Release (a rebuilt chain, a destroyed driver) and this object's destruction drop the pending
//   swap, so a late call after either starts nothing and touches neither the driver nor a state
//   of its old chain.
class RunningState {
public:
    RunningState() = default;
    ~RunningState() { Release(); }
    RunningState(const RunningState&) = delete;
    RunningState& operator=(const RunningState&) = delete;

    // The running state, also while it is ending; null before the first swap and after Release.
    StateBase* Current() const { return current; }
    void SwapTo(StateBase* state, const engine::Identity& owner, std::function<void()> onEnded);
    // Forgets the running state without ending it, and any swap waiting for it to end.
    void Release();

private:
    struct PendingSwap {
        RunningState* running = nullptr; // null once the swap was dropped
        StateBase* state = nullptr;
        const engine::Identity* owner = nullptr;
        std::function<void()> onEnded;
    };

    void Start(StateBase* state, const engine::Identity& owner, std::function<void()> onEnded);
    static void Ended(const std::weak_ptr<PendingSwap>& swap);

    StateBase* current = nullptr;
    engine::EventToken endToken = 0;
    std::shared_ptr<PendingSwap> pending;
};

// Helpers of the drivers' bundle tables.
namespace state_detail {

template <class T>
std::type_index Type() {
    return StateData::TypeOf<T>();
}

// The state is of that class or derives from it (a subclass counts as its base class).
template <class Kind>
bool Is(const StateBase& state) {
    return dynamic_cast<const Kind*>(&state) != nullptr;
}

} // namespace state_detail
