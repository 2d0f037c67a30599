/*
 * Turns the editor rows into a linked chain of state objects, asks that chain which state can run,
 * and hands the answer to `running`, which makes the switch. CalculateState is reached from the
 * loop task, from the character's eight area events and from the callback given to SwapTo.
 * Whatever asks, the switch passes through SetState(StateBase*), where isCanChangeStates1 can
 * block it. A row's kind fixes the list and target check of its state, while the state's class
 * fixes the data it is started with. Initialization has to set the parts and list pointers before
 * the chain is built, since the states are bound to them there.
 */
#include "game/characters/gangs/AIEnemyStateController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Task.h"
#include "game/characters/BandData.h"
#include "game/characters/enemy_states/EnemyStates.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

namespace {

using state_detail::Is;

// Names a list by its role instead of by pointer. ListOf resolves it at the moment of the call, so
// the table stays right when hiring points the look list elsewhere.
enum class Area { Look, Items, Mellee, Range };

struct Row {
    Area area;
    StateDataCheckType check;
};

// The state table: which list a row kind reads and what it looks for. Kinds without a state of
// their own idle over the items list.
Row RowOf(StatesEnum type) {
    using Check = StateDataCheckType;
    // Approaching and acting use the same check over different lists: RunToTrash seeks an Item in
    // the look list, LootTrash an Item in the items list. RunToLootBase and DropItemsToLootBase
    // pair up in the same way.
    switch (type) {
    case StatesEnum::Idle:
    case StatesEnum::Patrol:
    case StatesEnum::RunToCharacter:
        return {Area::Look, Check::Character};
    case StatesEnum::AttackMeelee:
        return {Area::Mellee, Check::Character};
    case StatesEnum::AttackRange:
        return {Area::Range, Check::Character};
    case StatesEnum::LootTrash:
        return {Area::Items, Check::Item};
    case StatesEnum::RunToTrash:
        return {Area::Look, Check::Item};
    case StatesEnum::RunToLootBase:
        return {Area::Look, Check::LootBase};
    case StatesEnum::DropItemsToLootBase:
        return {Area::Items, Check::LootBase};
    case StatesEnum::RunToTrader:
        return {Area::Look, Check::Trader};
    case StatesEnum::Stan:
    // An Idle row reads the look list, but a kind that lands here gets the same EnemyIdleState
    // over the items list.
    default:
        return {Area::Items, Check::Character};
    }
}

// The bundles FillStateData builds, by the state's class.
enum class Bundle { AnimationAndMove, AnimationAndWeapons, Drop, Patrol, Stun, Nothing };

// A state that passes none of these tests gets Nothing, so FillStateData adds nothing to its start
// data. A new state class that needs parts from the controller needs a test here too.
Bundle BundleOf(const StateBase& state) {
    if (Is<EnemyIdleState>(state) || Is<EnemyRunState>(state) || Is<EnemyRunStateToTrash>(state) ||
        Is<EnemyRunStateToLootBase>(state) || Is<EnemyRunStateToTrader>(state)) {
        return Bundle::AnimationAndMove;
    }
    if (Is<EnemyItemsCollectState>(state) || Is<EnemyMelleeAttackState>(state)) {
        return Bundle::AnimationAndWeapons;
    }
    if (Is<EnemyItemsDropState>(state)) {
        return Bundle::Drop;
    }
    if (Is<EnemyPatrullState>(state)) {
        return Bundle::Patrol;
    }
    if (Is<EnemyStanState>(state)) {
        return Bundle::Stun;
    }
    return Bundle::Nothing;
}

bool IsOneOf(StatesEnum type, std::initializer_list<StatesEnum> kinds) {
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

} // namespace

// The re-evaluation loop: a main-thread task that ends when its controller is destroyed or its
// chain rebuilt.
struct AIEnemyStateLoop {
    // Both parameters are taken by value because the coroutine outlives the call that starts it.
    // The Ref is resolved again after every pause, since the controller may be destroyed during
    // one.
    static engine::Task Run(engine::Ref<AIEnemyStateController> self, std::uint64_t generation) {
        for (;;) {
            AIEnemyStateController* controller = self.Get();
            // If a rebuild raises loopGeneration from 1 to 2, the loop that was started with 1
            // leaves here at its next wake-up, and only the loop holding 2 goes on.
            if (controller == nullptr || controller->loopGeneration != generation) {
                co_return;
            }
            // Answer already handles a StateDataError from the chain's check, so this catches what
            // else escapes, such as an exception thrown during the switch itself.
            try {
                controller->CalculateState();
            } catch (const std::exception& error) {
                // A broken chain is a content fault; the loop goes on so that a later answer
                // that does not fail still runs.
                engine::Log::Error("state chain of '{}': {}", controller->Name(), error.what());
            }
            // The evaluation runs state code that may destroy or rebuild this controller, so the
            // pointer is fetched anew before NextPauseMs is called through it.
            controller = self.Get();
            if (controller == nullptr || controller->loopGeneration != generation) {
                co_return;
            }
            co_await engine::Delay{controller->NextPauseMs()};
        }
    }
};

void AIEnemyStateController::FillStateData(const StateBase& state, StateData& data) const {
    // The class is told once per state (its note), not at every evaluation.
    if (state.bundleKind < 0) {
        // A negative bundleKind means "not classified yet". The first enumerator is 0, so
        // AnimationAndMove already counts as known. The note is written through a const reference,
        // which makes it a cache and not part of the state's visible data.
        state.bundleKind = static_cast<int>(BundleOf(state));
    }
    switch (static_cast<Bundle>(state.bundleKind)) {
    case Bundle::AnimationAndMove:
        data.AddSendData<CharacterAnimationController>(animatorController.Get());
        data.AddSendData<AIEnemyMoveController>(characterMoveController.Get());
        break;
    case Bundle::AnimationAndWeapons:
        data.AddSendData<CharacterAnimationController>(animatorController.Get());
        data.AddSendData<CharactersWeaponController>(characterWeaponController.Get());
        break;
    case Bundle::Drop:
        data.AddSendData<CharactersWeaponController>(characterWeaponController.Get());
        data.AddSendData<InventoryDataHolder>(inventory.Get());
        data.AddSendData<MoveResourceController>(moveResourceController.Get());
        break;
    case Bundle::Patrol: {
        // Never asked for by the patrol state's own check, which reads the character itself.
        AICharacterController* character = characterController.Get();
        data.AddSendData<CharacterAnimationController>(animatorController.Get());
        data.AddSendData<AIEnemyMoveController>(characterMoveController.Get());
        // Without a character the area is still added, as null, so the bundle has the same three
        // entries either way.
        data.AddSendData<InteractableAreaHelper>(
            character != nullptr ? character->CharacterPatrulArea() : nullptr);
        break;
    }
    case Bundle::Stun:
        data.AddSendData<AICharacterController>(characterController.Get());
        break;
    case Bundle::Nothing:
        break;
    }
}

// Every branch returns a new state, so the result is never null. The list and check are only
// reported through the out parameters; BuildChain is what binds them to the state.
std::unique_ptr<StateBase> AIEnemyStateController::ChooseState(StatesEnum type,
                                                               const MarkerList*& list,
                                                               StateDataCheckType& checkType) {
    list = &ListOf(type);
    checkType = RowOf(type).check;
    switch (type) {
    case StatesEnum::Patrol:
        return std::make_unique<EnemyPatrullState>();
    case StatesEnum::AttackMeelee:
        return std::make_unique<EnemyMelleeAttackState>();
    case StatesEnum::AttackRange:
        return std::make_unique<EnemyRangeAttackState>();
    case StatesEnum::LootTrash:
        return std::make_unique<EnemyItemsCollectState>();
    case StatesEnum::RunToTrash:
        return std::make_unique<EnemyRunStateToTrash>();
    case StatesEnum::RunToCharacter:
        return std::make_unique<EnemyRunState>();
    case StatesEnum::RunToLootBase:
        return std::make_unique<EnemyRunStateToLootBase>();
    case StatesEnum::DropItemsToLootBase:
        return std::make_unique<EnemyItemsDropState>();
    case StatesEnum::Stan:
        return std::make_unique<EnemyStanState>();
    case StatesEnum::RunToTrader:
        return std::make_unique<EnemyRunStateToTrader>();
    default:
        return std::make_unique<EnemyIdleState>();
    }
}

// The result follows the current pointers. A state that was bound before a pointer changed has to
// be given its list again, as SetCharacterToCollectTrash does with ReinitMarkers.
const MarkerList& AIEnemyStateController::ListOf(StatesEnum type) {
    switch (RowOf(type).area) {
    case Area::Look:
        return *lookAreaObjects;
    case Area::Mellee:
        return *melleeAreaObjects;
    case Area::Range:
        return *rangeAreaObjects;
    case Area::Items:
    default:
        return *itemsAreaObjects;
    }
}

void AIEnemyStateController::Initialization(int band, AICharacterController* character,
                                            AIEnemyMoveController* move,
                                            CharacterAnimationController* animator,
                                            CharactersWeaponController* weapons, MarkerList& look,
                                            MarkerList& items, MarkerList& mellee,
                                            MarkerList& range, InventoryDataHolder* carried,
                                            MoveResourceController* mover) {
    // Set before the loop starts, because CalculateState returns at once while changes are
    // forbidden. A rebuild therefore also lifts an earlier ban.
    isCanChangeStates1 = true;
    // Has to come before characterController is replaced: the tokens belong to the old character's
    // events, and the old character is found through that reference.
    UnsubscribeFromAreas();
    myBandType = band;
    characterController = character;
    characterMoveController = move;
    animatorController = animator;
    characterWeaponController = weapons;
    inventory = carried;
    moveResourceController = mover;
    lookAreaObjects = &look;
    itemsAreaObjects = &items;
    melleeAreaObjects = &mellee;
    rangeAreaObjects = &range;
    SubscribeToAreas();

    // A rebuild forgets the running state and ends the loop of the old chain.
    running.Release();
    // `states` owns the running state as well, so the state is released first and destroyed here
    // afterwards.
    states.clear();
    // Raised ahead of the empty-rows return, so that a rebuild without rows still ends the
    // previous loop.
    ++loopGeneration;
    if (possibleStates.empty()) {
        return;
    }
    BuildChain();
    // Started after BuildChain because the loop evaluates before its first pause, and needs the
    // states in place by then.
    AIEnemyStateLoop::Run(engine::Ref<AIEnemyStateController>(this), loopGeneration);
}

// With a null character SubscribeToAreas does nothing, so only the loop, a state's own end and
// direct calls lead to an evaluation.
void AIEnemyStateController::Initialization(int band) {
    Initialization(band, nullptr, nullptr, nullptr, nullptr, ownLook, ownItems, ownMellee, ownRange,
                   nullptr, nullptr);
}

// Needs at least one row, because the last step reads states.back(). Initialization returns early
// when there are none.
void AIEnemyStateController::BuildChain() {
    for (const PossibleStates& row : possibleStates) {
        const MarkerList* list = lookAreaObjects;
        StateDataCheckType check = StateDataCheckType::Character;
        std::unique_ptr<StateBase> state = ChooseState(row.state, list, check);
        // These classes get the inventory before their own Initialization. It may be null, as it
        // is after the short Initialization.
        if (Is<EnemyRunStateToLootBase>(*state) || Is<EnemyItemsDropState>(*state) ||
            Is<EnemyRunStateToTrader>(*state)) {
            state->InitInventory(inventory.Get());
        }
        state->Initialization(*list, myBandType, check);
        state->InitEnemyStateController(*this);
        state->InitStateType(row.state);
        state->SetIsStateAvailable(row.isActive);
        states.push_back(std::move(state));
    }
    // Three rows give the links 0 to 1 and 1 to 2, and the last state gets no successor. Writing i
    // + 1 < size avoids the unsigned wrap that size - 1 would have on an empty vector.
    for (std::size_t i = 0; i + 1 < states.size(); ++i) {
        states[i]->SetNextState(states[i + 1].get());
    }
    states.back()->SetIsStateAvailable(true);
}

void AIEnemyStateController::SubscribeToAreas() {
    AICharacterController* character = characterController.Get();
    if (character == nullptr) {
        return;
    }
    for (engine::Event<InteractableObjectMarkerBase&>* event :
         {&character->OnEnterInItemsArea, &character->OnEnterInMelleeArea,
          &character->OnEnterInRangeArea, &character->OnEnterInLookArea,
          &character->OnExitInItemsArea, &character->OnExitInMelleeArea,
          &character->OnExitInRangeArea, &character->OnExitInLookArea}) {
        // The marker is ignored: whichever list changed, the whole chain is asked again from its
        // first row. Tokens are stored in the order of the events above, which
        // UnsubscribeFromAreas has to repeat exactly.
        areaTokens.push_back(
            event->Subscribe(*this, [this](InteractableObjectMarkerBase&) { CalculateState(); }));
    }
}

void AIEnemyStateController::UnsubscribeFromAreas() {
    AICharacterController* character = characterController.Get();
    // Token i belongs to event i, so a ninth event has to be added to both lists and to this
    // count. When the character is already gone, the tokens are simply dropped.
    if (character != nullptr && areaTokens.size() == 8) {
        engine::Event<InteractableObjectMarkerBase&>* events[] = {
            &character->OnEnterInItemsArea, &character->OnEnterInMelleeArea,
            &character->OnEnterInRangeArea, &character->OnEnterInLookArea,
            &character->OnExitInItemsArea,  &character->OnExitInMelleeArea,
            &character->OnExitInRangeArea,  &character->OnExitInLookArea};
        for (std::size_t i = 0; i < areaTokens.size(); ++i) {
            events[i]->Unsubscribe(areaTokens[i]);
        }
    }
    areaTokens.clear();
}

const NamedKeyList& AIEnemyStateController::GetBandKeys() {
    return BandData::GetBandKeys();
}

// The range runs from 300 up to but not including 600, so 599 can still come up.
int AIEnemyStateController::NextPauseMs() const {
    // Range excludes its upper end.
    return engine::GameRandom().Range(minCalculatePauseMs, maxCalculatePauseMs + 1);
}

StateBase* AIEnemyStateController::FindState(StatesEnum stateType) const {
    for (const std::unique_ptr<StateBase>& state : states) {
        // Compares the row's kind, not the state's class, so two kinds that share EnemyIdleState
        // are still told apart here.
        if (state->StateType() == stateType) {
            return state.get();
        }
    }
    return nullptr;
}

StateBase* AIEnemyStateController::Answer(StateBase& asked) {
    try {
        return asked.CheckStateCanStart();
    } catch (const StateDataError& error) {
        // The rows promise a last state that runs without a target. A chain that breaks it
        // keeps its current state: the callers are hits, deaths and builds, whose own steps
        // must still complete.
        if (!reportedBrokenChain) {
            // A rebuild does not reset this flag, so one controller logs the fault at most once in
            // its life.
            reportedBrokenChain = true;
            engine::Log::Error("state chain of '{}' cannot answer: {}", Name(), error.what());
        }
        return nullptr;
    }
}

void AIEnemyStateController::CalculateState() {
    if (!isCanChangeStates1 || states.empty()) {
        return;
    }
    // Counted before the answer is known, so an evaluation whose data check fails counts too.
    ++calculationCount;
    SetState(Answer(*states.front()));
}

void AIEnemyStateController::SetState() {
    if (!states.empty()) {
        // Asking starts at the last state, which has no successor, so no earlier row can be the
        // answer.
        SetState(Answer(*states.back()));
    }
}

void AIEnemyStateController::SetState(StatesEnum stateType) {
    StateBase* state = FindState(stateType);
    if (state == nullptr) {
        return;
    }
    // Made available before it is asked, so that an inactive row can be forced. This happens even
    // while changes are forbidden: the switch below then does nothing, but the row stays
    // available.
    state->SetIsStateAvailable(true);
    SetState(Answer(*state));
}

void AIEnemyStateController::SetState(StateBase* state) {
    if (!isCanChangeStates1) {
        return;
    }
    running.SwapTo(state, *this, [this] { CalculateState(); });
    // Once per change of class: the same class answered again goes on undisturbed.
    if (state != nullptr && (announced == nullptr || typeid(*state) != *announced)) {
        // A type_info object lives until the program ends, so this pointer stays valid after a
        // rebuild destroys the state it was taken from.
        announced = &typeid(*state);
        engine::Log::Info("character '{}': state {}", Name(), StateData::ClassName(*announced));
    }
}

void AIEnemyStateController::SetCharacterToCollectTrash(const MarkerList& regionObjects) {
    // A copy: the region's list need not outlive this character.
    hiredLook = regionObjects;
    // Repointed before the loops below, so that ListOf already returns the copy for rows that read
    // the look list. The other three lists stay as they were.
    lookAreaObjects = &hiredLook;
    for (const std::unique_ptr<StateBase>& state : states) {
        // Availability is overwritten in both directions: a looting row that was inactive in the
        // editor is switched on, and an active attack row is switched off. No state is chosen
        // here; the next evaluation does that.
        state->SetIsStateAvailable(IsOneOf(
            state->StateType(), {StatesEnum::RunToTrash, StatesEnum::LootTrash,
                                 StatesEnum::RunToLootBase, StatesEnum::DropItemsToLootBase}));
    }
    if (!states.empty()) {
        states.back()->SetIsStateAvailable(true);
    }
    for (const std::unique_ptr<StateBase>& state : states) {
        state->SetMyBandType(myBandType);
        state->ReinitMarkers(ListOf(state->StateType()));
    }
}

void AIEnemyStateController::PrepareAttackRegion() {
    // Empties the list object in place, so states bound to it see the change without being given
    // it again. Before a hire this may be the character's own list, after one it is the copy.
    lookAreaObjects->clear();
}

void AIEnemyStateController::StartAttackRegion(const MarkerList& enemyCharacters) {
    // Copied first: the given list may be the look list itself.
    MarkerList given = enemyCharacters;
    // Markers already in the list are not filtered out, so one that is present in both appears
    // twice.
    lookAreaObjects->insert(lookAreaObjects->end(), given.begin(), given.end());
    // The first row of each kind, as SetState(kind) finds it.
    StateBase* attack = FindState(StatesEnum::AttackMeelee);
    if (attack == nullptr) {
        attack = FindState(StatesEnum::AttackRange);
    }
    // Either pointer may be null when the chain lacks that kind. Unlike the hire switch, this
    // clears no row's availability.
    for (StateBase* state : {attack, FindState(StatesEnum::RunToCharacter)}) {
        if (state != nullptr) {
            state->SetIsStateAvailable(true);
        }
    }
    for (const std::unique_ptr<StateBase>& state : states) {
        // Only the band is handed on: the look list was changed in place, so the states keep the
        // list they have.
        state->SetMyBandType(myBandType);
    }
}

void AIEnemyStateController::OnDestroyed() {
    UnsubscribeFromAreas();
    // Makes a loop that is still waiting leave at its next check, even if its reference to the
    // controller still resolves then.
    ++loopGeneration;
    running.Release();
}
