/*
 * Drives the ground-marker attacks of region bosses as coroutines that alternate timed waits with
 * effects and strikes. A slam runs on the boss's component and calls OnBlow right after its
 * strike; the ring variant uses that hook to spawn pooled bullets, whose end event resolves their
 * hits. The spin runs on the pattern's own component and starts two helper routines beside it, one
 * striking at intervals and one sliding the boss, while an endless tween turns the body. Init has
 * to run before the first attack, because the idle marker colour it stores is what later fades
 * return to.
 */
#include "game/regions/bosses/GroundBossAttacks.h"

#include "engine/camera/CameraImpulse.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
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
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

// These match the COMPONENT_TYPE_IN_SOURCE lines at the end of the header; the shared slam base
// has neither half.
COMPONENT_TYPE_DEFINITION(CircleRegionBossAttack);
COMPONENT_TYPE_DEFINITION(CircleBulletRegionBossAttack);
COMPONENT_TYPE_DEFINITION(RotateRegionBossAttack);

namespace {

// Accepts a null boss and a boss without an animation controller, so the routines can call it
// without checks of their own.
void PlayAnimation(RegionBossControllerBase* boss, AnimationKeys key) {
    if (CharacterAnimationController* animation =
            boss != nullptr ? boss->AnimationController() : nullptr) {
        animation->SetAnimation(key);
    }
}

// A tween in a routine: waited for when there is one, else the same time passes.
engine::Routine WaitFade(engine::Tween fade, float seconds) {
    // An empty tween takes the timed branch, so the wind-up keeps its length and the blow does not
    // come early when FadeMarker hands back nothing to wait for.
    if (fade) {
        co_await fade;
    } else {
        co_await engine::WaitSeconds{seconds};
    }
}

} // namespace

void SlamRegionBossAttack::Init(RegionBossControllerBase& boss) {
    attackVisualizerDefaultColor = MakeTransparent(attackVisualizer.Get());
    // The base call comes last: OnDisabled takes a non-null Boss() as the sign that the idle
    // colour has been stored.
    RegionBossAttackBase::Init(boss);
}

engine::RoutineHandle SlamRegionBossAttack::Attack(RegionBossControllerBase& boss) {
    // Set before the routine starts, because SlamRoutine takes no argument and reads the boss from
    // this field.
    regionBossControllerBase = &boss;
    return boss.StartRoutine(SlamRoutine());
}

void SlamRegionBossAttack::OnDisabled() {
    // Before Init the marker still has its editor colour, which Init reads.
    if (Boss() != nullptr) {
        ClearMarker(attackVisualizer.Get(), attackVisualizerDefaultColor);
    }
}

engine::Routine SlamRegionBossAttack::SlamRoutine() {
    RegionBossControllerBase* boss = regionBossControllerBase.Get();
    StopAgent(true);
    PlayAnimation(boss, AnimationKeys::RegionBossMelleeAttackStart);
    PlayOneOf(prepareSounds);
    if (!jumpSounds.empty()) {
        engine::Ref<SlamRegionBossAttack> self(this);
        // The jump sound runs on its own timer, beside the routine, so the wind-up below is not
        // held up by it. With the defaults it sounds at 0.6 s, 0.4 s before the blow at normal
        // time scale. The pattern is looked up again through the Ref when the timer fires, and the
        // sound is skipped if that gives null.
        engine::Tweens::After(delayToJumpSound, [self] {
            if (SlamRegionBossAttack* pattern = self.Get()) {
                pattern->PlayOneOf(pattern->jumpSounds);
            }
        });
    }
    co_await WaitFade(FadeMarker(attackVisualizer.Get(), attackVisalizerDoneColor, attackStartTime),
                      attackStartTime);

    engine::Haptics::Play(engine::HapticImpulse::Heavy);
    if (engine::ParticleEmitter* particle = onAttackParticle.Get()) {
        particle->Play();
    }
    EmitImpulse();
    if (boss != nullptr) {
        engine::Log::Info("region boss '{}': slams the ground", boss->Name());
    }
    // The hit area is optional: without one the haptic, particle, impulse and OnBlow still happen,
    // but the slam itself strikes nobody.
    if (RegionBossAttackAreaCatcher* area = regionBossAttackAreaCatcher.Get()) {
        StrikeArea(*area, onAttackForce, true);
    }
    // An ordinary call, not a wait, so whatever an override launches leaves in the same step as
    // the strike.
    OnBlow();

    // This fade is not awaited. It runs beside the fixed wait below, so the time to the end
    // animation is attackTime with or without a marker.
    FadeMarker(attackVisualizer.Get(), attackVisualizerDefaultColor, attackTime);
    PlayOneOf(groundHitSounds);
    co_await engine::WaitSeconds{attackTime};

    PlayAnimation(boss, AnimationKeys::RegionBossMelleeAttackEnd);
    co_await engine::WaitSeconds{attackEndTime};

    StopAgent(false);
    PlayAnimation(boss, AnimationKeys::Run);
}

