/*
 * Runs at most one pet state at a time and decides which. OnWake has to come before Init: it
 * builds the chain and hands each state the context pointer, and Init then fills the pet and hero
 * into that same context before asking the chain for a first state. Later choices arrive through
 * CalculateState, which the states' own routines also call, and end in SetState.
 */
#include "game/characters/pet/PetStateController.h"

#include "engine/core/Log.h"
#include "game/characters/pet/PetController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"

#include <algorithm>

void PetStateController::OnWake() {
    stateTable.clear();
    for (const PossibleStateData& row : possibleStates) {
        PetStateBase* state = row.state.Get();
        if (state == nullptr) {
            engine::Log::Warning("PetStateController on '{}': state row {} has no state; skipped",
                                 Object().Name(), static_cast<int>(row.stateKey));
            continue;
        }
        auto found = std::find_if(stateTable.begin(), stateTable.end(),
                                  [&](const auto& entry) { return entry.first == row.stateKey; });
        if (found != stateTable.end()) {
            found->second = state;
        } else {
            stateTable.emplace_back(row.stateKey, state);
        }
    }
    // Linking waits for the finished table, since a repeated key swaps the state in place: rows
    // RunToPlayer A, Idle B, RunToPlayer C leave C then B, so C's next is B and B's next is null.
    for (std::size_t i = 0; i < stateTable.size(); ++i) {
        PetStateBase* next = i + 1 < stateTable.size() ? stateTable[i + 1].second : nullptr;
        stateTable[i].second->Init(&petStateContext, next, stateTable[i].first);
    }
}

PetStateBase* PetStateController::First() const {
    return stateTable.empty() ? nullptr : stateTable.front().second;
}

void PetStateController::Init(PetController& pet) {
    petStateContext.petController = &pet;
    petStateContext.playerController = &Singleton::GetSingleton<PlayerController>();
    CalculateState();
}

void PetStateController::CalculateState() {
    if (!isCanChangeStates) {
        return;
    }
    if (PetStateBase* first = First()) {
        SetState(first->IsCanStartState());
    }
}

void PetStateController::SetState(PetStateBase* state) {
    // A null choice means no state in the chain accepted; the running state then carries on.
    if (state == nullptr || (curState != nullptr && curState == state)) {
        return;
    }
    if (curState != nullptr) {
        curState->EndState();
    }
    // Pointer and key change before StartState, so code it calls already sees the new state as
    // current.
    curState = state;
    curStateKey = state->StateKey();
    state->StartState();
}

void PetStateController::SetState(PetStateKey stateKey) {
    auto found = std::find_if(stateTable.begin(), stateTable.end(),
                              [&](const auto& entry) { return entry.first == stateKey; });
    if (found != stateTable.end()) {
        SetState(found->second);
    } else if (PetStateBase* first = First()) {
        SetState(first->IsCanStartState());
    }
}

void PetStateController::PetAiControll(bool value) {
    isCanChangeStates = value;
    if (value) {
        SetState(PetStateKey::Idle);
        return;
    }
    if (curState != nullptr) {
        curState->EndState();
    }
    curState = nullptr;
    curStateKey = PetStateKey::None;
}

void PetStateController::Restart() {
    if (!isCanChangeStates) {
        return;
    }
    if (curState != nullptr) {
        curState->EndState();
    }
    // Without this reset, SetState would take the same choice for a running state and never start
    // it again.
    curState = nullptr;
    curStateKey = PetStateKey::None;
    CalculateState();
}
