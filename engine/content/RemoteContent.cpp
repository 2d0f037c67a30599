/*
 * Keeps one process-wide record of the settings and the catalogue read last, and answers from it
 * which keys are known, which of their files the cache lacks and how to fetch and load them.
 * InitializeCatalogue fills the record; until it has succeeded, a lookup by key finds nothing. A
 * download is handed the missing files, and the load that follows goes through a scene source that
 * adds the cached keys to the build's scenes. That source checks the digests before it builds a
 * remote scene. The combined download and load moves on through a completion callback and then a
 * per-frame hook.
 */
#include "engine/content/RemoteContent.h"

#include "engine/content/ContentFolder.h"
#include "engine/content/RemoteContentCatalogue.h"
#include "engine/content/RemoteContentDownload.h"
#include "engine/content/RemoteContentScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <fstream>
#include <optional>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct RemoteState {
    RemoteContentSettings settings;
    std::optional<RemoteCatalogue> catalogue;
    // Set by CatalogueOperation::IsDone and not by the read itself, so it turns true only once the
    // operation has been asked in a later frame.
    bool ready = false;
    // The refusal logged last: start-up reads the catalogue more than once, and the same broken
    // file is reported once.
    std::string reportedRefusal;
    // The scene source installed in an engine's loader, to refresh rather than wrap again.
    std::weak_ptr<RemoteContentScenes> installed;
    // Only compared with the current engine's address, never followed, so it may outlast the
    // engine it points to.
    Engine* installedIn = nullptr;
};

RemoteState& State() {
    static RemoteState state;
    return state;
}

fs::path ContentRoot() {
    if (ContentFolder* folder = ContentFolder::Current()) {
        return folder->Root();
    }
    return "content";
}

// Resolved anew on each call, so the default follows a change of the current content folder.
fs::path CatalogueFile() {
    const auto& file = State().settings.catalogueFile;
    return file.empty() ? ContentRoot() / "remote" / "catalog.json" : file;
}

// The files of an entry that are not in the cache at full size.
std::vector<RemoteFile> MissingFiles(const RemoteEntry& entry) {
    std::vector<RemoteFile> missing;
    const fs::path cache = RemoteContent::CacheFolder();
    for (const RemoteFile& file : entry.files) {
        std::error_code error;
        const fs::path path = cache / fs::path(file.path);
        // With no cache folder every file counts as missing; otherwise the bare relative path
        // would be looked up in the working directory. A file of the wrong size is missing as a
        // whole: with 1,000 of 1,834 bytes on disk, all 1,834 are fetched again. Content is not
        // hashed here; RemoteContentScenes::Build does that.
        if (cache.empty() || !fs::is_regular_file(path, error) ||
            fs::file_size(path, error) != file.size || error) {
            missing.push_back(file);
        }
    }
    return missing;
}

// The pointer leads into the stored catalogue and holds only until the next InitializeCatalogue or
// Reset. Null stands both for an unknown key and for no catalogue.
const RemoteEntry* FindEntry(const std::string& key) {
    const auto& catalogue = State().catalogue;
    return catalogue ? catalogue->Find(key) : nullptr;
}

std::shared_ptr<SceneSource> BuildSource() {
    if (State().settings.buildSource) {
        return State().settings.buildSource;
    }
    if (ContentFolder* folder = ContentFolder::Current()) {
        // Sharing an empty pointer gives a shared_ptr that points at the folder without owning it.
        // It tests as non-null but does not keep the folder alive, so the folder must outlive the
        // source built on it.
        return std::shared_ptr<SceneSource>(std::shared_ptr<SceneSource>{}, folder);
    }
    return nullptr;
}

} // namespace

bool CatalogueOperation::IsDone() const {
    // Strictly greater: a catalogue read in frame 10 is reported done from frame 11 on, for a
    // refusal as well as a success.
    const bool finished = Engine::Get().GetClock().FrameCount() > frame;
    // The catalogue is tested as well because a Reset or a later failed read may have dropped it
    // since this operation was created.
    if (finished && error.empty() && State().catalogue) {
        State().ready = true;
    }
    return finished;
}

