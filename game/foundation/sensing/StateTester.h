#pragma once
// StateTester: a debugging component for trying one state on its own in a scene. The game's own
// code never uses it. It keeps a table of states keyed by StateTesterStates, sets its current
// key to 999 (no entry) when it starts and ticks the current state each frame; SetState is kept
// as a hook for the debugging scene and does nothing, so a tester left in a scene stays inert.

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "game/foundation/sensing/StateBase.h"

#include <map>
#include <memory>

enum class StateTesterStates : int { None = 0, Idle = 1 };

class StateTester final : public engine::Component {
public:
    std::map<StateTesterStates, std::unique_ptr<StateBase>> states;

    void OnStart() override { currentState = static_cast<StateTesterStates>(NoState); }
    void OnUpdate() override;

    void SetState(StateTesterStates /*state*/) {}

    StateTesterStates CurrentState() const { return currentState; }
    // Debug scenes pick the state to tick directly.
    void SetCurrentKey(StateTesterStates key) { currentState = key; }

private:
    static constexpr int NoState = 999;
    StateTesterStates currentState = StateTesterStates::None;
};
RECORD_NO_FIELDS(StateTester);
