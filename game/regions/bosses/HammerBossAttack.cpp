/*
 * Alternates two hammer attacks of a region boss: a smash that sends the left hammer over an arc
 * onto the target, and a throw that sends the right one round a loop and back. For each attack an
 * outer routine on the boss handles animation, sound and agent, and awaits an inner routine on
 * this component that flies the hammer and deals the hits. Hammers leave their parent for the
 * flight and are eased back to the home pose recorded in OnWake. The flight tweens, the spin and
 * the loop sound are kept in members, so the boss's death or a switch-off can end them from
 * outside the routines.
 */
#include "game/regions/bosses/HammerBossAttack.h"

#include "engine/camera/CameraImpulse.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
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
#include "game/player/combat/Damagable.h"
#include "game/regions/bosses/RegionBossControllerBase.h"

#include <glm/geometric.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include <cmath>
#include <string>

COMPONENT_TYPE_DEFINITION(BendHummerRegionBossAttack);

namespace {

// Also serves as a one unit lift: the path points aim at t + up, above the target's origin.
const glm::vec3 up{0.0f, 1.0f, 0.0f};

std::string BossName(const RegionBossControllerBase* boss) {
    return boss != nullptr ? boss->Name() : std::string();
}

// The empty check comes first because GetRandom would have nothing to pick from. A null result is
// normal for callers: it means that no sound is playing.
AudioPlayer* PlayOneAt(const std::vector<AudioKey>& keys, engine::Transform* owner) {
    if (keys.empty()) {
        return nullptr;
    }
    return AudioService::PlaySound(Extensions::GetRandom(keys), owner);
}

// Straight-line distance over the four channels, alpha included. Two colours that differ only in
// alpha, 0 against 0.6, are 0.6 apart.
float ColourDistance(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
}

} // namespace

// Records where each hammer rests, in its parent's space, before an attack can detach it. Local
// values stay right however the boss moves or turns later, which world values would not.
void BendHummerRegionBossAttack::OnWake() {
    RegionBossAttackBase::OnWake();
    // The pairs hold pointers to the home members, so writing through home fills rightHome and
    // leftHome themselves, not copies.
    for (auto [hammer, home] :
         {std::pair{rightHummer.Get(), &rightHome}, std::pair{leftHummer.Get(), &leftHome}}) {
        if (hammer != nullptr) {
            home->parent = hammer->Parent();
            home->localPosition = hammer->LocalPosition();
            home->localRotation = hammer->LocalRotation();
        }
    }
}

void BendHummerRegionBossAttack::Init(RegionBossControllerBase& boss) {
    bandData = Singleton::TryGetSingleton<BandData>();
    if (const engine::SpriteView* mark = upAttackVisualizers.Get()) {
        attackVisualizerDefaultColor = mark->Tint();
    }
    // Only a warning: the attacks still run, but UpAttackRoutine and BendAttackRoutine set the
    // hammer straight on its end point instead of flying it.
    if (!SpeedCanFly()) {
        engine::Log::Warning("region boss pattern '{}': hammer speed {} cannot carry a flight; the "
                             "flights take no time",
                             Name(), hummerSpeed);
    }
    RegionBossAttackBase::Init(boss);
    // Drops an earlier subscription before making the new one, so a second Init does not leave two
    // death handlers. It has to come before deathSource is overwritten, since it needs the old
    // boss to unsubscribe from.
    UnsubscribeDeath();
    deathSource = &boss;
    deathToken = boss.OnDeath.Subscribe(*this, [this] { RegionBossControllerBase_OnDeath(); });
}

// Flight time is path length over speed, so zero would give a flight that never ends and a routine
// that waits on it forever. Negative values and NaN fail the first comparison, infinity the second
// test.
bool BendHummerRegionBossAttack::SpeedCanFly() const {
    return hummerSpeed > 0.0f && std::isfinite(hummerSpeed);
}

engine::RoutineHandle BendHummerRegionBossAttack::Attack(RegionBossControllerBase& boss) {
    regionBossControllerBase = &boss;
    // Both branches flip lastAttack before they look at the boss: 0 picks the smash and sets 1,
    // then 1 picks the throw and sets 0. The turn therefore passes on even when an attack is cut
    // short or gets no routine.
    return lastAttack == 0 ? UpAttack() : BendAttack();
}

engine::RoutineHandle BendHummerRegionBossAttack::UpAttack() {
    lastAttack = 1;
    RegionBossControllerBase* boss = Boss();
    return boss != nullptr ? boss->StartRoutine(SmashRoutine()) : engine::RoutineHandle{};
}

