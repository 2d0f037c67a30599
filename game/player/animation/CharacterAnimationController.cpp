/*
 * Turns requests for animation keys into cross-fades, layer weight tweens and clip replacements on
 * one animator, and steers the spine and the model toward a drifting look target. OnWake finds the
 * animator, makes its override set and hooks the IK pass; Initialization then makes the spine
 * target, without which the look pass does nothing. SetAnimation and BodyLookControll write the
 * same look flag, so the later call decides what the next pass does. SetAnimation and
 * SetLayerWeight share the map of weight tweens, which holds the latest tween for a layer.
 */
#include "game/player/animation/CharacterAnimationController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/tools/EnumExtensions.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/progression/perks/ModifierKey.h"

#include <glm/geometric.hpp>

#include <algorithm>

void CharacterAnimationController::OnWake() {
    // The flag starts false, so a SetAnimation call made before waking is dropped, not queued.
    isCanChangeAnimations = true;
    if (animator.Get() == nullptr) {
        animator = Object().FindInChildren<engine::Animator>(true);
    }
    if (animCatcher.Get() == nullptr) {
        animCatcher = Object().FindInChildren<AnimCatcher>(true);
    }
    if (lookPointController.Get() == nullptr) {
        lookPointController = Object().FindInChildren<LookPointController>(true);
    }
    engine::Animator* playing = animator.Get();
    if (playing == nullptr) {
        engine::Log::Warning("'{}': no animator for its animation controller", Object().Name());
        return;
    }
    MakeOverride(*playing, nullptr);
    playing->OnIkPass.Subscribe(*this, [this](engine::Animator& a, int) { LookPass(a); });
    playing->OnControllerChanged.Subscribe(*this, [this](engine::Animator& a) {
        // The local pointer keeps the old set alive while its replacements are copied. The member
        // is cleared first because MakeOverride returns early when the new controller is null;
        // ChangeAnimation then finds no set and does nothing, instead of editing one that belongs
        // to the previous controller.
        const std::shared_ptr<engine::AnimatorOverrideController> old = animatorOverrideOverride;
        animatorOverrideOverride = nullptr;
        MakeOverride(a, old.get());
    });
}

void CharacterAnimationController::MakeOverride(engine::Animator& playing,
                                                const engine::AnimatorOverrideController* kept) {
    if (!isOverrideAnimation || !playing.controller) {
        return;
    }
    auto made = std::make_shared<engine::AnimatorOverrideController>();
    made->controller = playing.controller;
    if (kept != nullptr) {
        // A weapon's clip in its attack slot stays there across a controller change.
        for (const engine::AnimationClipOverride& entry : kept->overrides) {
            // The result is ignored: a replacement whose slot the new controller lacks is dropped,
            // and it does not return if the earlier controller is set again later.
            made->Replace(entry.slot, entry.clip);
        }
    }
    animatorOverrideOverride = made;
    // The member and the animator share this one set, so a later Replace through the member
    // reaches what the animator plays.
    playing.SetOverride(std::move(made));
}

// Call it once per character: each call that finds a head point creates another spine target
// object.
void CharacterAnimationController::Initialization(engine::Transform& rootTransform,
                                                  Modifier* meleeAttackSpeed,
                                                  Modifier* rangeAttackSpeed) {
    LookPointController* points = lookPointController.Get();
    if (points != nullptr) {
        // The look points follow the root, not the animated model.
        points->GetTransform().SetParent(&rootTransform);
    }
    root = rootTransform;
    // Without look points the head point stays null, no spine target is made, and LookPass leaves
    // early at every step.
    headPoint = points != nullptr ? points->GetClossestPoint(GetTransform()) : nullptr;
    if (engine::Transform* head = headPoint.Get()) {
        engine::SceneObject& target = engine::SceneObject::Create("GeneratedSpineTarget");
        target.GetTransform().SetParent(head, engine::ParentMode::KeepLocal);
        target.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        target.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The rest point, one unit ahead of the head point. LookPass drifts back to this same
        // local position when there is no body target, so change both together.
        target.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 1.0f));
        generatedSpineLookTarget = target.GetTransform();
    }
    if (meleeAttackSpeed == nullptr) {
        return;
    }
    meleeAttackSpeed->OnValueChanged.Subscribe(*this,
                                               [this](float v) { SetMeleeAtkSpeedModifier(v); });
    // Applies the perk's present value now, so the animator does not wait for the next change to
    // get its speed.
    SetMeleeAtkSpeedModifier(meleeAttackSpeed->Value());
    if (rangeAttackSpeed != nullptr) {
        rangeAttackSpeed->OnValueChanged.Subscribe(
            *this, [this](float v) { SetRangeAtkSpeedModifier(v); });
        SetRangeAtkSpeedModifier(rangeAttackSpeed->Value());
    }
}

