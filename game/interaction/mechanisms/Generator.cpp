/*
 * Lets the hero start a machine once, then keeps it running for good. Area events show or hide the
 * use button, its press goes through StartAnimation into SceneRoutine, and the end of that routine
 * starts the running loop, raises the scene event and saves. A record loaded as activated skips
 * the scene and joins the same path at the running loop and the event. The area handlers and
 * StartAnimation share the flags inScene and saveData.isActivated: either one being set turns them
 * away, so the scene cannot overlap itself or run again.
 */
#include "game/interaction/mechanisms/Generator.h"

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/movement/PlayerMoveController.h"

// The record has to be loaded before the area handlers are subscribed, since they read isActivated
// to decide whether the button may appear.
void Generator::OnStart() {
    player = Singleton::TryGetSingleton<PlayerController>();
    if (PlayerController* hero = player.Get()) {
        heroDeath = hero->OnDeath.SubscribeScoped([this] {
            if (heroInArea) {
                heroInArea = false;
                UIController::InvokeOnHideActivateUI();
            }
        });
    }
    if (engine::VirtualCamera* own = camera.Get()) {
        own->SetPriority(CameraPriority);
    }
    SetCameraActive(false);
    if (uniqueIdentificator.empty()) {
        engine::Log::Error("generator '{}': no unique id; its activation is not remembered",
                           Object().Name());
    } else {
        saveData = SaveLoadSystem::Load<SaveData>(uniqueIdentificator);
    }
    if (saveData.isActivated) {
        engine::Log::Info("generator '{}': activated in an earlier run, it runs", Object().Name());
        StopArea();
        GeneratorAnimation();
        // The delayed call holds a Ref rather than a bare pointer, so a generator destroyed within
        // the 0.1 s is found missing instead of being dereferenced.
        engine::Ref<Generator> self(this);
        engine::Tweens::After(LoadedEffectsDelay, [self] {
            if (Generator* generator = self.Get()) {
                engine::Log::Info("generator '{}': its effects replay, {} call(s)",
                                  generator->Object().Name(),
                                  generator->onActivateGenerator.Size());
                // This is the same event that ends SceneRoutine, so whatever is wired to it must
                // cope with being called again after a load.
                generator->onActivateGenerator.Raise();
            }
        }).SetTarget(*this);
    }
    PlayerController* hero = player.Get();
    CharacterAnimationController* animation =
        hero != nullptr ? hero->AnimationController() : nullptr;
    if (AnimCatcher* relay = animation != nullptr ? animation->GetAnimCatcher() : nullptr) {
        // Kept so that OnDestroyed unsubscribes from the very relay the tokens came from, without
        // going through the hero again.
        catcher = relay;
        tryToken = relay->OnGeneratorPullTry.Subscribe(*this, [this] {
            AudioService::PlaySound(AudioKey::Generator_Pull_Try, &GetTransform());
        });
        successToken = relay->OnGeneratorPullSuccess.Subscribe(*this, [this] {
            AudioService::PlaySound(AudioKey::Generator_Pull_Succes, &GetTransform());
        });
    }
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        addToken = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnAreaAdd(marker); });
        removeToken = area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnAreaRemove(marker); });
    } else {
        engine::Log::Error("generator '{}': no area; the hero cannot start it", Object().Name());
    }
}

void Generator::OnDestroyed() {
    heroDeath.Reset();
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->OnObjectAdd.Unsubscribe(addToken);
        area->OnObjectRemove.Unsubscribe(removeToken);
    }
    if (AnimCatcher* relay = catcher.Get()) {
        relay->OnGeneratorPullTry.Unsubscribe(tryToken);
        relay->OnGeneratorPullSuccess.Unsubscribe(successToken);
    }
    for (engine::Tween& shake : modelAnimationTweeens) {
        shake.Kill();
    }
}

void Generator::OnAreaAdd(InteractableObjectMarkerBase& marker) {
    // HeroOf gives null for a marker that is not the hero's, so other objects crossing the area
    // leave the button alone.
    if (saveData.isActivated || inScene || PlayerController::HeroOf(marker) == nullptr) {
        return;
    }
    heroInArea = true;
    engine::Transform* anchor = uiPosition.Get();
    // Without a uiPosition the button is shown at the generator itself. The press handler checks a
    // Ref because the button may still hold it after the generator is gone.
    UIController::InvokeOnShowActivateUI(anchor != nullptr ? *anchor : GetTransform(),
                                         [self = engine::Ref<Generator>(this)] {
                                             if (Generator* generator = self.Get()) {
                                                 generator->StartAnimation();
                                             }
                                         });
}

void Generator::OnAreaRemove(InteractableObjectMarkerBase& marker) {
    if (saveData.isActivated || inScene || PlayerController::HeroOf(marker) == nullptr) {
        return;
    }
    heroInArea = false;
    UIController::InvokeOnHideActivateUI();
}

