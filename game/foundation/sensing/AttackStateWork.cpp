/*
 * Keeps the handle of an attack state's newest routine; Run and Stop both advance one counter that
 * tells Run whether it was overtaken.
 */
#include "game/foundation/sensing/AttackStateWork.h"

#include "game/foundation/startup/Coroutines.h"

void AttackStateWork::Run(engine::Routine routine) {
    const std::uint64_t run = ++generation;
    engine::RoutineHandle handle = Coroutines::StartRoutine(std::move(routine));
    // If this run took 1 and its first step called Stop, the counter is now 2 and the handle is
    // not kept.
    if (run != generation) {
        // Stopped or run again during its first step.
        Coroutines::StopRoutine(handle);
        return;
    }
    running = handle;
}

void AttackStateWork::Stop() {
    ++generation;
    clip.clear();
    Coroutines::StopRoutine(running);
    running = {};
}
