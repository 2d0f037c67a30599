#pragma once
// RemoteContentScenes: the scene source the loader reads once remote content has been loaded:
// the build's scenes as they are, plus one entry per cached key (its name the key, build index
// -1). A cached scene is read from the cache folder as a content folder of its own, so its
// references (prefabs, assets) are paths among the key's files. Before it is read, every file of
// the key is checked against its catalogue digest; a mismatch refuses the scene (SceneLoadError).

#include "engine/content/ContentFolder.h"
#include "engine/core/Event.h"
#include "engine/core/SceneLoader.h"
#include "engine/routine/Waits.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RemoteContentDownload;

// RemoteSceneLoad: a download (when the key lacks files) followed by the additive load of the
// key's scene. Progress() is the download's share while it runs and 1 once everything is done, so
// a scene already on the device reports 0 until it is loaded. It fails with the download's
// failure (Download() keeps its exception chain) or the load's error; nothing is loaded then.
class RemoteSceneLoad final : public AsyncOperation,
                              public std::enable_shared_from_this<RemoteSceneLoad> {
public:
    bool IsDone() const override { return done; }
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    float Progress() const;
    // The loaded scene; null until done and after a failure.
    Scene* GetScene() const { return scene; }
    // The download run for the key; null for a key the catalogue does not list.
    const std::shared_ptr<RemoteContentDownload>& Download() const { return download; }

    Event<RemoteSceneLoad&> OnCompleted;

private:
    friend class RemoteContent;
    void StartLoad(const std::string& key);
    void End(std::string failure);

    std::string sceneKey;
    std::shared_ptr<RemoteContentDownload> download;
    std::shared_ptr<LoadOperation> load;
    Scene* scene = nullptr;
    bool done = false;
    std::string error;
};

class RemoteContentScenes final : public SceneSource {
public:
    static constexpr const char* PathPrefix = "remote:";

    RemoteContentScenes(std::shared_ptr<SceneSource> build, std::filesystem::path cache);

    std::vector<BuildScene> BuildScenes() override;
    std::vector<SceneObject*> Build(const BuildScene& scene) override;
    std::size_t ReleaseUnusedAssets() override;

    const std::filesystem::path& CacheRoot() const { return cacheRoot; }

private:
    std::shared_ptr<SceneSource> buildSource;
    std::filesystem::path cacheRoot;
    std::unique_ptr<ContentFolder> cached;
};

} // namespace engine
