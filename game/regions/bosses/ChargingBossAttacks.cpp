/*
 * Runs the wind-up, blow and recovery of the boss attacks that hit strips of ground or charge
 * along them. Attack stores the boss and starts a main routine on it, which holds the agent still,
 * times the phases with waits, and releases the agent at the end. Both multi-strip slams go
 * through StripSlamRoutine, and both charges through ChargeRoutine, which also starts a hit-tick
 * routine on the pattern itself. Init must come before Attack, because it stores the idle colour
 * and the run distance that the routines read. OnDisabled puts the marks back when a move is cut
 * off midway.
 */
#include "game/regions/bosses/ChargingBossAttacks.h"

#include "engine/camera/CameraImpulse.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/regions/bosses/RegionBossControllerBase.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

// These pair with the COMPONENT_TYPE_IN_SOURCE lines of the header. ChargingRegionBossAttack has
// no entry because it serves only as a base here.
COMPONENT_TYPE_DEFINITION(LineRegionBossAttack);
COMPONENT_TYPE_DEFINITION(SomeLineRegionBossAttack);
COMPONENT_TYPE_DEFINITION(LineRunRegionBossAttack);
COMPONENT_TYPE_DEFINITION(LineRun_SomeLine_RegionBossAttack);

namespace {

std::string BossName(const RegionBossControllerBase* boss) {
    return boss != nullptr ? boss->Name() : std::string();
}

void Play(engine::ParticleEmitter* particle) {
    if (particle != nullptr) {
        particle->Play();
    }
}

// Starts the fades and returns at once. A caller that needs them finished waits the same number of
// seconds itself.
void FadeAll(const std::vector<engine::Ref<engine::SpriteView>>& strips, engine::Color to,
             float seconds) {
    for (const engine::Ref<engine::SpriteView>& strip : strips) {
        RegionBossAttackBase::FadeMarker(strip.Get(), to, seconds);
    }
}

void ClearAll(const std::vector<engine::Ref<engine::SpriteView>>& strips, engine::Color idle) {
    for (const engine::Ref<engine::SpriteView>& strip : strips) {
        RegionBossAttackBase::ClearMarker(strip.Get(), idle);
    }
}

// Every strip transparent; returns the idle colour (one strip's, they all share it).
engine::Color MakeAllTransparent(const std::vector<engine::Ref<engine::SpriteView>>& strips) {
    engine::Color idle{};
    bool first = true;
    for (const engine::Ref<engine::SpriteView>& strip : strips) {
        const engine::Color made = RegionBossAttackBase::MakeTransparent(strip.Get());
        // The colour comes from the first strip that is set: for {null, A, B} it is A's. An empty
        // list, or one of nulls, gives the default-constructed colour.
        if (first && strip.Get() != nullptr) {
            idle = made;
            first = false;
        }
    }
    return idle;
}

// One slam over a row of warning strips: the strips warm up, the area is struck and pushed, the
// strips fade back, the end plays. The strip pattern and the charge-and-slam pattern both slam this
// way over fields of their own names. The routine runs on the boss while the pattern lives (the
// pattern stops it when switched off), so it reads the pattern's lists and references in place.
struct StripSlam {
    // The callers fill this with positional braces, so the field order is part of the contract.
    // The four floats stand side by side, and swapping two of them would still compile while
    // changing the timing or the force.
    AnimationKeys startAnimation;
    AnimationKeys endAnimation;
    const std::vector<engine::Ref<engine::SpriteView>>* strips;
    engine::Color doneColor;
    engine::Color idleColor;
    float startTime;
    float attackTime;
    float endTime;
    float force;
    const std::vector<engine::Ref<engine::ParticleEmitter>>* particles;
    const engine::Ref<engine::ParticleEmitter>* endParticle;
    const engine::Ref<RegionBossAttackAreaCatcher>* area;
    const std::vector<AudioKey>* startSounds;
    const std::vector<AudioKey>* attackSounds; // null: the slam itself plays none
    const std::vector<AudioKey>* endSounds;
};

// The slam is taken by value because the routine outlives the call that started it: the struct is
// kept in the coroutine's frame, while its pointers still lead into the pattern's members. With
// times of 1.0, 0.5 and 0.5 the boss is held for about 2 s.
engine::Routine StripSlamRoutine(RegionBossAttackBase& pattern, StripSlam slam) {
    pattern.StopAgent(true);
    pattern.PlayBossAnimation(slam.startAnimation);
    FadeAll(*slam.strips, slam.doneColor, slam.startTime);
    pattern.PlayOneOf(*slam.startSounds);
    // As long as the fade above, so the strips reach the done colour just as the blow lands.
    co_await engine::WaitSeconds{slam.startTime};

    engine::Haptics::Play(engine::HapticImpulse::Heavy);
    for (const engine::Ref<engine::ParticleEmitter>& particle : *slam.particles) {
        Play(particle.Get());
    }
    pattern.EmitImpulse();
    engine::Log::Info("region boss '{}': slams {} strips", BossName(pattern.Boss()),
                      slam.strips->size());
    // The area is looked up only now, after the wind-up, and the strike is left out if there is
    // none; the effects and the later phases still run.
    if (RegionBossAttackAreaCatcher* area = slam.area->Get()) {
        pattern.StrikeArea(*area, slam.force, true);
    }
    FadeAll(*slam.strips, slam.idleColor, slam.attackTime);
    if (slam.attackSounds != nullptr) {
        pattern.PlayOneOf(*slam.attackSounds);
    }
    co_await engine::WaitSeconds{slam.attackTime};

    pattern.PlayBossAnimation(slam.endAnimation);
    pattern.PlayOneOf(*slam.endSounds);
    Play(slam.endParticle->Get());
    co_await engine::WaitSeconds{slam.endTime};
    pattern.StopAgent(false);
    pattern.PlayBossAnimation(AnimationKeys::Run);
}

} // namespace

