/*
 * Runs the cage through its states: the guard's death arms the map listener, the next map close
 * starts FreeingScene, and that opens the door, spawns the pet and moves the camera. OnStart
 * short-circuits all of this when the dog is already owned. OpenDoor is shared by both ways, and
 * the state checks let each step happen only once.
 */
#include "game/characters/pet/DogCage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/pet/PetController.h"
#include "game/characters/pet/PetData.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/Damagable.h"

void DogCage::OnWake() {
    // Captured once on wake, so turning the target later has no effect. Without a target the
    // rotation stays identity, and OpenDoor turns the door to that.
    if (engine::Transform* target = doorOpenTarget.Get()) {
        doorOpenTargetRot = target->LocalRotation();
    }
    if (Damagable* guard = targetKillCharacter.Get()) {
        subscriptions.push_back(
            guard->OnDeath.SubscribeScoped([this](Damagable&) { OnGuardDeath(); }));
    } else {
        engine::Log::Warning("DogCage '{}': no guard; the cage never opens by itself",
                             Object().Name());
    }
}

void DogCage::OnStart() {
    PetData& pets = Singleton::GetSingleton<PetData>();
    if (pets.HasPet(PetType::Dog)) {
        OpenDoor();
        if (engine::Transform* caged = dog.Get()) {
            caged->Object().SetActive(false);
        }
        state = CageState::Open;
        engine::Log::Info("DogCage '{}': the dog is the hero's; the cage stands open",
                          Object().Name());
        // Listeners are released here and not left to OnDestroyed, so none of them can call in
        // while the removal is pending.
        subscriptions.clear();
        mapHide = {};
        engine::Destroy(*this);
    }
}

void DogCage::OnDestroyed() {
    subscriptions.clear();
    mapHide = {};
}

void DogCage::OnGuardDeath() {
    // Only the first death counts; a guard that comes back and dies again does not restart the
    // sequence.
    if (state != CageState::Armed) {
        return;
    }
    state = CageState::Waiting;
    engine::Log::Info("DogCage '{}': the guard is dead; the door opens at the next map close",
                      Object().Name());
    // Subscribed only now, so map closes before the guard's death do not count.
    mapHide = StaticEventBus::OnMapHide.SubscribeScoped([this] { OnMapHide(); });
}

void DogCage::OnMapHide() {
    if (state != CageState::Waiting) {
        return;
    }
    mapHide = {};
    // Set before the scene starts, so another map close fails the check above. State() therefore
    // reports Open while the scene is still playing.
    state = CageState::Open;
    StartRoutine(FreeingScene());
}

// Every part is optional and handled on its own: a cage without a door still clears its obstacle
// and its audio trigger.
void DogCage::OpenDoor() {
    if (engine::Transform* d = door.Get()) {
        engine::RotateTo(*d, doorOpenTargetRot, DoorTime, engine::Space::Local)
            .SetEase(engine::Ease::OutBounce);
    }
    if (engine::NavMeshObstacle* obstacle = doorObstacle.Get()) {
        obstacle->SetEnabled(false);
    }
    if (engine::SceneObject* trigger = audioTrigger.Get()) {
        engine::Destroy(*trigger);
    }
}

engine::Routine DogCage::FreeingScene() {
    engine::Log::Info("DogCage '{}': the door opens", Object().Name());
    AudioService::PlaySound(AudioKey::Interactions_Metal_Obstacle, &GetTransform());
    OpenDoor();
    if (engine::Animator* animator = dogAnimator.Get()) {
        animator->CrossFade(dogAnimatorIdleKey, 1.0f);
    }
    if (engine::Transform* caged = dog.Get()) {
        engine::ScaleTo(*caged, 1.0f, DogScaleTime);
    }
    // Nothing waits on the scale tween itself; this delay has the same length, so the pet replaces
    // the caged dog when it reaches full size.
    co_await engine::WaitSeconds{DogScaleTime};

    PetData& pets = Singleton::GetSingleton<PetData>();
    PetController* pet = nullptr;
    if (engine::Transform* caged = dog.Get()) {
        // The caged dog's transform gives the pet its place, so the spawn comes before the hiding.
        // Without a caged dog the cage's own transform is used.
        pet = pets.SpawnPlayerPet(PetType::Dog, *caged);
        caged->Object().SetActive(false);
    } else {
        pet = pets.SpawnPlayerPet(PetType::Dog, GetTransform());
    }
    CameraController* camera = Singleton::TryGetSingleton<CameraController>();
    // Without a camera controller the pet is still spawned and only the camera moves are left out.
    // With one, the pet camera starts 2 s after the door opens and ends at 5 s.
    if (camera != nullptr) {
        camera->SetPet(pet);
        camera->SetState(CameraStateBase::CameraStates::PetFollow);
    }
    engine::Log::Info("DogCage '{}': the dog is free", Object().Name());
    co_await engine::WaitSeconds{ShowTime};
    if (camera != nullptr) {
        camera->SetState(CameraStateBase::CameraStates::PlayerFollow);
    }
}
