#pragma once
// AIEnemyStateController: decides what a non-player character does. It turns its editor rows
// {state, isActive} into a priority chain of states (one per row, by the state table in
// ChooseState), asks the chain which state can run and switches the character to it.
//
// When the chain is asked:
// - at once when it is built, then after a random whole pause of 300 to 599 ms of real time,
//   again and again for as long as the controller exists (a main-thread task; while state
//   changes are forbidden each pass does nothing);
// - at once on every enter and leave event of the character's four areas that changed a list;
// - at once when the current state ends itself.
//
// Switching: a state of the current state's class is never restarted, even when the current one
// has ended itself: it stays current (routines finished, subscriptions in place) until the chain
// answers another class. Otherwise the current state ends first and the answer starts once it has
// ended. Two rows of one class (Idle and Rest) count as the same.
//
// Lists: the states read the character's own four lists (the same objects; the character keeps
// them). Before Initialization, and with the short Initialization, the controller reads lists
// of its own. Hiring makes the look list a copy of the region's list, held here.
//
// A chain whose data check fails (its last row needs a target and nothing is around) is a
// content fault: the switch logs it once and keeps the current state, so that a hit, a death or
// a build that asked for a state still completes.
//
// Availability: each row's isActive, the last row always. SetState(type) makes a state available
// for good (only the stun state clears it again); the role switches rewrite the availabilities.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "game/foundation/sensing/ITransformProvider.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/StateBase.h"
#include "game/foundation/tools/NamedKeys.h"
#include "game/player/inventory/InventoryDataHolder.h"

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

class AICharacterController;
class AIEnemyMoveController;
class CharacterAnimationController;
class CharactersWeaponController;
class MoveResourceController;

class AIEnemyStateController final : public engine::Component, public ITransformProvider {
public:
    using StatesEnum = ::StatesEnum;
    using StateDataCheckType = ::StateDataCheckType;

    // One editor row: the kind of state and whether it may run (ignored for the last row).
    struct PossibleStates {
        StatesEnum state = StatesEnum::Idle;
        bool isActive = true;
    };

    // The pause of the re-evaluation loop, whole milliseconds, both ends possible.
    static constexpr int minCalculatePauseMs = 300;
    static constexpr int maxCalculatePauseMs = 599;

    // Editor data: the rows in priority order. The last row must be a kind that runs without a
    // target (idle, patrol or stun).
    std::vector<PossibleStates> possibleStates;

    // Builds the chain over the character's parts and lists (the lists by reference: the
    // character keeps them), subscribes to the character's eight area events and starts the
    // re-evaluation loop. With no rows there is no chain: the character never chooses a state.
    // Called again, it drops the old chain (and its loop) first.
    void Initialization(int myBandType, AICharacterController* characterController,
                        AIEnemyMoveController* characterMoveController,
                        CharacterAnimationController* animatorController,
                        CharactersWeaponController* characterWeaponController,
                        MarkerList& lookAreaObjects, MarkerList& itemsAreaObjects,
                        MarkerList& melleeAreaObjects, MarkerList& rangeAreaObjects,
                        InventoryDataHolder* inventory,
                        MoveResourceController* moveResourceController);
    // The same without a character: no parts, the controller's own lists.
    void Initialization(int myBandType);

    // Asks the chain and switches to its answer, while state changes are allowed.
    void CalculateState();
    // The default (last) state.
    void SetState();
    // Forces the first state of that kind: it becomes available and the switch goes to its
    // answer. A kind the chain lacks does nothing.
    void SetState(StatesEnum stateType);
    // Switches to `state` by the rules above (nothing while state changes are forbidden).
    void SetState(StateBase* state);

    // The hire switch: the look list becomes a copy of `lookAreaObjects`; only the trash-looting
    // rows (RunToTrash, LootTrash, RunToLootBase, DropItemsToLootBase) and the last row stay
    // available; every state takes the controller's band and its row's list again.
    void SetCharacterToCollectTrash(const MarkerList& lookAreaObjects);
    // A region defender: the look list is emptied.
    void PrepareAttackRegion();
    // A region fight: the markers join the look list; the first melee row (or, without one, the
    // first range row) and the first chase row become available; every state takes the
    // controller's band.
    void StartAttackRegion(const MarkerList& enemyCharacters);

