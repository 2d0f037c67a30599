#pragma once
// CharacterAnimationController: what game code asks of a character's animation. Code never names
// animator states: it asks for an AnimationKeys member, and the controller cross-fades every
// animator layer to the state of that name, tweens the layer weights the key asks for (a new
// request for a layer replaces the running one, and so does SetLayerWeight), decides whether the
// upper body keeps looking at its target, and lets the attack-speed perks drive the animator's two
// speed parameters.
//
// When it wakes it takes its animator, clip relay and look points from its own object or its
// descendants where the editor left them empty, and (with isOverrideAnimation) gives the animator
// a clip override set of its own, so that ChangeAnimation changes this character only. When the
// animator is given another controller it drops that set; a new one is made over the new
// controller at once, with the replacements whose slots it still has, so AnimatorOverride is
// always the set the animator plays.
//
// Upper-body look, once per animator step, in the first IK pass of the step (whichever layers
// are weighted; a second pass in the same step does nothing, or the look would drift twice as
// fast): the spine target (an object made under the head point by Initialization) drifts toward
// bodyLookTarget, or back to one unit ahead, by clamp01(frame time x 5) of the remaining way;
// while isLookToTarget the spine bone ("Spine", below the animator) looks from the head point
// toward it, and the model turns about the vertical toward it at the root's height.

#include "engine/animation/Animator.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/player/animation/AnimationData.h"
#include "game/player/animation/AnimationKeys.h"

#include <cstdint>
#include <map>
#include <memory>

class AnimCatcher;
class LookPointController;
class Modifier;

class CharacterAnimationController final : public engine::Component {
public:
    static constexpr float DefaultCrossFade = 0.1f;
    static constexpr float LayerWeightSeconds = 0.5f;
    static constexpr const char* SpineBone = "Spine";

    // Editor-set.
    bool isOverrideAnimation = true;
    engine::AssetRef<AnimationData> animationData;
    engine::Ref<engine::Animator> animator;
    engine::Ref<AnimCatcher> animCatcher;
    engine::Ref<LookPointController> lookPointController;

    void OnWake() override;

    // Binds the look to `rootTransform` and the attack-speed perks (the hero's; other characters
    // pass none). Without a melee perk nothing is bound, the ranged one included.
    void Initialization(engine::Transform& rootTransform, Modifier* meleeAttackSpeed,
                        Modifier* rangeAttackSpeed);

    void SetAnimation(AnimationKeys key, float crossFadeTime = DefaultCrossFade);
    void SetPlayerSpeed(float speed);
    // At once, replacing a running change of that layer.
    void SetLayerWeight(int layer, float weight);
    void SetBodyLookTarget(engine::Transform* target) { bodyLookTarget = target; }
    engine::Transform* BodyLookTarget() const { return bodyLookTarget.Get(); }
    void BodyLookControll(bool value) { isLookToTarget = value; }
    // Replaces the clip of the key's slot in this character's override set (nothing without one;
    // a key without a slot name is logged).
    void ChangeAnimation(AnimationKeys key, engine::AssetRef<engine::AnimationClip> clip);
    void ChangeAnimToRandom(AnimationKeys key);

    bool IsCanChangeAnimations() const { return isCanChangeAnimations; }
    void SetIsCanChangeAnimations(bool value) { isCanChangeAnimations = value; }
    AnimCatcher* GetAnimCatcher() const { return animCatcher.Get(); }
    const std::shared_ptr<engine::AnimatorOverrideController>& AnimatorOverride() const {
        return animatorOverrideOverride;
    }
    bool IsLookToTarget() const { return isLookToTarget; }
    engine::Transform* HeadPoint() const { return headPoint.Get(); }
    engine::Transform* GeneratedSpineLookTarget() const { return generatedSpineLookTarget.Get(); }

    FIELDS_FRIEND(CharacterAnimationController);

private:
    void SetMeleeAtkSpeedModifier(float value);
    void SetRangeAtkSpeedModifier(float value);
    void LookPass(engine::Animator& playing);
    // Gives the animator a fresh override set over its controller, keeping `kept`'s replacements
    // whose slots the controller has.
    void MakeOverride(engine::Animator& playing, const engine::AnimatorOverrideController* kept);

    std::shared_ptr<engine::AnimatorOverrideController> animatorOverrideOverride;
    engine::Ref<engine::Transform> bodyLookTarget;
    engine::Ref<engine::Transform> headPoint;
    engine::Ref<engine::Transform> generatedSpineLookTarget;
    engine::Ref<engine::Transform> root;
    bool isLookToTarget = true;
    bool isCanChangeAnimations = false;
    std::int64_t lookedInStep = -1;
    std::map<int, engine::Tween> layerWeightChangeTweens;
};
RECORD_FIELDS(CharacterAnimationController, isOverrideAnimation, animationData, animator,
              animCatcher, lookPointController);