engine::RoutineHandle BendHummerRegionBossAttack::BendAttack() {
    lastAttack = 0;
    RegionBossControllerBase* boss = Boss();
    return boss != nullptr ? boss->StartRoutine(ThrowRoutine()) : engine::RoutineHandle{};
}

// Each flight asks once, after its wind-up, so the hammer goes to where the target stood at that
// moment and does not follow it. Without a target the pattern's own position is used.
glm::vec3 BendHummerRegionBossAttack::TargetPoint() const {
    const RegionBossControllerBase* boss = Boss();
    const InteractableObjectMarkerBase* target = boss != nullptr ? boss->Target() : nullptr;
    return target != nullptr ? target->GetTransform().WorldPosition()
                             : GetTransform().WorldPosition();
}

// Top of the smash arc: the midpoint between the pattern and the point above the target, raised by
// 5. With the pattern at the origin and the target at (0, 0, 10) it is (0, 5.5, 5).
glm::vec3 BendHummerRegionBossAttack::SmashTop(glm::vec3 t) const {
    const glm::vec3 a = GetTransform().WorldPosition();
    return a + 0.5f * ((t + up) - a) + glm::vec3(0.0f, 5.0f, 0.0f);
}

// Two side points and the target between them. With the pattern at the origin and the target at
// (0, 0, 10), m is (0, 0.5, 5) and d is (0, 0.5, 5); turning d by 90 degrees either way gives (5,
// 0.5, 5), then (0, 1, 10), then (-5, 0.5, 5). The side points take m's height, so d's own rise is
// not added twice.
std::vector<glm::vec3> BendHummerRegionBossAttack::ThrowWaypoints(glm::vec3 t) const {
    const glm::vec3 a = GetTransform().WorldPosition();
    const glm::vec3 m = a + 0.5f * ((t + up) - a);
    const glm::vec3 d = (t + up) - m;
    glm::vec3 p1 = m + glm::rotateY(d, glm::radians(90.0f));
    glm::vec3 p3 = m + glm::rotateY(d, glm::radians(-90.0f));
    p1.y = m.y;
    p3.y = m.y;
    return {p1, t + up, p3};
}

engine::Routine BendHummerRegionBossAttack::SmashRoutine() {
    StopAgent(true);
    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackStart_1);
    PlayOneAt(onUpAttackStartSounds, leftHummer.Get());
    co_await engine::WaitSeconds{upAttackStartTime};
    PlayOneAt(onUpAttackSounds, leftHummer.Get());
    engine::Log::Info("region boss '{}': smashes with a hammer", BossName(Boss()));
    // Resumes once the inner routine has begun the hammer's return, not when the return is over,
    // so the end animation overlaps the 0.5 s trip home.
    co_await StartRoutine(UpAttackRoutine());
    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackEnd_1);
    co_await engine::WaitSeconds{upAttackEndTime};
    StopAgent(false);
    PlayBossAnimation(AnimationKeys::Run);
}

engine::Routine BendHummerRegionBossAttack::UpAttackRoutine() {
    const glm::vec3 t = TargetPoint();
    FadeMark(attackVisalizerDoneColor, false);
    if (engine::SpriteView* mark = upAttackVisualizers.Get()) {
        // Raised slightly so that the sprite does not lie in the same plane as the ground and
        // flicker against it.
        mark->GetTransform().SetWorldPosition(t + glm::vec3(0.0f, 0.01f, 0.0f));
    }
    engine::Transform* hammer = leftHummer.Get();
    if (hammer != nullptr) {
        // Detached with its world pose kept, so it starts from the hand without a jump and the
        // boss's animation no longer drags it along.
        hammer->SetParent(nullptr, engine::ParentMode::KeepWorld);
        if (SpeedCanFly()) {
            engine::PathOptions path;
            path.lookAhead = 0.01f;
            engine::Tween flight = engine::FollowPath(*hammer, {SmashTop(t), t}, 1.0f, path)
                                       .SetSpeed(hummerSpeed)
                                       .SetEase(engine::Ease::Linear);
            // Stored before the wait, so EndHammerTweens can still reach the flight if the routine
            // is stopped halfway.
            hammerTweens.push_back(flight);
            co_await flight;
        } else {
            hammer->SetWorldPosition(t);
        }
    }
    // Without a hammer the blow still lands, at the target point. The area is moved there before
    // StrikeOn asks it for its objects.
    const glm::vec3 landed = hammer != nullptr ? hammer->WorldPosition() : t;
    RegionBossAttackAreaCatcher* area = upAttackAreaCatcher.Get();
    if (area != nullptr) {
        area->GetTransform().SetWorldPosition(landed);
    }

    if (engine::ParticleEmitter* grounded = onUpAttackGrounded.Get()) {
        grounded->Play();
    }
    FadeMark(attackVisualizerDefaultColor, true);
    if (area != nullptr) {
        // The origin of the strike is the pattern's position, not the spot where the hammer
        // landed.
        StrikeOn(*area, upAttackDamageModifier, GetTransform().WorldPosition());
    }
    PlayOneAt(onUpAttackEndSounds, leftHummer.Get());
    co_await engine::WaitSeconds{0.5};
    Reattach(hammer, leftHome, 0.5f);
}

