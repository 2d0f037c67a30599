#pragma once
// AIEnemyStateController: the enemies' state driver, in its first form. It builds the chain from
// its editor list {state, isActive}, links each state to the next, makes the last one always
// available, evaluates from the first state and switches states by class (choosing the class
// that already runs changes nothing but that state's bundle).
//
// The character's parts it hands to the states are declared only; they arrive with the
// characters' work, which also feeds the four area lists from the character's trigger areas and
// calls CalculateState on every enter and leave and after its random pauses.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "game/foundation/sensing/ITransformProvider.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/StateBase.h"
#include "game/player/inventory/InventoryDataHolder.h"

#include <memory>
#include <vector>

// Not built yet: declarations only.
class AICharacterController;
class AIEnemyMoveController;
class CharacterAnimationController;
class CharactersWeaponController;
class MoveResourceController;

class AIEnemyStateController final : public engine::Component, public ITransformProvider {
public:
    using StatesEnum = ::StatesEnum;
    using StateDataCheckType = ::StateDataCheckType;

    struct PossibleState {
        StatesEnum state = StatesEnum::Idle;
        bool isActive = true;
    };

    // The character's parts the bundles carry.
    CharacterAnimationController* animatorController = nullptr;
    AIEnemyMoveController* characterMoveController = nullptr;
    CharactersWeaponController* characterWeaponController = nullptr;
    engine::Ref<InventoryDataHolder> inventory;
    MoveResourceController* moveResourceController = nullptr;
    engine::Ref<InteractableAreaHelper> areaHelper;
    AICharacterController* characterController = nullptr;

    // Editor data: the states in priority order. Must not be empty, and should end in a state
    // that needs no target (idle, patrol or stun).
    std::vector<PossibleState> possibleStates;

    // The owner's area lists; the owner keeps them up to date, the chain only reads them.
    MarkerList lookAreaObjects;
    MarkerList itemsAreaObjects;
    MarkerList melleeAreaObjects;
    MarkerList rangeAreaObjects;

    const engine::Transform& Transform() const override { return GetTransform(); }

    // Builds the chain for a character of the band. Throws std::out_of_range on an empty list.
    void Initialization(int band);
    // Evaluates from the head and switches to the result.
    void CalculateState();
    // Swaps to `state` unless a state of the same class runs.
    void SetState(StateBase* state);

    StateBase* CurState() const { return running.Current(); }
    const std::vector<std::unique_ptr<StateBase>>& States() const { return states; }

    // The enemy half of a bundle, by the state's class (the bundle table).
    void FillStateData(const StateBase& state, StateData& data) const;

    // The state class, area list and check type of a list entry.
    std::unique_ptr<StateBase> ChooseState(StatesEnum type, const MarkerList*& list,
                                           StateDataCheckType& checkType);

    void OnDestroyed() override;

    FIELDS_FRIEND(AIEnemyStateController);

private:
    std::vector<std::unique_ptr<StateBase>> states;
    RunningState running;
};
RECORD_FIELDS(AIEnemyStateController::PossibleState, state, isActive);
RECORD_FIELDS(AIEnemyStateController, inventory, areaHelper, possibleStates);
