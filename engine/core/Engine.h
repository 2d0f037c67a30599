#pragma once
// Engine: the frame loop and the owner of the clock, the random source, the routines, the scenes
// and every object. One engine runs at a time; Engine::Get() reaches it.
//
// One Step(frameSeconds), in this order:
//   1. the clock advances (frame count, scaled and unscaled time);
//   2. scene load and unload operations are processed;
//   3. OnStart of components enabled since the last frame;
//   4. as many fixed physics steps of 0.02 s of scaled time as the frame owes: OnPhysicsStep,
//      the physics hooks (simulation and trigger callbacks), routines waiting for a physics step;
//   5. OnUpdate;
//   6. routines waiting on a frame, on time, on a condition, an operation or another routine, and
//      async delays;
//   7. the after-routine hooks (tweens);
//   8. OnAfterUpdate;
//   9. routines waiting for the end of the frame;
//  10. deferred destroys that are due, then the memory of everything destroyed is freed;
//  11. the end-of-frame hooks: the last thing a frame does, when every callback, routine and
//      destroy of the frame has run (the save system flushes the store here, once).

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FramePhase {
    PhysicsSimulation, // inside each fixed step, after OnPhysicsStep
    AfterRoutines,     // after the frame's routines, before OnAfterUpdate
    EndOfFrame,        // after everything else of the frame, the deferred destroys included
};

class Engine {
public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool IsRunning();
    // True while the engine is being destroyed (the game quits): what components do in their
    // OnDisabled and OnDestroyed then is teardown, not play.
    bool IsShuttingDown() const { return shuttingDown; }

    void Step(double frameSeconds);
    void StepFrames(int count, double frameSeconds);

    Clock& GetClock() { return clock; }
    Random& GetRandom() { return random; }
    RoutineScheduler& Routines() { return *routines; }
    SceneLoader& Scenes() { return *scenes; }
    World& GetWorld() { return *world; }

    using Hook = std::function<void()>;
    // `source` names the hook in the log line of an exception escaping it ("tweens"); the hook
    // is guarded like a lifecycle callback: the exception is logged and the frame goes on.
    int AddHook(FramePhase phase, Hook hook, std::string source = {});
    void RemoveHook(int id);

    // A component on a hidden object kept across scene loads, for routines that must outlive the
    // object that started them.
    Component& PersistentHost();

private:
    struct HookEntry {
        int id = 0;
        FramePhase phase = FramePhase::AfterRoutines;
        Hook hook;
        std::string source;
        bool removed = false;
    };
    void RunHooks(FramePhase phase);
    [[gnu::noinline, gnu::cold]] static void ReportHookError(const HookEntry& entry,
                                                             const char* error);
    void DropRemovedHooks();

    // Order matters: the world is destroyed first (its objects reach the scenes and the routines),
    // the scheduler last.
    std::unique_ptr<RoutineScheduler> routines;
    bool shuttingDown = false;
    Clock clock;
    Random random;
    std::unique_ptr<SceneLoader> scenes;
    std::unique_ptr<World> world;
    // Entries stay at one address while a pass calls them (a hook may add hooks, which may grow
    // the list); removed ones are only marked during a pass and dropped after it.
    std::vector<std::unique_ptr<HookEntry>> hooks;
    int hookPasses = 0;
    int nextHookId = 1;
    Ref<Component> host;
    Engine* previous = nullptr;
    RoutineScheduler* previousScheduler = nullptr;
};

inline Clock& GameClock() {
    return Engine::Get().GetClock();
}
inline Random& GameRandom() {
    return Engine::Get().GetRandom();
}

// Destroys the object (and its children) or the component at the end of the frame in which
// `delay` seconds of scaled time have passed. Until then it still works and is found.
void Destroy(SceneObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);
void Destroy(const Ref<SceneObject>& object, float delay = 0.0f);

// Moves the object's root into the scene that survives scene loads.
void KeepAcrossLoads(SceneObject& object);

// The objects of every loaded scene, the kept-across-loads scene last, each in hierarchy order.
template <class T>
T* FindFirstOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindAllOfType(bool includeInactive = false);

std::vector<Scene*> ScenesForSearch();

template <class T>
T* FindFirstOfType(bool includeInactive) {
    for (Scene* scene : ScenesForSearch()) {
        for (SceneObject* root : scene->RootObjects()) {
            if (T* found = root->FindInChildren<T>(includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindAllOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : ScenesForSearch()) {
        for (SceneObject* root : scene->RootObjects()) {
            for (T* found : root->FindAllInChildren<T>(includeInactive)) {
                out.push_back(found);
            }
        }
    }
    return out;
}

} // namespace engine
