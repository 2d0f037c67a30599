#pragma once
// The two states that hold a character where it is.
//
// EnemyIdleState (the Idle row and every row kind without a state of its own): the character
// stands, playing a random idle clip over the locomotion blend, with its agent stopped until the
// state ends. It never ends by itself; as a row before the last it runs only while its list holds
// a hostile character (the base check).
//
// EnemyStanState (the Stan row): a hit makes it available and forces it, so a hit interrupts
// whatever the character did. It waits the character's stanTime (game time), then makes itself
// unavailable and ends, and the chain chooses anew. Its check answers for itself whenever it is
// available and ignores its list. A stun ended early (another state answered first, or a second
// hit of the same class) stays available until one stun has run its whole time.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/foundation/sensing/StateBase.h"

class AIEnemyMoveController;
class CharacterAnimationController;

class EnemyIdleState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

private:
    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<AIEnemyMoveController> moveController;
};

class EnemyStanState : public StateBase {
public:
    // A stun of a character that cannot be read (none, or destroyed) lasts the default time.
    static constexpr float DefaultStanTime = 0.1f;

    ~EnemyStanState() override;

    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    StateBase* CheckStateCanStart() override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

private:
    engine::Routine WaitRoutine(float seconds);
    float StanTime() const;

    engine::RoutineHandle waitRoutine;
};