// --- Line ---

void LineRegionBossAttack::Init(RegionBossControllerBase& boss) {
    // This stored colour is what the strip later fades back to, so it has to be read before the
    // first wind-up colours the strip.
    attackVisualizerDefaultColor = MakeTransparent(attackVisualizer.Get());
    RegionBossAttackBase::Init(boss);
}

engine::RoutineHandle LineRegionBossAttack::Attack(RegionBossControllerBase& boss) {
    regionBossControllerBase = &boss;
    return boss.StartRoutine(SlamRoutine());
}

void LineRegionBossAttack::OnDisabled() {
    // The strip is reset to the colour Init stored. Before Init that member is still a
    // default-constructed colour, so nothing is written while there is no boss.
    if (Boss() != nullptr) {
        ClearMarker(attackVisualizer.Get(), attackVisualizerDefaultColor);
    }
}

engine::Routine LineRegionBossAttack::SlamRoutine() {
    StopAgent(true);
    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackStart);
    PlayOneOf(attackSounds);
    engine::Tween fill =
        FadeMarker(attackVisualizer.Get(), attackVisalizerDoneColor, attackStartTime);
    // FadeMarker may hand back an empty tween. The plain wait then keeps the wind-up at
    // attackStartTime, so the blow doesn't land at once.
    if (fill) {
        co_await fill;
    } else {
        co_await engine::WaitSeconds{attackStartTime};
    }

    engine::Haptics::Play(engine::HapticImpulse::Light);
    Play(onAttackParticle.Get());
    EmitImpulse();
    engine::Log::Info("region boss '{}': slams 1 strips", BossName(Boss()));
    if (RegionBossAttackAreaCatcher* area = regionBossAttackAreaCatcher.Get()) {
        StrikeArea(*area, onAttackForce, true);
    }
    FadeMarker(attackVisualizer.Get(), attackVisualizerDefaultColor, attackTime);
    co_await engine::WaitSeconds{attackTime};

    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackEnd);
    PlayOneOf(attackEndSounds);
    Play(onEndAttackParticle.Get());
    co_await engine::WaitSeconds{attackEndTime};
    StopAgent(false);
    PlayBossAnimation(AnimationKeys::Run);
}

