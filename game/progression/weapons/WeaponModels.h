#pragma once
// The model of a weapon in a character's hand, and the marks of the hands that hold models.
//
// WeaponModelBase: the three moments of an attack that the attack states report, in this order
// for one attack: AttackStart(hit), OnAttack(hit), AttackEnd(). Empty in the base. The weapon
// holder calls AttackEnd once on every model it puts in a hand, so a fresh model starts at rest.
//
// MelleeWeaponModel: the blade's trail emits from AttackStart to AttackEnd; a critical swing
// shows criticalDamageTrail; the hit plays the critical effect (or, without one, the ordinary
// effect) one unit above the target. Every effect is optional.
//
// RangeWeaponModel: the shot plays the muzzle effect (and the critical one on a critical shot);
// SetAnimation cross-fades the weapon's own animator, over a fifth of the state it leaves, to the
// state named like the key. Projectiles leave from BulletSpawnPoint.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "game/player/combat/DamageData.h"

#include <string>

class WeaponModelBase : public engine::Component {
public:
    virtual void AttackStart(const DamageData& hit);
    virtual void OnAttack(const DamageData& hit);
    virtual void AttackEnd();
};
RECORD_NO_FIELDS(WeaponModelBase);

class MelleeWeaponModel final : public WeaponModelBase {
public:
    engine::Ref<engine::ParticleEmitter> onTakeDamageVFX;
    engine::Ref<engine::ParticleEmitter> onCriticalDamageVFX;
    engine::Ref<engine::TrailView> weaponTrail;
    engine::Ref<engine::SceneObject> criticalDamageTrail;

    void AttackStart(const DamageData& hit) override;
    void OnAttack(const DamageData& hit) override;
    void AttackEnd() override;
};
RECORD_FIELDS(MelleeWeaponModel, onTakeDamageVFX, onCriticalDamageVFX, weaponTrail,
              criticalDamageTrail);

enum class RangeWeaponAnimationKeys : int {
    AttackStart = 0,
    OnAttack = 1,
    AttackEnd = 2,
};
std::string EnumName(RangeWeaponAnimationKeys key);

class RangeWeaponModel final : public WeaponModelBase {
public:
    static constexpr float AnimationCrossFade = 0.2f;

    engine::Ref<engine::ParticleEmitter> onFireParticle;
    engine::Ref<engine::ParticleEmitter> onCriticalDamageVfx;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> bulletSpawnPoint;

    engine::Transform* BulletSpawnPoint() const { return bulletSpawnPoint.Get(); }

    void OnAttack(const DamageData& hit) override;
    void SetAnimation(RangeWeaponAnimationKeys key);
};
RECORD_FIELDS(RangeWeaponModel, onFireParticle, onCriticalDamageVfx, animator, bulletSpawnPoint);

// Marks of the hand transforms: the weapon holder parents melee and ranged models under them.
class MelleeWeaponHandPoint final : public engine::Component {};
RECORD_NO_FIELDS(MelleeWeaponHandPoint);
class RangeWeaponHandPoint final : public engine::Component {};
RECORD_NO_FIELDS(RangeWeaponHandPoint);
