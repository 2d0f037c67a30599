/*
 * Switches the effects of a held weapon as an attack moves through its start, hit and end. Each
 * effect reference is tested before use, so a model with only some of them set still works. The
 * melee model keeps its trails on between calls and relies on AttackEnd to turn them off, while
 * the ranged model reacts only to the shot and to animation requests.
 */
#include "game/progression/weapons/WeaponModels.h"

#include "game/foundation/tools/EnumExtensions.h"

void WeaponModelBase::AttackStart(const DamageData&) {}
void WeaponModelBase::OnAttack(const DamageData&) {}
void WeaponModelBase::AttackEnd() {}

void MelleeWeaponModel::AttackStart(const DamageData& hit) {
    WeaponModelBase::AttackStart(hit);
    if (engine::TrailView* trail = weaponTrail.Get()) {
        trail->SetEmitting(true);
    }
    if (engine::SceneObject* critical = criticalDamageTrail.Get()) {
        // Passing the flag itself also hides the trail on an ordinary swing, even if the previous
        // attack left it showing.
        critical->SetActive(hit.isCriticalDamage);
    }
}

void MelleeWeaponModel::OnAttack(const DamageData& hit) {
    WeaponModelBase::OnAttack(hit);
    engine::ParticleEmitter* effect = nullptr;
    // A critical hit with only onTakeDamageVFX set plays that one; an ordinary hit with only
    // onCriticalDamageVFX set plays nothing.
    if (hit.isCriticalDamage && onCriticalDamageVFX.Get() != nullptr) {
        effect = onCriticalDamageVFX.Get();
    } else if (onTakeDamageVFX.Get() != nullptr) {
        effect = onTakeDamageVFX.Get();
    }
    if (effect == nullptr) {
        return;
    }
    // The effect is moved before it plays so that it starts at the target. Without a target it
    // plays wherever it already is.
    if (const engine::SceneObject* target = hit.damageTarget.Get()) {
        effect->GetTransform().SetWorldPosition(target->GetTransform().WorldPosition() +
                                                glm::vec3(0.0f, 1.0f, 0.0f));
    }
    effect->Play();
}

// Takes no hit data and turns both trails off whatever the attack was, so it can be called on a
// model that never began one.
void MelleeWeaponModel::AttackEnd() {
    WeaponModelBase::AttackEnd();
    if (engine::TrailView* trail = weaponTrail.Get()) {
        trail->SetEmitting(false);
    }
    if (engine::SceneObject* critical = criticalDamageTrail.Get()) {
        critical->SetActive(false);
    }
}

std::string EnumName(RangeWeaponAnimationKeys key) {
    switch (key) {
    case RangeWeaponAnimationKeys::AttackStart:
        return "AttackStart";
    case RangeWeaponAnimationKeys::OnAttack:
        return "OnAttack";
    case RangeWeaponAnimationKeys::AttackEnd:
        return "AttackEnd";
    }
    return std::to_string(static_cast<int>(key));
}

void RangeWeaponModel::OnAttack(const DamageData& hit) {
    WeaponModelBase::OnAttack(hit);
    if (engine::ParticleEmitter* fire = onFireParticle.Get()) {
        fire->Play();
    }
    // Unlike the melee hit, where one effect replaces the other, a critical shot plays this on top
    // of the muzzle effect.
    if (hit.isCriticalDamage) {
        if (engine::ParticleEmitter* critical = onCriticalDamageVfx.Get()) {
            critical->Play();
        }
    }
}

void RangeWeaponModel::SetAnimation(RangeWeaponAnimationKeys key) {
    if (engine::Animator* own = animator.Get()) {
        // The key's text doubles as the animator state name, so renaming one means renaming the
        // other.
        own->CrossFade(EnumExtensions::ToStringCached(key), AnimationCrossFade);
    }
}