void CharacterAnimationController::SetMeleeAtkSpeedModifier(float value) {
    if (engine::Animator* playing = animator.Get()) {
        playing->SetFloat(EnumExtensions::ToStringCached(AnimationKeys::MeleeAttackSpeedModifier),
                          value);
    }
}

void CharacterAnimationController::SetRangeAtkSpeedModifier(float value) {
    if (engine::Animator* playing = animator.Get()) {
        playing->SetFloat(EnumExtensions::ToStringCached(AnimationKeys::RangeAttackSpeedModifier),
                          value);
    }
}

void CharacterAnimationController::SetPlayerSpeed(float speed) {
    if (engine::Animator* playing = animator.Get()) {
        playing->SetFloat(EnumExtensions::ToStringCached(AnimationKeys::RunSpeed), speed);
    }
}

void CharacterAnimationController::SetLayerWeight(int layer, float weight) {
    // A weight set now replaces a running change of that layer, which would otherwise overwrite
    // it as it ends (the pull sets layers 0 and 2 right after a key's change began).
    auto running = layerWeightChangeTweens.find(layer);
    if (running != layerWeightChangeTweens.end()) {
        running->second.Kill();
        layerWeightChangeTweens.erase(running);
    }
    if (engine::Animator* playing = animator.Get()) {
        playing->SetLayerWeight(layer, weight);
    }
}

void CharacterAnimationController::SetAnimation(AnimationKeys key, float crossFadeTime) {
    engine::Animator* playing = animator.Get();
    // A refused request changes nothing at all: the look flag and the layer weights stay as they
    // were along with the state.
    if (!isCanChangeAnimations || playing == nullptr) {
        return;
    }
    const AnimationData* data = animationData.get();
    // Each accepted request sets the flag afresh. A key that is not listed as disabled turns the
    // look back on, even after BodyLookControll(false), so such a call must come after
    // SetAnimation to last.
    isLookToTarget = data == nullptr || !data->IsLookDisabled(key);
    if (const auto* weights = data != nullptr ? data->LayerWeightsOf(key) : nullptr) {
        // Only layers with a row are touched. A key with the single row {layer 1, weight 1} fades
        // layer 1 to full over half a second and leaves layer 2 at its weight, or in its running
        // tween.
        for (const AnimationData::LayerWeight& row : *weights) {
            auto running = layerWeightChangeTweens.find(row.layer);
            if (running != layerWeightChangeTweens.end()) {
                running->second.Kill();
            }
            // The tween callbacks hold a Ref, not the raw pointer, so if the animator is destroyed
            // before the tween ends they read 0 and write nothing.
            engine::Ref<engine::Animator> target(playing);
            const int layer = row.layer;
            layerWeightChangeTweens[layer] =
                engine::Tweens::Value<float>(
                    [target, layer] {
                        return target.Get() != nullptr ? target.Get()->GetLayerWeight(layer) : 0.0f;
                    },
                    [target, layer](const float& w) {
                        if (engine::Animator* a = target.Get()) {
                            a->SetLayerWeight(layer, w);
                        }
                    },
                    static_cast<float>(row.weight), LayerWeightSeconds)
                    .SetTarget(*this);
        }
    }
    playing->CrossFade(EnumExtensions::ToStringCached(key), crossFadeTime);
}