void RemoteContent::Configure(RemoteContentSettings settings) {
    State().settings = std::move(settings);
}

const RemoteContentSettings& RemoteContent::Settings() {
    return State().settings;
}

void RemoteContent::Reset() {
    State() = RemoteState{};
}

std::shared_ptr<CatalogueOperation> RemoteContent::InitializeCatalogue() {
    std::string failure;
    try {
        // Read throws before the assignment takes place, so the old catalogue is dropped only by
        // the explicit reset in the handler.
        State().catalogue = RemoteCatalogue::Read(CatalogueFile());
        // Forgotten after a good read, so that the same refusal is logged again if the file breaks
        // a second time.
        State().reportedRefusal.clear();
    } catch (const std::exception& e) {
        State().catalogue.reset();
        State().ready = false;
        failure = e.what();
        // Said here: later the refused keys only show up as scenes the loader does not know,
        // with nothing to say why.
        if (failure != State().reportedRefusal) {
            Log::Error("remote content catalogue refused, no remote content is available: {}",
                       failure);
            State().reportedRefusal = failure;
        }
    }
    return std::make_shared<CatalogueOperation>(Engine::Get().GetClock().FrameCount(), failure);
}

bool RemoteContent::IsCatalogueReady() {
    return State().ready;
}

const RemoteCatalogue* RemoteContent::Catalogue() {
    return State().catalogue ? &*State().catalogue : nullptr;
}

std::uint64_t RemoteContent::DownloadSize(const std::string& key) {
    const RemoteEntry* entry = FindEntry(key);
    if (entry == nullptr) {
        return 0;
    }
    std::uint64_t size = 0;
    // Counts whole files: with files of 100 and 50 bytes and only the first one cached, the result
    // is 50.
    for (const RemoteFile& file : MissingFiles(*entry)) {
        size += file.size;
    }
    return size;
}

bool RemoteContent::IsCached(const std::string& key) {
    const RemoteEntry* entry = FindEntry(key);
    return entry != nullptr && !CacheFolder().empty() && MissingFiles(*entry).empty();
}

std::string RemoteContent::ContentHash(const std::string& key) {
    const RemoteEntry* entry = FindEntry(key);
    if (entry == nullptr) {
        return "";
    }
    std::string digests;
    // The digests are joined in catalogue order, so reordering an entry's files changes the hash
    // even when their content stays the same.
    for (const RemoteFile& file : entry->files) {
        digests += file.sha256;
    }
    return Sha256OfText(digests).substr(0, 32);
}

std::shared_ptr<RemoteContentDownload> RemoteContent::DownloadDependencies(const std::string& key) {
    std::string failure;
    std::vector<RemoteFile> missing;
    const RemoteEntry* entry = FindEntry(key);
    // Tested before the entry, since FindEntry returns null in this case too and the message would
    // then blame the key.
    if (!State().catalogue) {
        failure = "remote content '" + key + "': the catalogue has not been read";
    } else if (entry == nullptr) {
        failure = "remote content '" + key + "': no such key in the catalogue";
    } else if (CacheFolder().empty()) {
        failure = "remote content '" + key + "': no cache folder is set";
    } else {
        missing = MissingFiles(*entry);
    }
    // A failure found here is not thrown but handed to the download, which reports it in its first
    // step like any other failure. The missing files are copies, so a running download does not
    // depend on the catalogue staying loaded.
    auto download = std::make_shared<RemoteContentDownload>(key, std::move(missing), failure);
    download->Start();
    return download;
}