    int MyBandType() const { return myBandType; }
    // The band the states filter by takes effect when a role switch hands it on.
    void SetMyBandType(int value) { myBandType = value; }
    bool IsCanChangeStates() const { return isCanChangeStates1; }
    void SetIsCanChangeStates(bool value) { isCanChangeStates1 = value; }
    const engine::Transform& Transform() const override { return GetTransform(); }
    // The band dropdown of the editor: the registered gang table's named bands.
    static const NamedKeyList& GetBandKeys();

    // What the states reach through the controller.
    AICharacterController* CharacterController() const { return characterController.Get(); }
    AIEnemyMoveController* CharacterMoveController() const { return characterMoveController.Get(); }
    CharacterAnimationController* AnimatorController() const { return animatorController.Get(); }
    CharactersWeaponController* CharacterWeaponController() const {
        return characterWeaponController.Get();
    }
    InventoryDataHolder* Inventory() const { return inventory.Get(); }
    MoveResourceController* GetMoveResourceController() const {
        return moveResourceController.Get();
    }

    // The lists the states read now.
    MarkerList& LookAreaObjects() { return *lookAreaObjects; }
    MarkerList& ItemsAreaObjects() { return *itemsAreaObjects; }
    MarkerList& MelleeAreaObjects() { return *melleeAreaObjects; }
    MarkerList& RangeAreaObjects() { return *rangeAreaObjects; }

    StateBase* CurState() const { return running.Current(); }
    const std::vector<std::unique_ptr<StateBase>>& States() const { return states; }
    // The first state of that kind; null when the chain has none.
    StateBase* FindState(StatesEnum stateType) const;
    // How often the chain has been asked (CalculateState with changes allowed and a chain).
    std::uint64_t CalculationCount() const { return calculationCount; }

    // The controller's half of a chosen state's start data, by the state's class.
    void FillStateData(const StateBase& state, StateData& data) const;

    // The state class of a row kind, with the list it reads and its check type.
    std::unique_ptr<StateBase> ChooseState(StatesEnum type, const MarkerList*& list,
                                           StateDataCheckType& checkType);

    void OnDestroyed() override;

    FIELDS_FRIEND(AIEnemyStateController);

private:
    void BuildChain();
    void SubscribeToAreas();
    void UnsubscribeFromAreas();
    // The list a row kind reads.
    const MarkerList& ListOf(StatesEnum type);
    // The chain's answer from `asked` on; null (logged once) when its data check fails.
    StateBase* Answer(StateBase& asked);
    int NextPauseMs() const;
    friend struct AIEnemyStateLoop;

    engine::Ref<AICharacterController> characterController;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<CharactersWeaponController> characterWeaponController;
    engine::Ref<AIEnemyMoveController> characterMoveController;
    engine::Ref<MoveResourceController> moveResourceController;
    engine::Ref<InventoryDataHolder> inventory;

    MarkerList ownLook, ownItems, ownMellee, ownRange, hiredLook;
    // Set by SetCharacterToCollectTrash; a later initialisation keeps the looting chain.
    bool hiredToCollect = false;
    // The looting chain over hiredLook: availability of the looting rows, the lists re-read.
    void ApplyCollectTrash();
    MarkerList* lookAreaObjects = &ownLook;
    MarkerList* itemsAreaObjects = &ownItems;
    MarkerList* melleeAreaObjects = &ownMellee;
    MarkerList* rangeAreaObjects = &ownRange;

    std::vector<std::unique_ptr<StateBase>> states;
    RunningState running;
    // The class of the state last chosen, for the log.
    const std::type_info* announced = nullptr;
    int myBandType = 0;
    bool isCanChangeStates1 = false;
    // Bumped by every rebuild, so that the loop of an older chain ends.
    std::uint64_t loopGeneration = 0;
    std::uint64_t calculationCount = 0;
    bool reportedBrokenChain = false;
    std::vector<engine::EventToken> areaTokens;
};
RECORD_FIELDS(AIEnemyStateController::PossibleStates, state, isActive);
RECORD_FIELDS(AIEnemyStateController, possibleStates);

// An empty serialized component type; nothing derives from it and nothing uses it.
class StateControllerBase final : public engine::Component {};
RECORD_NO_FIELDS(StateControllerBase);
