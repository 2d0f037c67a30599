/*
 * Ties the pet's parts together and settles every point it is sent to or placed at. Init follows
 * the hero's events, then hands this controller to each companion that is set; a missing one is
 * skipped. Destinations and placements both pass through OnMeshPoint, and a hero teleport places
 * the pet again before its states restart.
 */
#include "game/characters/pet/PetController.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "game/characters/pet/PetAnimationController.h"
#include "game/characters/pet/PetClothController.h"
#include "game/characters/pet/PetSoundsController.h"
#include "game/characters/pet/PetStateController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"

void PetController::Init() {
    PlayerController& hero = Singleton::GetSingleton<PlayerController>();
    playerController = engine::Ref<PlayerController>(&hero);
    // Emptied first, so a second Init does not leave the pet answering each hero event twice.
    subscriptions.clear();
    subscriptions.push_back(hero.OnTeleported.SubscribeScoped([this] { OnPlayerTeleported(); }));
    subscriptions.push_back(hero.OnDamage.SubscribeScoped([this] {
        if (PetSoundsController* sounds = petSoundsController.Get()) {
            sounds->PlayAggressiveSound();
        }
    }));
    if (PetAnimationController* animation = petAnimationController.Get()) {
        animation->Init(*this);
    }
    if (PetStateController* states = petStateController.Get()) {
        states->Init(*this);
    }
    if (PetClothController* cloth = petClothController.Get()) {
        cloth->Init(*this);
    }
    if (PetSoundsController* sounds = petSoundsController.Get()) {
        sounds->Init(*this);
    }
}

void PetController::PetAiControll(bool value) {
    if (PetStateController* states = petStateController.Get()) {
        states->PetAiControll(value);
    }
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(value);
    }
}

glm::vec3 PetController::Position() const {
    return GetTransform().WorldPosition();
}

glm::vec3 PetController::OnMeshPoint(glm::vec3 point) const {
    if (!engine::NavMesh::IsReady()) {
        return point;
    }
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(point, MeshSearchRadius, hit)) {
        return hit.position;
    }
    // PetData::Spawn places the pet before calling Init, while playerController is still empty,
    // hence the second lookup in the registry. The hero's position is returned as it is, without
    // another mesh search.
    const PlayerController* hero = playerController.Get();
    if (hero == nullptr) { // placed before Init
        hero = Singleton::TryGetSingleton<PlayerController>();
    }
    return hero != nullptr ? hero->GetTransform().WorldPosition() : point;
}

// Callers should go by the returned point, since it can differ from the one passed in. It is
// worked out even when there is no agent to send.
glm::vec3 PetController::SetDestination(glm::vec3 point) {
    const glm::vec3 target = OnMeshPoint(point);
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetDestination(target);
    }
    return target;
}

void PetController::PlaceAt(glm::vec3 point) {
    const glm::vec3 target = OnMeshPoint(point);
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    // Moving the transform directly is the fallback for a pet without an agent or for a refused
    // warp, so the pet still reaches the target.
    if (agent == nullptr || !agent->Warp(target)) {
        GetTransform().SetWorldPosition(target);
    }
}

void PetController::OnPlayerTeleported() {
    const PlayerController* hero = playerController.Get();
    if (hero == nullptr) {
        return;
    }
    PlaceAt(hero->GetTransform().WorldPosition() +
            engine::GameRandom().InsideUnitSphere() * TeleportScatter);
    // Restarted only after PlaceAt: the warp drops the agent's path, so a path chosen by the fresh
    // chain before it would be lost.
    if (PetStateController* states = petStateController.Get()) {
        states->Restart();
    }
}

void PetController::OnDestroyed() {
    // The handlers capture this, so they must be released before the controller is gone.
    subscriptions.clear();
}
