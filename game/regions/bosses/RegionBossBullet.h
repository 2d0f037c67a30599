#pragma once
// The boss projectiles.
//
// RegionBossBullet: a pooled projectile with a trigger collider, moved through its rigid body.
// Init(direction, speed) starts its flight (and counts as a shot of the run, with the bullets'):
// every frame it moves by the normalised direction times speed (a distance per frame: the frame
// rate sets how fast it flies), and 30 s of game time later the bullet is destroyed if nothing
// ended it before. It decides nothing itself: a collider entering its trigger is announced
// (OnBulletTriggered) and the pattern that fired it chooses whether that ends it. DestroyBullet
// announces the end (OnBulletDestroy: the pattern resolves the hit there), leaves its particle
// where it ended, goes back to the pool at once and shakes the camera. Its own hit area
// (GetDamageTargets) says whom the end reaches.
//
// FiremanRegionBossBullet: a flame ball that drops by `gravity` every frame (a constant offset per
// frame, not an acceleration), announces its end through its own event, leaves no particle, and
// can be turned into a ground fire (EnableGroundEffect, bound in content): it stops where it is,
// loses its collider and its lifetime, and shows its ground effect.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class CameraImpulseSource;
class Collider;
class ParticleEmitter;
class Rigidbody;
} // namespace engine
class InteractableObjectMarkerBase;
class RegionBossAttackAreaCatcher;

class RegionBossBullet : public engine::Component {
public:
    using TriggeredEvent = engine::Event<RegionBossBullet&, engine::Collider&>;
    using DestroyEvent = engine::Event<RegionBossBullet&>;

    static constexpr float lifeTime = 30.0f;

    engine::Ref<engine::CameraImpulseSource> impulseSource;
    engine::Ref<RegionBossAttackAreaCatcher> regionBossAttackAreaCatcher;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Rigidbody> rigidbody;
    // Template spawned from the pool where the bullet ends; may be missing.
    engine::Ref<engine::ParticleEmitter> onDestroyParticle;

    TriggeredEvent OnBulletTriggered;
    DestroyEvent OnBulletDestroy;

    virtual engine::EventToken SubscribeTriggered(engine::Component& owner,
                                                  TriggeredEvent::Handler handler);
    virtual void UnsubscribeTriggered(engine::EventToken token);
    virtual engine::EventToken SubscribeDestroy(engine::Component& owner,
                                                DestroyEvent::Handler handler);
    virtual void UnsubscribeDestroy(engine::EventToken token);
    virtual void Init(glm::vec3 direction, float speed);
    virtual engine::Routine MoveRoutine(glm::vec3 direction, float speed);
    virtual engine::Routine LifeTimeRoutine();
    void OnTriggerEntered(engine::Collider& other) override;
    virtual void DestroyBullet();
    virtual std::vector<InteractableObjectMarkerBase*> GetDamageTargets();

    // Fills the hit area from the children and the collider and body from the object when
    // missing.
    void OnWake() override;

    FIELDS_FRIEND(RegionBossBullet);

protected:
    // The step of one frame: the direction's unit vector times speed.
    void MoveBy(glm::vec3 step);
    void ReturnToPool();
    void EmitImpulse();
    static void PlayPooled(const engine::ParticleEmitter& prefab, glm::vec3 position,
                           const engine::Transform& placement);
};
RECORD_FIELDS(RegionBossBullet, impulseSource, regionBossAttackAreaCatcher, collider, rigidbody,
              onDestroyParticle);
COMPONENT_TYPE_IN_SOURCE(RegionBossBullet);

class FiremanRegionBossBullet final : public RegionBossBullet {
public:
    // Dropped every frame, on top of the flight's step.
    float gravity = 0.0f;
    engine::Ref<engine::ParticleEmitter> groundEffectParticle;

    // Its own end event: the pattern's subscription goes here, not to the base's.
    DestroyEvent OnFiremanBulletDestroy;

    engine::EventToken SubscribeDestroy(engine::Component& owner,
                                        DestroyEvent::Handler handler) override;
    void UnsubscribeDestroy(engine::EventToken token) override;
    void Init(glm::vec3 direction, float speed) override;
    engine::Routine MoveRoutine(glm::vec3 direction, float speed) override;
    void DestroyBullet() override;

    // Stops the bullet where it is, without collider and lifetime, and shows the ground effect.
    void EnableGroundEffect();

    FIELDS_FRIEND(FiremanRegionBossBullet);
};
RECORD_FIELDS_DERIVED(FiremanRegionBossBullet, RegionBossBullet, gravity, groundEffectParticle);
COMPONENT_TYPE_IN_SOURCE(FiremanRegionBossBullet);
