/*
 * Drives two boss patterns that face their target: volleys of pooled bullets and a continuous
 * flame. The aiming base supplies a level aim point and a gradual turn. In both patterns the main
 * sequence runs as a routine on the boss, while bullets, flame ticks and timed turning run on the
 * pattern, so OnDisabled stops the latter group only. Each sequence halts the agent first and
 * releases it near the end, just before the run animation. Bullet damage is settled when a bullet
 * ends, flame damage at fixed intervals from the catcher's area.
 */
#include "game/regions/bosses/AimedBossAttacks.h"

#include "engine/camera/CameraImpulse.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/BandData.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/regions/bosses/RegionBossBullet.h"
#include "game/regions/bosses/RegionBossControllerBase.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

COMPONENT_TYPE_DEFINITION(ShootRegionBossAttack);
COMPONENT_TYPE_DEFINITION(FiremanShootRegionBossAttack);

namespace {

float FrameTime() {
    return static_cast<float>(engine::GameClock().DeltaTime());
}

// Exists for log lines, which may be written when the boss reference is already empty.
std::string BossName(const RegionBossControllerBase* boss) {
    return boss != nullptr ? boss->Name() : std::string();
}

} // namespace

// The target's height is replaced by the pattern's own, so the boss turns without tilting: a
// pattern at height 1.2 and a target at 0 give an aim point at 1.2. On false, point is left
// unwritten and must not be read.
bool AimedRegionBossAttack::AimPoint(glm::vec3& point) const {
    const RegionBossControllerBase* boss = regionBossControllerBase.Get();
    const InteractableObjectMarkerBase* target = boss != nullptr ? boss->Target() : nullptr;
    if (target == nullptr) {
        return false;
    }
    point = target->GetTransform().WorldPosition();
    point.y = GetTransform().WorldPosition().y;
    return true;
}

// Covers a share of the remaining angle each step, so the turn slows as it nears the goal. A
// turnRate of 5 and a frame of 0.02 s give a tenth of it; a 0.3 s frame would give 1.5 and is held
// at 1, which lands on the goal without overshooting. The start rotation is the pattern's and the
// result goes to the boss, so the two are expected to share a heading.
void AimedRegionBossAttack::TurnStep(float deltaTime) {
    RegionBossControllerBase* boss = regionBossControllerBase.Get();
    glm::vec3 aim;
    if (boss == nullptr || !AimPoint(aim)) {
        return;
    }
    // The test below compares the squared length, so 1e-8 stands for a distance of 0.0001.
    const glm::vec3 direction = aim - GetTransform().WorldPosition();
    // Standing on the target: no way to look, the boss keeps its heading.
    if (glm::dot(direction, direction) <= 1e-8f) {
        return;
    }
    const glm::quat goal = engine::LookRotation(direction);
    const float t = std::clamp(turnRate * deltaTime, 0.0f, 1.0f);
    boss->GetTransform().SetWorldRotation(glm::slerp(GetTransform().WorldRotation(), goal, t));
}

// Time is added after the frame wait, so the last step may run past the limit: 0.05 s at 0.02 s
// per frame makes three steps. The aim is read anew in each one, so a moving target is followed.
engine::Routine AimedRegionBossAttack::TurnRoutine(float seconds) {
    float passed = 0.0f;
    while (passed < seconds) {
        TurnStep(FrameTime());
        co_await engine::NextFrame{};
        passed += FrameTime();
    }
}

void ShootRegionBossAttack::Init(RegionBossControllerBase& boss) {
    bandData = Singleton::TryGetSingleton<BandData>();
    RegionBossAttackBase::Init(boss);
}

// The sequence is started on the boss, so the pattern's StopAllRoutines does not end it; the
// returned handle is the boss's routine.
engine::RoutineHandle ShootRegionBossAttack::Attack(RegionBossControllerBase& boss) {
    regionBossControllerBase = &boss;
    return boss.StartRoutine(ShootRoutine());
}

void ShootRegionBossAttack::OnDisabled() {
    // Switching the object off stops the bullet routines on it; switching only this component off
    // (a pattern on the boss's own object) does not.
    StopAllRoutines();
}

