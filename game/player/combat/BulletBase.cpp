/*
 * Runs a pooled shot as three routines side by side: one moves it, one turns it, one limits its
 * life. They share the target and the transform, and whichever end comes first stops them all.
 * Ends with effects go through the virtual Destroy, while a vanished target goes straight to
 * ReturnToPool; both meet there, where the flight's changes are undone before the pool gets the
 * object back. Init must run for each use, since it sets the target, damage and band that the
 * routines and the trigger callback read.
 */
#include "game/player/combat/BulletBase.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Waits.h"
#include "game/characters/BandData.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/Damagable.h"

#include <algorithm>
#include <string>

namespace {

// Main thread only, like every launch.
int shotsThisRun = 0;

// The shooter can be gone or unset when the shot is logged, so null gets a word of its own.
std::string NameOf(const engine::SceneObject* object) {
    return object != nullptr ? object->Name() : std::string("nobody");
}

} // namespace

int BulletBase::ShotsThisRun() {
    return shotsThisRun;
}

void BulletBase::CountShot() {
    ++shotsThisRun;
}

void BulletBase::ResetShotCount() {
    shotsThisRun = 0;
}

void BulletBase::Init(int band, const DamageData& hit, engine::Transform& aimedAt,
                      glm::vec3 offset) {
    CountShot();
    engine::Log::Info("'{}' fires a bullet at '{}' ({:g} damage{})", NameOf(hit.damageOwner.Get()),
                      aimedAt.Object().Name(), hit.damageValue,
                      hit.isCriticalDamage ? ", critical" : "");
    // Looked up again on each launch, so a reused bullet does not keep the pointer from an earlier
    // flight.
    bandData = Singleton::TryGetSingleton<BandData>();
    if (bandData == nullptr && RunOnce::First("bullet: no band data")) {
        // Without the gang table nobody is hostile: bullets fly through everything.
        engine::Log::Error("no BandData is registered: bullets hit nobody this run (first: '{}')",
                           Object().Name());
    }
    damageData = hit;
    target = aimedAt;
    ownerBand = band;
    targetOffset = offset;
    // Opens the trigger callback for this flight; ReturnToPool shuts it again.
    flying = true;
    if (damageData.isCriticalDamage) {
        if (engine::SceneObject* critical = criticalDamageTrail.Get()) {
            critical->SetActive(true);
        }
    }
    StartRoutine(MoveRoutine());
    StartRoutine(SteerRoutine());
    StartRoutine(LifeRoutine());
}

engine::Routine BulletBase::MoveRoutine() {
    while (true) {
        if (target.Get() == nullptr) {
            // Gone without a hit: no end effects, but the next use must still start clean.
            ReturnToPool();
            co_return;
        }
        // At speed 5 a frame of 0.02 s moves 0.1 units. A stall of 0.5 s would give 2.5 and is cut
        // to 1, so that a slow frame does not carry the bullet far past a collider.
        const float step = std::clamp(engine::GameClock().DeltaTime() * moveSpeed, 0.0f, 1.0f);
        engine::Transform& self = GetTransform();
        // Forward is whatever SteerRoutine last set; once steering has ended, the bullet flies
        // straight on.
        self.SetWorldPosition(self.WorldPosition() + self.Forward() * step);
        co_await engine::NextFrame{};
    }
}

