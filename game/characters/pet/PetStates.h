#pragma once
// The pet's three states (see PetStateController.h for the chain). Distances are between the
// hero's and the pet's positions, compared as squares; t = targetDistanceToPlayer, m =
// maxDistanceToPlayer, Lerp(a, b, f) = a + (b - a) f.
//
// PetIdleState: always accepts. Start: the agent stops, animation speed 0, cross-fade to Idle; two
// routines on the pet: from the next frame on, every frame, the chain is re-evaluated; from this
// frame on, every frame, the animation speed follows the agent's horizontal speed, the head looks
// at the hero's position 1 m up and the spine target rests. End: the stop is released and both
// routines end.
//
// PetRunToPlayerState: accepts when the pet is farther than m (targetMinDistance := Lerp(t, m,
// 0.8)). It aims at the point t from the hero towards the pet, its x shifted by a random value in
// [-offset, offset], on the mesh. Every frame (from its start): when the hero is farther than m
// from the current target it aims anew (any arrival wait dropped); otherwise, once the pet is
// within targetMinDistance of the hero, an arrival wait runs until the pet is within 0.5 m of its
// destination, and on the next frame after it the chain is re-evaluated and the run ends.
//
// PetRunFromPlayerState: accepts when the pet is within targetMinDistance := Lerp(t, m, 0.3). It
// aims at the point m from the hero towards the pet (x shifted), on the mesh. Every frame: when the
// hero is within targetMinDistance of the target it aims anew; otherwise, once the pet is farther
// than targetMinDistance from the hero, the chain is re-evaluated and the run ends.
//
// Both runs cross-fade to Run and keep a speed routine: animation speed as in idle, head at the
// hero 1 m up, spine towards the path's second corner when the path has more than one, else at
// rest. Their end stops the run and speed routines (an arrival wait finishes by itself).
//
// The hero and the pet on the same spot (no direction between them) aim along +x.

#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/pet/PetStateController.h"

#include <glm/vec3.hpp>

class PetIdleState final : public PetStateBase {
public:
    void StartState() override;
    void EndState() override;

private:
    engine::Routine CalculateRoutine();
    engine::Routine LookRoutine();

    engine::RoutineHandle calculate;
    engine::RoutineHandle look;
};
RECORD_NO_FIELDS(PetIdleState);

// What the two runs share: the speed routine and the target rule.
class PetRunStateBase : public PetStateBase {
public:
    void EndState() override;
    float TargetMinDistance() const { return targetMinDistance; }
    glm::vec3 CurrentTarget() const { return target; }

protected:
    void StartRun(engine::Routine run);
    // The point `distance` from the hero towards the pet, its x shifted at random.
    glm::vec3 PointFromPlayer(float distance) const;
    float SquaredToPlayer(glm::vec3 point) const;
    engine::Routine SpeedRoutine();

    float targetMinDistance = 0.0f;
    glm::vec3 target{0.0f};
    engine::RoutineHandle run;
    engine::RoutineHandle speed;
};
RECORD_NO_FIELDS(PetRunStateBase);

class PetRunToPlayerState final : public PetRunStateBase {
public:
    PetStateBase* IsCanStartState() override;
    void StartState() override;

private:
    engine::Routine RunRoutine();
    engine::Routine ArrivalWait();
    void Aim();

    bool arrived = false;
    engine::RoutineHandle arrival;
};
RECORD_NO_FIELDS(PetRunToPlayerState);

class PetRunFromPlayerState final : public PetRunStateBase {
public:
    PetStateBase* IsCanStartState() override;
    void StartState() override;

private:
    engine::Routine RunRoutine();
    void Aim();
};
RECORD_NO_FIELDS(PetRunFromPlayerState);
