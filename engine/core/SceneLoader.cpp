/*
 * Turns entries of the build scene list into live scenes, either inside the call or through a
 * queue of operations that ProcessOperations works off from the front. Both ways build the root
 * objects first and then meet in Activate, which clears out the old scenes for a replace load,
 * lists the new one and hands the roots to the World. Unload operations share the queue and so
 * keep their order with loads. A scene taken out of `loaded` moves to `retired`, which keeps
 * pointers to it valid for as long as the loader lives.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

SceneLoader::SceneLoader() {
    // Held outside `loaded`, so searches by name or index and replace loads pass it by.
    kept = std::make_unique<Scene>("KeptAcrossLoads", -1, "", nextHandle++);
    kept->loaded = true;
    active = &CreateScene("Untitled");
}

SceneLoader::~SceneLoader() = default;

void SceneLoader::SetSource(std::shared_ptr<SceneSource> newSource) {
    source = std::move(newSource);
    // The list is read once, here; what the source adds later is not seen until SetSource runs
    // again. A null source leaves the list empty.
    buildScenes = source ? source->BuildScenes() : std::vector<BuildScene>{};
}

const BuildScene* SceneLoader::FindBuildScene(std::string_view name) const {
    for (const auto& entry : buildScenes) {
        // When two entries match, the earlier one in the list wins.
        if (entry.name == name || entry.path == name) {
            return &entry;
        }
    }
    return nullptr;
}

const BuildScene* SceneLoader::FindBuildScene(int buildIndex) const {
    for (const auto& entry : buildScenes) {
        if (entry.index == buildIndex) {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> SceneLoader::BuildOrThrow(const BuildScene& entry) {
    if (!source) {
        throw SceneLoadError("no scene source: cannot load scene '" + entry.name + "'");
    }
    return source->Build(entry);
}

Scene& SceneLoader::CreateScene(std::string name) {
    loaded.push_back(std::make_unique<Scene>(std::move(name), -1, "", nextHandle++));
    loaded.back()->loaded = true;
    return *loaded.back();
}

Scene& SceneLoader::Activate(const BuildScene& entry, LoadMode mode,
                             const std::vector<SceneObject*>& roots) {
    if (mode == LoadMode::Replace) {
        UnloadAllForReplace();
    }
    loaded.push_back(std::make_unique<Scene>(entry.name, entry.index, entry.path, nextHandle++));
    Scene& scene = *loaded.back();
    scene.loaded = true;
    if (mode == LoadMode::Replace || active == nullptr) {
        active = &scene;
    }
    // Comes last, so that code run while the objects join already finds the scene listed and
    // marked as loaded.
    World::Current().AddToScene(roots, scene);
    return scene;
}

Scene& SceneLoader::Load(std::string_view name, LoadMode mode) {
    const BuildScene* entry = FindBuildScene(name);
    if (entry == nullptr) {
        throw SceneLoadError("scene '" + std::string(name) + "' is not in the build scene list");
    }
    // A copy, because `entry` points into `buildScenes`, and a SetSource call made by a callback
    // during the load would replace that list.
    BuildScene copy = *entry;
    // The roots are built before Activate runs, so a source that throws leaves the current scenes
    // untouched.
    return Activate(copy, mode, BuildOrThrow(copy));
}

Scene& SceneLoader::Load(int buildIndex, LoadMode mode) {
    const BuildScene* entry = FindBuildScene(buildIndex);
    if (entry == nullptr) {
        throw SceneLoadError("no scene with build index " + std::to_string(buildIndex));
    }
    BuildScene copy = *entry;
    return Activate(copy, mode, BuildOrThrow(copy));
}

// The operation is done before the caller gets it and never enters the queue, so ProcessOperations
// raises no OnCompleted for it.
std::shared_ptr<LoadOperation> SceneLoader::FailedOperation(std::string message, bool isUnload) {
    Log::Error("{}", message);
    auto op = std::make_shared<LoadOperation>();
    op->isUnload = isUnload;
    op->failed = true;
    op->done = true;
    op->error = std::move(message);
    return op;
}

std::shared_ptr<LoadOperation> SceneLoader::LoadAsync(std::string_view name, LoadMode mode) {
    const BuildScene* entry = FindBuildScene(name);
    if (entry == nullptr) {
        return FailedOperation("scene '" + std::string(name) + "' is not in the build scene list",
                               false);
    }
    auto op = std::make_shared<LoadOperation>();
    op->entry = *entry;
    op->mode = mode;
    operations.push_back(op);
    return op;
}

std::shared_ptr<LoadOperation> SceneLoader::LoadAsync(int buildIndex, LoadMode mode) {
    const BuildScene* entry = FindBuildScene(buildIndex);
    if (entry == nullptr) {
        return FailedOperation("no scene with build index " + std::to_string(buildIndex), false);
    }
    return LoadAsync(entry->name, mode);
}

std::shared_ptr<LoadOperation> SceneLoader::UnloadAsync(Scene& scene) {
    // The kept scene is marked loaded too, so it needs a test of its own.
    if (!scene.loaded || &scene == kept.get()) {
        return FailedOperation("scene '" + scene.Name() + "' is not loaded and cannot be unloaded",
                               true);
    }
    auto op = std::make_shared<LoadOperation>();
    op->isUnload = true;
    // Stays valid while the operation waits, since unloaded scenes are retired and not freed.
    op->target = &scene;
    // Gives the log line its scene name should a completion callback fail.
    op->entry = {scene.BuildIndex(), scene.Name(), scene.Path()};
    operations.push_back(op);
    return op;
}

std::shared_ptr<LoadOperation> SceneLoader::UnloadAsync(std::string_view name) {
    if (Scene* scene = SceneByName(name)) {
        return UnloadAsync(*scene);
    }
    return FailedOperation("scene '" + std::string(name) + "' is not loaded", true);
}

std::shared_ptr<LoadOperation> SceneLoader::UnloadAsync(int buildIndex) {
    if (Scene* scene = SceneByBuildIndex(buildIndex)) {
        return UnloadAsync(*scene);
    }
    return FailedOperation("no loaded scene with build index " + std::to_string(buildIndex), true);
}

bool SceneLoader::SetActiveScene(Scene& scene) {
    if (!scene.loaded || &scene == kept.get()) {
        Log::Error("scene '{}' is not loaded and cannot become the active scene", scene.Name());
        return false;
    }
    active = &scene;
    return true;
}

Scene* SceneLoader::SceneByName(std::string_view name) const {
    for (const auto& scene : loaded) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneLoader::SceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : loaded) {
        // Run-time scenes all carry -1, so a negative index must match none of them.
        if (scene->BuildIndex() == buildIndex && buildIndex >= 0) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneLoader::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : loaded) {
        out.push_back(scene.get());
    }
    return out;
}

void SceneLoader::UnloadNow(Scene& scene) {
    World& world = World::Current();
    // New objects made by destroy callbacks must not land in the scene that is going away.
    if (active == &scene) {
        active = nullptr;
        for (const auto& other : loaded) {
            if (other.get() != &scene) {
                active = other.get();
                break;
            }
        }
    }
    // Until empty: a callback may still add a root (under one of the scene's own objects).
    while (!scene.roots.empty()) {
        // The loop ends only because DestroyNow takes the object out of `roots`.
        world.DestroyNow(*scene.roots.front());
    }
    scene.loaded = false;
    auto found = std::find_if(loaded.begin(), loaded.end(),
                              [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (found != loaded.end()) {
        // Moved, not freed: operations and callers may still point at the scene and ask for its
        // name or IsLoaded().
        retired.push_back(std::move(*found));
        loaded.erase(found);
    }
    // The scene counts as loaded while its objects are destroyed, so a callback could have made it
    // active again; choose another one if so.
    if (active == &scene) {
        active = loaded.empty() ? nullptr : loaded.front().get();
    }
}

void SceneLoader::UnloadAllForReplace() {
    // Takes the front each time because UnloadNow erases from the list. Scenes that callbacks add
    // meanwhile are unloaded as well.
    while (!loaded.empty()) {
        UnloadNow(*loaded.front());
    }
}

void SceneLoader::UnloadEverything() {
    UnloadAllForReplace();
    UnloadNow(*kept);
    // UnloadNow cleared the flag, but the kept scene itself stays in place and can take objects
    // again.
    kept->loaded = true;
}

// Returns true once the operation is finished, failed or not, and false while it must stay at the
// front of the queue.
bool SceneLoader::Step(LoadOperation& op, double unscaledDelta) {
    if (op.isUnload) {
        // Counted when the operation runs, not when it was made: with two scenes loaded and an
        // unload queued for each, the first succeeds and the second fails. A target already
        // unloaded by then ends as done, without an error.
        if (loaded.size() <= 1 && op.target->loaded) {
            op.failed = true;
            op.error = "scene '" + op.target->Name() + "' is the only loaded scene";
            Log::Error("{}: not unloaded", op.error);
        } else if (op.target->loaded) {
            UnloadNow(*op.target);
            op.scene = op.target;
        }
        op.progress = 1.0f;
        op.done = true;
        return true;
    }
    if (!op.staged) {
        op.elapsed += unscaledDelta;
        // With 2 seconds set and 0.5 elapsed, the share is 0.25 and progress 0.225. A setting of 0
        // gives a share of 1, so the scene is built on the first step.
        double share = simulatedLoadSeconds > 0.0 ? op.elapsed / simulatedLoadSeconds : 1.0;
        op.progress = static_cast<float>(0.9 * std::min(1.0, share));
        if (share < 1.0) {
            return false;
        }
        try {
            op.stagedRoots = BuildOrThrow(op.entry);
            // From now on, further steps skip the timing and the build and only wait for
            // permission to activate.
            op.staged = true;
        } catch (const std::exception& e) {
            // A SceneLoadError names the file and the object; anything else a source lets
            // through still fails only this load, not the frame loop that processes it.
            op.failed = true;
            op.error = dynamic_cast<const SceneLoadError*>(&e) != nullptr
                           ? std::string(e.what())
                           : "scene '" + op.entry.name + "' could not be read: " + e.what();
            op.done = true;
            Log::Error("{}", op.error);
            return true;
        }
    }
    if (!op.allowActivation) {
        return false;
    }
    op.scene = &Activate(op.entry, op.mode, op.stagedRoots);
    op.stagedRoots.clear();
    op.progress = 1.0f;
    op.done = true;
    return true;
}

void SceneLoader::ProcessOperations(double unscaledDelta) {
    while (!operations.empty()) {
        // A copy of the shared pointer keeps the operation alive through its callbacks after it
        // has left the queue.
        std::shared_ptr<LoadOperation> op = operations.front();
        if (!Step(*op, unscaledDelta)) {
            return;
        }
        // Erased before the callbacks run, so a handler that calls back into the loader does not
        // meet the finished operation at the front.
        operations.erase(operations.begin());
        op->OnCompleted.RaiseGuarded(
            [&op](const char* error) {
                Log::Error("a completion callback of the {} of scene '{}' failed: {}",
                           op->isUnload ? "unload" : "load", op->entry.name, error);
            },
            *op);
        // Only the first operation in line accumulates this frame's time.
        unscaledDelta = 0.0;
    }
}

} // namespace engine

namespace engine {

std::size_t SceneLoader::UnloadUnusedAssets() {
    // Counts calls, not assets, and goes up even when no source is set.
    ++unusedAssetReleases;
    std::size_t released = source != nullptr ? source->ReleaseUnusedAssets() : 0;
    Log::Info("released {} unused assets", released);
    return released;
}

} // namespace engine