// Prepares while turning, fires attackCount volleys, then winds down. With a start time of 1 s, a
// delay of 0.5 s and three volleys, they leave at about 1.5, 2 and 2.5 s. A count of 0 fires
// nothing but still plays both animations and the waits.
engine::Routine ShootRegionBossAttack::ShootRoutine() {
    RegionBossControllerBase* boss = regionBossControllerBase.Get();
    StopAgent(true);
    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackStart);
    if (!prepareSounds.empty()) {
        // The delayed call is not part of this routine and may come due after the pattern is gone,
        // hence the reference instead of this.
        engine::Ref<ShootRegionBossAttack> self(this);
        engine::Tweens::After(delayToPrepare, [self] {
            if (ShootRegionBossAttack* pattern = self.Get()) {
                pattern->PlayOneOf(pattern->prepareSounds);
            }
        });
    }
    float passed = 0.0f;
    while (passed < attackStartTime) {
        TurnStep(FrameTime());
        co_await engine::NextFrame{};
        passed += FrameTime();
    }

    for (int volley = 0; volley < attackCount; ++volley) {
        glm::vec3 aim;
        // The aim is taken anew for each volley and the turn lasts as long as the wait below, so
        // it ends as the volley fires. A target that moves during that delay is shot at where it
        // stood when the turn began.
        if (boss != nullptr && AimPoint(aim)) {
            engine::TurnTowards(boss->GetTransform(), aim, delayBeforeAttack);
        }
        co_await engine::WaitSeconds{delayBeforeAttack};
        if (engine::ParticleEmitter* particle = onShootParticle.Get()) {
            particle->Play();
        }
        EmitImpulse();
        ++volleysFired;
        engine::Log::Info("region boss '{}': fires volley {} of {}", BossName(boss), volley + 1,
                          attackCount);
        // Every entry gets its own routine, so pauses count from the volley and do not add up: 0,
        // 0.2 and 0.4 leave at those times. The loop does not wait for them, so a pause longer
        // than delayBeforeAttack reaches into the next volley.
        for (const ShootRegionBossAttackPattern& entry : shootPattern) {
            StartRoutine(BulletRoutine(entry.attackSpawnPoint, entry.pausePerAttack));
        }
    }

    co_await engine::WaitSeconds{delayAfterAttack};
    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackEnd);
    co_await engine::WaitSeconds{attackEndTime};
    PlayOneOf(reloadSounds);
    StopAgent(false);
    PlayBossAnimation(AnimationKeys::Run);
}

engine::Routine ShootRegionBossAttack::BulletRoutine(engine::Ref<engine::Transform> muzzle,
                                                     float pause) {
    // A pause of 0 leaves in the volley's own frame (a wait of 0 would take a frame).
    if (pause > 0.0f) {
        co_await engine::WaitSeconds{pause};
    }
    // Resolved after the pause, since the muzzle or prefab may have gone meanwhile. Reading the
    // position now also makes a late bullet leave from where the muzzle has moved to.
    const engine::Transform* point = muzzle.Get();
    const RegionBossBullet* prefab = shootBulletPrefab.Get();
    if (point == nullptr || prefab == nullptr) {
        co_return;
    }
    engine::Haptics::Play(engine::HapticImpulse::Light);
    RegionBossBullet& bullet =
        engine::ObjectPool::Shared().Spawn(*prefab, point->WorldPosition(), point->WorldRotation());
    // The flight follows the muzzle's forward direction, not the target, so spread comes from how
    // the spawn points are turned.
    bullet.Init(point->Forward(), bulletSpeed);
    // The end handler removes both, so a pooled bullet's next flight starts unsubscribed.
    auto tokens = std::make_shared<std::pair<engine::EventToken, engine::EventToken>>();
    // The tokens sit in shared storage because the end handler needs its own token, which exists
    // only once the subscription has returned.
    tokens->first = bullet.SubscribeTriggered(
        *this, [this](RegionBossBullet& b, engine::Collider& other) { Touched(b, other); });
    tokens->second = bullet.SubscribeDestroy(*this, [this, tokens](RegionBossBullet& b) {
        BulletEnded(b, tokens->first, tokens->second);
    });
    PlayOneOf(shootSounds);
}

// Triggers and the boss's own collider are ignored and the bullet flies on. Anything else ends it,
// whether or not it can be hurt; damage is left to BulletEnded.
void ShootRegionBossAttack::Touched(RegionBossBullet& bullet, engine::Collider& other) {
    const RegionBossControllerBase* boss = regionBossControllerBase.Get();
    if (other.IsTrigger() || (boss != nullptr && &other == boss->CharacterCollider())) {
        return;
    }
    // Read before the bullet is ended, because a pooled object may be moved or reused afterwards.
    const glm::vec3 at = bullet.GetTransform().WorldPosition();
    engine::Log::Info("region boss '{}': a bullet ends on '{}' at ({:.2f}, {:.2f}, {:.2f})",
                      BossName(boss), other.Object().Name(), at.x, at.y, at.z);
    if (!impactSounds.empty()) {
        // Sounds off: no player, and the bullet ends all the same.
        if (AudioPlayer* player = AudioService::PlaySound(Extensions::GetRandom(impactSounds))) {
            player->GetTransform().SetWorldPosition(at);
        }
    }
    bullet.DestroyBullet();
}

