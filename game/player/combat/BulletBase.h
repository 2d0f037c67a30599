#pragma once
// BulletBase: a ranged shot, taken from the object pool, placed at the weapon's muzzle and told
// whom it was fired at. It flies forward (at most one unit per frame), steers toward the target
// during its first 0.1 s (homing bullets all the way), hits the first live character of a band
// hostile to the shooter's that it touches, and goes back to the pool on that hit, after 5 s, or
// when its target is gone. Whatever a flight changed (the critical trail, attached effects, the
// trail's streak) is reset on every way back, so a reused bullet starts clean.
//
// What it hits: a collider whose object carries a CharacterInteractableObjectMarker that can be
// interacted with now, whose hit points are above 0, and whose band is an enemy of the shooter's
// (BandData). Walls, friends, corpses and switched-off markers are passed through. The bullet
// needs a trigger collider and a kinematic body on its object to sense them. Without a
// registered BandData nothing is hostile and every bullet flies through (logged once a run).
//
// FlyBullet adds effects: launch effects played where it starts, flight effects carried along,
// end effects where it ends (not when its target vanished), and a trail cleared at the end.
//
// Every launch is counted for the run (ShotsThisRun, the run report's shots) and logged with the
// shooter and the target; the boss projectiles count their launches here too. ResetGameRunState
// sets the count back to 0.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/player/combat/DamageData.h"

#include <glm/vec3.hpp>

#include <vector>

class BandData;

class BulletBase : public engine::Component {
public:
    static constexpr float LifeSeconds = 5.0f;
    static constexpr float SteerSeconds = 0.1f;

    // Editor-set.
    float moveSpeed = 5.0f;
    bool isCorrectedBullet = false;
    engine::Ref<engine::SceneObject> criticalDamageTrail;

    // Bullets launched this run, by anyone.
    static int ShotsThisRun();
    static void CountShot();
    static void ResetShotCount();

    // Arms and launches the bullet.
    virtual void Init(int ownerBand, const DamageData& damageData, engine::Transform& target,
                      glm::vec3 targetOffset);
    virtual engine::Routine MoveRoutine();
    // Ends the bullet: resets what the flight changed and returns it to the pool.
    virtual void Destroy();
    void OnTriggerEntered(engine::Collider& other) override;

    const DamageData& Damage() const { return damageData; }
    int OwnerBand() const { return ownerBand; }
    engine::Transform* Target() const { return target.Get(); }

    FIELDS_FRIEND(BulletBase);

protected:
    // Undoes what a flight changed; every way back to the pool runs it.
    virtual void ResetFlight();

private:
    engine::Routine SteerRoutine();
    engine::Routine LifeRoutine();
    void ReturnToPool();

    DamageData damageData;
    engine::Ref<engine::Transform> target;
    glm::vec3 targetOffset{0.0f};
    int ownerBand = 0;
    const BandData* bandData = nullptr;
    bool flying = false;
};
RECORD_FIELDS(BulletBase, moveSpeed, isCorrectedBullet, criticalDamageTrail);

class FlyBullet final : public BulletBase {
public:
    engine::Ref<engine::TrailView> trail;
    std::vector<engine::Ref<engine::ParticleEmitter>> onStartParticlesPrefabs;
    std::vector<engine::Ref<engine::ParticleEmitter>> onFlyParticlesPrefabs;
    std::vector<engine::Ref<engine::ParticleEmitter>> onDestroyParticlesPrefabs;

    void Init(int ownerBand, const DamageData& damageData, engine::Transform& target,
              glm::vec3 targetOffset) override;
    void Destroy() override;

    const std::vector<engine::Ref<engine::SceneObject>>& UsedFlyParticles() const {
        return usedFlyParticles;
    }

    FIELDS_FRIEND(FlyBullet);

protected:
    void ResetFlight() override;

private:
    // Spawns each template once here, not attached, and returns it to the pool after 5 s.
    void PlayOnce(const std::vector<engine::Ref<engine::ParticleEmitter>>& templates);

    std::vector<engine::Ref<engine::SceneObject>> usedFlyParticles;
};
RECORD_FIELDS_DERIVED(FlyBullet, BulletBase, trail, onStartParticlesPrefabs, onFlyParticlesPrefabs,
                      onDestroyParticlesPrefabs);
