#pragma once
// SceneLoader: the build scene list, loading and unloading scenes, the active scene, and the scene
// that keeps objects across loads.
//
// - Replace loads unload every loaded scene (never the kept-across-loads one) and load the new one
//   as the active scene; additive loads add it beside the others.
// - "At once" loads build and wake the scene inside the call; its objects start next frame.
// - Load operations are processed at the start of each frame, in the order they were made. A load
//   reads its scene once its simulated load time (real time, default 0) has passed, which shows as
//   progress 0 to 0.9; it then activates at once if activation is allowed, else it holds at 0.9
//   (and holds the operations behind it) until it is allowed. Activation wakes the scene's objects,
//   sets progress to 1 and the done flag, and raises OnCompleted. Its handlers are guarded like
//   lifecycle callbacks: an exception is logged with the operation's scene and the frame goes on.
// - A scene that cannot be read is refused whole: nothing of it is loaded, the error names the
//   file and the object, an at-once load throws SceneLoadError, an operation ends with Failed().
// - Unloading the only loaded scene is refused: there is always an active scene for new objects.
// - The engine starts with one empty run-time scene, "Untitled", as the active scene.

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Scene: a loaded set of root objects. Scenes come from the build scene list (content files) or
// are made empty at run time; one special scene holds the objects kept across loads.

class SceneObject;

class Scene {
public:
    Scene(std::string sceneName, int sceneBuildIndex, std::string scenePath, int sceneHandle)
        : name(std::move(sceneName)), path(std::move(scenePath)), buildIndex(sceneBuildIndex),
          handle(sceneHandle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    // -1 for scenes that are not in the build list (the kept-across-loads scene, run-time scenes).
    int BuildIndex() const { return buildIndex; }
    const std::string& Path() const { return path; }
    // Unique among every scene loaded during this run; two loads of one scene differ.
    int Handle() const { return handle; }
    bool IsLoaded() const { return loaded; }

    const std::vector<SceneObject*>& RootObjects() const { return roots; }
    std::size_t RootCount() const { return roots.size(); }

private:
    friend class World;
    friend class SceneLoader;

    std::string name;
    std::string path;
    int buildIndex = -1;
    int handle = 0;
    bool loaded = false;
    std::vector<SceneObject*> roots;
};

struct BuildScene {
    int index = 0;
    std::string name;
    std::string path;
};

class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where scenes come from: the content folder in the game, anything in tests.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual std::vector<BuildScene> BuildScenes() = 0;
    // Builds the scene's objects as detached roots (outside every scene, not awake). Throws
    // SceneLoadError having left nothing behind when the scene cannot be read.
    virtual std::vector<SceneObject*> Build(const BuildScene& scene) = 0;
    // Drops what the source keeps cached and nothing else uses; returns how many were dropped.
    virtual std::size_t ReleaseUnusedAssets() { return 0; }
};

enum class LoadMode { Replace, Additive };

class LoadOperation final : public AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const override { return done; }
    bool AllowActivation() const { return allowActivation; }
    void SetAllowActivation(bool value) { allowActivation = value; }
    bool Failed() const { return failed; }
    const std::string& Error() const { return error; }
    // The scene loaded, or the scene unloaded; null until done and after a failure.
    Scene* GetScene() const { return scene; }

    Event<LoadOperation&> OnCompleted;

private:
    friend class SceneLoader;
    bool isUnload = false;
    BuildScene entry;
    LoadMode mode = LoadMode::Additive;
    double elapsed = 0.0;
    bool staged = false;
    std::vector<SceneObject*> stagedRoots;
    Scene* target = nullptr;
    float progress = 0.0f;
    bool done = false;
    bool allowActivation = true;
    bool failed = false;
    std::string error;
    Scene* scene = nullptr;
};

class SceneLoader {
public:
    SceneLoader();
    ~SceneLoader();

    void SetSource(std::shared_ptr<SceneSource> source);
    const std::vector<BuildScene>& BuildScenes() const { return buildScenes; }
    const BuildScene* FindBuildScene(std::string_view name) const;
    const BuildScene* FindBuildScene(int buildIndex) const;

    Scene& Load(std::string_view name, LoadMode mode = LoadMode::Replace);
    Scene& Load(int buildIndex, LoadMode mode = LoadMode::Replace);
    std::shared_ptr<LoadOperation> LoadAsync(std::string_view name,
                                             LoadMode mode = LoadMode::Replace);
    std::shared_ptr<LoadOperation> LoadAsync(int buildIndex, LoadMode mode = LoadMode::Replace);
    std::shared_ptr<LoadOperation> UnloadAsync(Scene& scene);
    std::shared_ptr<LoadOperation> UnloadAsync(std::string_view name);
    std::shared_ptr<LoadOperation> UnloadAsync(int buildIndex);

    // Asks the source to drop the cached assets that nothing uses any more (done at once); the
    // count is also logged.
    std::size_t UnloadUnusedAssets();
    int UnloadUnusedAssetsCount() const { return unusedAssetReleases; }

    // An empty loaded scene made at run time.
    Scene& CreateScene(std::string name);

    Scene* ActiveScene() const { return active; }
    bool SetActiveScene(Scene& scene);
    Scene* SceneByName(std::string_view name) const;
    Scene* SceneByBuildIndex(int buildIndex) const;
    // Loaded scenes in load order, without the kept-across-loads scene.
    std::vector<Scene*> LoadedScenes() const;
    Scene& KeptScene() { return *kept; }

    void SetSimulatedLoadSeconds(double seconds) { simulatedLoadSeconds = seconds; }

    // Engine only.
    void ProcessOperations(double unscaledDelta);
    void UnloadEverything();

private:
    std::vector<SceneObject*> BuildOrThrow(const BuildScene& entry);
    Scene& Activate(const BuildScene& entry, LoadMode mode, const std::vector<SceneObject*>& roots);
    void UnloadNow(Scene& scene);
    void UnloadAllForReplace();
    std::shared_ptr<LoadOperation> FailedOperation(std::string message, bool isUnload);
    bool Step(LoadOperation& op, double unscaledDelta);

    std::shared_ptr<SceneSource> source;
    std::vector<BuildScene> buildScenes;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::vector<std::unique_ptr<Scene>> retired;
    std::unique_ptr<Scene> kept;
    Scene* active = nullptr;
    std::vector<std::shared_ptr<LoadOperation>> operations;
    double simulatedLoadSeconds = 0.0;
    int nextHandle = 1;
    int unusedAssetReleases = 0;
};

} // namespace engine