// --- SomeLine ---

void SomeLineRegionBossAttack::Init(RegionBossControllerBase& boss) {
    attackVisualizerDefaultColor = MakeAllTransparent(attackVisualizers);
    RegionBossAttackBase::Init(boss);
}

engine::RoutineHandle SomeLineRegionBossAttack::Attack(RegionBossControllerBase& boss) {
    regionBossControllerBase = &boss;
    return boss.StartRoutine(SlamRoutine());
}

void SomeLineRegionBossAttack::OnDisabled() {
    if (Boss() != nullptr) {
        ClearAll(attackVisualizers, attackVisualizerDefaultColor);
    }
}

engine::Routine SomeLineRegionBossAttack::SlamRoutine() {
    // This isn't a coroutine itself: it returns the shared routine. The braces build a temporary
    // that is copied into that routine, and the addresses in it are those of members, which stay
    // valid while the pattern lives.
    return StripSlamRoutine(
        *this, {AnimationKeys::RegionBossMelleeAttackStart,
                AnimationKeys::RegionBossMelleeAttackEnd, &attackVisualizers,
                attackVisalizerDoneColor, attackVisualizerDefaultColor, attackStartTime, attackTime,
                attackEndTime, onAttackForce, &onAttackParticles, &onEndAttackParticle,
                &regionBossAttackAreaCatcher, &startAttackSounds, &attackSounds, &attackEndSounds});
}

// --- The charge ---

void ChargingRegionBossAttack::InitCharge(float radiusCoef, engine::Transform* stretched,
                                          engine::SpriteView* strip, float runSpeed) {
    // attackRadius holds a squared distance, hence the root: a value of 100 with a coefficient of
    // 1 gives a run of 10 m. A negative radius counts as 0, which keeps the root from giving NaN,
    // and without stats the run is 0 too.
    const RegionBossCharacterStats* s = stats.get();
    attackRunDistance =
        s != nullptr ? std::sqrt(std::max(s->attackRadius, 0.0f)) * radiusCoef : 0.0f;
    stretchedStrip = stretched;
    if (stretched != nullptr) {
        // One unit of z scale stands for one metre of the run, so the mark covers the ground the
        // charge will take. The scale is remembered as the full length that the charge shrinks
        // from and is later put back to.
        stretched->SetLocalScale({1.0f, 1.0f, attackRunDistance});
        startVisualizerScale = stretched->LocalScale();
    }
    chargeStrip = strip;
    attackVisualizerDefaultColor = MakeTransparent(strip);
    // Written as a negated comparison so that NaN is caught along with 0 and negative speeds;
    // isfinite catches infinity.
    if (!(runSpeed > 0.0f) || !std::isfinite(runSpeed)) {
        engine::Log::Warning("region boss pattern '{}': run speed {} cannot carry a charge; the "
                             "charge takes no time",
                             Name(), runSpeed);
    }
}

