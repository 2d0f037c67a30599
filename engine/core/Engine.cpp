/*
 * Drives the frame: Step advances the clock, then runs scenes, starts, physics, updates, routines,
 * hooks and destroys in a fixed order that game code relies on. The current engine is a file-level
 * pointer that the constructor sets and the destructor puts back, so engines must be destroyed in
 * the reverse order of their creation. Hooks may add or remove hooks while they run; a pass
 * counter delays the actual erasing. The free functions at the end work on whichever engine is
 * current.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/PresentationRandom.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
Engine* currentEngine = nullptr;

// The host needs no callbacks of its own; it only owns routines.
class RoutineHost final : public Component {};
} // namespace

// The initializer list saves the current engine and scheduler before the body replaces them. The
// world and the scene loader are made last, when Engine::Get() and the current scheduler already
// answer with this engine's own.
Engine::Engine(std::uint64_t seed)
    : routines(std::make_unique<RoutineScheduler>()), random(seed), previous(currentEngine),
      previousScheduler(RoutineScheduler::Current()) {
    currentEngine = this;
    SeedPresentationRandom(seed);
    RoutineScheduler::SetCurrent(routines.get());
    routines->SetErrorHandler([](const std::string& message) { Log::Error("{}", message); });
    world = std::make_unique<World>();
    scenes = std::make_unique<SceneLoader>();
}

Engine::~Engine() {
    // Set before unloading, so that callbacks run by the teardown can tell quitting from play.
    shuttingDown = true;
    scenes->UnloadEverything();
    world.reset();
    scenes.reset();
    RoutineScheduler::SetCurrent(previousScheduler);
    routines.reset();
    // Restored last: until here, code run by the teardown still reaches this engine through Get().
    currentEngine = previous;
}

Engine& Engine::Get() {
    if (currentEngine == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *currentEngine;
}

bool Engine::IsRunning() {
    return currentEngine != nullptr;
}

void Engine::Step(double frameSeconds) {
    clock.BeginFrame(frameSeconds);
    // The scheduler gets the new time before any phase runs, since scene operations and OnStart
    // may already start routines.
    routines->SetClock(clock.FrameCount(), clock.Time(), clock.UnscaledTime());
    scenes->ProcessOperations(clock.UnscaledDeltaTime());
    world->RunStarts();
    // Time that does not fill a step carries over. With nothing left from before and a time scale
    // of 1, a 0.05 s frame gives 2 steps and leaves about 0.01 s for the next frame. The count can
    // be 0, and then the whole physics phase is skipped.
    int steps = clock.TakePhysicsSteps();
    for (int i = 0; i < steps; ++i) {
        // The flag covers the callbacks, the hooks and the routines of the step, and is down again
        // between steps.
        clock.SetInPhysicsStep(true);
        world->RunPhysicsStep();
        RunHooks(FramePhase::PhysicsSimulation);
        routines->RunPhysicsStepPhase();
        clock.SetInPhysicsStep(false);
    }
    world->RunUpdate();
    routines->RunFramePhase();
    RunHooks(FramePhase::AfterRoutines);
    world->RunAfterUpdate();
    routines->RunEndOfFramePhase();
    world->ProcessDestroys(clock.Time());
    world->FreeDestroyed();
    RunHooks(FramePhase::EndOfFrame);
}

void Engine::StepFrames(int count, double frameSeconds) {
    for (int i = 0; i < count; ++i) {
        Step(frameSeconds);
    }
}

// Ids count up from 1 and are not reused, so a stale id cannot remove a later hook. A hook without
// a source is logged by its id, such as "#3". Hooks of one phase run in the order they were added.
int Engine::AddHook(FramePhase phase, Hook hook, std::string source) {
    int id = nextHookId++;
    if (source.empty()) {
        source = "#" + std::to_string(id);
    }
    hooks.push_back(std::make_unique<HookEntry>(
        HookEntry{id, phase, std::move(hook), std::move(source), false}));
    return id;
}

void Engine::ReportHookError(const HookEntry& entry, const char* error) {
    const char* phase = entry.phase == FramePhase::PhysicsSimulation ? "physics simulation"
                        : entry.phase == FramePhase::AfterRoutines   ? "after routines"
                                                                     : "end of frame";
    Log::Error("frame hook {} ({} phase) failed: {}", entry.source, phase, error);
}

// An unknown id changes nothing. Marking comes first because a hook may remove itself or another
// while a pass is running; outside a pass the entry is erased at once.
void Engine::RemoveHook(int id) {
    for (auto& entry : hooks) {
        if (entry->id == id) {
            entry->removed = true;
        }
    }
    DropRemovedHooks();
}

void Engine::DropRemovedHooks() {
    // Never during a pass: the hook being called may be the one removed.
    if (hookPasses > 0) {
        return;
    }
    hooks.erase(
        std::remove_if(hooks.begin(), hooks.end(),
                       [](const std::unique_ptr<HookEntry>& entry) { return entry->removed; }),
        hooks.end());
}

void Engine::RunHooks(FramePhase phase) {
    // Hooks added during the pass run from the next one on; removed ones are skipped at once.
    ++hookPasses;
    // Fixing the count keeps hooks added by a hook out of this pass: with 3 entries at the start,
    // a fourth waits for the next. The indexes stay valid because nothing is erased while
    // hookPasses is above 0.
    const std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        HookEntry* entry = hooks[i].get();
        if (entry->phase == phase && !entry->removed) {
            // Guarded as lifecycle callbacks are: one failing module must not end the process
            // or skip the hooks after it.
            try {
                entry->hook();
            } catch (const std::exception& e) {
                ReportHookError(*entry, e.what());
            } catch (...) {
                ReportHookError(*entry, "an exception of unknown type");
            }
        }
    }
    // Lowered before the cleanup, which would otherwise return early. As a count rather than a
    // flag, it also keeps a nested pass from erasing entries that the outer one still has to
    // visit.
    --hookPasses;
    DropRemovedHooks();
}

// Made on first use, and made again if the reference no longer yields a component.
Component& Engine::PersistentHost() {
    if (Component* existing = host.Get()) {
        return *existing;
    }
    SceneObject& object = SceneObject::Create("[Routine Host]");
    KeepAcrossLoads(object);
    Component& component = object.Add<RoutineHost>();
    host.Reset(&component);
    return component;
}

void Destroy(SceneObject& object, float delay) {
    // The due time is in scaled time: at 3.0 s a delay of 0.5 falls due at 3.5, and later in real
    // terms if the game is slowed or paused. A negative delay counts as 0.
    Engine& engine = Engine::Get();
    engine.GetWorld().DestroyLater(object, engine.GetClock().Time() + std::max(0.0f, delay));
}

void Destroy(Component& component, float delay) {
    Engine& engine = Engine::Get();
    engine.GetWorld().DestroyLater(component, engine.GetClock().Time() + std::max(0.0f, delay));
}

void Destroy(const Ref<SceneObject>& object, float delay) {
    if (SceneObject* o = object.Get()) {
        Destroy(*o, delay);
    }
}

void KeepAcrossLoads(SceneObject& object) {
    Transform& root = object.GetTransform().Root();
    if (&root != &object.GetTransform()) {
        Log::Warning("'{}' is not a root object; its root '{}' is kept across loads instead",
                     object.Name(), root.Object().Name());
    }
    if (root.Object().IsTemplate()) {
        Log::Error("template '{}' cannot be kept across loads", root.Object().Name());
        return;
    }
    Engine::Get().GetWorld().MoveToScene(root.Object(), Engine::Get().Scenes().KeptScene());
}

// The kept scene goes last, so FindFirstOfType prefers a match in a loaded scene.
std::vector<Scene*> ScenesForSearch() {
    SceneLoader& scenes = Engine::Get().Scenes();
    std::vector<Scene*> out = scenes.LoadedScenes();
    out.push_back(&scenes.KeptScene());
    return out;
}

} // namespace engine
