#pragma once
// The routine host for code that is not a scene component, or that must outlive its caller: one
// hidden object kept across scene loads, made on first use. And two trivial components: one that
// keeps its object across scene loads, and an empty routine host.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

class Coroutines final : public engine::Component {
public:
    static constexpr const char* NAME = "[COROUTINE MANAGER]";

    // Starts the routine on the host (made on first use) and returns its handle.
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    // Stops that routine on the host; a null or finished handle is ignored.
    static void StopRoutine(const engine::RoutineHandle& handle);

    static Coroutines& instance() { return GetInstance(); }
    static Coroutines& GetInstance();
    // A host exists and is not destroyed.
    static bool isInitialized() { return static_cast<bool>(m_instance); }

private:
    static inline engine::Ref<Coroutines> m_instance;
};
RECORD_NO_FIELDS(Coroutines);

// Keeps its object across scene loads from the moment it wakes.
class PersistentObjectEnabler final : public engine::Component {
public:
    void OnWake() override;
};
RECORD_NO_FIELDS(PersistentObjectEnabler);

// An empty component that routines can run on.
class RoutineHolder final : public engine::Component {};
RECORD_NO_FIELDS(RoutineHolder);
