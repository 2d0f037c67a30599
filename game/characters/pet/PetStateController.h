#pragma once
// The pet's state chain. PetStateController holds the states in chain order (possibleStates,
// editor rows {stateKey, state}); each state's IsCanStartState answers itself when its condition
// holds and otherwise asks the next state of the chain, so CalculateState picks the first state
// whose condition holds (the last one must accept: the idle state always does).
//
// Wake: the table is filled in list order (a repeated key replaces the earlier state but keeps
// its place in the chain), then each state gets the shared context, the next state of the table
// (none for the last) and its key. Init(pet): the hero from the registry, then CalculateState.
//
// SetState(state): the same running state does nothing; otherwise the running state's EndState,
// then the new one becomes current and its StartState runs. SetState(key) takes the table's state
// or, for a key without one, the chain's choice.
//
// PetAiControll(false) (a vehicle or platform carries the pet): no state runs (the running one
// ends, the key becomes None) and CalculateState does nothing. PetAiControll(true): Idle starts,
// whose first re-evaluation comes a frame later.
//
// Restart (the hero teleported and the pet was warped beside it): while states may change, the
// running state ends and the chain is chosen afresh at once. A warp drops the agent's path, and a
// run's target was aimed from where the hero stood before (or, for a pet spawned before the
// location's mesh was built, refused by the agent altogether); the running state would wait for
// ever on a destination its agent no longer follows. Under a carrier (PetAiControll(false))
// nothing happens.
//
// PetStateContext: the pet, the hero, and three editor distances: targetPointMoveRandomOffset
// (half-width of a run target's random x shift), maxDistanceToPlayer (m: beyond it the pet runs to
// the hero; also the distance of a step-away target) and targetDistanceToPlayer (t: how far from
// the hero a run towards the hero aims).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <map>
#include <vector>

class PetController;
class PlayerController;

struct PetStateContext {
    PetController* petController = nullptr;
    PlayerController* playerController = nullptr;
    float targetPointMoveRandomOffset = 1.0f;
    float maxDistanceToPlayer = 6.0f;
    float targetDistanceToPlayer = 2.0f;
};
RECORD_FIELDS(PetStateContext, targetPointMoveRandomOffset, maxDistanceToPlayer,
              targetDistanceToPlayer);

class PetStateBase : public engine::Component {
public:
    enum class PetStateKey : int { None = 0, Idle = 5, RunToPlayer = 10, RunFromPlayer = 15 };

    virtual void Init(PetStateContext* stateContext, PetStateBase* next, PetStateKey stateKey) {
        context = stateContext;
        nextState = next;
        key = stateKey;
    }
    // This state when its condition holds, else the next state's answer (the base accepts).
    virtual PetStateBase* IsCanStartState() { return this; }
    virtual void StartState() {}
    virtual void EndState() {}

    PetStateKey StateKey() const { return key; }
    PetStateBase* NextState() const { return nextState; }

protected:
    PetStateContext* context = nullptr;
    PetStateBase* nextState = nullptr;
    PetStateKey key = PetStateKey::None;
};
RECORD_NO_FIELDS(PetStateBase);

class PetStateController final : public engine::Component {
public:
    using PetStateKey = PetStateBase::PetStateKey;

    struct PossibleStateData {
        PetStateKey stateKey = PetStateKey::None;
        engine::Ref<PetStateBase> state;
    };

    PetStateContext petStateContext;
    std::vector<PossibleStateData> possibleStates;

    void OnWake() override;
    void Init(PetController& pet);
    void CalculateState();
    void SetState(PetStateBase* state);
    void SetState(PetStateKey stateKey);
    void PetAiControll(bool value);
    void Restart();

    bool IsCanChangeStates() const { return isCanChangeStates; }
    PetStateKey CurStateKey() const { return curStateKey; }
    PetStateBase* CurState() const { return curState; }
    PetStateContext& Context() { return petStateContext; }

private:
    // The chain in order, one entry per key.
    std::vector<std::pair<PetStateKey, PetStateBase*>> stateTable;
    PetStateBase* First() const;

    PetStateKey curStateKey = PetStateKey::None;
    PetStateBase* curState = nullptr;
    bool isCanChangeStates = true;
};
RECORD_FIELDS(PetStateController::PossibleStateData, stateKey, state);
RECORD_FIELDS(PetStateController, petStateContext, possibleStates);
