#pragma once
// DamageData: the hit record that melee attacks and bullets carry to Damagable::Damage. A small
// value, copied by value; the objects it names are weak references, so a record that outlives its
// attacker (a bullet still flying when the shooter is destroyed) names no one instead of dangling.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <utility>

struct DamageData {
    DamageData() = default;
    // The order attackers write it in: value first, target last.
    DamageData(float value, engine::Ref<engine::SceneObject> owner, bool isCritical,
               engine::Ref<engine::SceneObject> target)
        : damageOwner(std::move(owner)), damageTarget(std::move(target)), damageValue(value),
          isCriticalDamage(isCritical) {}

    // The attacker (the hero's or a character's object).
    engine::Ref<engine::SceneObject> damageOwner;
    // The object aimed at.
    engine::Ref<engine::SceneObject> damageTarget;
    // Hit points to take.
    float damageValue = 0.0f;
    // Styled differently on the bar.
    bool isCriticalDamage = false;
};