void CharacterAnimationController::ChangeAnimation(AnimationKeys key,
                                                   engine::AssetRef<engine::AnimationClip> clip) {
    if (!isOverrideAnimation || !animatorOverrideOverride) {
        return;
    }
    const std::string* slot = animationData ? animationData->SlotOf(key) : nullptr;
    if (slot == nullptr) {
        engine::Log::Error("'{}': no clip slot named for animation key {}", Object().Name(),
                           EnumName(key));
        return;
    }
    if (!animatorOverrideOverride->Replace(*slot, std::move(clip))) {
        engine::Log::Error("'{}': its animator has no clip slot '{}' for key {}", Object().Name(),
                           *slot, EnumName(key));
    }
}

// Only swaps the clip in the key's slot; the state still has to be asked for with SetAnimation.
// The last pick is not remembered, so the same clip can be drawn twice running.
void CharacterAnimationController::ChangeAnimToRandom(AnimationKeys key) {
    if (!isOverrideAnimation || !animationData) {
        return;
    }
    const auto* clips = animationData->AlternativesOf(key);
    if (clips == nullptr || clips->empty()) {
        engine::Log::Warning("'{}': no alternative clips for animation key {}", Object().Name(),
                             EnumName(key));
        return;
    }
    const int pick = engine::GameRandom().Range(0, static_cast<int>(clips->size()));
    ChangeAnimation(key, (*clips)[static_cast<std::size_t>(pick)]);
}

void CharacterAnimationController::LookPass(engine::Animator& playing) {
    if (playing.StepCount() == lookedInStep) {
        return;
    }
    // Marked before the checks below, so a step that leaves early is not tried again by another
    // pass.
    lookedInStep = playing.StepCount();
    engine::Transform* target = generatedSpineLookTarget.Get();
    engine::Transform* head = headPoint.Get();
    if (target == nullptr || head == nullptr) {
        return;
    }
    // A 0.02 s frame covers a tenth of the remaining way: 2 units off, the target moves 0.2. From
    // 0.2 s upward the share is 1, and the clamp keeps a long frame from overshooting.
    const float share = std::clamp(engine::GameClock().DeltaTime() * 5.0f, 0.0f, 1.0f);
    // The drift toward a body target runs in world space, since that target moves apart from this
    // character. The way back runs in local space, since the rest point is fixed to the head point
    // and must travel with it.
    if (engine::Transform* looked = bodyLookTarget.Get()) {
        const glm::vec3 at = target->WorldPosition();
        target->SetWorldPosition(at + (looked->WorldPosition() - at) * share);
    } else {
        const glm::vec3 at = target->LocalPosition();
        target->SetLocalPosition(at + (glm::vec3(0.0f, 0.0f, 1.0f) - at) * share);
    }
    if (isLookToTarget) {
        const engine::Transform& space = root.Get() != nullptr ? *root.Get() : GetTransform();
        // One inverse for both points (each PointToLocal inverts the matrix afresh).
        const glm::mat4 toLocal = space.WorldToLocal();
        const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(target->WorldPosition(), 1.0f)) -
                                    glm::vec3(toLocal * glm::vec4(head->WorldPosition(), 1.0f));
        // Two coinciding points give no direction to look in, so the bone's rotation is not set in
        // this pass.
        if (glm::dot(direction, direction) > 0.0f) {
            playing.SetBoneLocalRotation(SpineBone, engine::LookRotation(direction));
        }
    }
    // Outside the isLookToTarget check: the model keeps turning toward the spine target while the
    // spine look is off.
    const glm::vec3 model = GetTransform().WorldPosition();
    glm::vec3 aim = target->WorldPosition();
    aim.y = root.Get() != nullptr ? root.Get()->WorldPosition().y : model.y;
    glm::vec3 flat = aim - model;
    flat.y = 0.0f;
    // The squared length is compared, so the limit is a millionth of a unit. With the target
    // straight above or below the model there is no heading, and the model keeps its rotation.
    if (glm::dot(flat, flat) > 1e-12f) {
        GetTransform().SetWorldRotation(engine::LookRotation(flat));
    }
}
