/*
 * Turns foot-in-ground events into a pooled puff and a sound, and a speed value into smoke
 * switched on or off. Both feet share one handler and differ only in the spawn point they hand it.
 */
#include "game/player/parts/FootPoofController.h"

#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/animation/AnimCatcher.h"

void FootPoofController::OnWake() {
    if (AnimCatcher* relay = animCather.Get()) {
        leftToken =
            relay->OnLeftFootInGroundEvent.Subscribe(*this, [this] { OnFoot(leftFootSpawnPoint); });
        rightToken = relay->OnRightFootInGroundEvent.Subscribe(
            *this, [this] { OnFoot(rightFootSpawnPoint); });
    }
}

void FootPoofController::OnDestroyed() {
    if (AnimCatcher* relay = animCather.Get()) {
        relay->OnLeftFootInGroundEvent.Unsubscribe(leftToken);
        relay->OnRightFootInGroundEvent.Unsubscribe(rightToken);
    }
}

void FootPoofController::SetPlayerSpeed(float speed) {
    if (engine::ParticleEmitter* smoke = footSmokeParticle.Get()) {
        // The comparison is strict: a speed of exactly 0.1 leaves the smoke off.
        smoke->SetEmissionEnabled(speed > SmokeSpeedThreshold);
    }
}

void FootPoofController::OnFoot(const engine::Ref<engine::Transform>& point) {
    const engine::ParticleEmitter* puff = footPoofParticle.Get();
    const engine::Transform* at = point.Get();
    // Puff and sound are independent: without a template or a point the puff is skipped, and the
    // footstep below still plays.
    if (puff != nullptr && at != nullptr) {
        engine::ObjectPool& pool = engine::ObjectPool::Shared();
        engine::SceneObject& spawned =
            pool.Spawn(puff->Object(), at->WorldPosition(), at->WorldRotation());
        pool.Despawn(spawned, footAliveTime);
    }
    // Tested before the random pick, because an empty list has nothing to pick from.
    if (!footStepSounds.empty()) {
        AudioService::PlaySound(Extensions::GetRandom(footStepSounds), &GetTransform());
    }
}