engine::Routine ChargingRegionBossAttack::ChargeRoutine(Charge charge) {
    // Set before Subscribe, since the foot-down callback reads this list.
    stepSoundList = charge.stepSounds;
    StopAgent(true);
    if (charge.startSoundFirst && charge.startSounds != nullptr) {
        PlayOneOf(*charge.startSounds);
    }
    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackStart);
    FadeMarker(charge.strip, charge.doneColor, charge.startTime);
    Subscribe();
    co_await engine::WaitSeconds{charge.startTime};

    if (!charge.startSoundFirst && charge.startSounds != nullptr) {
        PlayOneOf(*charge.startSounds);
    }
    engine::Log::Info("region boss '{}': charges", BossName(Boss()));
    // The ticks run on the pattern, so they don't end with a main routine that was stopped on the
    // boss. Any left from an earlier charge are stopped here, or two sets would strike at once.
    if (!attackRoutine.IsNull()) {
        StopRoutine(attackRoutine);
    }
    attackRoutine = StartRoutine(TimerAttackRoutine(charge.everyTime));
    float run = 0.0f;
    Play(charge.trail);
    // At speed 0 the step would be zero, run would never grow and the loop would never end.
    const bool canRun = charge.runSpeed > 0.0f && std::isfinite(charge.runSpeed);
    while (canRun && run < attackRunDistance) {
        const RegionBossControllerBase* boss = Boss();
        // The direction is read again each frame, so a turn of the pattern's transform bends the
        // charge. At 10 m/s and a frame of 0.02 s the step is 0.2 m, and a 10 m run takes about 50
        // frames.
        const glm::vec3 step = GetTransform().Forward() *
                               static_cast<float>(engine::GameClock().DeltaTime()) *
                               charge.runSpeed;
        if (engine::NavMeshAgent* agent = boss != nullptr ? boss->NavMeshAgent() : nullptr) {
            agent->Move(step);
        }
        // Counted whether or not the agent could go that far: a wall does not make it longer.
        run += glm::length(step);
        if (charge.stretched != nullptr) {
            glm::vec3 scale = startVisualizerScale;
            // Measured from the full length, not from the last frame's scale: with 10 m to run and
            // 2.5 m done, z is 7.5.
            scale.z = startVisualizerScale.z - run;
            charge.stretched->SetLocalScale(scale);
        }
        // Leaves before the frame wait, so the recovery begins in the same frame in which the
        // distance is covered.
        if (run >= attackRunDistance) {
            break;
        }
        co_await engine::NextFrame{};
    }

    if (charge.trail != nullptr) {
        charge.trail->Stop();
    }
    if (!attackRoutine.IsNull()) {
        StopRoutine(attackRoutine);
    }
    attackRoutine = {};
    if (charge.strip != nullptr) {
        ClearMarker(charge.strip, attackVisualizerDefaultColor);
    }
    if (charge.stretched != nullptr) {
        charge.stretched->SetLocalScale(startVisualizerScale);
    }
    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackEnd);
    FadeMarker(charge.strip, attackVisualizerDefaultColor, charge.endTime);
    if (charge.endSounds != nullptr && !charge.endSounds->empty()) {
        if (charge.endSoundLate) {
            engine::Ref<ChargingRegionBossAttack> self(this);
            const std::vector<AudioKey>* keys = charge.endSounds;
            // The call may come after the pattern is gone. keys points into the pattern, so it is
            // used only once self has been found alive.
            engine::Tweens::After(0.5f, [self, keys] {
                if (ChargingRegionBossAttack* pattern = self.Get()) {
                    pattern->PlayOneOf(*keys);
                }
            });
        } else {
            PlayOneOf(*charge.endSounds);
        }
    }
    // Before the recovery wait, so that steps taken during the recovery make no sound.
    Unsubscribe();
    co_await engine::WaitSeconds{charge.endTime};
    StopAgent(false);
    PlayBossAnimation(AnimationKeys::Run);
}

// Strikes first and waits afterwards, so even a charge of no length gets one tick. The loop has no
// end of its own: ChargeRoutine or OnDisabled has to stop it.
engine::Routine ChargingRegionBossAttack::TimerAttackRoutine(float everyTime) {
    while (true) {
        engine::Haptics::Play(engine::HapticImpulse::Light);
        EmitImpulse();
        if (RegionBossAttackAreaCatcher* area = regionBossAttackAreaCatcher.Get()) {
            const int struck = StrikeArea(*area, 0.0f, false);
            if (struck > 0) {
                // Counts ticks, not victims: a tick that strikes three characters adds 1.
                ++chargeStrikes;
                engine::Log::Info("region boss '{}': the charge strikes {}", BossName(Boss()),
                                  struck);
            }
        }
        co_await engine::WaitSeconds{everyTime};
    }
}

