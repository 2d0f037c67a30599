// The scene controller's routines: start-up, location loads, unloads and downloads.

#include "engine/content/RemoteContent.h"
#include "engine/content/RemoteContentDownload.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/routine/Waits.h"
#include "game/foundation/remote/AssetBundleAnalytics.h"
#include "game/foundation/remote/AssetBundleEvents.h"
#include "game/foundation/remote/AssetBundleUtils.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/LocationData.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"
#include "game/shop_ads/ADSController.h"

#include <algorithm>

namespace {

constexpr const char* downloadSource = "network";
// The reason reported for a download that failed without a web-request error text.
constexpr const char* unknownDownloadError = "download failed without an error text";

// Ends as soon as it runs. It gives a refused load a handle that callers can await like that of a
// real one.
engine::Routine Finished() {
    co_return;
}

} // namespace

// The two routines may overlap: the location load inside StartUp waits for the flag that
// Initialize sets.
engine::RoutineHandle SceneController::Init() {
    StartRoutine(Initialize());
    engine::RoutineHandle startUp = StartRoutine(StartUp());
    playerController = Singleton::TryGetSingleton<PlayerController>();
    return startUp;
}

engine::Routine SceneController::Initialize() {
    co_await engine::RemoteContent::InitializeCatalogue();
    remoteContentInitialized = true;
}

// The attack timer, the game-passed check and OnInited wait for the first load. If that load
// fails, StopAllRoutines stops this routine too and none of them follow. The game-passed check
// made here comes too late for the ad test at the end of that first load.
engine::Routine SceneController::StartUp() {
    co_await LoadLocation(saveData.lastLoadedLocation);
    StartRoutine(CheckRegionAttack());
    CheckIfGamePassed();
    OnInited.Raise();
}

engine::RoutineHandle SceneController::LoadLocation(int key) {
    // One load runs at a time. A second request is refused, not queued, and its handle ends
    // without telling the caller that nothing was loaded.
    if (loadRoutine.IsRunning()) {
        engine::Log::Error("location {} is not loaded: the load of location {} is still running",
                           key, requestedLocationKey);
        return StartRoutine(Finished());
    }
    // LocationLoad dereferences FindScene(key) without a test and relies on this check.
    if (!IsLocationConfigured(key)) {
        engine::Log::Error("location {} is not loaded: no scene is configured for it", key);
        return StartRoutine(Finished());
    }
    // Recorded before the load starts, so that ReloadLocation has a key to fall back on when the
    // current one is not configured.
    requestedLocationKey = key;
    loadRoutine = StartRoutine(LocationLoad(key));
    return loadRoutine;
}

engine::Routine SceneController::LocationLoad(int key) {
    OnLocationLoadStartEvent.Raise(key);
    // The start event is already out by now, so listeners hear of the load even while the
    // catalogue is still being initialised.
    co_await engine::WaitUntil{[this] {
        return remoteContentInitialized;
    }};
    co_await engine::NextFrame{};
    // The unload fills the first half of the progress range and the load the second. A load that
    // is 40% done reports 0.5 + 0.5 * 0.4 = 0.7.
    co_await UnloadCurLocation(0.0f, 0.5f);
    // Runs between unload and load, when the old scene no longer holds its assets and the new one
    // has not yet come in.
    engine::Engine::Get().Scenes().UnloadUnusedAssets();
    // A routine hands back no value, so the outcome travels through this flag. Shared ownership
    // keeps it valid for both routines, whichever of them ends first.
    auto failed = std::make_shared<bool>(false);
    co_await LoadNewLocation(FindScene(key)->sceneName, 0.5f, 1.0f, failed);
    if (*failed) {
        co_return;
    }
    UpdateCurrentLocation(key);
    InitLocationController();
    SaveMaxLocation(key);
    OnLocationLoadEndEvent.Raise(key);
    if (isGamePassed) {
        ADSController::OfferInterstitial("ad_interstitial_change_location");
    }
}

engine::RoutineHandle SceneController::ReloadLocation() {
    int key = IsLocationConfigured(curLocationKey) ? curLocationKey : requestedLocationKey;
    return StartRoutine(Reload(key));
}

