#pragma once
// The ground attack patterns of region bosses: a warning marker on the ground fills with colour
// before the blow and fades back after it.
//
// CircleRegionBossAttack: a jump and a slam. Timeline of one attack, run on the boss (so the
// boss's death ends it): wind-up (agent stopped, start animation, a prepare sound, a jump sound
// delayToJumpSound real seconds later, the marker fills over attackStartTime) -> the blow (heavy
// haptic, particle, camera impulse, every character of another band in the hit area struck and
// pushed away from the pattern) -> attackTime with the marker fading back -> end animation and
// attackEndTime -> agent resumed, run animation. attackStartTime 1, attackTime 0.5 and
// attackEndTime 0.7 make 2.2 s with the blow at 1 s.
//
// CircleBulletRegionBossAttack: the same slam, and at the blow a ring of boss bullets, one per
// spawn point, along each point's forward at bulletSpeed metres per frame. A bullet ends on a
// solid collider other than the boss's body; its end strikes only characters hostile to the
// boss's current band (BandData), pushing from the bullet, and plays a hit sound there.
//
// RotateRegionBossAttack: a spin, run on the pattern's own object. After the wind-up the boss
// turns endlessly at rotateSpeed degrees per second (the way of the shortest turn toward the
// heading 180 degrees, repeated), slides toward its target by moveToPointSpeed x frame time of the
// remaining offset every frame, and strikes all around at once and then every attackEveryTime
// seconds, for attackTime seconds; then the recovery. Switching the pattern off (the boss's death)
// stops the spin, the trail and the loop sound with its routines.
//
// The log shows each blow: a slam "slams the ground", a ring "fires a ring of N bullets" and
// each bullet's end on a solid collider (named, with the place), a spin "spins" as it starts.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/regions/bosses/RegionBossAttackBase.h"

#include <vector>

namespace engine {
class Collider;
class ParticleEmitter;
class SpriteView;
} // namespace engine
class RegionBossBullet;

// What both slams share: the timings, the marker, the blow and the sounds.
class SlamRegionBossAttack : public RegionBossAttackBase {
public:
    float attackStartTime = 1.0f;
    float attackTime = 0.5f;
    float attackEndTime = 0.5f;
    float onAttackForce = 500.0f;
    engine::Ref<engine::SpriteView> attackVisualizer;
    engine::Color attackVisalizerDoneColor{1.0f, 0.0f, 0.0f, 0.6f};
    engine::Ref<engine::ParticleEmitter> onAttackParticle;
    float delayToJumpSound = 0.6f;
    std::vector<AudioKey> prepareSounds;
    std::vector<AudioKey> jumpSounds;
    std::vector<AudioKey> groundHitSounds;

    // The marker transparent, its colour remembered; then the base's.
    void Init(RegionBossControllerBase& boss) override;
    // Starts the slam on the boss's component.
    engine::RoutineHandle Attack(RegionBossControllerBase& boss) override;
    // The warning goes back to its idle colour (the boss's death cuts a slam short).
    void OnDisabled() override;

    engine::Color AttackVisualizerDefaultColor() const { return attackVisualizerDefaultColor; }

    FIELDS_FRIEND(SlamRegionBossAttack);

protected:
    // At the blow, after the strike.
    virtual void OnBlow() {}

    engine::Color attackVisualizerDefaultColor{};

private:
    engine::Routine SlamRoutine();
};
RECORD_FIELDS_DERIVED(SlamRegionBossAttack, RegionBossAttackBase, attackStartTime, attackTime,
                      attackEndTime, onAttackForce, attackVisualizer, attackVisalizerDoneColor,
                      onAttackParticle, delayToJumpSound, prepareSounds, jumpSounds,
                      groundHitSounds);

class CircleRegionBossAttack final : public SlamRegionBossAttack {};
RECORD_FIELDS_DERIVED(CircleRegionBossAttack, SlamRegionBossAttack);

class CircleBulletRegionBossAttack final : public SlamRegionBossAttack {
public:
    float bulletSpeed = 2.0f;
    engine::Ref<RegionBossBullet> shootBulletPrefab;
    std::vector<engine::Ref<engine::Transform>> bulletSpawnPoints;
    std::vector<AudioKey> bulletHitSounds;

    // Fetches the gang table first.
    void Init(RegionBossControllerBase& boss) override;

    FIELDS_FRIEND(CircleBulletRegionBossAttack);

protected:
    void OnBlow() override;

private:
    void Touched(RegionBossBullet& bullet, engine::Collider& other);
    void BulletEnded(RegionBossBullet& bullet, engine::EventToken touch, engine::EventToken end);
};
RECORD_FIELDS_DERIVED(CircleBulletRegionBossAttack, SlamRegionBossAttack, bulletSpeed,
                      shootBulletPrefab, bulletSpawnPoints, bulletHitSounds);

class RotateRegionBossAttack final : public RegionBossAttackBase {
public:
    float attackStartTime = 1.0f;
    float attackTime = 3.0f;
    float attackEveryTime = 0.5f;
    float attackEndTime = 0.5f;
    float rotateSpeed = 360.0f;
    float moveToPointSpeed = 1.0f;
    float onAttackForce = 500.0f;
    engine::Ref<engine::SpriteView> attackVisualizer;
    engine::Color attackVisalizerDoneColor{1.0f, 0.0f, 0.0f, 0.6f};
    engine::Ref<engine::ParticleEmitter> onAttackTrail;
    std::vector<AudioKey> attackStartSounds;
    std::vector<AudioKey> attackEndSounds;
    AudioKey attackLoopSound = AudioKey::Boss_Rotate_Attack_Loop;

    // The marker transparent, its colour remembered, the trail stopped; then the base's.
    void Init(RegionBossControllerBase& boss) override;
    // Starts the spin on the pattern's own object.
    engine::RoutineHandle Attack(RegionBossControllerBase& boss) override;
    // The spin, trail and loop sound stop with the pattern (the boss's death), and the warning
    // goes back to its idle colour.
    void OnDisabled() override;

    engine::Color AttackVisualizerDefaultColor() const { return attackVisualizerDefaultColor; }
    const engine::Tween& RotateCharacterTween() const { return rotateCharacterTween; }
    const engine::RoutineHandle& AttackRoutine() const { return attackRoutine; }

    FIELDS_FRIEND(RotateRegionBossAttack);

private:
    engine::Routine SpinRoutine();
    engine::Routine TickRoutine();
    engine::Routine SlideRoutine();
    void StartSpin();
    void StopSpinParts();

    engine::Color attackVisualizerDefaultColor{};
    engine::RoutineHandle attackRoutine;
    engine::RoutineHandle slideRoutine;
    engine::Tween rotateCharacterTween;
    AudioPlayerHandle loopSoundPlayer;
};
RECORD_FIELDS_DERIVED(RotateRegionBossAttack, RegionBossAttackBase, attackStartTime, attackTime,
                      attackEveryTime, attackEndTime, rotateSpeed, moveToPointSpeed, onAttackForce,
                      attackVisualizer, attackVisalizerDoneColor, onAttackTrail, attackStartSounds,
                      attackEndSounds, attackLoopSound);
COMPONENT_TYPE_IN_SOURCE(CircleRegionBossAttack);
COMPONENT_TYPE_IN_SOURCE(CircleBulletRegionBossAttack);
COMPONENT_TYPE_IN_SOURCE(RotateRegionBossAttack);
