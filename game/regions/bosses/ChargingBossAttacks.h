#pragma once
// The close-range patterns of region bosses that strike on marked strips of ground or charge.
// Each main routine runs on the boss (its death ends it) and begins by stopping the boss's agent
// and ends by resuming it and playing the run animation. Their strikes hit every character of
// another band than the one copied at Init (neutral bands too), pushing from the pattern's
// position where a move pushes. A strip mark is made transparent at Init and that colour is
// its idle colour; it fills during the wind-up and fades back after the strike.
//
//   LineRegionBossAttack      a slam on one strip: light haptic, one impulse, push onAttackForce.
//   SomeLineRegionBossAttack  a slam on several strips at once: heavy haptic, every strip's
//                             particle, one impulse, push onAttackForce.
//   LineRunRegionBossAttack   a charge along the boss's facing: after the wind-up the boss moves
//                             attackRunSpeed metres per second (through its agent, which keeps it
//                             on the navigation mesh) until it has covered attackRunDistance
//                             (the editor radius x attackRadiusCoef); the distance counts the
//                             step whether or not a wall let the boss move, so a charge into a
//                             wall lasts as long as one on open ground. A hit routine on the
//                             pattern strikes at once and every attackEveryTime (light haptic,
//                             impulse, no push): a character in the area from the start for
//                             0.5 s at a tick of 0.1 s is struck five or six times. The stretched
//                             strip shrinks as the boss advances. Step sounds play on the boss's
//                             foot-down events from the wind-up to the recovery only.
//   LineRun_SomeLine_...      a charge and a multi-strip slam by turns, the charge first. Each
//                             move sets the boss's (squared) approach radius for the next one:
//                             lineAttackRadiusCoef x the default before a slam, so 0.5 brings
//                             the boss to about 0.71 of its radius, and lineRunAttackRadiusCoef
//                             x the default before a charge. The slam strikes on its own area
//                             with lineAttackForce and the _1 animations.
//
// attackRunSpeed (or lineRunAttackRunSpeed) of 0 or less, or not finite, is logged once at Init;
// such a charge takes no time: the boss stands, strikes once and recovers.
//
// The log shows each slam ("slams N strips"), each charge ("charges") and each charge tick that
// struck someone ("the charge strikes N").

#include "engine/core/Color.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/regions/bosses/RegionBossAttackBase.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace engine {
class ParticleEmitter;
class SpriteView;
} // namespace engine

class LineRegionBossAttack final : public RegionBossAttackBase {
public:
    float attackStartTime = 1.0f;
    float attackTime = 0.5f;
    float attackEndTime = 0.5f;
    float onAttackForce = 500.0f;
    engine::Ref<engine::SpriteView> attackVisualizer;
    engine::Color attackVisalizerDoneColor{1.0f, 0.0f, 0.0f, 0.6f};
    engine::Ref<engine::ParticleEmitter> onAttackParticle;
    engine::Ref<engine::ParticleEmitter> onEndAttackParticle;
    std::vector<AudioKey> attackSounds;
    std::vector<AudioKey> attackEndSounds;

    void Init(RegionBossControllerBase& boss) override;
    engine::RoutineHandle Attack(RegionBossControllerBase& boss) override;
    void OnDisabled() override;

    engine::Color AttackVisualizerDefaultColor() const { return attackVisualizerDefaultColor; }

    FIELDS_FRIEND(LineRegionBossAttack);

private:
    engine::Routine SlamRoutine();

    engine::Color attackVisualizerDefaultColor{};
};
RECORD_FIELDS_DERIVED(LineRegionBossAttack, RegionBossAttackBase, attackStartTime, attackTime,
                      attackEndTime, onAttackForce, attackVisualizer, attackVisalizerDoneColor,
                      onAttackParticle, onEndAttackParticle, attackSounds, attackEndSounds);

class SomeLineRegionBossAttack final : public RegionBossAttackBase {
public:
    float attackStartTime = 1.0f;
    float attackTime = 0.5f;
    float attackEndTime = 0.5f;
    float onAttackForce = 500.0f;
    std::vector<engine::Ref<engine::SpriteView>> attackVisualizers;
    engine::Color attackVisalizerDoneColor{1.0f, 0.0f, 0.0f, 0.6f};
    std::vector<engine::Ref<engine::ParticleEmitter>> onAttackParticles;
    engine::Ref<engine::ParticleEmitter> onEndAttackParticle;
    std::vector<AudioKey> startAttackSounds;
    std::vector<AudioKey> attackSounds;
    std::vector<AudioKey> attackEndSounds;

