/*
 * Runs the hero's celebrations as coroutines: the Play methods only start one, and the routine
 * then waits, poses and turns the hero and switches the camera through small helpers that skip a
 * missing part. Initialization has to come first, since it fills the Refs those helpers read and
 * makes the subscriptions. The level-up events only flip isLevelUpProcess, which
 * CelebrationRoutine reads once, after its pose, to decide whether it gives camera and control
 * back.
 */
#include "game/player/emotions/PlayerEmotions.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/ModifiersHelpData.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <stdexcept>
#include <string>

void PlayerEmotions::Initialization(PlayerController* player,
                                    PlayerStateController* stateController,
                                    CharacterAnimationController* animationController) {
    playerController = engine::Ref<PlayerController>(player);
    playerStateController = engine::Ref<PlayerStateController>(stateController);
    characterAnimationController = engine::Ref<CharacterAnimationController>(animationController);
    cameraController =
        engine::Ref<CameraController>(Singleton::TryGetSingleton<CameraController>());
    // Dropping the earlier subscriptions first lets Initialization run again without one upgrade
    // starting two effects.
    Unsubscribe();
    // The player's own perks come first; the singleton is asked only when there is no player or
    // the player has none.
    Modifiers* perks = player != nullptr ? player->GetModifiers() : nullptr;
    if (perks == nullptr) {
        perks = Singleton::TryGetSingleton<Modifiers>();
    }
    if (perks != nullptr) {
        // The callback is handed on and runs at the end of UpgradeRoutine, so whoever reported the
        // upgrade hears back after about 0.5 + 1.5 = 2 s.
        upgradeSubscription = perks->OnModifierUpgraded.SubscribeScoped(
            [this](ModifierKey key, float added, const Modifiers::UpgradeCallback& callback) {
                PlayUpgradeAnimation(key, added, callback);
            });
    }
    levelUpStart = StaticEventBus::OnLevelUpAnimationStart.Subscribe(
        *this, [this] { isLevelUpProcess = true; });
    levelUpEnd = StaticEventBus::OnLevelUpAnimationEnd.Subscribe(
        *this, [this] { isLevelUpProcess = false; });
}

void PlayerEmotions::OnDestroyed() {
    Unsubscribe();
}

// Runs both before Initialization subscribes and on destruction. The tokens start at 0 and go back
// to 0 here, so 0 stands for no subscription.
void PlayerEmotions::Unsubscribe() {
    StaticEventBus::OnLevelUpAnimationStart.Unsubscribe(levelUpStart);
    StaticEventBus::OnLevelUpAnimationEnd.Unsubscribe(levelUpEnd);
    levelUpStart = levelUpEnd = 0;
    upgradeSubscription.Reset();
}

void PlayerEmotions::PlayPowerfulAnimation() {
    // The true flag allows the routine to stop early during a level-up; the empty callback means
    // nothing is lost when it does.
    StartRoutine(CelebrationRoutine(AnimationKeys::LevelUp, true, {}));
}

void PlayerEmotions::PlayHappyJumpAnimation(std::function<void()> OnAnimationEnd) {
    StartRoutine(
        CelebrationRoutine(AnimationKeys::QuestComplete, false, std::move(OnAnimationEnd)));
}

void PlayerEmotions::PlayUpgradeAnimation(ModifierKey modifierKey, float /*modifierAddValue*/,
                                          std::function<void()> callback) {
    StartRoutine(UpgradeRoutine(modifierKey, std::move(callback)));
}

// The callback is taken by value because the coroutine outlives the call that started it. Without
// an early stop, control returns after about 0.1 + 1.8 = 1.9 s.
engine::Routine PlayerEmotions::CelebrationRoutine(AnimationKeys pose, bool stopInLevelUp,
                                                   std::function<void()> onEnd) {
    GiveControl(false);
    co_await engine::WaitSeconds{ControlDelay};
    Pose(pose, CharacterAnimationController::DefaultCrossFade);
    FaceCamera();
    SetCamera(CameraStates::NewWeapon);
    co_await engine::WaitSeconds{PoseSeconds};
    // Only the flag's value at this moment counts: a level-up that began and ended during the pose
    // does not stop the routine. Leaving here also skips the Run animation and onEnd.
    if (stopInLevelUp && isLevelUpProcess) {
        co_return;
    }
    SetCamera(CameraStates::PlayerFollow);
    if (CharacterAnimationController* animation = characterAnimationController.Get()) {
        animation->SetAnimation(AnimationKeys::Run);
    }
    GiveControl(true);
    if (onEnd) {
        onEnd();
    }
}

// Control is never touched here, and the callback runs last, once Run has been requested, so its
// owner can switch the camera without this routine changing it afterwards.
engine::Routine PlayerEmotions::UpgradeRoutine(ModifierKey modifierKey,
                                               std::function<void()> callback) {
    AudioService::PlaySound(AudioKey::PlayerUpgrade_Choice);
    co_await engine::WaitSeconds{UpgradeDelay};
    SpawnUpgradeEffect(modifierKey);
    Pose(AnimationKeys::QuestComplete, UpgradeCrossFade);
    FaceCamera();
    SetCamera(CameraStates::NewWeapon);
    AudioService::PlaySound(AudioKey::PlayerUpgrade_Apply);
    co_await engine::WaitSeconds{UpgradeSeconds};
    if (CharacterAnimationController* animation = characterAnimationController.Get()) {
        animation->SetAnimation(AnimationKeys::Run);
    }
    if (callback) {
        callback();
    }
}