engine::Routine BendHummerRegionBossAttack::ThrowRoutine() {
    StopAgent(true);
    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackStart);
    PlayOneAt(onBendAttackStartSounds, rightHummer.Get());
    co_await engine::WaitSeconds{bendAttackStartTime};
    // Clears a leftover loop first; overwriting the handle would lose the only way to stop it.
    ReleaseLoopSound();
    loopSoundPlayer = AudioPlayerHandle(PlayOneAt(onBendAttackSounds, rightHummer.Get()));
    engine::Log::Info("region boss '{}': throws a hammer", BossName(Boss()));
    co_await StartRoutine(BendAttackRoutine());
    PlayBossAnimation(AnimationKeys::RegionBossMelleeAttackEnd);
    if (!onBendAttackSounds.empty()) {
        ReleaseLoopSound();
    }
    PlayOneAt(onBendAttackEndSounds, rightHummer.Get());
    co_await engine::WaitSeconds{bendAttackEndTime};
    StopAgent(false);
    PlayBossAnimation(AnimationKeys::Run);
}

engine::Routine BendHummerRegionBossAttack::BendAttackRoutine() {
    engine::Transform* hammer = rightHummer.Get();
    // Ends only the flight: ThrowRoutine carries on with its end animation and hands the agent
    // back.
    if (hammer == nullptr) {
        co_return;
    }
    std::vector<glm::vec3> points = ThrowWaypoints(TargetPoint());
    // The position at release closes the loop, so the hammer flies back to where it left the hand.
    // It also makes points.back() the hammer's current place, which is where the branch without a
    // flight puts it.
    points.push_back(hammer->WorldPosition());
    hammer->SetParent(nullptr, engine::ParentMode::KeepWorld);
    if (!hitCheck.IsNull()) {
        StopRoutine(hitCheck);
    }
    hitCheck = StartRoutine(HitCheckRoutine());
    // Kept apart from hammerTweens because it loops without end: it is killed, whereas those are
    // completed.
    spin = engine::RotateTo(*hammer, glm::vec3(0.0f, 180.0f, 0.0f), 1.0f, engine::RotateMode::Add)
               .SetSpeed(spinDegreesPerSecond)
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopMode::Incremental);
    if (SpeedCanFly()) {
        engine::Ref<engine::Transform> held(hammer);
        engine::Ref<RegionBossAttackAreaCatcher> area(regionBossAttackAreaCatcher.Get());
        engine::Tween flight =
            engine::FollowPath(*hammer, points, 1.0f)
                .SetSpeed(hummerSpeed)
                .SetEase(engine::Ease::Linear)
                .OnUpdate([held, area] {
                    // Carries the hit area along with the hammer, so the checks in HitCheckRoutine
                    // test the place it has reached. The tween holds Refs and looks both up on
                    // each update instead of trusting raw pointers.
                    if (held.Get() != nullptr && area.Get() != nullptr) {
                        area->GetTransform().SetWorldPosition(held->WorldPosition());
                    }
                });
        hammerTweens.push_back(flight);
        co_await flight;
    } else {
        hammer->SetWorldPosition(points.back());
    }
    // The spin has to end before Reattach, whose rotation tween would otherwise compete with it
    // for the same hammer.
    spin.Kill();
    if (!hitCheck.IsNull()) {
        StopRoutine(hitCheck);
    }
    hitCheck = {};
    Reattach(hammer, rightHome, 0.3f);
}

// Waits before it checks, so nobody is hit at the moment of release. It keeps no list of those
// already struck, so a target that stays within the area is hit again at each check.
engine::Routine BendHummerRegionBossAttack::HitCheckRoutine() {
    while (true) {
        co_await engine::WaitSeconds{bendAttackCheckTimeout};
        if (RegionBossAttackAreaCatcher* area = regionBossAttackAreaCatcher.Get()) {
            StrikeOn(*area, 1.0f, GetTransform().WorldPosition());
        }
    }
}