void ChargingRegionBossAttack::Subscribe() {
    // Drops earlier subscriptions first, so a second call can't make each step sound twice.
    Unsubscribe();
    const RegionBossControllerBase* boss = Boss();
    const CharacterAnimationController* animation =
        boss != nullptr ? boss->AnimationController() : nullptr;
    AnimCatcher* catcher = animation != nullptr ? animation->GetAnimCatcher() : nullptr;
    // Without a boss, an animation controller or a catcher, the charge simply runs with no step
    // sounds.
    if (catcher == nullptr) {
        return;
    }
    engine::Ref<AnimCatcher> held(catcher);
    for (engine::Event<>* event :
         {&catcher->OnLeftFootInGroundEvent, &catcher->OnRightFootInGroundEvent}) {
        const engine::EventToken token =
            event->Subscribe(*this, [this] { AnimCatcher_OnFootInGround(); });
        const bool left = event == &catcher->OnLeftFootInGroundEvent;
        // A token is valid only for the event that issued it, so the remover remembers which foot
        // it was. It reaches the event through the held catcher instead of keeping the event's
        // address, which would dangle if the catcher were destroyed first.
        stepTokens.emplace_back([held, token, left] {
            if (AnimCatcher* c = held.Get()) {
                (left ? c->OnLeftFootInGroundEvent : c->OnRightFootInGroundEvent)
                    .Unsubscribe(token);
            }
        });
    }
}

// May be called repeatedly: once the list is cleared, a further call does nothing.
void ChargingRegionBossAttack::Unsubscribe() {
    for (const std::function<void()>& remove : stepTokens) {
        remove();
    }
    stepTokens.clear();
}

void ChargingRegionBossAttack::AnimCatcher_OnFootInGround() {
    if (stepSoundList != nullptr) {
        PlayOneOf(*stepSoundList);
    }
}

void ChargingRegionBossAttack::OnDisabled() {
    // The boss's death: the hit ticks stop with the object (or here, for a pattern on the boss's
    // own object), the steps fall silent and the strip goes back to idle.
    StopAllRoutines();
    attackRoutine = {};
    Unsubscribe();
    if (Boss() != nullptr) {
        // The Charge with its pointers lives in the routine's frame, out of reach here, so
        // InitCharge keeps its own copies of the strip and the stretched transform.
        if (chargeStrip != nullptr) {
            ClearMarker(chargeStrip, attackVisualizerDefaultColor);
        }
        if (stretchedStrip != nullptr) {
            stretchedStrip->SetLocalScale(startVisualizerScale);
        }
    }
}

// --- LineRun ---

void LineRunRegionBossAttack::Init(RegionBossControllerBase& boss) {
    stats = boss.stats; // the run distance reads the boss's radius
    InitCharge(attackRadiusCoef, attackVisualizerParrent.Get(), attackVisualizer.Get(),
               attackRunSpeed);
    RegionBossAttackBase::Init(boss);
}

engine::RoutineHandle LineRunRegionBossAttack::Attack(RegionBossControllerBase& boss) {
    regionBossControllerBase = &boss;
    // Filled from the fields at each attack, so changed times, speeds or sounds apply to the next
    // charge. The run distance does not follow: it stays as Init computed it.
    Charge charge;
    charge.startTime = attackStartTime;
    charge.endTime = attackEndTime;
    charge.runSpeed = attackRunSpeed;
    charge.everyTime = attackEveryTime;
    charge.strip = attackVisualizer.Get();
    charge.doneColor = attackVisalizerDoneColor;
    charge.stretched = attackVisualizerParrent.Get();
    charge.trail = onAttackTrail.Get();
    charge.stepSounds = &stepSounds;
    charge.startSounds = &attackStartSounds;
    charge.endSounds = &attackEndSounds;
    charge.endSoundLate = true;
    return boss.StartRoutine(ChargeRoutine(charge));
}

// --- LineRun_SomeLine ---

