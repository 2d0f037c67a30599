/*
 * Fires bursts of pooled bullets at one target for as long as it is set. StartShoot stores the
 * target and starts ShootRoutine, which calls FireOne for each spawn point and pauses between
 * bullets and between bursts. StopShoot clears the target and stops the routine wherever it is
 * waiting. Init has to come before the first shot, because each bullet carries the band it sets.
 */
#include "game/mechanics/turrets/TurrelShootController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Waits.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/player/combat/BulletBase.h"
#include "game/player/combat/DamageData.h"

COMPONENT_TYPE_DEFINITION(TurrelShootController);

namespace {
// The same height as Turrel's raised aim, so bullets head for the point the gun was turned to.
constexpr glm::vec3 TargetOffset{0.0f, 1.0f, 0.0f};
}

void TurrelShootController::StartShoot(engine::Transform& target) {
    // Set before the routine starts, since ShootRoutine ends as soon as it finds no target.
    curTarget = &target;
    StopRoutine(shootRoutine);
    shootRoutine = StartRoutine(ShootRoutine());
}

void TurrelShootController::StopShoot() {
    curTarget = nullptr;
    StopRoutine(shootRoutine);
    shootRoutine = {};
}

// Launches a single bullet and returns false only when there is no template, which makes the
// caller give up the burst.
bool TurrelShootController::FireOne(engine::Transform& point, engine::Transform& target) {
    const BulletBase* bulletTemplate = shootBullet.Get();
    if (bulletTemplate == nullptr) {
        if (RunOnce::First("turret barrel: no bullet")) {
            engine::Log::Warning("turret barrel '{}': no bullet template; it fires nothing",
                                 Object().Name());
        }
        return false;
    }
    BulletBase& bullet = engine::ObjectPool::Shared().Spawn(*bulletTemplate, point.WorldPosition(),
                                                            point.WorldRotation());
    AudioService::PlaySound(AudioKey::Turret_Shot_01, &GetTransform());
    const DamageData damage(attackDamage, engine::Ref<engine::SceneObject>(&Object()), false,
                            engine::Ref<engine::SceneObject>());
    bullet.Init(bandType, damage, target, TargetOffset);
    ++bulletsFired;
    return true;
}

engine::Routine TurrelShootController::ShootRoutine() {
    if (bulletSpawnPoonts.empty() && RunOnce::First("turret barrel: no points")) {
        engine::Log::Warning("turret barrel '{}': no bullet spawn points; it fires nothing",
                             Object().Name());
    }
    while (curTarget.Get() != nullptr) {
        int fired = 0;
        // The loop stays open across waits, so the list of points must not change during a burst.
        for (const engine::Ref<engine::Transform>& ref : bulletSpawnPoonts) {
            // Read again for each bullet, as the target may have gone during the wait.
            engine::Transform* target = curTarget.Get();
            if (target == nullptr) {
                break;
            }
            if (engine::Transform* point = ref.Get()) {
                if (!FireOne(*point, *target)) {
                    break;
                }
                ++fired;
                // Also follows the last bullet. With 0.2 between bullets and a cooldown of 1.5,
                // three points fire at 0, 0.2 and 0.4 s, and the next burst starts at about 2.1 s.
                co_await engine::WaitSeconds{shootOneBulletColldown};
            }
        }
        if (fired > 0) {
            const engine::Transform* target = curTarget.Get();
            engine::Log::Info("turret barrel '{}': burst of {} at '{}'", Object().Name(), fired,
                              target != nullptr ? target->Object().Name() : "nothing");
        }
        // A cooldown of 0 or less becomes 0.02 s, so the loop still pauses when a burst fired
        // nothing.
        co_await engine::WaitSeconds{shootColldown > 0.0f ? shootColldown : 0.02f};
    }
}