void BendHummerRegionBossAttack::StrikeOn(RegionBossAttackAreaCatcher& area, float damageScale,
                                          glm::vec3 origin) {
    for (CharacterInteractableObjectMarker* marker :
         OtherBandTargets(area.GetAttackAreaObjects())) {
        Strike(*marker, origin, onAttackForce, true, damageScale);
        // Inside the loop, so the camera shakes once per struck target and not at all on a miss.
        EmitImpulse();
    }
}

void BendHummerRegionBossAttack::Reattach(engine::Transform* hammer, const Home& home,
                                          float seconds) {
    if (hammer == nullptr) {
        return;
    }
    // The world pose is kept on re-parenting and the local tweens close the gap, so the hammer
    // glides back instead of snapping. Neither tween is awaited; both go into hammerTweens so that
    // they can be completed early.
    hammer->SetParent(home.parent.Get(), engine::ParentMode::KeepWorld);
    hammerTweens.push_back(
        engine::MoveTo(*hammer, home.localPosition, seconds, engine::Space::Local));
    hammerTweens.push_back(
        engine::RotateTo(*hammer, home.localRotation, seconds, engine::Space::Local));
}

void BendHummerRegionBossAttack::FadeMark(engine::Color to, bool thenHome) {
    engine::SpriteView* mark = upAttackVisualizers.Get();
    if (mark == nullptr) {
        return;
    }
    // Fades at a constant rate rather than for a fixed time: a distance of 0.6 at a markFadeSpeed
    // of 2 takes 0.3 s, and a mark caught halfway needs only half of that.
    const float seconds = ColourDistance(mark->Tint(), to) / markFadeSpeed;
    engine::Tween fade = FadeMarker(mark, to, seconds);
    if (thenHome && fade) {
        engine::Ref<engine::SpriteView> held(mark);
        engine::Ref<BendHummerRegionBossAttack> self(this);
        // The mark moves back to the pattern only after the fade is complete, so it does not leave
        // the target spot while it can still be seen fading.
        fade.OnComplete([held, self] {
            if (held.Get() != nullptr && self.Get() != nullptr) {
                held->GetTransform().SetWorldPosition(self->GetTransform().WorldPosition());
            }
        });
    }
}

void BendHummerRegionBossAttack::EndHammerTweens() {
    // The endless spin would jump to the end of its pass: it simply stops.
    spin.Kill();
    // The list is moved out first because Complete can run callbacks, and a change to the member
    // must not disturb this loop. Finished tweens stay listed until this point, hence the IsActive
    // test.
    std::vector<engine::Tween> running = std::move(hammerTweens);
    hammerTweens.clear();
    for (engine::Tween& tween : running) {
        if (tween && tween.IsActive()) {
            tween.Complete();
        }
    }
}

void BendHummerRegionBossAttack::ReleaseLoopSound() {
    if (AudioPlayer* loop = loopSoundPlayer.Get()) {
        loop->Despawn();
    }
    loopSoundPlayer.Reset();
}

void BendHummerRegionBossAttack::RegionBossControllerBase_OnDeath() {
    UnsubscribeDeath();
    // Routines stop before the tweens are completed. The other way round, a completed flight could
    // resume the routine waiting on it, which would go on to strike after the boss's death.
    StopAllRoutines();
    hitCheck = {};
    EndHammerTweens();
    ReleaseLoopSound();
}

void BendHummerRegionBossAttack::OnDisabled() {
    // Switched off with the boss's death (or by hand): the same end, without the unsubscribe, so
    // that a pattern switched off and on again on a living boss still hears its death.
    StopAllRoutines();
    hitCheck = {};
    EndHammerTweens();
    ReleaseLoopSound();
}

// Clears both the source and the token, so repeated calls do nothing. Init, the death handler and
// OnDestroyed can therefore call it in any order.
void BendHummerRegionBossAttack::UnsubscribeDeath() {
    if (RegionBossControllerBase* boss = deathSource.Get(); boss != nullptr && deathToken != 0) {
        boss->OnDeath.Unsubscribe(deathToken);
    }
    deathSource = {};
    deathToken = 0;
}

// The death handler captures this, so the subscription must not outlive the component.
void BendHummerRegionBossAttack::OnDestroyed() {
    UnsubscribeDeath();
}