std::shared_ptr<LoadOperation> RemoteContent::LoadSceneAsync(const std::string& key) {
    Engine& engine = Engine::Get();
    RemoteState& state = State();
    std::shared_ptr<RemoteContentScenes> source = state.installed.lock();
    // The installed source is reused only while it is still alive, belongs to this engine and
    // reads the current cache folder. A source keeps its cache root for life, so a changed folder
    // needs a new one.
    if (!source || state.installedIn != &engine || source->CacheRoot() != CacheFolder()) {
        source = std::make_shared<RemoteContentScenes>(BuildSource(), CacheFolder());
        state.installed = source;
        state.installedIn = &engine;
    }
    // Setting the source again refreshes the loader's scene list with the keys cached by now.
    engine.Scenes().SetSource(source);
    return engine.Scenes().LoadAsync(key, LoadMode::Additive);
}

std::shared_ptr<RemoteSceneLoad> RemoteContent::DownloadAndLoadSceneAsync(const std::string& key) {
    auto operation = std::make_shared<RemoteSceneLoad>();
    operation->sceneKey = key;
    // An unlisted key goes straight to the loader, which may know it as a build scene or fail the
    // load.
    if (FindEntry(key) == nullptr) {
        operation->StartLoad(key);
        return operation;
    }
    operation->download = DownloadDependencies(key);
    // Held weakly because the operation owns the download and the download owns this callback; a
    // strong pointer would close a cycle and neither would be freed.
    std::weak_ptr<RemoteSceneLoad> weak = operation;
    operation->download->WhenDone([weak, key](RemoteContentDownload& download) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        if (download.Failed()) {
            self->End(download.ErrorText());
        } else {
            self->StartLoad(key);
        }
    });
    return operation;
}

std::shared_ptr<LoadOperation> RemoteContent::ReleaseScene(Scene& scene) {
    return Engine::Get().Scenes().UnloadAsync(scene);
}

void RemoteContent::RemoveFromCache(const std::string& key) {
    const RemoteEntry* entry = FindEntry(key);
    // Without a cache folder the relative paths would name files in the working directory.
    if (entry == nullptr || CacheFolder().empty()) {
        return;
    }
    for (const RemoteFile& file : entry->files) {
        std::error_code ignored;
        // A file that is already gone is no error. If another key lists the same path, that key
        // stops being cached too.
        fs::remove(CacheFolder() / fs::path(file.path), ignored);
    }
}

fs::path RemoteContent::ServerFolder() {
    const auto& folder = State().settings.serverFolder;
    return folder.empty() ? ContentRoot() / "remote" / "server" : folder;
}

fs::path RemoteContent::CacheFolder() {
    return State().settings.cacheFolder;
}

// --- RemoteSceneLoad ---

float RemoteSceneLoad::Progress() const {
    if (done) {
        return 1.0f;
    }
    // Follows the bytes only. When nothing had to be downloaded the total is 0 and progress stays
    // at 0 until the scene has loaded, although the download itself reports 1 once done.
    return download && download->TotalBytes() > 0 ? download->Progress() : 0.0f;
}

void RemoteSceneLoad::StartLoad(const std::string& key) {
    load = RemoteContent::LoadSceneAsync(key);
    // A load that is already over needs no hook and ends the operation within this call.
    if (load->IsDone()) {
        End(load->Failed() ? load->Error() : "");
        return;
    }
    // Watched once per frame: the loader raises OnCompleted only for loads that activate.
    std::weak_ptr<RemoteSceneLoad> self = weak_from_this();
    std::weak_ptr<LoadOperation> watched = load;
    // The hook needs its own id to remove itself, but the id is known only after AddHook returns,
    // so both sides share it through this pointer.
    auto id = std::make_shared<int>(0);
    *id = Engine::Get().AddHook(
        FramePhase::AfterRoutines,
        [self, watched, id] {
            auto owner = self.lock();
            auto running = watched.lock();
            if (!owner || !running) {
                Engine::Get().RemoveHook(*id);
            } else if (running->IsDone()) {
                // Removed before End, so completion callbacks run with the hook already gone. What
                // follows uses the locked locals and none of the captures.
                Engine::Get().RemoveHook(*id);
                owner->End(running->Failed() ? running->Error() : "");
            }
        },
        "remote scene load '" + key + "'");
}

