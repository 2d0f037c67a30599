#pragma once
// DogCage: the caged dog in the world. Once its guard is dead, the next close of the world map
// opens the door and the dog becomes the hero's pet while the camera shows it for 3 s.
//
// States (nothing stored: whether it is open follows PetData's owned pets on every load):
//   armed    waiting for the guard's death (followed from wake);
//   waiting  the guard is dead; waiting for StaticEventBus::OnMapHide;
//   open     after the freeing scene, or at start when the dog is owned.
// Start: with the dog owned the door turns open (1 s, out-bounce), the doorway obstacle goes off,
// the caged dog is hidden, the audio trigger's object is removed and the cage component removes
// itself (ending its subscriptions); no scene plays.
// Freeing scene (on the first map hide after the guard died; the subscription is dropped at once):
// the metal sound at the cage, the door turns open, the obstacle off, the caged dog cross-fades to
// its idle key (normalised 1) and scales to 1 over 2 s, the audio trigger goes; 2 s later the pet
// is spawned at the caged dog's place (owned and saved by PetData), the caged dog hidden, the pet
// camera follows the pet (PetFollow); 3 s later the camera is back on the hero (PlayerFollow).
// A cage without a guard never opens by itself (one warning).

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

class Damagable;

class DogCage final : public engine::Component {
public:
    enum class CageState { Armed, Waiting, Open };

    static constexpr float DoorTime = 1.0f;
    static constexpr float DogScaleTime = 2.0f;
    static constexpr float ShowTime = 3.0f;

    engine::Ref<Damagable> targetKillCharacter;
    engine::Ref<engine::NavMeshObstacle> doorObstacle;
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::Transform> doorOpenTarget;
    engine::Ref<engine::Transform> dog;
    engine::Ref<engine::Animator> dogAnimator;
    std::string dogAnimatorIdleKey = "Idle";
    engine::Ref<engine::SceneObject> audioTrigger;

    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

    CageState State() const { return state; }

    FIELDS_FRIEND(DogCage);

private:
    void OnGuardDeath();
    void OnMapHide();
    void OpenDoor();
    engine::Routine FreeingScene();

    CageState state = CageState::Armed;
    glm::quat doorOpenTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::ScopedSubscription> subscriptions;
    engine::ScopedSubscription mapHide;
};
RECORD_FIELDS(DogCage, targetKillCharacter, doorObstacle, door, doorOpenTarget, dog, dogAnimator,
              dogAnimatorIdleKey, audioTrigger);
