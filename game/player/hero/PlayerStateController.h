#pragma once
// PlayerStateController: the hero's state driver. It builds the hero's chain from its editor
// list, evaluates it and swaps the running state by class, and lets other parts force a state.
//
// When the chain is evaluated:
// - every 0.1 s of accumulated frame time while IsWork is on and no forced state holds the
//   evaluation off (a frame longer than 0.1 s gives one evaluation; the remainder is dropped);
//   each such evaluation also starts the hero's area refresh (PlayerController::UpdateAreas: the
//   areas go off for a frame and back on, markers that left are dropped, and the chain is
//   evaluated once more when they are back, unless a hold began meanwhile);
// - at once when the running state ends itself, and when the hero's areas report a marker
//   entering or leaving (the hero calls CalculateState), also while IsWork is off or a hold runs.
// IsWork off (scripted control) stops only the periodic evaluation and refresh; the running
// state goes on until it ends or is swapped.
//
// Swapping: a state of the running state's class is never restarted (only its bundle was
// rebuilt); otherwise the running state ends first and the chosen one starts once it has ended.
// Forcing a state (SetState with a type) starts the evaluation at that state, skipping the ones
// of higher priority, and may hold the periodic evaluation off for some seconds of game time.
//
// Every hero state runs with band 5 whatever the hero's own band is. The list must hold an Idle
// entry (scripted control forces it) and end in a run state (the chain's last state needs no
// target); the new-weapon entry starts unavailable, directly before the last run state.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "game/foundation/sensing/ITransformProvider.h"
#include "game/foundation/sensing/StateBase.h"
#include "game/foundation/sensing/StateData.h"

#include <memory>
#include <vector>

// A bundle made without one of the hero's parts carries its pair with a none value, which passes
// the completeness check (the check asks for types, not values); the states then do without it.
class CharacterAnimationController;
class CharactersWeaponController;
class PlayerController;
class PlayerMoveController;

class PlayerStateController final : public engine::Component, public ITransformProvider {
public:
    struct PossibleState {
        StatesEnum state = StatesEnum::Idle;
        bool isActive = true;
    };

    static constexpr float EvaluatePeriod = 0.1f;

    // Editor data: the hero's states in priority order with their initial availability.
    std::vector<PossibleState> possibleStates;

    engine::Ref<PlayerController> playerController;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<CharactersWeaponController> playerWeaponController;
    engine::Ref<PlayerMoveController> playerMoveController;

    // The hero's transform: the states measure distances from it.
    const engine::Transform& Transform() const override { return GetTransform(); }

    // Stores the parts, adopts the hero's three lists (which the hero keeps up to date) and
    // builds the chain; called again, it drops the old chain and the running state first.
    // Throws std::out_of_range on an empty list.
    void Initialization(PlayerController* player, PlayerMoveController* move,
                        CharacterAnimationController* animator, CharactersWeaponController* weapons,
                        const MarkerList& items, const MarkerList& mellee, const MarkerList& range);

    void CalculateState();
    // Forces the first state of that type, starting the evaluation at it (higher states are
    // skipped); a hold above 0 pauses the periodic evaluation for that many seconds of game
    // time. Throws std::logic_error when the list holds no such state.
    void SetState(StatesEnum stateType, float calculateStopTime);
    // Swaps to `state` unless a state of the same class runs; `data` is not used.
    void SetState(StateBase* state, const StateData* data = nullptr);

    bool IsWork() const { return isWork; }
    void SetIsWork(bool value) { isWork = value; }
    StateBase* CurState() const { return running.Current(); }
    const std::vector<std::unique_ptr<StateBase>>& States() const { return states; }
    bool UpdateTargetStateAvailable() const { return updateTargetStateAvailable; }

    // The hero's half of a chosen state's bundle: its components for the state's class, in the
    // bundle table's order.
    void FillStateData(const StateBase& state, StateData& data) const;

    void OnUpdate() override;
    // Drops the chain: its states stop their routines on the global host, which outlives the
    // hero.
    void OnDestroyed() override;

    FIELDS_FRIEND(PlayerStateController);

private:
    std::unique_ptr<StateBase> ChooseState(StatesEnum type, const MarkerList*& list,
                                           StateDataCheckType& checkType);
    void CurState_OnStateEnded() { CalculateState(); }

    RunningState running;
    std::vector<std::unique_ptr<StateBase>> states;
    bool updateTargetStateAvailable = true;
    MarkerList ownItems, ownMellee, ownRange;
    const MarkerList* itemsAreaObjects = &ownItems;
    const MarkerList* melleeAreaObjects = &ownMellee;
    const MarkerList* rangeAreaObjects = &ownRange;
    bool isWork = false;
    float timer = 0.0f;
};
RECORD_FIELDS(PlayerStateController::PossibleState, state, isActive);
RECORD_FIELDS(PlayerStateController, possibleStates);
