/*
 * Ticks the current state each frame; a missing or null entry is skipped.
 */
#include "game/foundation/sensing/StateTester.h"

void StateTester::OnUpdate() {
    auto found = states.find(currentState);
    if (found != states.end() && found->second != nullptr) {
        found->second->UpdateTick();
    }
}
