/*
 * Runs the whole ride for ground vehicles: offering the mount button, seating the hero, watching
 * for a standstill to offer the dismount button, and setting him free again. A derived class
 * supplies the move component, the panel events, the animation key and small hooks that Mount and
 * DismountNow call at fixed points. Init must run before a ride, as it finds the hero, the camera
 * and the scene controller. isMounted is the shared state: the level-up, damage and location-load
 * handlers check it before ending a ride, and the button routine lives as long as it is true.
 */
#include "game/map_travel/vehicles/GroundVehicleBase.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/map_travel/vehicles/VehicleMoveControllers.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/progression/levels/PlayerLevelController.h"

void GroundVehicleBase::Init() {
    // A repeated call must not subscribe the handlers again, or one hit or level-up would be
    // handled twice.
    if (initialised) {
        return;
    }
    initialised = true;
    playerController = Singleton::TryGetSingleton<PlayerController>();
    cameraController = Singleton::TryGetSingleton<CameraController>();
    sceneController = Singleton::TryGetSingleton<SceneController>();
    if (PlayerController* hero = playerController.Get()) {
        if (PlayerLevelController* levels = hero->LevelController()) {
            levels->OnLevelUp.Subscribe(*this, [this] {
                if (isMounted) {
                    engine::Log::Info("{} '{}': the hero levelled up, dismount", KindName(),
                                      Object().Name());
                    ForcedDismount();
                }
            });
        }
        if (Damagable* hp = hero->playerDamagable.Get()) {
            hp->OnDamage.Subscribe(*this, [this](float) {
                if (!isMounted) {
                    return;
                }
                if (PlayerController* h = playerController.Get()) {
                    // Completes a tween that is still moving the hero, such as the seat move,
                    // before the dismount begins. Completing a walk can itself end the ride, which
                    // DismountNow allows for by checking isMounted.
                    engine::Tweens::KillTarget(h->GetTransform(), true);
                }
                engine::Log::Info("{} '{}': the hero was hit, dismount", KindName(),
                                  Object().Name());
                ForcedDismount();
            });
        }
    } else if (RunOnce::First(std::string("vehicle-no-hero-") + KindName())) {
        engine::Log::Warning("{} '{}': no hero; it cannot be mounted", KindName(), Object().Name());
    }
    if (InteractableAreaHelper* area = mountInteractableArea.Get()) {
        area->OnObjectAdd.Subscribe(*this, [this](InteractableObjectMarkerBase& marker) {
            if (vehicle_riding::IsHero(marker)) {
                MountAreaEnter();
            }
        });
        area->OnObjectRemove.Subscribe(*this, [this](InteractableObjectMarkerBase& marker) {
            if (vehicle_riding::IsHero(marker)) {
                MountAreaExit();
            }
        });
    }
    if (SceneController* scene = sceneController.Get()) {
        scene->OnLocationLoadStartEvent.Subscribe(*this, [this](int) {
            if (isMounted) {
                engine::Log::Info("{} '{}': a location load starts, dismount", KindName(),
                                  Object().Name());
                OnLoadStart();
            }
        });
    }
    if (VehicleMoveBase* move = MoveComponent()) {
        // The vehicle rests until Mount switches the move component on.
        move->SetIsWork(false);
    }
}

void GroundVehicleBase::OnDestroyed() {
    // The handlers are owned by this component and dropped with it; a rider still aboard is
    // put back into the main scene so that he does not go with the vehicle.
    if (isMounted) {
        if (PlayerController* hero = playerController.Get()) {
            vehicle_riding::ReturnToMainScene(hero->Object());
        }
    }
}

void GroundVehicleBase::MountAreaEnter() {
    if (engine::Transform* anchor = uiPosition.Get()) {
        // Events() gives the panel events of the derived kind, so this code serves different
        // panels. The button holds a Ref, and a press after the vehicle is destroyed does nothing.
        Events().showMount->Raise(*anchor, [self = engine::Ref<GroundVehicleBase>(this)] {
            if (GroundVehicleBase* v = self.Get()) {
                v->Mount();
            }
        });
    }
}

void GroundVehicleBase::MountAreaExit() {
    // During a ride the exit is ignored, because Mount has already hidden the button itself.
    if (!isMounted) {
        Events().hideMount->Raise();
    }
}

void GroundVehicleBase::ControllMountArea(bool value) {
    InteractableAreaHelper* area = mountInteractableArea.Get();
    if (area == nullptr) {
        return;
    }
    // Reporting changes at once while the scale follows over AreaScaleSeconds, so a shrinking area
    // no longer offers the mount. The old scale tween is killed first, or a quick mount and
    // dismount would leave two tweens pulling at the same scale.
    area->isWork = value;
    areaScale.Kill();
    areaScale = engine::ScaleTo(area->GetTransform(), value ? 1.0f : 0.0f, AreaScaleSeconds)
                    .SetEase(engine::Ease::OutBack);
}

