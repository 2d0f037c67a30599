/*
 * Builds the hero's states into a linked chain and hands the state chosen by each evaluation to
 * the running slot. Initialization must come first, since it fills the chain, stores the three
 * marker lists by address and turns the periodic work on. From then on the frame timer, a forced
 * type and the end of the running state all lead to the same pointer overload of SetState, the one
 * place where a swap is asked for. The states are owned by one vector, while the links and the
 * running slot refer to them by plain pointer, so the slot is released before that vector is
 * emptied.
 */
#include "game/player/hero/PlayerStateController.h"

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "game/characters/DropClothInteractableMarker.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/player/states/PlayerStates.h"

#include <stdexcept>
#include <typeinfo>

namespace {

using state_detail::Is;

// The flag is held by reference across the wait, so it must outlive the routine: a member works
// here, a local of the caller would not.
engine::Routine ReleaseHold(bool& flag, float seconds) {
    co_await engine::WaitSeconds{seconds};
    flag = true;
}

} // namespace

// A state that matches no branch, such as the ranged attack or the water collect, gets nothing
// added and its bundle stays as it came in.
void PlayerStateController::FillStateData(const StateBase& state, StateData& data) const {
    CharacterAnimationController* animation = animatorController.Get();
    CharactersWeaponController* weapons = playerWeaponController.Get();
    PlayerMoveController* move = playerMoveController.Get();
    if (Is<PlayerRunState>(state)) {
        data.AddSendData<CharacterAnimationController>(animation);
    } else if (Is<PlayerItemsCollectState>(state) || Is<PlayerMelleeAttackState>(state)) {
        data.AddSendData<CharacterAnimationController>(animation);
        data.AddSendData<CharactersWeaponController>(weapons);
    } else if (Is<PlayerCollectInGroundState>(state)) {
        data.AddSendData<CharacterAnimationController>(animation);
        data.AddSendData<CharactersWeaponController>(weapons);
        data.AddSendData<PlayerMoveController>(move);
    } else if (Is<PlayerNewWeaponState>(state)) {
        data.AddSendData<CharacterAnimationController>(animation);
        data.AddSendData<CharactersWeaponController>(weapons);
        data.AddSendData<PlayerController>(playerController.Get());
        data.AddSendData<PlayerMoveController>(move);
    }
}

// Besides the state, this hands back through its reference parameters the list to search and the
// kind of marker to accept. LootTrash and LootCloth share the items list and differ only in the
// check, while NewWeapon looks for an Item in the melee list. Types without a case, Idle among
// them, become a PlayerRunState, so entries of different types can share a class; InitStateType
// later keeps them apart.
std::unique_ptr<StateBase> PlayerStateController::ChooseState(StatesEnum type,
                                                              const MarkerList*& list,
                                                              StateDataCheckType& checkType) {
    using Check = StateDataCheckType;
    auto pick = [&](const MarkerList* area, Check check) {
        list = area;
        checkType = check;
    };
    switch (type) {
    case StatesEnum::AttackMeelee:
        pick(melleeAreaObjects, Check::Character);
        return std::make_unique<PlayerMelleeAttackState>();
    case StatesEnum::AttackRange:
        pick(rangeAreaObjects, Check::Character);
        return std::make_unique<PlayerRangeAttackState>();
    case StatesEnum::LootTrash:
        pick(itemsAreaObjects, Check::Item);
        return std::make_unique<PlayerItemsCollectState>();
    case StatesEnum::LootCloth:
        pick(itemsAreaObjects, Check::Cloth);
        return std::make_unique<PlayerCollectInGroundState>();
    case StatesEnum::NewWeapon:
        pick(melleeAreaObjects, Check::Item);
        return std::make_unique<PlayerNewWeaponState>();
    case StatesEnum::WaterLootTrash:
        pick(itemsAreaObjects, Check::Item);
        return std::make_unique<PlayerWaterItemsCollectState>();
    default:
        pick(rangeAreaObjects, Check::Character);
        return std::make_unique<PlayerRunState>();
    }
}

