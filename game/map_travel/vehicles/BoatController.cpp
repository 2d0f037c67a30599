/*
 * Runs a boat ride from summoning to stepping ashore, handing control of the hero, pet and camera
 * to the boat and back. Init finds the shared controllers and registers the boat;
 * OnMountButtonClick sets isMounted and calls Mount, which seats the hero by tweens. A ride ends
 * in Dismount, reached after the step-off move or directly when a location load starts. isMounted
 * is the state the delayed steps check, so it is cleared before Dismount runs. What Mount switches
 * off or lends, Dismount has to restore.
 */
#include "game/map_travel/vehicles/BoatController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/pet/PetAnimationController.h"
#include "game/characters/pet/PetController.h"
#include "game/characters/pet/PetData.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/map_travel/vehicles/VehicleMoveControllers.h"
#include "game/map_travel/vehicles/VehicleRiding.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/progression/levels/PlayerLevelController.h"

COMPONENT_TYPE_DEFINITION(BoatController);

namespace {

// The identity rotation; glm takes w first.
constexpr glm::quat NoTurn{1.0f, 0.0f, 0.0f, 0.0f};

PetController* SpawnedPet() {
    PetData* pets = Singleton::TryGetSingleton<PetData>();
    return pets != nullptr ? pets->GetSpawnedPet() : nullptr;
}

} // namespace

void BoatController::Init() {
    // A second run would subscribe the handlers again and repeat the registration.
    if (initialised) {
        return;
    }
    initialised = true;
    playerController = Singleton::TryGetSingleton<PlayerController>();
    transportDataController = Singleton::TryGetSingleton<TransportDataController>();
    cameraController = Singleton::TryGetSingleton<CameraController>();
    sceneController = Singleton::TryGetSingleton<SceneController>();
    if (SceneController* scene = sceneController.Get()) {
        scene->OnLocationLoadStartEvent.Subscribe(*this, [this](int) {
            if (!isMounted) {
                return;
            }
            engine::Log::Info("boat '{}': a location load starts, the ride ends", Object().Name());
            // Cleared first, so that a boarding tween or seat routine still under way sees that
            // the ride is over. The hero is released at once, without the step-off move, sound or
            // callback.
            isMounted = false;
            if (BoatMoveController* move = boatMoveController.Get()) {
                move->SetIsWork(false);
            }
            Dismount();
        });
    }
    if (PlayerController* hero = playerController.Get()) {
        if (PlayerLevelController* levels = hero->LevelController()) {
            levels->OnLevelUp.Subscribe(*this, [this] {
                if (BoatMoveController* move = boatMoveController.Get()) {
                    move->ResetVelosity();
                }
            });
        }
    }
    if (TransportDataController* registry = transportDataController.Get()) {
        registry->RegisterBoat(boatType, *this);
    } else if (RunOnce::First("boat-no-registry")) {
        engine::Log::Warning("boat '{}': no transport registry; no dock can summon it",
                             Object().Name());
    }
    if (BoatMoveController* move = boatMoveController.Get()) {
        move->Initialization(BoatSpeed);
        // The boat does not take control until Mount switches it on.
        move->SetIsWork(false);
    }
}

void BoatController::OnDestroyed() {
    // During a ride the hero is a child of the seat, so he is moved out of the boat's hierarchy
    // before the boat goes.
    if (isMounted) {
        if (PlayerController* hero = playerController.Get()) {
            vehicle_riding::ReturnToMainScene(hero->Object());
        }
    }
}

void BoatController::Summon(glm::vec3 position, glm::quat rotation) {
    engine::Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(SummonScale));
    t.SetWorldPosition(position);
    t.SetWorldRotation(rotation);
    engine::ScaleTo(t, 1.0f, SummonSeconds).SetEase(engine::Ease::OutBounce);
    if (engine::ParticleEmitter* trail = trailVfx.Get()) {
        // Cleared after the jump, so that particles from the boat's former place do not linger.
        trail->Clear();
    }
    if (engine::ParticleEmitter* vfx = mountVfx.Get()) {
        vfx->Play();
    }
    AudioService::PlaySound(AudioKey::Boat_Mount);
    engine::Log::Info("boat '{}': summoned to ({:.2f}, {:.2f}, {:.2f})", Object().Name(),
                      position.x, position.y, position.z);
}

void BoatController::OnMountButtonClick() {
    UIController::InvokeOnHideBoatMountUI();
    // Set before Mount because the seat routine started there runs only while it is true. Mount
    // takes it back when there is no hero or no seat.
    isMounted = true;
    Mount();
}

