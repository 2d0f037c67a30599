/*
 * Runs the two states that keep a character on the spot, from the chain's check through start to
 * end. Idle takes its animation and move controllers from the start data, stops the agent when it
 * starts and frees it when it ends, with no routine of its own. The stun takes nothing from the
 * start data: it reads its length through the chain's driver, waits that long in a routine on the
 * host, then withdraws its availability and reports its end. That order matters, because reporting
 * the end makes the chain choose again at once.
 */
#include "game/characters/enemy_states/EnemyHoldStates.h"

#include "engine/routine/Waits.h"
#include "game/characters/enemy_states/EnemyStateSupport.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/player/animation/CharacterAnimationController.h"

namespace {

using Types = std::vector<std::type_index>;
using state_detail::Type;

} // namespace

Types EnemyIdleState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>()};
}

void EnemyIdleState::StartState() {
    const StateData* bundle = Data();
    animatorController = bundle != nullptr ? bundle->Find<CharacterAnimationController>() : nullptr;
    moveController = bundle != nullptr ? bundle->Find<AIEnemyMoveController>() : nullptr;
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetBodyLookTarget(nullptr);
        animation->SetAnimation(AnimationKeys::Run);
    }
    // The clip is swapped on the chain's own animation front, which is the bundle's one for a
    // character wired as usual.
    const AIEnemyStateController* driver = EnemyStateController();
    if (CharacterAnimationController* front =
            driver != nullptr ? driver->AnimatorController() : nullptr) {
        front->ChangeAnimToRandom(AnimationKeys::Idle);
    }
    if (AIEnemyMoveController* move = moveController.Get()) {
        move->SetIsCanMove(false);
    }
}

// The agent is freed before the callback is handed on, so a state started from that callback has
// the last word on movement.
void EnemyIdleState::StateEnd(const std::function<void()>& callback) {
    if (AIEnemyMoveController* move = moveController.Get()) {
        move->SetIsCanMove(true);
    }
    StateBase::StateEnd(callback);
}

EnemyStanState::~EnemyStanState() {
    enemy_states::StopOnHost(waitRoutine);
}

Types EnemyStanState::GetStateNeedInDataTypes() const {
    return {Type<AICharacterController>()};
}

StateBase* EnemyStanState::CheckStateCanStart() {
    if (!IsStateAvailable()) {
        return CheckNextState();
    }
    // An empty set is enough, since StartState reads the stun's length from the driver and not
    // from the start data.
    AddData({});
    return this;
}

float EnemyStanState::StanTime() const {
    const AIEnemyStateController* driver = EnemyStateController();
    const AICharacterController* character =
        driver != nullptr ? driver->CharacterController() : nullptr;
    return character != nullptr ? character->stanTime : DefaultStanTime;
}

// A wait left from an earlier start is stopped first, so two waits cannot both end the state. The
// length is read once here; changing stanTime later does not alter a running stun.
void EnemyStanState::StartState() {
    enemy_states::StopOnHost(waitRoutine);
    waitRoutine = enemy_states::StartOnHost(WaitRoutine(StanTime()));
}

engine::Routine EnemyStanState::WaitRoutine(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // Availability goes first: a stun still available would answer for itself again when the end
    // below asks the chain.
    SetIsStateAvailable(false);
    // Ending asks the chain at once, which may stop this routine: nothing may follow.
    SetIsStateEnd(true);
}

void EnemyStanState::StateEnd(const std::function<void()>& callback) {
    enemy_states::StopOnHost(waitRoutine);
    StateBase::StateEnd(callback);
}
