#pragma once
// BendHummerRegionBossAttack: a boss with two hammers that smashes from above and throws around
// its target by turns, the smash first.
//
// Smash (main routine on the boss): agent stopped, the _1 start animation, a start sound, a wait
// of upAttackStartTime; then the flight on the pattern: with T the target's position, A the
// pattern's and M halfway between A and 1 m above T, the ground mark fills (a colour change of
// speed 32) and lies at T; the left hammer leaves its parent and flies from where it is through
// M + (0, 5, 0) to T on a Catmull-Rom path at hummerSpeed metres per second, facing along it;
// where it lands the smash's area is placed and every character of another band in it is struck
// for upAttackDamageModifier x damage (3x), with a camera impulse for each one hit and a push of
// onAttackForce; the mark fades back and returns to the pattern; 0.5 s later the hammer goes back
// to its parent, in 0.5 s to its place. The _1 end animation, upAttackEndTime, agent resumed.
//
// Throw: the start animation, a start sound, bendAttackStartTime; the loop sound; the right hammer
// leaves its parent, spins without end (1800 degrees per second) and flies through four
// waypoints: P1 = M + d turned +90 degrees about the vertical (d from M to 1 m above T) at M's
// height, P2 = 1 m above T, P3 = M + d turned -90 degrees at M's height, P4 where the hammer
// started; the base hit area rides on the hammer, and every bendAttackCheckTimeout seconds it
// strikes (damage, an impulse per character hit, push onAttackForce from the pattern). Then the
// spin and the strikes stop, the hammer goes back to its parent in 0.3 s, the end animation, the
// loop sound's player back to the pool, an end sound, bendAttackEndTime, agent resumed.
//
// The target is read at each flight's start; without one the hammer aims at the pattern's own
// position. A hummerSpeed of 0 or less, or not finite, is logged once at Init and the flight
// takes no time (the hammer is at its end at once), so the move still ends.
//
// The boss's death (OnDeath, and the pattern switched off with it) stops the flights and hit
// checks; every running hammer animation jumps to its end (the endless spin just stops) and the
// hammers are NOT re-attached: they lie where their flights ended until the boss respawns and the
// next move re-attaches them. The throw's loop sound goes back to the pool then too.
//
// The log shows each smash ("smashes with a hammer") and each throw ("throws a hammer").

#include "engine/core/Color.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/regions/bosses/RegionBossAttackBase.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class ParticleEmitter;
class SpriteView;
} // namespace engine

class BendHummerRegionBossAttack final : public RegionBossAttackBase {
public:
    // Colour units per second of the ground mark's fades.
    static constexpr float markFadeSpeed = 32.0f;
    static constexpr float spinDegreesPerSecond = 1800.0f;

    float bendAttackStartTime = 0.5f;
    float bendAttackEndTime = 0.5f;
    float upAttackStartTime = 0.5f;
    float upAttackEndTime = 0.5f;
    float bendAttackCheckTimeout = 0.2f;
    engine::Ref<RegionBossAttackAreaCatcher> upAttackAreaCatcher;
    engine::Ref<engine::Transform> rightHummer;
    engine::Ref<engine::Transform> leftHummer;
    float upAttackDamageModifier = 3.0f;
    float hummerSpeed = 10.0f;
    engine::Ref<engine::ParticleEmitter> onUpAttackGrounded;
    std::vector<AudioKey> onBendAttackStartSounds;
    std::vector<AudioKey> onBendAttackSounds;
    std::vector<AudioKey> onBendAttackEndSounds;
    std::vector<AudioKey> onUpAttackStartSounds;
    std::vector<AudioKey> onUpAttackSounds;
    std::vector<AudioKey> onUpAttackEndSounds;
    engine::Ref<engine::SpriteView> upAttackVisualizers;
    engine::Color attackVisalizerDoneColor{1.0f, 0.0f, 0.0f, 0.6f};
    float onAttackForce = 500.0f;

    // Remembers each hammer's parent and local placement.
    void OnWake() override;
    // The mark's colour is its idle colour (not made transparent); subscribes to the boss's death.
    void Init(RegionBossControllerBase& boss) override;
    // The smash when lastAttack is 0, the throw otherwise.
    engine::RoutineHandle Attack(RegionBossControllerBase& boss) override;
    engine::RoutineHandle UpAttack();
    engine::RoutineHandle BendAttack();
    void OnDisabled() override;
    void OnDestroyed() override;

    int LastAttack() const { return lastAttack; }
    AudioPlayer* LoopSoundPlayer() const { return loopSoundPlayer.Get(); }
    engine::Color AttackVisualizerDefaultColor() const { return attackVisualizerDefaultColor; }
    // The waypoints of a throw at the target position `t` (P1 to P3; P4 is the hammer's place).
    std::vector<glm::vec3> ThrowWaypoints(glm::vec3 t) const;
    // The top point of a smash's path at the target position `t`: M + (0, 5, 0).
    glm::vec3 SmashTop(glm::vec3 t) const;

    FIELDS_FRIEND(BendHummerRegionBossAttack);

private:
    struct Home {
        engine::Ref<engine::Transform> parent;
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    engine::Routine SmashRoutine();
    engine::Routine ThrowRoutine();
    engine::Routine UpAttackRoutine();
    engine::Routine BendAttackRoutine();
    engine::Routine HitCheckRoutine();
    void RegionBossControllerBase_OnDeath();
    glm::vec3 TargetPoint() const;
    bool SpeedCanFly() const;
    void Reattach(engine::Transform* hammer, const Home& home, float seconds);
    void StrikeOn(RegionBossAttackAreaCatcher& area, float damageScale, glm::vec3 origin);
    void FadeMark(engine::Color to, bool thenHome);
    void EndHammerTweens();
    void ReleaseLoopSound();
    void UnsubscribeDeath();

    engine::Color attackVisualizerDefaultColor{};
    Home rightHome;
    Home leftHome;
    AudioPlayerHandle loopSoundPlayer;
    int lastAttack = 0;
    engine::RoutineHandle hitCheck;
    std::vector<engine::Tween> hammerTweens;
    engine::Tween spin;
    engine::Ref<RegionBossControllerBase> deathSource;
    engine::EventToken deathToken = 0;
};
RECORD_FIELDS_DERIVED(BendHummerRegionBossAttack, RegionBossAttackBase, bendAttackStartTime,
                      bendAttackEndTime, upAttackStartTime, upAttackEndTime, bendAttackCheckTimeout,
                      upAttackAreaCatcher, rightHummer, leftHummer, upAttackDamageModifier,
                      hummerSpeed, onUpAttackGrounded, onBendAttackStartSounds, onBendAttackSounds,
                      onBendAttackEndSounds, onUpAttackStartSounds, onUpAttackSounds,
                      onUpAttackEndSounds, upAttackVisualizers, attackVisalizerDoneColor,
                      onAttackForce);
COMPONENT_TYPE_IN_SOURCE(BendHummerRegionBossAttack);