void PlayerEmotions::Pose(AnimationKeys key, float crossFade) {
    PoseHero(playerStateController.Get(), characterAnimationController.Get(), key, crossFade);
}

void PlayerEmotions::PoseHero(PlayerStateController* states,
                              CharacterAnimationController* animation, AnimationKeys key,
                              float crossFade) {
    // The state change comes before the animation, so that an animation started by the new state
    // does not replace the pose. A driver with no states is passed over, and a logic_error is
    // caught so the pose still plays.
    if (states != nullptr && !states->States().empty()) {
        try {
            states->SetState(StatesEnum::Idle, 0.0f);
        } catch (const std::logic_error& error) {
            engine::Log::Warning("the hero's states cannot be posed: {}", error.what());
        }
    }
    if (animation != nullptr) {
        animation->SetBodyLookTarget(nullptr);
        animation->SetAnimation(key, crossFade);
    }
}

void PlayerEmotions::FaceCamera() {
    const PlayerController* hero = playerController.Get();
    const CameraController* camera = cameraController.Get();
    const engine::CameraView* view = camera != nullptr ? camera->MainCamera() : nullptr;
    if (hero == nullptr || view == nullptr) {
        return;
    }
    engine::Transform& body = hero->GetTransform();
    // With the hero at the origin and the camera at (3, 5, 4), the flattened direction is (3, 0,
    // 4), which normalizes to (0.6, 0, 0.8).
    glm::vec3 direction = view->GetTransform().WorldPosition() - body.WorldPosition();
    direction.y = 0.0f;
    // A camera straight above the hero gives no way to turn.
    if (glm::length(direction) < 1e-4f) {
        return;
    }
    // Normalizing divides by the length, which the check above keeps away from zero.
    engine::RotateTo(body, engine::LookRotation(glm::normalize(direction)), FaceCameraSeconds);
}

void PlayerEmotions::SetCamera(CameraStates state) {
    if (CameraController* camera = cameraController.Get()) {
        camera->SetState(state);
    }
}

void PlayerEmotions::GiveControl(bool isEnable) {
    if (PlayerController* hero = playerController.Get()) {
        hero->PlayerAIControll(isEnable);
    }
}

// The perk texts asset names the effect's prefab; the running game's content folder reads it. A
// perk without an effect shows none; a perk without a row, or a folder that cannot give the
// prefab, is a fault of the content, said once, and the celebration goes on without it.
void PlayerEmotions::SpawnUpgradeEffect(ModifierKey modifierKey) {
    // Without the shared table, the one held by the hero's own perks is used; help stays null if
    // that is missing too.
    const ModifiersHelpData* help = Singleton::TryGetSingleton<ModifiersHelpData>();
    if (help == nullptr) {
        const PlayerController* hero = playerController.Get();
        const Modifiers* perks = hero != nullptr ? hero->GetModifiers() : nullptr;
        help = perks != nullptr ? perks->help.get() : nullptr;
    }
    const int key = static_cast<int>(modifierKey);
    // The key holds the perk's number, so each perk gets its own warning. The three failures below
    // share it, so a perk that has already warned about one stays quiet about the others.
    const std::string once = "emotions: perk effect " + std::to_string(key);
    std::string path;
    try {
        // A missing table gives an empty path and so ends quietly below, like a perk without an
        // effect; only a missing row throws.
        path = help != nullptr ? help->GetModifierVfxByKey(modifierKey) : std::string();
    } catch (const std::out_of_range&) {
        if (RunOnce::First(once)) {
            engine::Log::Warning("emotions: perk {} has no presentation row; its upgrade shows no "
                                 "effect",
                                 key);
        }
        return;
    }
    if (path.empty()) {
        return;
    }
    engine::ContentFolder* content = engine::ContentFolder::Current();
    const engine::SceneObject* effectTemplate = nullptr;
    try {
        // LoadPrefab returns a reference, so a null template can only mean that there is no
        // current content folder; a prefab that cannot be read arrives as a ContentError instead.
        effectTemplate = content != nullptr ? &content->LoadPrefab(path) : nullptr;
    } catch (const engine::ContentError& error) {
        if (RunOnce::First(once)) {
            engine::Log::Warning("emotions: the effect of perk {} cannot be read: {}", key,
                                 error.what());
        }
        return;
    }
    if (effectTemplate == nullptr) {
        if (RunOnce::First(once)) {
            engine::Log::Warning("emotions: no content folder to read the effect of perk {}", key);
        }
        return;
    }
    const PlayerController* hero = playerController.Get();
    // With no hero to ask, the effect appears at this component's own position.
    const glm::vec3 at = hero != nullptr ? hero->GetPosition() : GetTransform().WorldPosition();
    // The quaternion takes w first, so this is the identity: the effect does not take on the
    // hero's facing.
    engine::SceneObject& made =
        engine::Clone(*effectTemplate, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    lastUpgradeEffect = engine::Ref<engine::SceneObject>(&made);
    // Nothing else ever takes it away: it goes once its emitter has played (an effect without
    // one keeps an emitter's default time).
    const engine::ParticleEmitter* emitter = made.FindInChildren<engine::ParticleEmitter>(true);
    engine::Destroy(made, emitter != nullptr ? emitter->Duration() : UpgradeEffectFallbackSeconds);
}
