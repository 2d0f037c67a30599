/*
 * Flies pooled boss projectiles and ends them. Init starts two coroutines, one that moves the
 * transform each frame and one that calls DestroyBullet when the lifetime runs out; trigger
 * contacts are only passed on through an event. DestroyBullet raises the end event while the
 * bullet is still in place, then hands it back to the pool and fires the camera impulse. The
 * derived bullet reuses this flow through virtual calls, replacing the step, the end event and the
 * ending itself.
 */
#include "game/regions/bosses/RegionBossBullet.h"

#include "engine/camera/CameraImpulse.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Waits.h"
#include "game/player/combat/BulletBase.h"
#include "game/regions/bosses/RegionBossAttackBase.h"

#include <glm/geometric.hpp>

#include <utility>

COMPONENT_TYPE_DEFINITION(RegionBossBullet);
COMPONENT_TYPE_DEFINITION(FiremanRegionBossBullet);

namespace {

// A zero vector stays zero instead of being divided by its length, which would put NaN into the
// position. For example (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
glm::vec3 Unit(glm::vec3 direction) {
    const float length = glm::length(direction);
    return length > 0.0f ? direction / length : glm::vec3(0.0f);
}

} // namespace

// Only empty references are looked up, so those assigned beforehand are kept.
void RegionBossBullet::OnWake() {
    if (!regionBossAttackAreaCatcher) {
        regionBossAttackAreaCatcher = Object().FindInChildren<RegionBossAttackAreaCatcher>(true);
    }
    if (!collider) {
        collider = Object().Find<engine::Collider>();
    }
    if (!rigidbody) {
        rigidbody = Object().Find<engine::Rigidbody>();
    }
}

engine::EventToken RegionBossBullet::SubscribeTriggered(engine::Component& owner,
                                                        TriggeredEvent::Handler handler) {
    return OnBulletTriggered.Subscribe(owner, std::move(handler));
}

void RegionBossBullet::UnsubscribeTriggered(engine::EventToken token) {
    OnBulletTriggered.Unsubscribe(token);
}

engine::EventToken RegionBossBullet::SubscribeDestroy(engine::Component& owner,
                                                      DestroyEvent::Handler handler) {
    return OnBulletDestroy.Subscribe(owner, std::move(handler));
}

void RegionBossBullet::UnsubscribeDestroy(engine::EventToken token) {
    OnBulletDestroy.Unsubscribe(token);
}

// MoveRoutine and LifeTimeRoutine are virtual, so a derived bullet that calls this Init gets its
// own movement with the shared lifetime. Each call counts one shot and starts a fresh pair of
// routines.
void RegionBossBullet::Init(glm::vec3 direction, float speed) {
    BulletBase::CountShot();
    StartRoutine(MoveRoutine(direction, speed));
    StartRoutine(LifeTimeRoutine());
}

void RegionBossBullet::MoveBy(glm::vec3 step) {
    // The transform, not the body's MovePosition: a kinematic body reaches a MovePosition target
    // only at the next physics step, so two frames between steps would move it once. The body
    // follows its transform, and its trigger reports as before.
    GetTransform().SetWorldPosition(GetTransform().WorldPosition() + step);
}

engine::Routine RegionBossBullet::MoveRoutine(glm::vec3 direction, float speed) {
    // Computed once, so later changes to the bullet's rotation do not bend the flight. A zero
    // direction gives a zero step: the bullet hangs in place until something ends it or its
    // lifetime expires.
    const glm::vec3 step = Unit(direction) * speed;
    while (true) {
        MoveBy(step);
        co_await engine::NextFrame{};
    }
}

engine::Routine RegionBossBullet::LifeTimeRoutine() {
    co_await engine::WaitSeconds{lifeTime};
    DestroyBullet();
}

void RegionBossBullet::OnTriggerEntered(engine::Collider& other) {
    OnBulletTriggered.Raise(*this, other);
}