void BoatController::Mount() {
    PlayerController* hero = playerController.Get();
    engine::Transform* seat = mountPosition.Get();
    if (hero == nullptr || seat == nullptr) {
        if (RunOnce::First("boat-cannot-mount")) {
            engine::Log::Warning("boat '{}': no hero or seat; nobody boards", Object().Name());
        }
        isMounted = false;
        return;
    }
    if (PlayerMoveController* walk = hero->playerMoveController.Get()) {
        // Walking goes off before the hero is parented, or the walk controller and the seat tweens
        // would both move him.
        walk->SetEnabled(false);
    }
    if (BoatMoveController* move = boatMoveController.Get()) {
        move->SetIsWork(true);
    }
    engine::Transform& heroTransform = hero->GetTransform();
    // Keeping the world pose avoids a visible jump: the hero starts with his present offset from
    // the seat, and the tween to local zero below slides him in.
    heroTransform.SetParent(seat, engine::ParentMode::KeepWorld);
    if (PetController* pet = SpawnedPet(); pet != nullptr && petMountPosition.Get() != nullptr) {
        engine::Transform& petTransform = pet->GetTransform();
        petTransform.SetParent(petMountPosition.Get(), engine::ParentMode::KeepWorld);
        // The pet's own steering must be off, or it would pull against the move to its seat.
        // Dismount turns it on again after the pet has returned.
        pet->PetAiControll(false);
        engine::MoveTo(petTransform, glm::vec3(0.0f), SeatMoveSeconds, engine::Space::Local);
        engine::RotateTo(petTransform, NoTurn, SeatTurnSeconds, engine::Space::Local)
            .SetEase(engine::Ease::Linear);
        if (PetAnimationController* animation = pet->Animation()) {
            animation->SetAnimation(PetAnimationController::AnimationKeys::Idle, 0.2f);
        }
    }
    engine::MoveTo(heroTransform, glm::vec3(0.0f), SeatMoveSeconds, engine::Space::Local);
    engine::RotateTo(heroTransform, NoTurn, SeatTurnSeconds, engine::Space::Local)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<BoatController>(this)] {
            // Runs when the turn ends. The ride may have ended meanwhile; without this check the
            // hero would be lent a collider after Dismount had already cleaned up.
            BoatController* boat = self.Get();
            if (boat == nullptr || !boat->isMounted) {
                return;
            }
            boat->AddColliderToPlayer();
            if (engine::ParticleEmitter* vfx = boat->mountVfx.Get()) {
                vfx->Play();
            }
            boat->Shake();
            AudioService::PlaySound(AudioKey::Boat_Mount);
        });
    if (CameraController* camera = cameraController.Get()) {
        // The boat is given before the state that follows it, and the lock comes last. Dismount
        // unlocks before it asks for PlayerFollow.
        camera->SetBoat(&GetTransform());
        camera->SetState(CameraStates::BoatFollow);
        camera->SetIsCanChangeStates(false);
    }
    // A routine left from an earlier ride would see isMounted true again and carry on beside the
    // new one.
    StopRoutine(seatRoutine);
    seatRoutine = StartRoutine(PlayerRotationControll());
    engine::Log::Info("boat '{}': the hero boards", Object().Name());
    // Raised as boarding begins; the hero is still on his way to the seat when listeners hear it.
    OnBoatUse.Raise(true, this);
}

// Repeatedly draws the hero back to the seat's origin and rotation, which corrects any drift
// during the ride.
engine::Routine BoatController::PlayerRotationControll() {
    while (isMounted) {
        co_await engine::WaitSeconds{SeatRoutinePeriod};
        PlayerController* hero = playerController.Get();
        // Tested again because the ride can end during the wait. Once the hero has left the seat,
        // local zero means another place, and the tween would drag him there.
        if (!isMounted || hero == nullptr) {
            break;
        }
        engine::MoveTo(hero->GetTransform(), glm::vec3(0.0f), SeatMoveSeconds,
                       engine::Space::Local);
        engine::RotateTo(hero->GetTransform(), NoTurn, SeatMoveSeconds, engine::Space::Local);
    }
}

// Gives the hero a trigger box modelled on the boat's own trigger collider, with its size scaled
// by LentColliderShare. Without a hero or a source collider nothing is lent.
void BoatController::AddColliderToPlayer() {
    PlayerController* hero = playerController.Get();
    const engine::Collider* own = triggerCollider.Get();
    if (hero == nullptr || own == nullptr) {
        return;
    }
    // The former box goes first, so that the hero does not carry two.
    if (engine::Collider* old = playerTriggerCollider.Get()) {
        engine::Destroy(*old);
    }
    auto& lent = hero->Object().Add<engine::Collider>();
    lent.SetShape(engine::ColliderShape::Box);
    lent.SetTrigger(true);
    lent.SetSize(own->Size() * LentColliderShare);
    // The centre goes through world space because boat and hero have different local axes. With no
    // rotation or scaling, a centre at world (10, 1, 5) and a hero at (10, 2, 5) give a local
    // centre of (0, -1, 0).
    const glm::vec3 worldCenter = own->GetTransform().PointToWorld(own->Center());
    lent.SetCenter(hero->GetTransform().PointToLocal(worldCenter));
    playerTriggerCollider = &lent;
}