void CircleBulletRegionBossAttack::Init(RegionBossControllerBase& boss) {
    bandData = Singleton::TryGetSingleton<BandData>();
    SlamRegionBossAttack::Init(boss);
}

// Empty spawn point entries are skipped and not counted: eight entries with two empty ones fire
// six bullets, and the log says 6. Without a prefab there is no ring and no log line, but the slam
// goes on.
void CircleBulletRegionBossAttack::OnBlow() {
    const RegionBossBullet* prefab = shootBulletPrefab.Get();
    if (prefab == nullptr) {
        return;
    }
    engine::ObjectPool& pool = engine::ObjectPool::Shared();
    int fired = 0;
    for (const engine::Ref<engine::Transform>& entry : bulletSpawnPoints) {
        const engine::Transform* point = entry.Get();
        if (point == nullptr) {
            continue;
        }
        ++fired;
        RegionBossBullet& bullet =
            pool.Spawn(*prefab, point->WorldPosition(), point->WorldRotation());
        bullet.Init(point->Forward(), bulletSpeed);
        // The end handler removes both, so a pooled bullet's next flight starts unsubscribed.
        auto tokens = std::make_shared<std::pair<engine::EventToken, engine::EventToken>>();
        // A token exists only once its subscribe call has returned, yet the end handler needs
        // both. The shared pair solves this: the handler captures the pair now and reads the
        // tokens when the bullet ends, after both have been filled in.
        tokens->first = bullet.SubscribeTriggered(
            *this, [this](RegionBossBullet& b, engine::Collider& other) { Touched(b, other); });
        tokens->second = bullet.SubscribeDestroy(*this, [this, tokens](RegionBossBullet& b) {
            BulletEnded(b, tokens->first, tokens->second);
        });
    }
    if (const RegionBossControllerBase* boss = regionBossControllerBase.Get()) {
        engine::Log::Info("region boss '{}': fires a ring of {} bullets", boss->Name(), fired);
    }
}

// Decides only whether a contact ends the bullet. Triggers and the boss's own body are flown
// through; with the boss gone, just the trigger test remains. Damage is left to BulletEnded, which
// hears the bullet's destroy event.
void CircleBulletRegionBossAttack::Touched(RegionBossBullet& bullet, engine::Collider& other) {
    const RegionBossControllerBase* boss = regionBossControllerBase.Get();
    if (other.IsTrigger() || (boss != nullptr && &other == boss->CharacterCollider())) {
        return;
    }
    // Read before DestroyBullet, while the bullet is still at the place of contact.
    const glm::vec3 at = bullet.GetTransform().WorldPosition();
    engine::Log::Info("region boss '{}': a bullet ends on '{}' at ({:.2f}, {:.2f}, {:.2f})",
                      boss != nullptr ? boss->Name() : std::string(), other.Object().Name(), at.x,
                      at.y, at.z);
    bullet.DestroyBullet();
}

