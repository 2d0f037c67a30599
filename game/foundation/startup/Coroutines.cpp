/*
 * Makes the shared routine host on first use and forwards the static calls to it.
 */
#include "game/foundation/startup/Coroutines.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

Coroutines& Coroutines::GetInstance() {
    if (Coroutines* live = m_instance.Get()) {
        return *live;
    }
    engine::SceneObject& host = engine::SceneObject::Create(NAME);
    engine::KeepAcrossLoads(host);
    Coroutines& made = host.Add<Coroutines>();
    m_instance = made;
    return made;
}

engine::RoutineHandle Coroutines::StartRoutine(engine::Routine routine) {
    // The qualified name reaches the component's own member; unqualified, this static would call
    // itself.
    return GetInstance().engine::Component::StartRoutine(std::move(routine));
}

void Coroutines::StopRoutine(const engine::RoutineHandle& handle) {
    // Checked before GetInstance, which would otherwise make a new host just to stop nothing.
    if (handle.IsNull() || !isInitialized()) {
        return;
    }
    GetInstance().engine::Component::StopRoutine(handle);
}

void PersistentObjectEnabler::OnWake() {
    engine::KeepAcrossLoads(Object());
}
