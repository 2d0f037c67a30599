#pragma once
// The aimed attack patterns of region bosses: both keep turning toward the boss's target while
// they strike.
//
// Turning step: every frame the boss's rotation moves by 5 x frame time of the way from the
// pattern object's rotation toward the one that looks from the pattern's position at the target
// (taken at the pattern's height). A target gone in the middle of an attack (or none at all): the
// boss stops turning and fires or burns where it faces, as the spin slides no further.
//
// ShootRegionBossAttack: volleys of boss bullets. Timeline, run on the boss (its death ends it):
// wind-up (agent stopped, start animation, a prepare sound delayToPrepare real seconds later,
// attackStartTime of turning steps) -> attackCount volleys, each one a turn to the target over
// delayBeforeAttack and, after it, the muzzle effect, a camera impulse and one bullet per
// shootPattern entry -> delayAfterAttack -> end animation and attackEndTime -> reload sound,
// agent resumed, run animation. Length: attackStartTime + attackCount x delayBeforeAttack +
// delayAfterAttack + attackEndTime. Each entry's bullet leaves pausePerAttack seconds after its
// volley from a routine on the pattern's own object, so all entries count from the same moment;
// bullets still pending when the attack ends leave later, and none after the boss's death (the
// pattern is switched off). An empty shootPattern fires nothing and keeps every timing.
// A bullet that touches a solid collider other than the boss's body plays an impact sound where
// it is and ends; its end strikes every character hostile to the boss's current band in the
// bullet's hit area, pushed from the bullet by onAttackForce. Triggers and the boss's body are
// flown through.
//
// FiremanShootRegionBossAttack: a flame. Run on the boss: agent stopped, start animation, the
// flame's start sound and its loop -> two turning routines on the pattern (attackStartTime and
// attackTime; in the frames both run, the boss takes both steps), the flame effect on, and the
// flame ticks: at once and then every damageDelay, every character hostile to the boss's current
// band in the hit area is struck, without a push -> after attackTime the ticks and the effect
// stop, end animation, the loop sound's player goes back to the pool -> attackEndTime -> agent
// resumed, run animation. attackTime 1.8 with damageDelay 0.5 ticks at 0, 0.5, 1.0 and 1.5 s.
// Switching the pattern off (the boss's death) stops the ticks, the turning, the effect and the
// loop sound at once: a dead boss keeps no player from the pool.
//
// The log shows every volley ("fires volley i of n") and each bullet's end on a solid collider,
// and the flame ("breathes fire").

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/regions/bosses/RegionBossAttackBase.h"

#include <vector>

namespace engine {
class Collider;
class ParticleEmitter;
class Transform;
} // namespace engine
class RegionBossBullet;

// One muzzle of a volley: the bullet leaves from its position along its forward, pausePerAttack
// seconds after the volley.
struct ShootRegionBossAttackPattern {
    engine::Ref<engine::Transform> attackSpawnPoint;
    float pausePerAttack = 0.0f;
};
RECORD_FIELDS(ShootRegionBossAttackPattern, attackSpawnPoint, pausePerAttack);

// What both aimed patterns share: the turning step toward the boss's target.
class AimedRegionBossAttack : public RegionBossAttackBase {
public:
    // How far one frame's step turns, per second of frame time.
    static constexpr float turnRate = 5.0f;

    // One turning step of `deltaTime`; nothing without a boss or a target.
    void TurnStep(float deltaTime);
    // The target's position at the pattern's height, when there is a target.
    bool AimPoint(glm::vec3& point) const;

protected:
    // Turning steps every frame until their frame times add up to `seconds`.
    engine::Routine TurnRoutine(float seconds);
};

class ShootRegionBossAttack final : public AimedRegionBossAttack {
public:
    float attackStartTime = 1.0f;
    float delayBeforeAttack = 0.5f;
    float delayAfterAttack = 0.5f;
    int attackCount = 1;
    float attackEndTime = 0.5f;
    engine::Ref<engine::ParticleEmitter> onShootParticle;
    float bulletSpeed = 0.5f;
    std::vector<ShootRegionBossAttackPattern> shootPattern;
    engine::Ref<RegionBossBullet> shootBulletPrefab;
    float onAttackForce = 500.0f;
    float delayToPrepare = 0.0f;
    std::vector<AudioKey> prepareSounds;
    std::vector<AudioKey> shootSounds{AudioKey::Weapon_Shotgun_Shot};
    std::vector<AudioKey> reloadSounds{AudioKey::Weapon_Shotgun_Reload};
    std::vector<AudioKey> impactSounds{AudioKey::Weapon_Shotgun_Impact};

    // Fetches the gang table; then the base's.
    void Init(RegionBossControllerBase& boss) override;
    // Starts the volleys on the boss's component.
    engine::RoutineHandle Attack(RegionBossControllerBase& boss) override;
    // Pending bullets stay in their muzzles: a dead boss fires nothing more.
    void OnDisabled() override;

    // Volleys fired since the pattern was made (read by tests and the report).
    int VolleysFired() const { return volleysFired; }

    FIELDS_FRIEND(ShootRegionBossAttack);

private:
    engine::Routine ShootRoutine();
    engine::Routine BulletRoutine(engine::Ref<engine::Transform> muzzle, float pause);
    void Touched(RegionBossBullet& bullet, engine::Collider& other);
    void BulletEnded(RegionBossBullet& bullet, engine::EventToken touch, engine::EventToken end);

    int volleysFired = 0;
};
RECORD_FIELDS_DERIVED(ShootRegionBossAttack, RegionBossAttackBase, attackStartTime,
                      delayBeforeAttack, delayAfterAttack, attackCount, attackEndTime,
                      onShootParticle, bulletSpeed, shootPattern, shootBulletPrefab, onAttackForce,
                      delayToPrepare, prepareSounds, shootSounds, reloadSounds, impactSounds);

class FiremanShootRegionBossAttack final : public AimedRegionBossAttack {
public:
    float attackStartTime = 1.0f;
    float attackTime = 2.0f;
    float attackEndTime = 0.5f;
    float damageDelay = 0.5f;
    engine::Ref<engine::ParticleEmitter> onFireParticle;

    // Fetches the gang table; then the base's.
    void Init(RegionBossControllerBase& boss) override;
    // Starts the flame on the boss's component.
    engine::RoutineHandle Attack(RegionBossControllerBase& boss) override;
    // The ticks, the turning, the flame and its loop sound end with the pattern.
    void OnDisabled() override;

    const engine::RoutineHandle& DamageRoutine() const { return damageRoutine; }
    AudioPlayer* LoopSoundPlayer() const { return loopSoundPlayer.Get(); }

    FIELDS_FRIEND(FiremanShootRegionBossAttack);

private:
    engine::Routine FlameRoutine();
    engine::Routine FlameTicks();
    void ReleaseLoopSound();

    engine::RoutineHandle damageRoutine;
    AudioPlayerHandle loopSoundPlayer;
};
RECORD_FIELDS_DERIVED(FiremanShootRegionBossAttack, RegionBossAttackBase, attackStartTime,
                      attackTime, attackEndTime, damageDelay, onFireParticle);
COMPONENT_TYPE_IN_SOURCE(ShootRegionBossAttack);
COMPONENT_TYPE_IN_SOURCE(FiremanShootRegionBossAttack);
