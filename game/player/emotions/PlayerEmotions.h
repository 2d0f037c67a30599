#pragma once
// PlayerEmotions: the hero's short celebrations, frame-stepped routines on the hero's object.
// Initialization (by the hero's controller) stores the hero's parts and the camera service,
// plays the perk-upgrade effect whenever the hero's perks report an upgrade, and follows the
// level-up animation's start and end. Destroyed, it lets go of all three subscriptions.
//
// "Face the camera": turn the hero in 0.5 s to look at the main camera's position taken at the
// hero's own height (a turn about the vertical axis only). "Pose": force the state driver to
// Idle with no hold (which ends what ran and starts the run state), clear the upper body's look
// target, play the animation.
//
// - Show-off pose (PlayPowerfulAnimation): control taken from the player at once; 0.1 s later
//   pose with LevelUp, face the camera, camera NewWeapon; 1.8 s later camera PlayerFollow, Run
//   and control back, unless the level-up animation runs: the level-up flow then gives camera
//   and control back itself, and both stay as the pose left them.
// - Happy jump (PlayHappyJumpAnimation): the same with QuestComplete, always ending with camera
//   PlayerFollow, Run and control back, then OnAnimationEnd.
// - Perk-upgrade effect (PlayUpgradeAnimation): sound PlayerUpgrade_Choice at once; 0.5 s later
//   the perk's effect at the hero's position (the perk texts asset names its prefab), pose with
//   QuestComplete cross-faded in 0.001, face the camera, camera NewWeapon, sound
//   PlayerUpgrade_Apply; 1.5 s later Run, then the callback. It neither takes nor gives control
//   and leaves the camera in NewWeapon: the callback's owner switches it back. The effect is
//   destroyed once its emitter's duration has passed.
//
// Celebrations are not guarded against each other: one started while another runs interleaves
// with it, and the last camera request and control switch win. A missing part (no camera
// service, no state driver) skips what needs it; a missing callback is skipped.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/player/animation/AnimationKeys.h"
#include "game/player/camera/CameraStateBase.h"
#include "game/progression/perks/ModifierKey.h"

#include <functional>

namespace engine {
class SceneObject;
}
class CameraController;
class CharacterAnimationController;
class PlayerController;
class PlayerStateController;

class PlayerEmotions final : public engine::Component {
public:
    static constexpr float ControlDelay = 0.1f;
    static constexpr float PoseSeconds = 1.8f;
    static constexpr float FaceCameraSeconds = 0.5f;
    static constexpr float UpgradeDelay = 0.5f;
    static constexpr float UpgradeSeconds = 1.5f;
    static constexpr float UpgradeCrossFade = 0.001f;
    static constexpr float UpgradeEffectFallbackSeconds = 5.0f;

    void Initialization(PlayerController* player, PlayerStateController* stateController,
                        CharacterAnimationController* animationController);
    void OnDestroyed() override;

    void PlayPowerfulAnimation();
    void PlayHappyJumpAnimation(std::function<void()> OnAnimationEnd = {});
    // `modifierAddValue` is not used.
    void PlayUpgradeAnimation(ModifierKey modifierKey, float modifierAddValue,
                              std::function<void()> callback = {});

    bool IsLevelUpProcess() const { return isLevelUpProcess; }
    // Turns the hero to the camera in FaceCameraSeconds (the level-up sequence uses it too).
    void FaceCamera();
    // Forces the state driver to Idle (a driver that cannot take it is logged and left), clears
    // the body-look target and plays the pose; either part may be missing. The celebrations and
    // the level-up sequence pose the hero this way.
    static void PoseHero(PlayerStateController* states, CharacterAnimationController* animation,
                         AnimationKeys key, float crossFade);
    // The perk effect spawned last (null before one, or once it is gone).
    engine::SceneObject* LastUpgradeEffect() const { return lastUpgradeEffect.Get(); }

private:
    engine::Routine CelebrationRoutine(AnimationKeys pose, bool stopInLevelUp,
                                       std::function<void()> onEnd);
    engine::Routine UpgradeRoutine(ModifierKey modifierKey, std::function<void()> callback);
    void Pose(AnimationKeys key, float crossFade);
    void SetCamera(CameraStates state);
    void GiveControl(bool isEnable);
    void SpawnUpgradeEffect(ModifierKey modifierKey);
    void Unsubscribe();

    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerStateController> playerStateController;
    engine::Ref<CharacterAnimationController> characterAnimationController;
    engine::Ref<CameraController> cameraController;
    bool isLevelUpProcess = false;
    engine::EventToken levelUpStart = 0;
    engine::EventToken levelUpEnd = 0;
    engine::ScopedSubscription upgradeSubscription;
    engine::Ref<engine::SceneObject> lastUpgradeEffect;
};
RECORD_NO_FIELDS(PlayerEmotions);
