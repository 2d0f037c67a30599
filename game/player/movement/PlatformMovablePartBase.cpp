/*
 * Carries the hero and the spawned pet along with a moving platform. OnStartMove must come first:
 * it records the platform's position, from which Move measures each step, and takes the pet's
 * control away. Move then shifts the hero by the platform's own displacement and draws the pet
 * towards its point. OnEndMove sends the pet to a landing place near the hero and gives its
 * control back on arrival.
 */
#include "game/player/movement/PlatformMovablePartBase.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/pet/PetAnimationController.h"
#include "game/characters/pet/PetController.h"
#include "game/characters/pet/PetData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/MovablePlatformController.h"

#include <glm/geometric.hpp>

namespace {

engine::Transform& PetPoint(MovablePlatformController& platform) {
    engine::Transform* point = platform.petPosition.Get();
    return point != nullptr ? *point : platform.GetTransform();
}

} // namespace

void PlayerPlatformMovablePart::OnWake() {
    petData = Singleton::TryGetSingleton<PetData>();
}

// Uses the asset found on waking, and asks the registry on each call if there was none then. Null
// means that there is no pet to carry.
PetController* PlayerPlatformMovablePart::Pet() const {
    if (petData != nullptr) {
        return petData->GetSpawnedPet();
    }
    if (const PetData* pets = Singleton::TryGetSingleton<PetData>()) {
        return pets->GetSpawnedPet();
    }
    return nullptr;
}

void PlayerPlatformMovablePart::OnStartMove(MovablePlatformController& platform) {
    // Without this fresh start the first Move would push the hero by everything the platform
    // travelled since the last ride.
    lastPos = platform.Position();
    PetController* pet = Pet();
    if (pet == nullptr) {
        return;
    }
    engine::Transform& body = pet->GetTransform();
    engine::Tweens::KillTarget(body);
    pet->PetAiControll(false);
    const engine::Transform& point = PetPoint(platform);
    engine::MoveTo(body, point.WorldPosition(), PetMoveTime).SetTarget(body);
    engine::RotateTo(body, point.WorldRotation(), PetMoveTime).SetTarget(body);
    if (PetAnimationController* animation = pet->Animation()) {
        animation->SetAnimation(PetAnimationController::AnimationKeys::Idle, 0.2f);
    }
}

void PlayerPlatformMovablePart::Move(MovablePlatformController& platform) {
    const glm::vec3 now = platform.Position();
    if (engine::CharacterController* controller = characterController.Get()) {
        controller->Move(now - lastPos);
    }
    // Updated even without a controller, so the next difference covers one step only.
    lastPos = now;
    PetController* pet = Pet();
    if (pet == nullptr) {
        return;
    }
    engine::Transform& body = pet->GetTransform();
    const glm::vec3 to = PetPoint(platform).WorldPosition();
    const glm::vec3 from = body.WorldPosition();
    const float step = engine::Engine::Get().GetClock().DeltaTime() * platform.moveSpeed;
    const float left = glm::distance(from, to);
    // With 2 left and a step of 0.5 the pet goes a quarter of the way; within one step it lands
    // exactly on the point. The second test keeps a distance of 0 out of the division.
    body.SetWorldPosition(left <= step || left <= 0.0f ? to : from + (to - from) * (step / left));
}

void PlayerPlatformMovablePart::OnEndMove(MovablePlatformController& /*platform*/) {
    PetController* pet = Pet();
    if (pet == nullptr) {
        return;
    }
    engine::Transform& body = pet->GetTransform();
    // Ends moves from the start of the ride that may still be running and would pull against the
    // landing move.
    engine::Tweens::KillTarget(body);
    const glm::vec3 hero = GetTransform().WorldPosition();
    glm::vec3 landing = hero;
    engine::NavMeshHit hit;
    if (engine::NavMesh::IsReady() &&
        engine::NavMesh::SamplePosition(hero, PetLandingRadius, hit)) {
        landing = hit.position;
    }
    // The pet may be destroyed before the move completes, so the callback holds a Ref and does
    // nothing when it is empty.
    engine::Ref<PetController> carried(pet);
    engine::MoveTo(body, landing, PetMoveTime).SetTarget(body).OnComplete([carried] {
        if (PetController* live = carried.Get()) {
            live->PetAiControll(true);
        }
    });
}