void RemoteSceneLoad::End(std::string failure) {
    if (done) {
        return;
    }
    error = std::move(failure);
    // Null after any failure; after a failed download there is no load to ask at all.
    scene = error.empty() && load ? load->GetScene() : nullptr;
    // Set before the callbacks run, so they see a finished operation and a nested End does
    // nothing.
    done = true;
    OnCompleted.RaiseGuarded(
        [this](const char* problem) {
            Log::Error("a completion callback of the remote scene load of '{}' failed: {}",
                       sceneKey, problem);
        },
        *this);
}

// --- RemoteContentScenes ---

RemoteContentScenes::RemoteContentScenes(std::shared_ptr<SceneSource> build, fs::path cache)
    : buildSource(std::move(build)), cacheRoot(std::move(cache)) {}

std::vector<BuildScene> RemoteContentScenes::BuildScenes() {
    std::vector<BuildScene> scenes =
        buildSource ? buildSource->BuildScenes() : std::vector<BuildScene>{};
    if (const RemoteCatalogue* catalogue = RemoteContent::Catalogue()) {
        for (const RemoteEntry& entry : catalogue->Entries()) {
            // Only keys cached at this moment are listed, which is why LoadSceneAsync sets the
            // source again before each load.
            if (RemoteContent::IsCached(entry.key)) {
                // The prefix marks the scene as remote for Build, and the key as its name lets
                // Build find the catalogue entry again.
                scenes.push_back({-1, entry.key, PathPrefix + entry.scenePath});
            }
        }
    }
    return scenes;
}

std::size_t RemoteContentScenes::ReleaseUnusedAssets() {
    std::size_t released = buildSource ? buildSource->ReleaseUnusedAssets() : 0;
    // The cache's content folder does not exist until the first remote scene is built.
    return released + (cached ? cached->ReleaseUnusedAssets() : 0);
}

std::vector<SceneObject*> RemoteContentScenes::Build(const BuildScene& scene) {
    const std::string prefix = PathPrefix;
    // True when the path does not begin with the prefix: searching backwards from position 0 can
    // match only there.
    if (scene.path.rfind(prefix, 0) != 0) {
        if (!buildSource) {
            throw SceneLoadError("no build scene source: cannot load scene '" + scene.name + "'");
        }
        return buildSource->Build(scene);
    }
    const RemoteCatalogue* catalogue = RemoteContent::Catalogue();
    const RemoteEntry* entry = catalogue != nullptr ? catalogue->Find(scene.name) : nullptr;
    if (entry == nullptr) {
        throw SceneLoadError("remote content '" + scene.name + "' is not in the catalogue");
    }
    // Every file is hashed on each build, before any of them is used, because the cached test
    // compares sizes only. A file that cannot be read hashes to "" and so never matches.
    for (const RemoteFile& file : entry->files) {
        if (Sha256OfFile(cacheRoot / fs::path(file.path)) != file.sha256) {
            throw SceneLoadError("remote content '" + scene.name + "': cached file " + file.path +
                                 " does not match its SHA-256 digest; the scene is refused");
        }
    }
    if (!cached) {
        // The cache is read as a content folder; its build list is never used.
        const fs::path buildFile = cacheRoot / "build.json";
        if (!fs::exists(buildFile)) {
            std::error_code made;
            fs::create_directories(cacheRoot, made);
            // The temporary stream is closed at the end of this statement, so the text is written
            // out before ContentFolder opens the cache.
            std::ofstream(buildFile) << "{ \"scenes\": [] }\n";
        }
        try {
            cached = std::make_unique<ContentFolder>(cacheRoot);
        } catch (const ContentError& e) {
            throw SceneLoadError(std::string("remote content cache: ") + e.what());
        }
    }
    BuildScene local = scene;
    // The path without the prefix, relative to the cache root, is what the content folder expects;
    // the name stays the key.
    local.path = entry->scenePath;
    return cached->Build(local);
}

} // namespace engine