void LineRun_SomeLine_RegionBossAttack::Init(RegionBossControllerBase& boss) {
    stats = boss.stats;
    // Kept because both moves overwrite stats->attackRadius. Scaling from this value stops the
    // changes from piling up: with a default of 100 and a coefficient of 0.5, the radius before a
    // slam is 50 each time, not 50 and then 25.
    defaultAttackRadius = stats ? stats->attackRadius : 0.0f;
    InitCharge(lineRunAttackRunRadiusCoef, lineRunAttackVisualizerParrent.Get(),
               lineTunAttackVisualizer.Get(), lineRunAttackRunSpeed);
    // The returned colour is dropped: the slam's strips fade back to the idle colour read from the
    // charge strip.
    MakeAllTransparent(lineAttackVisualizers);
    RegionBossAttackBase::Init(boss);
}

engine::RoutineHandle LineRun_SomeLine_RegionBossAttack::Attack(RegionBossControllerBase& boss) {
    regionBossControllerBase = &boss;
    return lastAttack == 0 ? LineRunAttackStart() : LineAttackStart();
}

engine::RoutineHandle LineRun_SomeLine_RegionBossAttack::LineRunAttackStart() {
    RegionBossControllerBase* boss = Boss();
    if (stats) {
        // Uses the slam's coefficient although this is the charge, because the radius decides how
        // close the boss comes for the next move.
        stats->attackRadius = lineAttackRadiusCoef * defaultAttackRadius;
    }
    // The turn passes as the move starts, not when it ends, so a charge that is cut short is still
    // followed by a slam.
    lastAttack = 1;
    Charge charge;
    charge.startTime = lineRunAttackStartTime;
    charge.endTime = lineRunAttackEndTime;
    charge.runSpeed = lineRunAttackRunSpeed;
    charge.everyTime = lineRunAttackEveryTime;
    charge.strip = lineTunAttackVisualizer.Get();
    charge.doneColor = attackVisalizerDoneColor;
    charge.stretched = lineRunAttackVisualizerParrent.Get();
    charge.trail = lineRunOnAttackTrail.Get();
    charge.stepSounds = &stepSounds;
    charge.startSounds = &runAttackStartSounds;
    charge.startSoundFirst = true;
    charge.endSounds = &runAttackEndSounds;
    return boss != nullptr ? boss->StartRoutine(ChargeRoutine(charge)) : engine::RoutineHandle{};
}

engine::RoutineHandle LineRun_SomeLine_RegionBossAttack::LineAttackStart() {
    RegionBossControllerBase* boss = Boss();
    if (stats) {
        // The mirror of the charge: this sets the radius for the charge to come. A coefficient of
        // 1 restores the default.
        stats->attackRadius = lineRunAttackRadiusCoef * defaultAttackRadius;
    }
    lastAttack = 0;
    return boss != nullptr ? boss->StartRoutine(SlamRoutine()) : engine::RoutineHandle{};
}

void LineRun_SomeLine_RegionBossAttack::OnDisabled() {
    // The base knows only the charge's strip and ticks; the slam's strips are cleared here
    // afterwards.
    ChargingRegionBossAttack::OnDisabled();
    if (Boss() != nullptr) {
        ClearAll(lineAttackVisualizers, attackVisualizerDefaultColor);
    }
}

engine::Routine LineRun_SomeLine_RegionBossAttack::SlamRoutine() {
    // lineAttackSounds goes in as the wind-up sound, and the null after it leaves the blow itself
    // silent.
    return StripSlamRoutine(*this,
                            {AnimationKeys::RegionBossMelleeAttackStart_1,
                             AnimationKeys::RegionBossMelleeAttackEnd_1, &lineAttackVisualizers,
                             attackVisalizerDoneColor, attackVisualizerDefaultColor,
                             lineAttackStartTime, lineAttackTime, lineAttackEndTime,
                             lineAttackForce, &lineOnAttackParticle, &onEndAttackParticle,
                             &lineAttackCatcher, &lineAttackSounds, nullptr, &lineAttackEndSounds});
}