// The tokens come in by value, so they stay valid even if unsubscribing destroys the handler that
// held the shared pair. Damage is resolved here rather than on touch, so it covers every way a
// bullet reports its end.
void ShootRegionBossAttack::BulletEnded(RegionBossBullet& bullet, engine::EventToken touch,
                                        engine::EventToken end) {
    bullet.UnsubscribeTriggered(touch);
    bullet.UnsubscribeDestroy(end);
    ResolveBulletHit(bullet, onAttackForce);
}

void FiremanShootRegionBossAttack::Init(RegionBossControllerBase& boss) {
    bandData = Singleton::TryGetSingleton<BandData>();
    RegionBossAttackBase::Init(boss);
}

engine::RoutineHandle FiremanShootRegionBossAttack::Attack(RegionBossControllerBase& boss) {
    regionBossControllerBase = &boss;
    return boss.StartRoutine(FlameRoutine());
}

// The flame, its loop sound and its damage run side by side while this routine waits out
// attackTime on the boss; it then shuts each of them down before the closing animation.
engine::Routine FiremanShootRegionBossAttack::FlameRoutine() {
    const RegionBossControllerBase* boss = regionBossControllerBase.Get();
    StopAgent(true);
    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackStart);
    AudioService::PlaySound(AudioKey::Boss_Flame_Attack_Start, &GetTransform());
    // Gives back a loop left from an earlier attack first; once the handle is overwritten, that
    // player could no longer be reached from here.
    ReleaseLoopSound();
    loopSoundPlayer = AudioPlayerHandle(
        AudioService::PlaySound(AudioKey::Boss_Flame_Attack_Loop, &GetTransform()));

    StartRoutine(TurnRoutine(attackStartTime));
    if (engine::ParticleEmitter* flame = onFireParticle.Get()) {
        flame->Play();
    }
    // FlameTicks never ends by itself, so a loop left running would strike alongside the new one
    // and double the damage.
    if (!damageRoutine.IsNull()) {
        StopRoutine(damageRoutine);
    }
    StartRoutine(TurnRoutine(attackTime));
    engine::Log::Info("region boss '{}': breathes fire", BossName(boss));
    damageRoutine = StartRoutine(FlameTicks());

    co_await engine::WaitSeconds{attackTime};

    // The handle can be empty by now, because OnDisabled clears it when the pattern is switched
    // off during the wait.
    if (!damageRoutine.IsNull()) {
        StopRoutine(damageRoutine);
    }
    damageRoutine = {};
    if (engine::ParticleEmitter* flame = onFireParticle.Get()) {
        flame->Stop();
    }
    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackEnd);
    ReleaseLoopSound();

    co_await engine::WaitSeconds{attackEndTime};
    StopAgent(false);
    PlayBossAnimation(AnimationKeys::Run);
}

// Strikes first and waits afterwards: with an attackTime of 1.8 s and a damageDelay of 0.5 s, hits
// fall at about 0, 0.5, 1 and 1.5 s. The area is read again on each tick, so a target that has
// left is spared and a newcomer is hit. Runs until its handle is stopped.
engine::Routine FiremanShootRegionBossAttack::FlameTicks() {
    while (true) {
        if (RegionBossAttackAreaCatcher* area = regionBossAttackAreaCatcher.Get()) {
            const glm::vec3 origin = GetTransform().WorldPosition();
            for (CharacterInteractableObjectMarker* marker :
                 HostileTargets(area->GetAttackAreaObjects())) {
                Strike(*marker, origin, 0.0f, false);
            }
        }
        co_await engine::WaitSeconds{damageDelay};
    }
}

// Resetting the handle makes a repeated call harmless, which matters because the attack's start,
// its end and OnDisabled all come through here.
void FiremanShootRegionBossAttack::ReleaseLoopSound() {
    if (AudioPlayer* loop = loopSoundPlayer.Get()) {
        loop->Despawn();
    }
    loopSoundPlayer.Reset();
}

void FiremanShootRegionBossAttack::OnDisabled() {
    // The boss's death switches the pattern off: the ticks and the turning stop with the object
    // (or here, for a pattern on the boss's own object), and the flame's loop sound goes back to
    // the pool instead of playing on under a dead boss.
    StopAllRoutines();
    // Cleared so that a FlameRoutine still running on the boss does not try to stop a routine that
    // has already ended.
    damageRoutine = {};
    if (engine::ParticleEmitter* flame = onFireParticle.Get()) {
        flame->Stop();
    }
    ReleaseLoopSound();
}