void PlayerStateController::Initialization(PlayerController* player, PlayerMoveController* move,
                                           CharacterAnimationController* animator,
                                           CharactersWeaponController* weapons,
                                           const MarkerList& items, const MarkerList& mellee,
                                           const MarkerList& range) {
    playerController = player;
    playerMoveController = move;
    animatorController = animator;
    playerWeaponController = weapons;
    itemsAreaObjects = &items;
    melleeAreaObjects = &mellee;
    rangeAreaObjects = &range;
    // By this point the new parts and lists are stored, but the old chain is still whole.
    if (possibleStates.empty()) {
        throw std::out_of_range("PlayerStateController: the state list is empty");
    }
    // A rebuild starts from nothing: the old chain goes, and with it any swap still waiting for
    // a state of it to end.
    running.Release();
    states.clear();
    for (const PossibleState& entry : possibleStates) {
        const MarkerList* list = rangeAreaObjects;
        StateDataCheckType check = StateDataCheckType::Character;
        std::unique_ptr<StateBase> state = ChooseState(entry.state, list, check);
        state->Initialization(*list, StateBase::PlayerStateBand, check);
        state->InitPlayerStateController(*this);
        state->InitStateType(entry.state);
        state->SetIsStateAvailable(entry.isActive);
        states.push_back(std::move(state));
    }
    // Linking waits until every state exists, because each one needs its successor. With three
    // states this links 0 to 1 and 1 to 2, and the last gets no successor. Writing i + 1 < size
    // rather than i < size - 1 avoids unsigned wrap-around at size zero.
    for (std::size_t i = 0; i + 1 < states.size(); ++i) {
        states[i]->SetNextState(states[i + 1].get());
    }
    isWork = true;
}

// Before the chain is built, at(0) throws std::out_of_range instead of reading past the end.
void PlayerStateController::CalculateState() {
    SetState(states.at(0)->CheckStateCanStart());
}

void PlayerStateController::SetState(StatesEnum stateType, float calculateStopTime) {
    if (calculateStopTime != 0.0f) {
        updateTargetStateAvailable = false;
        StartRoutine(ReleaseHold(updateTargetStateAvailable, calculateStopTime));
    }
    // The forced entry is made available first, so one that starts inactive can be chosen, and
    // nothing here switches it back. In a list of melee, loot, new weapon and run, forcing the new
    // weapon asks the third entry, and what starts is whatever that check returns.
    for (const std::unique_ptr<StateBase>& state : states) {
        if (state->StateType() == stateType) {
            state->SetIsStateAvailable(true);
            SetState(state->CheckStateCanStart());
            return;
        }
    }
    throw std::logic_error("PlayerStateController: no state of the forced type");
}

// The callback holds a plain this pointer, so it must not be called once this component is gone.
void PlayerStateController::SetState(StateBase* state, const StateData* /*data*/) {
    running.SwapTo(state, *this, [this] { CurState_OnStateEnded(); });
}

// A frame longer than the period still causes one evaluation: the remainder is dropped. While a
// hold or scripted control stops the timer, it never reaches the period, so neither the
// evaluation nor the area refresh runs.
void PlayerStateController::OnUpdate() {
    if (updateTargetStateAvailable) {
        if (!isWork) {
            return;
        }
        timer += engine::GameClock().DeltaTime();
        if (timer >= EvaluatePeriod && !states.empty()) {
            CalculateState();
        }
    }
    // With frames of 0.04 s the timer reads 0.04, 0.08, 0.12, so the third frame gets here and
    // 0.02 s is lost. The refresh comes after the evaluation, which therefore still reads the
    // lists as they stood before the areas go off.
    if (timer >= EvaluatePeriod) {
        if (PlayerController* hero = playerController.Get()) {
            hero->UpdateAreas();
        }
        timer = 0.0f;
    }
}

void PlayerStateController::OnDestroyed() {
    running.Release();
    states.clear();
}