// The tokens are taken by value on purpose: dropping the destroy subscription can free the very
// lambda that is running, together with the pair it holds, and references into that pair would
// then dangle.
void CircleBulletRegionBossAttack::BulletEnded(RegionBossBullet& bullet, engine::EventToken touch,
                                               engine::EventToken end) {
    bullet.UnsubscribeTriggered(touch);
    bullet.UnsubscribeDestroy(end);
    ResolveBulletHit(bullet, onAttackForce);
    if (!bulletHitSounds.empty()) {
        // Played without an owner and then moved to the bullet's position, so the sound stays at
        // the point of impact and does not depend on the pooled bullet. PlaySound may return null,
        // in which case nothing is placed.
        if (AudioPlayer* player = AudioService::PlaySound(Extensions::GetRandom(bulletHitSounds))) {
            player->GetTransform().SetWorldPosition(bullet.GetTransform().WorldPosition());
        }
    }
}

void RotateRegionBossAttack::Init(RegionBossControllerBase& boss) {
    attackVisualizerDefaultColor = MakeTransparent(attackVisualizer.Get());
    if (engine::ParticleEmitter* trail = onAttackTrail.Get()) {
        trail->Stop();
    }
    RegionBossAttackBase::Init(boss);
}

// The spin, tick and slide routines all belong to this component, which lets the one
// StopAllRoutines call in OnDisabled end them together.
engine::RoutineHandle RotateRegionBossAttack::Attack(RegionBossControllerBase& boss) {
    regionBossControllerBase = &boss;
    return StartRoutine(SpinRoutine());
}

engine::Routine RotateRegionBossAttack::SpinRoutine() {
    RegionBossControllerBase* boss = regionBossControllerBase.Get();
    StopAgent(true);
    PlayAnimation(boss, AnimationKeys::RegionBossMelleeAttackStart);
    FadeMarker(attackVisualizer.Get(), attackVisalizerDoneColor, attackStartTime);
    if (engine::SpriteView* marker = attackVisualizer.Get()) {
        // Delay and length are each half the wind-up: with attackStartTime 1 the marker fills from
        // 0 to 1 s and pulses from 0.5 to 1 s, finishing as the spin begins.
        engine::PunchScale(marker->GetTransform(), glm::vec3(0.1f), attackStartTime * 0.5f, 10,
                           1.0f)
            .SetDelay(attackStartTime * 0.5f);
    }
    co_await engine::WaitSeconds{attackStartTime};

    if (boss != nullptr) {
        engine::Log::Info("region boss '{}': spins", boss->Name());
    }
    PlayOneOf(attackStartSounds);
    loopSoundPlayer = AudioPlayerHandle(AudioService::PlaySound(attackLoopSound, &GetTransform()));
    // A tick routine left from an earlier spin is stopped first, otherwise two of them would
    // strike side by side and only the newer could be stopped through the handle.
    if (!attackRoutine.IsNull()) {
        StopRoutine(attackRoutine);
    }
    attackRoutine = StartRoutine(TickRoutine());
    if (engine::ParticleEmitter* trail = onAttackTrail.Get()) {
        trail->Play();
    }
    StartSpin();
    slideRoutine = StartRoutine(SlideRoutine());

    float spun = 0.0f;
    // Counts game time frame by frame, so the spin ends on the first frame at or past attackTime
    // and can overrun by part of a frame: with 0.4 s frames a 3 s spin ends at 3.2 s.
    while (spun < attackTime) {
        co_await engine::NextFrame{};
        spun += static_cast<float>(engine::GameClock().DeltaTime());
    }

    // Stopped before the recovery, so no strike, slide or turn carries on into the end animation.
    StopSpinParts();
    PlayAnimation(boss, AnimationKeys::RegionBossMelleeAttackEnd);
    FadeMarker(attackVisualizer.Get(), attackVisualizerDefaultColor, attackEndTime);
    if (AudioPlayer* loop = loopSoundPlayer.Get()) {
        loop->Despawn();
    }
    // Emptied after Despawn, so OnDisabled finds no player to despawn a second time.
    loopSoundPlayer.Reset();
    PlayOneOf(attackEndSounds);
    co_await engine::WaitSeconds{attackEndTime};

    StopAgent(false);
    PlayAnimation(boss, AnimationKeys::Run);
}