    // Every strip transparent; the idle colour is one strip's (all share it).
    void Init(RegionBossControllerBase& boss) override;
    engine::RoutineHandle Attack(RegionBossControllerBase& boss) override;
    void OnDisabled() override;

    engine::Color AttackVisualizerDefaultColor() const { return attackVisualizerDefaultColor; }

    FIELDS_FRIEND(SomeLineRegionBossAttack);

private:
    engine::Routine SlamRoutine();

    engine::Color attackVisualizerDefaultColor{};
};
RECORD_FIELDS_DERIVED(SomeLineRegionBossAttack, RegionBossAttackBase, attackStartTime, attackTime,
                      attackEndTime, onAttackForce, attackVisualizers, attackVisalizerDoneColor,
                      onAttackParticles, onEndAttackParticle, startAttackSounds, attackSounds,
                      attackEndSounds);

// What both charging patterns share: the charge itself, its hit ticks and the step sounds.
class ChargingRegionBossAttack : public RegionBossAttackBase {
public:
    float AttackRunDistance() const { return attackRunDistance; }
    const engine::RoutineHandle& AttackRoutine() const { return attackRoutine; }
    engine::Color AttackVisualizerDefaultColor() const { return attackVisualizerDefaultColor; }
    // Charge ticks that struck someone, since the pattern was made.
    int ChargeStrikes() const { return chargeStrikes; }

    // Step sounds on (both foot-down events of the boss's animation catcher) and off.
    void Subscribe();
    void Unsubscribe();
    bool StepSoundsSubscribed() const { return !stepTokens.empty(); }

    void OnDisabled() override;

protected:
    // One charge's editor data.
    struct Charge {
        float startTime = 0.0f;
        float endTime = 0.0f;
        float runSpeed = 0.0f;
        float everyTime = 0.1f;
        engine::SpriteView* strip = nullptr;
        engine::Color doneColor{};
        engine::Transform* stretched = nullptr;
        engine::ParticleEmitter* trail = nullptr;
        const std::vector<AudioKey>* stepSounds = nullptr;
        const std::vector<AudioKey>* startSounds = nullptr;
        // LineRun plays its start sound after the wind-up, the alternating pattern before it.
        bool startSoundFirst = false;
        const std::vector<AudioKey>* endSounds = nullptr;
        // LineRun plays its end sound 0.5 real seconds late, the alternating pattern at once.
        bool endSoundLate = false;
    };

    // The run distance, the stretched strip's scale and the strip's idle colour; logs a speed
    // under which the charge could not end.
    void InitCharge(float radiusCoef, engine::Transform* stretched, engine::SpriteView* strip,
                    float runSpeed);
    engine::Routine ChargeRoutine(Charge charge);
    engine::Routine TimerAttackRoutine(float everyTime);
    void AnimCatcher_OnFootInGround();

    engine::Color attackVisualizerDefaultColor{};
    engine::RoutineHandle attackRoutine;
    float attackRunDistance = 0.0f;
    glm::vec3 startVisualizerScale{1.0f};
    const std::vector<AudioKey>* stepSoundList = nullptr;
    engine::Transform* stretchedStrip = nullptr;
    engine::SpriteView* chargeStrip = nullptr;
    std::vector<std::function<void()>> stepTokens;
    int chargeStrikes = 0;
};
RECORD_FIELDS_DERIVED(ChargingRegionBossAttack, RegionBossAttackBase);

class LineRunRegionBossAttack final : public ChargingRegionBossAttack {
public:
    float attackStartTime = 1.0f;
    float attackRadiusCoef = 1.0f;
    float attackEndTime = 0.5f;
    float attackRunSpeed = 10.0f;
    float attackEveryTime = 0.1f;
    engine::Ref<engine::SpriteView> attackVisualizer;
    engine::Ref<engine::Transform> attackVisualizerParrent;
    engine::Color attackVisalizerDoneColor{1.0f, 0.0f, 0.0f, 0.6f};
    engine::Ref<engine::ParticleEmitter> onAttackTrail;
    std::vector<AudioKey> stepSounds;
    std::vector<AudioKey> attackStartSounds;
    std::vector<AudioKey> attackEndSounds;