void Generator::StopArea() {
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->isWork = false;
        engine::ScaleTo(area->GetTransform(), 0.0f, AreaHideSeconds);
    }
}

void Generator::SetCameraActive(bool value) {
    if (engine::VirtualCamera* own = camera.Get()) {
        own->Object().SetActive(value);
    }
}

void Generator::StartAnimation() {
    if (inScene || saveData.isActivated) {
        return;
    }
    // SceneRoutine uses the hero unchecked up to its first wait and relies on this test.
    if (player.Get() == nullptr) {
        engine::Log::Error("generator '{}': no hero to pull it", Object().Name());
        return;
    }
    inScene = true;
    StartRoutine(SceneRoutine());
}

engine::Routine Generator::SceneRoutine() {
    engine::Log::Info("generator '{}': the hero pulls it", Object().Name());
    PlayerController* hero = player.Get();
    SetCameraActive(true);
    UIController::InvokeOnHideActivateUI();
    if (PlayerMoveController* mover = hero->playerMoveController.Get()) {
        mover->SetIsWork(false);
    }
    hero->PlayerAIControll(false);
    hero->ControllAreas(false);
    if (engine::Transform* point = interactablePoint.Get()) {
        engine::MoveTo(hero->GetTransform(), point->WorldPosition(), MoveSeconds);
        engine::RotateTo(hero->GetTransform(), point->WorldRotation(), MoveSeconds);
    }
    // The area shrinks over the same 0.5 s as the move, so it has closed by the time the pull
    // begins.
    StopArea();
    co_await engine::WaitSeconds{MoveSeconds};

    // The hero may have been destroyed during the wait, so the pointer is fetched again after each
    // suspension instead of being reused.
    hero = player.Get();
    CharacterAnimationController* animation =
        hero != nullptr ? hero->AnimationController() : nullptr;
    if (engine::Animator* animator = animation != nullptr ? animation->animator.Get() : nullptr) {
        animation->SetLayerWeight(0, 0.0f);
        animation->SetLayerWeight(1, 0.0f);
        animation->SetLayerWeight(PullLayer, 1.0f);
        // A zero result is treated as a missing state. It only costs the animation: the scene
        // still waits animationTime and activates the generator.
        if (animator->CrossFade(animationKey, PullCrossFade) == 0) {
            engine::Log::Warning("generator '{}': the hero's animator has no state '{}'",
                                 Object().Name(), animationKey);
        }
    }
    co_await engine::WaitSeconds{animationTime};

    // Set before inScene is cleared below, so at no moment are both flags false and a press able
    // to start the scene again. A hero lost during the pull does not prevent the activation.
    saveData.isActivated = true;
    GeneratorAnimation();
    hero = player.Get();
    if (hero != nullptr) {
        if (PlayerMoveController* mover = hero->playerMoveController.Get()) {
            mover->SetIsWork(true);
        }
        hero->PlayerAIControll(true);
        hero->ControllAreas(true);
        hero->UpdateAreas();
        if (CharacterAnimationController* ending = hero->AnimationController()) {
            ending->SetAnimation(AnimationKeys::Run);
        }
    }
    SetCameraActive(false);
    inScene = false;
    engine::Log::Info("generator '{}': activated, onActivateGenerator makes {} call(s)",
                      Object().Name(), onActivateGenerator.Size());
    onActivateGenerator.Raise();
    Save();
}

engine::RoutineHandle Generator::GeneratorAnimation() {
    // Stopping the earlier loop first keeps a repeated call from leaving two loops that kill each
    // other's shakes.
    StopRoutine(runningLoop);
    runningLoop = StartRoutine(RunningLoop());
    return runningLoop;
}

engine::Routine Generator::RunningLoop() {
    running = true;
    AudioService::PlaySound(AudioKey::Generator_Work_Loop, &GetTransform());
    while (true) {
        // The old shake is killed before the next one starts, so two tweens never turn the model
        // at once and the list holds at most one entry.
        for (engine::Tween& shake : modelAnimationTweeens) {
            shake.Kill();
        }
        modelAnimationTweeens.clear();
        if (engine::Transform* shaken = model.Get()) {
            engine::ShakeOptions options;
            options.strength = glm::vec3(ShakeStrength);
            options.vibrato = ShakeVibrato;
            options.randomness = ShakeRandomness;
            // Without a fade-out each shake keeps its strength to the end, where the next one
            // takes over, instead of dying down every second.
            options.fadeOut = false;
            modelAnimationTweeens.push_back(engine::ShakeRotation(*shaken, ShakeSeconds, options));
        }
        co_await engine::WaitSeconds{ShakeSeconds};
    }
}

void Generator::Save() {
    if (uniqueIdentificator.empty()) {
        return;
    }
    SaveLoadSystem::Save(uniqueIdentificator, saveData);
    // The doors it opens come back from this record alone.
    SaveLoadSystem::ForseSave();
}
