/*
 * Walks a character round its patrol area by means of one endless routine on the global host: pick
 * a point, go there, wait, pick the next. The start caches the animation, movement and area from
 * the chain's driver, and the routine and the end then work on those cached references. Stopping
 * the routine comes first in the start, the end and the destructor, so two patrol loops never
 * steer the same agent.
 */
#include "game/characters/enemy_states/EnemyPatrullState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/routine/Waits.h"
#include "game/characters/enemy_states/EnemyStateSupport.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/animation/CharacterAnimationController.h"

using enemy_states::AgentOf;

EnemyPatrullState::~EnemyPatrullState() {
    enemy_states::StopOnHost(stateRoutine);
}

StateBase* EnemyPatrullState::CheckStateCanStart() {
    // The area outlives StateEnd, which does not clear it, so after one successful start the row
    // keeps answering for itself while the area exists.
    if (runArea.Get() != nullptr) {
        return this;
    }
    return CheckNextState();
}

void EnemyPatrullState::StartState() {
    enemy_states::StopOnHost(stateRoutine);
    const AIEnemyStateController* driver = EnemyStateController();
    animatorController = driver != nullptr ? driver->AnimatorController() : nullptr;
    moveController = driver != nullptr ? driver->CharacterMoveController() : nullptr;
    const AICharacterController* character =
        driver != nullptr ? driver->CharacterController() : nullptr;
    // Must be set before the routine starts, because the routine gives up at once when it finds no
    // area.
    runArea = character != nullptr ? character->CharacterPatrulArea() : nullptr;
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetBodyLookTarget(nullptr);
        animation->SetAnimation(AnimationKeys::Run);
    }
    if (engine::NavMeshAgent* agent = AgentOf(moveController.Get())) {
        agent->SetIsStopped(false);
        // The integer range leaves out its upper bound, hence the + 1: Range(0, 99) draws 0 to 98.
        agent->avoidancePriority = engine::GameRandom().Range(0, MaxAvoidancePriority + 1);
    }
    if (AIEnemyMoveController* move = moveController.Get()) {
        move->SetPatrolSpeed();
    }
    stateRoutine = enemy_states::StartOnHost(StateRoutine());
}

void EnemyPatrullState::StateEnd(const std::function<void()>& callback) {
    enemy_states::StopOnHost(stateRoutine);
    if (engine::NavMeshAgent* agent = AgentOf(moveController.Get())) {
        agent->avoidancePriority = DefaultAvoidancePriority;
    }
    if (AIEnemyMoveController* move = moveController.Get()) {
        move->SetDefaultSpeed();
    }
    StateBase::StateEnd(callback);
}

glm::vec3 EnemyPatrullState::GetPointInRunArea() const {
    InteractableAreaHelper* area = runArea.Get();
    for (int i = 0; i < MaxPointTries; ++i) {
        engine::Log::Info("Run area {}", area->Name());
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(area->GetPointInArea(), MaxMeshDistance, hit)) {
            return hit.position;
        }
    }
    // Unlike the sampled points, this position is not snapped to the mesh.
    return area->GetTransform().WorldPosition();
}

engine::Routine EnemyPatrullState::StateRoutine() {
    if (runArea.Get() == nullptr) {
        co_return;
    }
    while (true) {
        // Read each pass: the chain may outlive the movement or the area.
        AIEnemyMoveController* move = moveController.Get();
        if (move == nullptr || runArea.Get() == nullptr) {
            co_return;
        }
        move->SetDestanation(GetPointInRunArea());
        // The movement is looked up again at each test, since it can vanish during the walk.
        co_await engine::WaitUntil{[this] {
            return Extensions::IsInDestanation(AgentOf(moveController.Get()));
        }};
        co_await engine::WaitSeconds{engine::GameRandom().Range(MinPause, MaxPause)};
    }
}