void GroundVehicleBase::Mount() {
    PlayerController* hero = playerController.Get();
    CameraController* camera = cameraController.Get();
    engine::Transform* seat = playerPosition.Get();
    VehicleMoveBase* move = MoveComponent();
    // Everything the ride cannot do without is checked before anything is changed, so a refused
    // mount leaves the hero as he was. Being mounted already is refused silently; a missing part
    // is logged once per kind. The camera is optional.
    if (isMounted || hero == nullptr || seat == nullptr || move == nullptr) {
        if (!isMounted && RunOnce::First(std::string("vehicle-cannot-mount-") + KindName())) {
            engine::Log::Warning("{} '{}': no hero, seat or move component; not mounted",
                                 KindName(), Object().Name());
        }
        return;
    }
    BeforeMount();
    if (PlayerMoveController* walk = hero->playerMoveController.Get()) {
        // Walking and its control of the animation speed are handed over for the ride; DismountNow
        // gives both back.
        walk->SetEnabled(false);
        walk->SetIsControllAnimationSpeed(false);
    }
    hero->ControllAreas(false);
    TakeHeroLook(*hero);
    move->SetIsWork(true);
    if (CharacterAnimationController* animation = hero->AnimationController()) {
        animation->SetLayerWeight(0, 1.0f);
        animation->SetLayerWeight(1, 1.0f);
        animation->SetLayerWeight(2, 0.0f);
        if (engine::Animator* animator = animation->animator.Get()) {
            animator->CrossFadeInFixedTime(AnimationKey(), AnimationFade, 0);
        }
    }
    // Keeping the world pose avoids a jump: the hero starts from where he stands and slides to the
    // seat. With an unrotated, unscaled seat at (10, 0, 5) and the hero at (11, 0, 5), his local
    // position runs from (1, 0, 0) to zero. The goal is local, so it holds even if the vehicle is
    // already rolling.
    hero->GetTransform().SetParent(seat, engine::ParentMode::KeepWorld);
    engine::MoveTo(hero->GetTransform(), glm::vec3(0.0f), SeatSeconds, engine::Space::Local);
    AfterSeat(*hero);
    // Must be true before the button routine starts below, since its loop ends as soon as it finds
    // isMounted false.
    isMounted = true;
    ControllMountArea(false);
    Events().hideMount->Raise();
    if (camera != nullptr) {
        camera->SetCart(&move->GetTransform());
        // The state is set before changes are locked; DismountNow goes the other way round,
        // unlocking before it asks for PlayerFollow.
        camera->SetState(CameraStates::CartFollow);
        camera->SetIsCanChangeStates(false);
    }
    engine::Log::Info("{} '{}': mounted", KindName(), Object().Name());
    // Both branches do the same work and differ in order alone, which the derived class chooses.
    if (RoutineBeforeSounds()) {
        // After a quick dismount and remount the previous ride's routine may still be waiting for
        // its next frame; it would find isMounted true again and run beside the new one.
        StopRoutine(dismountRoutine);
        dismountRoutine = StartRoutine(DismountButtonRoutine());
        MountSounds();
    } else {
        MountSounds();
        StopRoutine(dismountRoutine);
        dismountRoutine = StartRoutine(DismountButtonRoutine());
    }
}

void GroundVehicleBase::DismountNow() {
    PlayerController* hero = playerController.Get();
    // Makes a second call harmless, for instance when a button press and a forced dismount fall
    // together.
    if (!isMounted || hero == nullptr) {
        return;
    }
    // Completed while the hero is still seated: the seat move ends at the seat.
    engine::Tweens::KillTarget(hero->GetTransform(), true);
    if (!isMounted) {
        return; // a completed walk already dismounted
    }
    if (PlayerMoveController* walk = hero->playerMoveController.Get()) {
        walk->SetEnabled(true);
        walk->SetIsControllAnimationSpeed(true);
    }
    if (VehicleMoveBase* move = MoveComponent()) {
        move->SetIsWork(false);
    }
    if (CharacterAnimationController* animation = hero->AnimationController()) {
        animation->SetBodyLookTarget(nullptr);
    }
    // Detached with his world pose kept, so the hero stays where the seat had him instead of
    // taking his local position as a world one.
    hero->GetTransform().SetParent(nullptr, engine::ParentMode::KeepWorld);
    if (CharacterAnimationController* animation = hero->AnimationController()) {
        animation->SetAnimation(AnimationKeys::Run);
    }
    // The button routine ends at its next check without touching the panel, so the dismount button
    // has to be hidden here.
    isMounted = false;
    ControllMountArea(true);
    dismountShown = false;
    Events().hideDismount->Raise();
    if (CameraController* camera = cameraController.Get()) {
        camera->SetIsCanChangeStates(true);
        camera->SetState(CameraStates::PlayerFollow);
    }
    hero->ControllAreas(true);
    // The hero has travelled with his areas off, so they are brought up to date for the place
    // where he now stands.
    hero->UpdateAreas();
    vehicle_riding::ReturnToMainScene(hero->Object());
    engine::Log::Info("{} '{}': dismounted at ({:.2f}, {:.2f}, {:.2f})", KindName(),
                      Object().Name(), hero->GetPosition().x, hero->GetPosition().y,
                      hero->GetPosition().z);
    // Runs last, when the hero is free, isMounted is false and the camera is back on him.
    AfterDismount();
}

// Polls the move component once a frame and raises an event when the state changes, not on each
// frame. If the vehicle stops at frame 10 and rolls again at frame 50, the button is shown at 10,
// left alone from 11 to 49 and hidden at 50.
engine::Routine GroundVehicleBase::DismountButtonRoutine() {
    dismountShown = false;
    while (isMounted) {
        const VehicleMoveBase* move = MoveComponent();
        // A missing move component counts as standing still, so the hero can still get off.
        const bool moving = move != nullptr && move->IsMove();
        if (!moving && !dismountShown) {
            if (engine::Transform* anchor = uiPosition.Get()) {
                Events().showDismount->Raise(*anchor,
                                             [self = engine::Ref<GroundVehicleBase>(this)] {
                                                 if (GroundVehicleBase* v = self.Get()) {
                                                     v->Dismount();
                                                 }
                                             });
            }
            dismountShown = true;
        } else if (moving && dismountShown) {
            Events().hideDismount->Raise();
            dismountShown = false;
        }
        co_await engine::NextFrame{};
    }
}
