/*
 * Keeps one process-wide record behind the static functions: a switch that decides whether an
 * impulse is stored and logged, and the list of those stored. Switching off leaves earlier entries
 * in place, and clearing the list leaves the switch as it was.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct HapticState {
    bool enabled = true;
    std::vector<PlayedHaptic> played;
};

HapticState& State() {
    static HapticState state;
    return state;
}

} // namespace

void Haptics::Play(HapticImpulse impulse) {
    HapticState& state = State();
    if (!state.enabled) {
        return;
    }
    double time = Engine::IsRunning() ? Engine::Get().GetClock().Time() : 0.0;
    state.played.push_back({impulse, time});
    Log::Info("haptic {} at {:.3f} s", NameOf(impulse), time);
}

void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool Haptics::IsEnabled() {
    return State().enabled;
}

// Hands out the live list, not a copy, so a later Play may reallocate it and invalidate iterators
// or element references.
const std::vector<PlayedHaptic>& Haptics::Played() {
    return State().played;
}

void Haptics::Clear() {
    State().played.clear();
}

std::string_view Haptics::NameOf(HapticImpulse impulse) {
    switch (impulse) {
    case HapticImpulse::Light:
        return "light";
    case HapticImpulse::Medium:
        return "medium";
    case HapticImpulse::Heavy:
        return "heavy";
    case HapticImpulse::Success:
        return "success";
    case HapticImpulse::Failure:
        return "failure";
    }
    return "unknown";
}

} // namespace engine