// The hero is placed one unit above the closest spawn point, measured from where the hero stands
// after the load. A failed load stops this routine as well, so no teleport follows it.
engine::Routine SceneController::Reload(int key) {
    co_await LoadLocation(key);
    co_await engine::WaitSeconds{0.1};
    if (PlayerController* hero = Player()) {
        glm::vec3 point = GetClosestPlayerSpawnPoint(hero->GetPosition(), true);
        hero->TeleportPlayer(point + glm::vec3(0.0f, 1.0f, 0.0f));
    }
}

// Raises one event per frame until the operation is done; a null operation ends it at once.
// Progress of exactly 0 raises nothing, so a source that keeps returning 0 stays silent. No
// closing event is sent at max: the last value reported may lie below it.
engine::Routine SceneController::FollowProgress(std::shared_ptr<engine::LoadOperation> operation,
                                                float min, float max, ProgressOf progress) {
    while (operation != nullptr && !operation->IsDone()) {
        float p = progress();
        if (p != 0.0f) {
            OnLocationLoadProggressEvent.Raise(min + (max - min) * std::clamp(p, 0.0f, 1.0f));
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine SceneController::UnloadCurLocation(float min, float max) {
    // Nothing is loaded, as on the first load: the unload's share is reported as complete at once.
    if (curLocationSceneHandle == 0) {
        OnLocationLoadProggressEvent.Raise(max);
        co_return;
    }
    engine::Scene* scene = CurLocationScene();
    if (scene == nullptr) {
        co_return;
    }
    std::shared_ptr<engine::LoadOperation> operation;
    // A scene that came from the build is unloaded by the scene loader. A remote one has to be
    // released through RemoteContent, which loaded it.
    if (!curLocationIsRemote && SceneUtils::DoesSceneExist(scene->Name())) {
        operation = engine::Engine::Get().Scenes().UnloadAsync(*scene);
    } else {
        operation = engine::RemoteContent::ReleaseScene(*scene);
    }
    // Cleared before the first wait, so that nothing reaches the old location's controller through
    // this pointer while its scene is going away.
    curLocationController = nullptr;
    co_await FollowProgress(operation, min, max, [operation] { return operation->Progress(); });
    co_await operation;
    // The handle is cleared only once the unload has ended; 0 means that no location scene is
    // loaded.
    curLocationSceneHandle = 0;
    curLocationSceneName.clear();
}

// A name without a build index is treated as remote content and may need a download first. The
// current-scene fields are written only on success, after the last failure exit.
engine::Routine SceneController::LoadNewLocation(std::string sceneName, float min, float max,
                                                 std::shared_ptr<bool> failed) {
    std::shared_ptr<engine::LoadOperation> operation;
    int buildIndex = SceneUtils::BuildIndexOf(sceneName);
    bool remote = buildIndex < 0;
    if (!remote) {
        // By index: the configured name may differ from the build scene's in letter case.
        operation =
            engine::Engine::Get().Scenes().LoadAsync(buildIndex, engine::LoadMode::Additive);
        co_await FollowProgress(operation, min, max, [operation] { return operation->Progress(); });
    } else {
        bool downloadFailed = false;
        // The callback writes to a local by reference, which works because this routine stays
        // suspended here while the download runs. When nothing needs downloading the callback is
        // not called and the initial false stands.
        co_await DownloadSceneIfNeeded(sceneName,
                                       [&downloadFailed](bool error) { downloadFailed = error; });
        if (downloadFailed) {
            *failed = true;
            // The load ends here with every other routine of the controller: no record, no end
            // event. StopAllRoutines lets this body run on until it returns.
            StopAllRoutines();
            co_return;
        }
        operation = engine::RemoteContent::LoadSceneAsync(sceneName);
        // The download is already on the device, so the load reports no download share.
        co_await FollowProgress(operation, min, max, [] { return 0.0f; });
    }
    co_await operation;
    // An operation that ended without giving a scene counts as a failure too, even if it did not
    // report one.
    if (operation == nullptr || operation->Failed() || operation->GetScene() == nullptr) {
        const std::string reason = operation != nullptr ? operation->Error() : "no operation";
        engine::Log::Error("location scene '{}' did not load: {}", sceneName, reason);
        if (remote) {
            // A cached file refused at load (a digest that does not match) would be refused again
            // at every start: it goes, so that the retry downloads the key again.
            engine::RemoteContent::RemoveFromCache(sceneName);
        }
        ReportLoadFailed(sceneName, reason, remote);
        *failed = true;
        // The same way out as a failed download: the controller's routines stop (no record, no
        // end or initialised event) and the failed screen's retry runs the load again.
        StopAllRoutines();
        co_return;
    }
    // The next UnloadCurLocation finds the scene by this handle and picks the way to unload it by
    // curLocationIsRemote.
    curLocationSceneHandle = operation->GetScene()->Handle();
    curLocationSceneName = sceneName;
    curLocationIsRemote = remote;
}

// The failure event goes out for build and remote scenes alike, analytics for remote ones only.
// The byte count is sent as 0 because the failure came from the load, not from a transfer.
void SceneController::ReportLoadFailed(const std::string& sceneName, const std::string& reason,
                                       bool remote) {
    DownloadingErrorStatus status;
    status.assetBundleFullPath = sceneName;
    status.source = downloadSource;
    status.message = reason;
    AssetBundleEvents::LocaltionLoadFailed(status);
    if (remote) {
        AssetBundleAnalytics::TrackLevelBundleLoadFailed(
            sceneName, engine::RemoteContent::ContentHash(sceneName), 0, downloadSource, reason);
    }
}

engine::Routine SceneController::DownloadSceneIfNeeded(std::string sceneName,
                                                       std::function<void(bool)> result) {
    std::uint64_t size = engine::RemoteContent::DownloadSize(sceneName);
    // A size of 0 means there is nothing to fetch. Returning here also keeps the progress division
    // below from dividing by zero.
    if (size == 0) {
        AssetBundleEvents::HideDownloadLocationUI();
        co_return;
    }
    AssetBundleEvents::LocationDownloadStarted();
    std::shared_ptr<engine::RemoteContentDownload> download =
        engine::RemoteContent::DownloadDependencies(sceneName);
    std::string hash = engine::RemoteContent::ContentHash(sceneName);
    AssetBundleAnalytics::TrackLevelBundleLoadStarted(sceneName, hash, download->TotalBytes(),
                                                      downloadSource);
    // The callback holds copies of the name, size and hash, so it does not depend on this
    // routine's locals still being alive when the download ends.
    download->WhenDone([sceneName, size, hash](engine::RemoteContentDownload& done) {
        if (!done.Failed()) {
            return;
        }
        // A failure without a web-request text still reaches the failed screen and analytics.
        std::string reason =
            AssetBundleUtils::GetDownloadError(done).value_or(unknownDownloadError);
        DownloadingErrorStatus status;
        status.assetBundleFullPath = sceneName;
        status.fileSizeInBytes = size;
        status.source = downloadSource;
        status.message = reason;
        AssetBundleEvents::LocaltionLoadFailed(status);
        AssetBundleAnalytics::TrackLevelBundleLoadFailed(sceneName, hash, done.TotalBytes(),
                                                         downloadSource, reason);
    });
    while (!download->IsDone()) {
        DownloadingDataStatus status;
        status.bytes = download->DownloadedBytes();
        status.totalBytes = size;
        // The division is done in double because integer division would give 0 until the end: 30
        // of 120 bytes gives 0.25.
        status.progress =
            static_cast<float>(static_cast<double>(status.bytes) / static_cast<double>(size));
        AssetBundleEvents::LocatioDownloadProgressChanged(status);
        co_await engine::NextFrame{};
    }
    // The callback above reports the failure to the screen and analytics; here it is only passed
    // to the caller, which stops the load.
    if (download->Failed()) {
        result(true);
        co_return;
    }
    result(false);
    AssetBundleEvents::LocationDownloadEnded();
    AssetBundleAnalytics::TrackLevelBundleLoadCompleted(sceneName, hash, download->TotalBytes(),
                                                        downloadSource);
}
