#pragma once
// Remote content: content scenes that are not in the build, listed in a catalogue and downloaded
// on demand from a server into a cache folder, then loaded additively through the scene loader.
//
// - The server is a local folder (RemoteContentSettings::serverFolder). A download reads it in
//   chunks of `bytesPerFrame` bytes, one chunk per frame, so its progress is real.
// - Catalogue initialisation is an operation that reads the catalogue and reports done from the
//   next frame on, whatever its outcome. Until a catalogue has been read, no key is known.
// - A download writes each file under a temporary name in the cache folder, checks its size and
//   SHA-256 digest against the catalogue and only then renames it to its own name: a file that
//   does not match is deleted and fails the download, and a half-written file is never taken for
//   a downloaded one. A key is cached when every one of its files is in the cache at full size.
// - Downloads fail the way a web request does (see RemoteContentDownload.h): an unreachable
//   server, an error text set in the settings, a file the server lacks, a digest that does not
//   match. Their failure holds the request's error text inside a RemoteProviderError.
// - Loading a cached scene re-checks the digests of its files and refuses the load when one does
//   not match; the scene then never reaches the world.
//
// Main thread only. The settings are process-wide; tests set them and Reset() them.

#include "engine/routine/Waits.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class LoadOperation;
class RemoteCatalogue;
class RemoteContentDownload;
class RemoteSceneLoad;
class Scene;
class SceneSource;

struct RemoteContentSettings {
    // "" for <current content folder>/remote/catalog.json (content/remote/catalog.json when no
    // content folder is current).
    std::filesystem::path catalogueFile;
    // "" for <current content folder>/remote/server (content/remote/server).
    std::filesystem::path serverFolder;
    // Where downloads are kept; set by the runner (in its data folder) and by tests. Downloads
    // fail while it is empty.
    std::filesystem::path cacheFolder;
    // Bytes read from the server per frame; at least 1.
    std::uint64_t bytesPerFrame = 256 * 1024;
    // When not empty, every download fails in its first frame with this web-request error text.
    std::string failWith;
    // The server cannot be reached: downloads fail with UnreachableText.
    bool unreachable = false;
    // The build's scenes, beside which cached scenes are loaded; null for the current content
    // folder.
    std::shared_ptr<SceneSource> buildSource;
};

// The operation of catalogue initialisation.
class CatalogueOperation final : public AsyncOperation {
public:
    CatalogueOperation(std::int64_t startFrame, std::string failure)
        : frame(startFrame), error(std::move(failure)) {}
    bool IsDone() const override;
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }

private:
    std::int64_t frame;
    std::string error;
};

class RemoteContent {
public:
    static constexpr const char* UnreachableText = "Cannot connect to destination host";

    static void Configure(RemoteContentSettings settings);
    static const RemoteContentSettings& Settings();
    // Default settings, no catalogue.
    static void Reset();

    // Reads the catalogue now; the operation reports done from the next frame on, failed when
    // the catalogue could not be read (then the previous catalogue, if any, is dropped). A
    // refusal is logged with its reason, once for the same reason in a row.
    static std::shared_ptr<CatalogueOperation> InitializeCatalogue();
    // A catalogue has been read and its initialisation has reported done.
    static bool IsCatalogueReady();
    // The catalogue read last, or null.
    static const RemoteCatalogue* Catalogue();

    // Bytes still to download for a key: 0 for a key the catalogue does not list (a scene of the
    // build) and for a cached key.
    static std::uint64_t DownloadSize(const std::string& key);
    static bool IsCached(const std::string& key);
    // 32 lower-case hexadecimal digits (128 bits) identifying a key's content: the first half of
    // the SHA-256 of its files' digests. "" for an unknown key.
    static std::string ContentHash(const std::string& key);

    // Starts downloading what a key still lacks. It runs on its own (one chunk per frame) and
    // stays in the cache when done; a cached key's download is done at the next frame.
    static std::shared_ptr<RemoteContentDownload> DownloadDependencies(const std::string& key);

    // Loads a cached key's scene additively through the engine's scene loader (activating when
    // loaded). The operation fails when the key is not cached or a file does not match its
    // digest. The scene's name is the key.
    static std::shared_ptr<LoadOperation> LoadSceneAsync(const std::string& key);
    // Downloads what the key lacks, then loads its scene as LoadSceneAsync does. A key the
    // catalogue does not list is loaded from the build (additively) without a download.
    static std::shared_ptr<RemoteSceneLoad> DownloadAndLoadSceneAsync(const std::string& key);
    // Unloads a scene loaded by LoadSceneAsync; its files stay in the cache.
    static std::shared_ptr<LoadOperation> ReleaseScene(Scene& scene);
    // Deletes a key's files from the cache.
    static void RemoveFromCache(const std::string& key);

    // Resolved folders (the settings' or their defaults).
    static std::filesystem::path ServerFolder();
    static std::filesystem::path CacheFolder();
};

} // namespace engine
