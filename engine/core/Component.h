#pragma once
// Component: behaviour attached to a SceneObject. Override only the callbacks you need; the engine
// visits a component in a per-frame phase only when its type overrides that callback, and only
// while the component is started, enabled and its object active in the scene.
//
// Lifecycle, for each component:
//   OnWake      once, when its object is first active in a loaded scene (at once on cloning an
//               active template, on loading its scene, or on adding it to an active object).
//               In a batch (a scene, a cloned hierarchy, an activated subtree) every component
//               wakes before any of them is enabled.
//   OnEnabled   each time it becomes enabled with its object active in the scene.
//   OnStart     once, before its first OnUpdate, in the start phase after it was first
//               enabled: the next frame's for anything made during a frame (so the code that made
//               it finishes first); the same frame's for a scene that a load operation activates
//               at the start of that frame.
//   OnPhysicsStep, OnUpdate, OnAfterUpdate   per fixed step / per frame (see Engine.h).
//   OnDisabled  when disabled, its object deactivated, or before destruction if it was enabled.
//   OnDestroyed once, when destroyed (only if it had woken).
// Deactivating the object stops every routine started on its components; they do not resume when
// it is activated again. Disabling only the component does not stop its routines.
// Starting a routine on a component whose object is not active in the scene is refused (a log
// error and a null handle).
// An exception escaping a callback is logged as an error and the frame goes on.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <string>

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct ComponentType;

class Component : public Identity {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Object() const { return *object; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, woken and its object active in the scene.
    bool IsActiveAndEnabled() const { return live; }

    // The registered type name (the name content files use), or the C++ type name.
    const std::string& TypeName() const;
    const ComponentType& Type() const { return *type; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Callbacks are public so the engine can tell at compile time which ones a type overrides;
    // overrides must be public too.
    virtual void OnWake() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnAfterUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    // Called by the physics layer after a fixed step, for each trigger pair that began or ended.
    virtual void OnTriggerEntered(Collider& /*other*/) {}
    virtual void OnTriggerExited(Collider& /*other*/) {}

private:
    friend class World;
    friend class SceneObject;
    friend class DispatchList;

    SceneObject* object = nullptr;
    const ComponentType* type = nullptr;
    bool enabled = true;
    bool woke = false;
    bool started = false;
    bool live = false; // OnEnabled called and OnDisabled not yet
    bool startQueued = false;
    bool pendingDestroy = false;
    int updateSlot = -1;
    int physicsSlot = -1;
    int afterSlot = -1;
};

} // namespace engine