engine::Routine BulletBase::SteerRoutine() {
    float timer = 0.0f;
    while (true) {
        if (const engine::Transform* aimed = target.Get()) {
            GetTransform().FaceTowards(aimed->WorldPosition() + targetOffset);
        }
        // Only bullets that do not home count time. With frames of 0.03 s the timer reads 0.03,
        // 0.06, 0.09, 0.12, so the fourth pass is the last, and it still turns the bullet before
        // leaving.
        if (!isCorrectedBullet) {
            timer += engine::GameClock().DeltaTime();
            if (timer >= SteerSeconds) {
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine BulletBase::LifeRoutine() {
    // A hit before this time stops the wait through StopAllRoutines; otherwise an old timer could
    // end the object's next flight early.
    co_await engine::WaitSeconds{LifeSeconds};
    Destroy();
}

void BulletBase::OnTriggerEntered(engine::Collider& other) {
    // Ignores contacts after the flight has ended, so one bullet touching two enemies at once
    // damages only the first.
    if (!flying) {
        return;
    }
    auto* marker = other.Object().Find<CharacterInteractableObjectMarker>();
    if (marker == nullptr || bandData == nullptr || !marker->IsCanInteractable() ||
        !bandData->IsEnemy(ownerBand, marker->BandType())) {
        return;
    }
    ::Damagable* hitPoints = marker->Damagable();
    if (hitPoints == nullptr || hitPoints->CurHPCount() <= 0.0f) {
        return; // a corpse stops nothing
    }
    // Damage comes before Destroy because Destroy resets the bullet and hands it back to the pool.
    hitPoints->Damage(damageData);
    Destroy();
}

void BulletBase::ResetFlight() {
    if (engine::SceneObject* critical = criticalDamageTrail.Get()) {
        critical->SetActive(false);
    }
}

void BulletBase::Destroy() {
    ReturnToPool();
}

// Despawn comes last: the object has to be disarmed, reset and without routines before the pool
// can hand it out again. ResetFlight is virtual, so a derived bullet's cleanup runs on this path
// as well.
void BulletBase::ReturnToPool() {
    flying = false;
    ResetFlight();
    StopAllRoutines();
    engine::ObjectPool::Shared().Despawn(Object());
}

void FlyBullet::PlayOnce(const std::vector<engine::Ref<engine::ParticleEmitter>>& templates) {
    engine::ObjectPool& pool = engine::ObjectPool::Shared();
    const engine::Transform& self = GetTransform();
    for (const auto& effect : templates) {
        if (const engine::ParticleEmitter* prefab = effect.Get()) {
            engine::SceneObject& made =
                pool.Spawn(prefab->Object(), self.WorldPosition(), self.WorldRotation());
            // The delayed return lets the effect play on after the bullet itself has gone back to
            // the pool.
            pool.Despawn(made, LifeSeconds);
        }
    }
}

void FlyBullet::Init(int band, const DamageData& hit, engine::Transform& aimedAt,
                     glm::vec3 offset) {
    BulletBase::Init(band, hit, aimedAt, offset);
    PlayOnce(onStartParticlesPrefabs);
    engine::ObjectPool& pool = engine::ObjectPool::Shared();
    engine::Transform& self = GetTransform();
    for (const auto& effect : onFlyParticlesPrefabs) {
        if (const engine::ParticleEmitter* prefab = effect.Get()) {
            // Attached to the bullet and remembered, so that ResetFlight can give them back
            // separately.
            usedFlyParticles.emplace_back(
                &pool.Spawn(prefab->Object(), self.WorldPosition(), self.WorldRotation(), &self));
        }
    }
}

void FlyBullet::Destroy() {
    // Played first, while the bullet still stands where it ended.
    PlayOnce(onDestroyParticlesPrefabs);
    BulletBase::Destroy();
}

void FlyBullet::ResetFlight() {
    engine::ObjectPool& pool = engine::ObjectPool::Shared();
    for (const auto& effect : usedFlyParticles) {
        // An effect may have been destroyed or returned already; only one that is still out is
        // despawned.
        if (engine::SceneObject* live = effect.Get(); live != nullptr && pool.IsSpawned(*live)) {
            pool.Despawn(*live);
        }
    }
    // Without this the next flight would start with the previous flight's entries in its list.
    usedFlyParticles.clear();
    if (engine::TrailView* streak = trail.Get()) {
        streak->Clear();
    }
    BulletBase::ResetFlight();
}
