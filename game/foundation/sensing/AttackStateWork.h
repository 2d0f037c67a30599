#pragma once
// AttackStateWork: what an attack state keeps while it runs, shared by the hero's and the gang
// members' melee and ranged states: its handlers of the attack clip's moments (relayed by the
// model's AnimCatcher) and its routine on the global routine host. The host outlives every
// character, and the handlers call the state itself, so both are dropped when the state ends and
// again when it is destroyed (the owner's destructor calls Stop; this object's own destructor is
// the backstop).
//
// Each moment goes to the state's handler of the same name; what a moment does is the state's
// own. Without a relay nothing is heard. A handler dropped while its moment is being raised is
// still called by that raise (events raise over a snapshot), so handlers check that their state
// still runs where that matters.
//
// Run starts the routine at once: its first step runs inside Run and may end the state, so that
// Stop (and even the state's next Run) comes before Run has kept the handle. Such a run is over:
// its routine has returned (a routine returns right after whatever may end its state) and is
// stopped all the same, and the handle kept is the newest run's.

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/player/animation/AnimCatcher.h"

#include <cstdint>
#include <vector>

class AttackStateWork {
public:
    AttackStateWork() = default;
    ~AttackStateWork() { Stop(); }
    AttackStateWork(const AttackStateWork&) = delete;
    AttackStateWork& operator=(const AttackStateWork&) = delete;

    // The melee moments: OnMelleeAttackStartEvent, OnMelleeAttackEvent, OnMelleeAttackEndEvent
    // and OnAttackSoundEvent.
    template <class State>
    void HearMelleeClip(AnimCatcher* catcher, State& state) {
        if (catcher == nullptr) {
            return;
        }
        Hear(catcher->OnMelleeAttackStartEvent, [&state] { state.OnMelleeAttackStartEvent(); });
        Hear(catcher->OnMelleeAttackEvent, [&state] { state.OnMelleeAttackEvent(); });
        Hear(catcher->OnMelleeAttackEndEvent, [&state] { state.OnMelleeAttackEndEvent(); });
        Hear(catcher->OnAttackSoundEvent, [&state] { state.OnAttackSoundEvent(); });
    }

    // The ranged moments: OnRangeAttackStartEvent, OnRangeAttackEvent and OnAttackSoundEvent.
    template <class State>
    void HearRangeClip(AnimCatcher* catcher, State& state) {
        if (catcher == nullptr) {
            return;
        }
        Hear(catcher->OnRangeAttackStartEvent, [&state] { state.OnRangeAttackStartEvent(); });
        Hear(catcher->OnRangeAttackEvent, [&state] { state.OnRangeAttackEvent(); });
        Hear(catcher->OnAttackSoundEvent, [&state] { state.OnAttackSoundEvent(); });
    }

    void Run(engine::Routine routine);
    // Drops the handlers and stops the routine; nothing when neither is there.
    void Stop();

    bool IsHearing() const { return !clip.empty(); }

private:
    void Hear(engine::Event<>& moment, engine::Event<>::Handler handler) {
        clip.push_back(moment.SubscribeScoped(std::move(handler)));
    }

    std::vector<engine::ScopedSubscription> clip;
    engine::RoutineHandle running;
    // Counts runs and stops, so that Run knows whether its first step was overtaken.
    std::uint64_t generation = 0;
};