void RotateRegionBossAttack::StartSpin() {
    RegionBossControllerBase* boss = regionBossControllerBase.Get();
    if (boss == nullptr) {
        return;
    }
    engine::Transform& body = boss->GetTransform();
    // Each pass turns by the shortest way from the heading at the start to the heading 180, and
    // every pass repeats that turn, so the boss keeps turning one way at rotateSpeed. A boss that
    // already faces 180 would not turn at all: it turns a whole circle per pass instead.
    const glm::vec3 forward = body.Forward();
    const float heading = glm::degrees(std::atan2(forward.x, forward.z));
    // The remainder lies between -180 and 180, and its sign gives the direction. Heading 90 gives
    // a turn of 90; heading -90 gives 270, which becomes -90, the other way round; heading 179.5
    // gives 0.5, which is under the limit and becomes 360.
    float turn = std::remainder(180.0f - heading, 360.0f);
    if (std::abs(turn) < 1.0f) {
        turn = 360.0f;
    }
    rotateCharacterTween =
        engine::RotateTo(body, glm::vec3(0.0f, turn, 0.0f), 1.0f, engine::RotateMode::Add)
            .SetSpeed(rotateSpeed)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopMode::Incremental);
}

// Stops the two helpers by handle instead of calling StopAllRoutines, because SpinRoutine itself
// calls this and still has its recovery to run. The handles are then cleared, so the null checks
// of the next spin start fresh.
void RotateRegionBossAttack::StopSpinParts() {
    rotateCharacterTween.Kill();
    if (engine::ParticleEmitter* trail = onAttackTrail.Get()) {
        trail->Stop();
    }
    if (!attackRoutine.IsNull()) {
        StopRoutine(attackRoutine);
    }
    if (!slideRoutine.IsNull()) {
        StopRoutine(slideRoutine);
    }
    attackRoutine = {};
    slideRoutine = {};
}

// Strikes first and waits after, so the first hit falls at the start of the spin. With the
// defaults the hits come at about 0, 0.5, 1, 1.5, 2 and 2.5 s. The loop has no exit of its own and
// ends only when it is stopped from outside.
engine::Routine RotateRegionBossAttack::TickRoutine() {
    while (true) {
        engine::Haptics::Play(engine::HapticImpulse::Light);
        EmitImpulse();
        if (RegionBossAttackAreaCatcher* area = regionBossAttackAreaCatcher.Get()) {
            StrikeArea(*area, onAttackForce, true);
        }
        co_await engine::WaitSeconds{attackEveryTime};
    }
}

engine::Routine RotateRegionBossAttack::SlideRoutine() {
    while (true) {
        // The wait has to stay at the top: the continue below returns here, and without a wait on
        // that path a missing target would loop forever within one frame.
        co_await engine::NextFrame{};
        RegionBossControllerBase* boss = regionBossControllerBase.Get();
        InteractableObjectMarkerBase* target = boss != nullptr ? boss->Target() : nullptr;
        engine::NavMeshAgent* agent = boss != nullptr ? boss->NavMeshAgent() : nullptr;
        // A target gone in the middle of the spin: the boss spins on where it stands.
        if (target == nullptr || agent == nullptr) {
            continue;
        }
        const glm::vec3 offset =
            target->GetTransform().WorldPosition() - GetTransform().WorldPosition();
        // Moves by a share of what is left, so the slide slows as it closes in. With 10 m to go,
        // speed 1 and a 0.02 s frame the step is 0.2 m, and from 9.8 m the next is 0.196 m. The
        // offset is measured from the pattern's own transform, not from the boss's.
        agent->Move(offset * moveToPointSpeed *
                    static_cast<float>(engine::GameClock().DeltaTime()));
    }
}

void RotateRegionBossAttack::OnDisabled() {
    // Switching the object off stops the routines on it, but switching only this component off
    // (a pattern put on the boss's own object, at the boss's death) does not: the ticks would
    // strike on from the dead boss. Stopped here in both cases, with the spin and the sound.
    StopAllRoutines();
    attackRoutine = {};
    slideRoutine = {};
    rotateCharacterTween.Kill();
    if (engine::ParticleEmitter* trail = onAttackTrail.Get()) {
        trail->Stop();
    }
    if (AudioPlayer* loop = loopSoundPlayer.Get()) {
        loop->Despawn();
    }
    loopSoundPlayer.Reset();
    if (Boss() != nullptr) {
        ClearMarker(attackVisualizer.Get(), attackVisualizerDefaultColor);
    }
}