// Only the rotation is taken from placement; the position comes separately. The delayed despawn
// waits twice the template's duration, so a 1.5 s effect goes back after 3 s.
void RegionBossBullet::PlayPooled(const engine::ParticleEmitter& prefab, glm::vec3 position,
                                  const engine::Transform& placement) {
    engine::ObjectPool& pool = engine::ObjectPool::Shared();
    engine::SceneObject& made = pool.Spawn(prefab.Object(), position, placement.WorldRotation());
    pool.Despawn(made, prefab.Duration() * 2.0f);
}

void RegionBossBullet::ReturnToPool() {
    // Stopped before the despawn, so that no movement or lifetime timer from this flight carries
    // over into the next use of the pooled object.
    StopAllRoutines();
    engine::ObjectPool& pool = engine::ObjectPool::Shared();
    // A bullet that is not currently out of the pool is left alone, so a repeated call does not
    // despawn it twice.
    if (pool.IsSpawned(Object())) {
        pool.Despawn(Object());
    }
}

void RegionBossBullet::EmitImpulse() {
    if (engine::CameraImpulseSource* source = impulseSource.Get()) {
        source->Fire();
    }
}

void RegionBossBullet::DestroyBullet() {
    // Raised first, so handlers still find the bullet where it ended and can ask GetDamageTargets
    // before it returns to the pool.
    OnBulletDestroy.Raise(*this);
    if (const engine::ParticleEmitter* particle = onDestroyParticle.Get()) {
        PlayPooled(*particle, GetTransform().WorldPosition(), GetTransform());
    }
    ReturnToPool();
    EmitImpulse();
}

// Without a hit area the list is empty, so the bullet's end reaches nobody.
std::vector<InteractableObjectMarkerBase*> RegionBossBullet::GetDamageTargets() {
    if (const RegionBossAttackAreaCatcher* area = regionBossAttackAreaCatcher.Get()) {
        return area->GetAttackAreaObjects();
    }
    return {};
}

// Callers holding a base reference land here through the virtual call. The matching
// UnsubscribeDestroy must be used with the token, because it belongs to this event and not to
// OnBulletDestroy.
engine::EventToken FiremanRegionBossBullet::SubscribeDestroy(engine::Component& owner,
                                                             DestroyEvent::Handler handler) {
    return OnFiremanBulletDestroy.Subscribe(owner, std::move(handler));
}

void FiremanRegionBossBullet::UnsubscribeDestroy(engine::EventToken token) {
    OnFiremanBulletDestroy.Unsubscribe(token);
}

void FiremanRegionBossBullet::Init(glm::vec3 direction, float speed) {
    // A bullet used as a ground fire before it went back to the pool lost its collider.
    if (engine::Collider* own = collider.Get()) {
        own->SetEnabled(true);
    }
    RegionBossBullet::Init(direction, speed);
}

engine::Routine FiremanRegionBossBullet::MoveRoutine(glm::vec3 direction, float speed) {
    // Gravity is added along world up after the scaling by speed, so a negative value makes the
    // bullet fall and speed does not change the drop. Direction (3, 0, 4), speed 0.5 and gravity
    // -0.1 give a step of (0.3, -0.1, 0.4) per frame.
    const glm::vec3 step = Unit(direction) * speed + glm::vec3(0.0f, 1.0f, 0.0f) * gravity;
    while (true) {
        MoveBy(step);
        co_await engine::NextFrame{};
    }
}

// Replaces the base version without calling it, so OnBulletDestroy is not raised. The lifetime
// timer also ends up here.
void FiremanRegionBossBullet::DestroyBullet() {
    OnFiremanBulletDestroy.Raise(*this);
    ReturnToPool();
    EmitImpulse();
}

void FiremanRegionBossBullet::EnableGroundEffect() {
    // Ends both the flight and the lifetime timer, so the bullet no longer calls DestroyBullet by
    // itself. The collider stays off until the next Init turns it on again.
    StopAllRoutines();
    if (engine::Collider* own = collider.Get()) {
        own->SetEnabled(false);
    }
    if (const engine::ParticleEmitter* effect = groundEffectParticle.Get()) {
        PlayPooled(*effect, GetTransform().WorldPosition(), GetTransform());
    }
}