void BoatController::Shake() {
    engine::Transform& t = GetTransform();
    engine::ShakeRotation(t, 0.2f, {shakeFactor, 10.0f, 90.0f, true});
    // The scale shake lasts 1 s against 0.2 s for the rotation, so the clean-up hangs on this one.
    engine::ShakeScale(t, 1.0f, engine::Strength(0.15f, 10.0f, 90.0f, true))
        .OnComplete([self = engine::Ref<BoatController>(this)] {
            BoatController* boat = self.Get();
            if (boat == nullptr) {
                return;
            }
            boat->GetTransform().SetLocalScale(glm::vec3(1.0f));
            if (PlayerController* hero = boat->playerController.Get()) {
                // The hero is reset too, because parenting that keeps the world pose changes his
                // local scale when the seat is not at scale 1: boarding at a boat scale of 0.9
                // leaves him at about 1.11.
                hero->GetTransform().SetLocalScale(glm::vec3(1.0f));
            }
        });
}

void BoatController::OnDismountButtonClick(glm::vec3 dismountPosition,
                                           std::function<void()> callback) {
    PlayerController* hero = playerController.Get();
    // Cleared before the move ashore, so that the seat routine does not start another pull towards
    // the seat.
    isMounted = false;
    if (BoatMoveController* move = boatMoveController.Get()) {
        move->SetIsWork(false);
    }
    Shake();
    if (engine::ParticleEmitter* vfx = dismountVfx.Get()) {
        vfx->Play();
    }
    AudioService::PlaySound(AudioKey::Boat_Dismount);
    if (hero == nullptr) {
        return;
    }
    engine::Log::Info("boat '{}': the hero steps off", Object().Name());
    engine::MoveTo(hero->GetTransform(), dismountPosition, SeatMoveSeconds)
        .OnComplete([self = engine::Ref<BoatController>(this), callback = std::move(callback)] {
            if (callback) {
                // Comes before Dismount: the hero is still a child of the seat, cannot walk yet,
                // and the camera is still locked. It runs even if the boat has gone in the
                // meantime.
                callback();
            }
            if (BoatController* boat = self.Get()) {
                boat->Dismount();
            }
        });
}

// Shared end of the ride for the step-off and for a location load. Each part checks its own
// object, so a missing hero, pet or camera does not keep the rest from being restored.
void BoatController::Dismount() {
    PlayerController* hero = playerController.Get();
    // Stopped before the hero changes parent, since its tweens are meant for the seat's local
    // space.
    StopRoutine(seatRoutine);
    if (hero != nullptr) {
        vehicle_riding::ReturnToMainScene(hero->Object());
    }
    // The parent test picks out a pet that really sits in this boat; one spawned during the ride
    // was never seated and is left alone.
    if (PetController* pet = SpawnedPet(); pet != nullptr && petMountPosition.Get() != nullptr &&
                                           pet->GetTransform().Parent() == petMountPosition.Get()) {
        vehicle_riding::ReturnToMainScene(pet->Object());
        // A position taken once, so the pet does not follow a hero who walks on. Without a hero
        // the pet stays where it is.
        const glm::vec3 to =
            hero != nullptr ? hero->GetPosition() : pet->GetTransform().WorldPosition();
        engine::MoveTo(pet->GetTransform(), to, SeatMoveSeconds)
            .OnComplete([ref = engine::Ref<PetController>(pet)] {
                // Steering returns on arrival, so that it does not compete with the tween. The pet
                // may have been removed by then, hence the reference.
                if (PetController* p = ref.Get()) {
                    p->PetAiControll(true);
                }
            });
    }
    if (hero != nullptr) {
        if (PlayerMoveController* walk = hero->playerMoveController.Get()) {
            walk->SetEnabled(true);
        }
    }
    if (CameraController* camera = cameraController.Get()) {
        camera->SetIsCanChangeStates(true);
        camera->SetState(CameraStates::PlayerFollow);
    }
    // There is none to remove when the ride ended before the boarding turn was complete.
    if (engine::Collider* lent = playerTriggerCollider.Get()) {
        engine::Destroy(*lent);
    }
    playerTriggerCollider = nullptr;
    if (hero != nullptr) {
        engine::Log::Info("boat '{}': the hero is ashore at ({:.2f}, {:.2f}, {:.2f})",
                          Object().Name(), hero->GetPosition().x, hero->GetPosition().y,
                          hero->GetPosition().z);
    }
    // Raised last, so listeners find the hero released, walking enabled and the camera back on
    // him.
    OnBoatUse.Raise(false, this);
}
