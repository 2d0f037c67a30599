// The character's body over time: pushes, the area rescan and its part in the tile's build.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/routine/Waits.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/tools/Extensions.h"

#include <glm/geometric.hpp>

#include <algorithm>

void AICharacterController::AddForce(glm::vec3 direction, float force) {
    const float length = glm::length(direction);
    glm::vec3 along = length > 0.0f ? direction / length : glm::vec3(0.0f);
    // Pushes never press a character into the ground.
    if (along.y < 0.0f) {
        along.y = -along.y;
    }
    impact += along * force / mass;
    StopRoutine(forceRoutine);
    if (Object().IsActiveInScene()) {
        forceRoutine = StartRoutine(ForceRoutine());
    }
}

engine::Routine AICharacterController::ForceRoutine() {
    while (glm::length(impact) > minImpact) {
        const float frame = engine::GameClock().DeltaTime();
        AIEnemyMoveController* move = aIEnemyMoveController.Get();
        engine::NavMeshAgent* agent = move != nullptr ? move->Agent() : nullptr;
        if (Extensions::IsOnNavMesh(agent)) {
            agent->Move(impact * frame);
        }
        impact -= impact * std::min(impactDamping * frame, 1.0f);
        co_await engine::NextFrame{};
    }
}

void AICharacterController::StartReloadTimer() {
    const float wait = engine::GameRandom().Range(minReloadAreasTime, maxReloadAreasTime);
    reloadAreasRoutine = Coroutines::StartRoutine(ReloadAreasTimer(this, wait));
}

void AICharacterController::StopReloadTimer() {
    Coroutines::StopRoutine(reloadAreasRoutine);
    reloadAreasRoutine = {};
}

engine::Routine AICharacterController::ReloadAreasTimer(engine::Ref<AICharacterController> self,
                                                        float wait) {
    for (;;) {
        co_await engine::WaitSeconds{wait};
        AICharacterController* character = self.Get();
        if (character == nullptr) {
            co_return;
        }
        character->ReloadInteractableAreas();
    }
}

void AICharacterController::ReloadInteractableAreas() {
    if (!Object().IsActiveInScene()) {
        return;
    }
    StartRoutine(ReloadAreasStep());
}

engine::Routine AICharacterController::ReloadAreasStep() {
    for (const AreaSlot& slot : Areas()) {
        if (InteractableAreaHelper* area = slot.area->Get(); area != nullptr && area->isWork) {
            area->Object().SetActive(false);
        }
    }
    // No exit events: the lists are cleaned quietly, and what is still inside comes back as an
    // enter when the areas are switched on again.
    for (const AreaSlot& slot : Areas()) {
        InteractableAreaHelper* area = slot.area->Get();
        std::erase_if(*slot.list, [area](const engine::Ref<InteractableObjectMarkerBase>& entry) {
            InteractableObjectMarkerBase* marker = entry.Get();
            return marker == nullptr ||
                   (area != nullptr && !area->IsPointInArea(marker->GetTransform()));
        });
    }
    co_await engine::NextFrame{};
    for (const AreaSlot& slot : Areas()) {
        if (InteractableAreaHelper* area = slot.area->Get(); area != nullptr && area->isWork) {
            area->Object().SetActive(true);
        }
    }
}

void AICharacterController::SetBuildPartsScale(bool startScale) {
    SetPiecesScale(moveRenderers, rederersStartScale, startScale);
}

void AICharacterController::DestroyPartImmediatly() {
    isBuilt = false;
    SetBuildPartsScale(false);
    if (AIEnemyStateController* states = aIEnemyStateController.Get()) {
        states->SetState();
    }
    EnemyComponentsControll(false);
    ReloadInteractableAreas();
}

void AICharacterController::BuildPartsImmediatly() {
    isBuilt = true;
    SetBuildPartsScale(true);
    EnemyComponentsControll(true);
    if (AIEnemyStateController* states = aIEnemyStateController.Get()) {
        states->SetState();
    }
    ReloadInteractableAreas();
}

engine::RoutineHandle AICharacterController::BuildPart() {
    // A routine cannot run on an object that is not in the scene: such a character is shown at
    // once, as the other build parts are.
    if (!Object().IsActiveInScene()) {
        BuildPartsImmediatly();
        return {};
    }
    return StartRoutine(BuildRoutine());
}

engine::Routine AICharacterController::BuildRoutine() {
    SortPiecesLowestFirst(moveRenderers);
    // Each group waits for the last fall begun so far: a visible character comes down part by
    // part, one fall after the other.
    return DropPieces(moveRenderers, rederersStartScale,
                      {animationTime, partDropHeight, partFallTime, true}, [this] {
                          isBuilt = true;
                          EnemyComponentsControll(true);
                          ReloadInteractableAreas();
                      });
}