    void Init(RegionBossControllerBase& boss) override;
    engine::RoutineHandle Attack(RegionBossControllerBase& boss) override;

    FIELDS_FRIEND(LineRunRegionBossAttack);
};
RECORD_FIELDS_DERIVED(LineRunRegionBossAttack, ChargingRegionBossAttack, attackStartTime,
                      attackRadiusCoef, attackEndTime, attackRunSpeed, attackEveryTime,
                      attackVisualizer, attackVisualizerParrent, attackVisalizerDoneColor,
                      onAttackTrail, stepSounds, attackStartSounds, attackEndSounds);

class LineRun_SomeLine_RegionBossAttack final : public ChargingRegionBossAttack {
public:
    float lineRunAttackStartTime = 1.0f;
    float lineRunAttackRunRadiusCoef = 1.0f;
    float lineRunAttackEndTime = 0.5f;
    float lineAttackStartTime = 1.0f;
    float lineAttackTime = 0.5f;
    float lineAttackEndTime = 0.5f;
    float lineRunAttackRadiusCoef = 1.0f;
    float lineRunAttackRunSpeed = 10.0f;
    float lineRunAttackEveryTime = 0.1f;
    engine::Ref<engine::SpriteView> lineTunAttackVisualizer;
    engine::Ref<engine::Transform> lineRunAttackVisualizerParrent;
    float lineAttackRadiusCoef = 0.5f;
    engine::Ref<RegionBossAttackAreaCatcher> lineAttackCatcher;
    float lineAttackForce = 3000.0f;
    std::vector<engine::Ref<engine::SpriteView>> lineAttackVisualizers;
    std::vector<engine::Ref<engine::ParticleEmitter>> lineOnAttackParticle;
    engine::Ref<engine::ParticleEmitter> lineRunOnAttackTrail;
    engine::Ref<engine::ParticleEmitter> onEndAttackParticle;
    std::vector<AudioKey> stepSounds;
    std::vector<AudioKey> lineAttackSounds;
    std::vector<AudioKey> lineAttackEndSounds;
    std::vector<AudioKey> runAttackStartSounds;
    std::vector<AudioKey> runAttackEndSounds;
    engine::Color attackVisalizerDoneColor{1.0f, 0.0f, 0.0f, 0.6f};

    void Init(RegionBossControllerBase& boss) override;
    // The charge when lastAttack is 0, the slam otherwise.
    engine::RoutineHandle Attack(RegionBossControllerBase& boss) override;
    engine::RoutineHandle LineRunAttackStart();
    engine::RoutineHandle LineAttackStart();
    void OnDisabled() override;

    int LastAttack() const { return lastAttack; }
    float DefaultAttackRadius() const { return defaultAttackRadius; }

    FIELDS_FRIEND(LineRun_SomeLine_RegionBossAttack);

private:
    engine::Routine SlamRoutine();

    float defaultAttackRadius = 0.0f;
    int lastAttack = 0;
};
RECORD_FIELDS_DERIVED(LineRun_SomeLine_RegionBossAttack, ChargingRegionBossAttack,
                      lineRunAttackStartTime, lineRunAttackRunRadiusCoef, lineRunAttackEndTime,
                      lineAttackStartTime, lineAttackTime, lineAttackEndTime,
                      lineRunAttackRadiusCoef, lineRunAttackRunSpeed, lineRunAttackEveryTime,
                      lineTunAttackVisualizer, lineRunAttackVisualizerParrent, lineAttackRadiusCoef,
                      lineAttackCatcher, lineAttackForce, lineAttackVisualizers,
                      lineOnAttackParticle, lineRunOnAttackTrail, onEndAttackParticle, stepSounds,
                      lineAttackSounds, lineAttackEndSounds, runAttackStartSounds,
                      runAttackEndSounds, attackVisalizerDoneColor);
COMPONENT_TYPE_IN_SOURCE(LineRegionBossAttack);
COMPONENT_TYPE_IN_SOURCE(SomeLineRegionBossAttack);
COMPONENT_TYPE_IN_SOURCE(LineRunRegionBossAttack);
COMPONENT_TYPE_IN_SOURCE(LineRun_SomeLine_RegionBossAttack);
