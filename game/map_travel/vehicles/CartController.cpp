/*
 * Fills in the cart's part of the ride that GroundVehicleBase runs. OnStart does the shared Init
 * first and then sets up the move component; after that the base's Mount and DismountNow call back
 * into the hooks here for the look target, the collider and the sounds. UpdatePlayerSpeed works
 * apart from them, turning the cart's speed into an animation value during a ride.
 */
#include "game/map_travel/vehicles/CartController.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/map_travel/vehicles/VehicleMoveControllers.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/hero/PlayerController.h"

#include <algorithm>

COMPONENT_TYPE_DEFINITION(CartController);

void CartController::OnStart() {
    Init();
    if (CartMoveController* move = cartMoveController.Get()) {
        move->Initialization(*this, speed);
        move->SetIsWork(false);
    }
}

VehicleMoveBase* CartController::MoveComponent() const {
    return cartMoveController.Get();
}

void CartController::TakeHeroLook(PlayerController& hero) {
    if (CharacterAnimationController* animation = hero.AnimationController()) {
        // The nearest point is picked once, at mount, and is not followed afterwards; DismountNow
        // clears it.
        if (LookPointController* look = lookPointController.Get()) {
            animation->SetBodyLookTarget(look->GetClossestPoint(hero.GetTransform()));
        }
    }
}

void CartController::AfterSeat(PlayerController& hero) {
    if (engine::CharacterController* collider = hero.characterController.Get()) {
        collider->SetEnabled(true);
    }
}

void CartController::MountSounds() {
    AudioService::PlaySound(AudioKey::Interactions_Cart_Take);
}

void CartController::Dismount() {
    DismountNow();
}

void CartController::AfterDismount() {
    AudioService::PlaySound(AudioKey::Interactions_Cart_Left);
}

void CartController::UpdatePlayerSpeed(float curSpeed) {
    if (!isMounted) {
        return;
    }
    PlayerController* hero = playerController.Get();
    CharacterAnimationController* animation =
        hero != nullptr ? hero->AnimationController() : nullptr;
    if (animation == nullptr) {
        return;
    }
    // Share of full speed: with speed 4, a curSpeed of 3 gives 0.75 and 6 is held at 1. A speed of
    // 0 gives 0 instead of a division by zero.
    const float fraction = speed > 0.0f ? std::clamp(curSpeed / speed, 0.0f, 1.0f) : 0.0f;
    animation->SetPlayerSpeed(fraction);
}
