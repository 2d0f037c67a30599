/*
 * Drives the truck's own part of riding: what it adds to the shared mount, and a dismount in two
 * stages. Dismount stops the truck and starts the hero's walk; the end of the walk calls
 * DismountImmdeiatly, which ends the ride through DismountNow. The dismounting flag spans both,
 * set by the first and cleared by the second.
 */
#include "game/map_travel/vehicles/PalletTrackController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/map_travel/vehicles/VehicleMoveControllers.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/hero/PlayerController.h"

#include <glm/gtc/quaternion.hpp>

COMPONENT_TYPE_DEFINITION(PalletTrackController);

void PalletTrackController::OnStart() {
    // Read before the truck can be ridden: BeforeMount overwrites the object's layer, and
    // AfterDismount has only this copy to restore.
    defaultLayer = Object().Layer();
    Init();
    if (PalletTrackMoveController* move = palletTrackMoveController.Get()) {
        move->Initialization(*this, speed);
        move->SetIsWork(false);
    }
}

VehicleMoveBase* PalletTrackController::MoveComponent() const {
    return palletTrackMoveController.Get();
}

void PalletTrackController::BeforeMount() {
    Object().SetLayer(transportLayer);
}

void PalletTrackController::TakeHeroLook(PlayerController& hero) {
    if (CharacterAnimationController* animation = hero.AnimationController()) {
        animation->BodyLookControll(false);
    }
}

void PalletTrackController::AfterSeat(PlayerController& hero) {
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation; in local space that means the
    // rotation of the parent, the seat.
    engine::RotateTo(hero.GetTransform(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), SeatSeconds,
                     engine::Space::Local);
}

void PalletTrackController::MountSounds() {
    PlayMountSound();
    PlayEngineLoopSound(true);
}

void PalletTrackController::PlayMountSound() {
    AudioService::PlaySound(AudioKey::Track_Get_In, &GetTransform());
}

void PalletTrackController::PlayDismountSound() {
    AudioService::PlaySound(AudioKey::Track_Get_Out, &GetTransform());
}

void PalletTrackController::PlayEngineLoopSound(bool play) {
    if (play) {
        loopSoundPlayer = AudioPlayerHandle(
            AudioService::PlaySound(AudioKey::Track_Engine_Loop, &GetTransform()));
        return;
    }
    if (AudioPlayer* loop = loopSoundPlayer.Get()) {
        loop->Despawn();
    }
    // With the handle empty a second stop does nothing, which DismountImmdeiatly relies on because
    // Dismount has already stopped the loop before the walk.
    loopSoundPlayer.Reset();
}

void PalletTrackController::Dismount() {
    PlayerController* hero = playerController.Get();
    // isMounted stays true during the walk, so it alone would let a second press start another
    // walk; dismounting prevents that.
    if (!isMounted || dismounting || hero == nullptr) {
        return;
    }
    dismounting = true;
    if (VehicleMoveBase* move = MoveComponent()) {
        move->SetIsWork(false);
    }
    PlayDismountSound();
    PlayEngineLoopSound(false);
    engine::Transform* stepOff = playerDismountPosition.Get();
    if (stepOff == nullptr) {
        DismountImmdeiatly();
        return;
    }
    engine::Log::Info("truck '{}': the hero steps down", Object().Name());
    engine::RotateTo(hero->GetTransform(), stepOff->WorldRotation(), DismountWalkSeconds);
    // The callback holds a Ref and not this, since the truck may be destroyed within the 0.5 s.
    engine::MoveTo(hero->GetTransform(), stepOff->WorldPosition(), DismountWalkSeconds)
        .OnComplete([self = engine::Ref<PalletTrackController>(this)] {
            if (PalletTrackController* truck = self.Get()) {
                truck->DismountImmdeiatly();
            }
        });
}

void PalletTrackController::DismountImmdeiatly() {
    if (!isMounted) {
        // Cleared here too, because a flag left set would make the next ride's Dismount return at
        // once.
        dismounting = false;
        return;
    }
    // A load during the walk: the engine loop is still to be returned.
    PlayEngineLoopSound(false);
    DismountNow();
    dismounting = false;
}

void PalletTrackController::AfterDismount() {
    Object().SetLayer(defaultLayer);
}
