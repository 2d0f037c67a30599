// The download event hub and the table of downloadable content.

#include "game/foundation/remote/AssetBundleEvents.h"
#include "game/foundation/remote/RemoteContentTable.h"

#include "engine/content/RemoteContent.h"
#include "engine/core/Log.h"
#include "tests/support/game/GameTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Subscribes to all eight events before any is raised, then calls each raiser once. The plain
// events write their names into one list and the others store their record, so a raiser wired to
// the wrong event shows up as a wrong name or a wrong value.
TEST(AssetBundleEventsTest, EachRaiserRaisesItsOwnEventWithTheRecord) {
    std::vector<std::string> heard;
    // Holds the subscriptions for the whole test; a scoped subscription that is not kept ends at
    // once.
    std::vector<engine::ScopedSubscription> subscriptions;
    // The name is captured by value because the parameter is gone when note returns, while the
    // list it writes to lives as long as the test.
    auto note = [&](engine::Event<>& event, const char* name) {
        subscriptions.push_back(event.SubscribeScoped([&heard, name] { heard.push_back(name); }));
    };
    note(AssetBundleEvents::OnLocationDownloadStarted, "started");
    note(AssetBundleEvents::OnLocationDownloadEnded, "ended");
    note(AssetBundleEvents::OnHideDownloadLocationUI, "hide");
    note(AssetBundleEvents::OnLocationDownloadAllStarted, "all started");
    note(AssetBundleEvents::OnLocationDownloadAllEnded, "all ended");
    // Two records of the same type, so that the progress of one location and the progress of all
    // of them cannot be mistaken for each other.
    DownloadingDataStatus single;
    DownloadingDataStatus all;
    DownloadingErrorStatus error;
    subscriptions.push_back(AssetBundleEvents::OnLocatioDownloadProgressChanged.SubscribeScoped(
        [&](DownloadingDataStatus status) { single = status; }));
    subscriptions.push_back(AssetBundleEvents::OnLocatioDownloadAllProgressChanged.SubscribeScoped(
        [&](DownloadingDataStatus status) { all = status; }));
    subscriptions.push_back(AssetBundleEvents::OnLocaltionDownloadFailed.SubscribeScoped(
        [&](DownloadingErrorStatus status) { error = status; }));

    AssetBundleEvents::LocationDownloadStarted();
    AssetBundleEvents::LocatioDownloadProgressChanged({0.25f, 250, 1000});
    AssetBundleEvents::LocationDownloadEnded();
    AssetBundleEvents::HideDownloadLocationUI();
    AssetBundleEvents::LocationDownloadAllStarted();
    AssetBundleEvents::LocatioDownloadAllProgressChanged({0.5f, 5, 10});
    AssetBundleEvents::LocationDownloadAllEnded();
    DownloadingErrorStatus failed;
    failed.assetBundleFullPath = "Location_2";
    failed.fileSizeInBytes = 1000;
    failed.source = "network";
    failed.message = "Cannot connect to destination host";
    AssetBundleEvents::LocaltionLoadFailed(failed);

    // The list holds the five plain events once each, in the order of the calls. The progress and
    // failure raises in between must add nothing to it.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"started", "ended", "hide", "all started", "all ended"}));
    EXPECT_FLOAT_EQ(single.progress, 0.25f);
    EXPECT_EQ(single.bytes, 250u);
    EXPECT_EQ(single.totalBytes, 1000u);
    // 5 and not 250, so the progress of all locations came through its own event.
    EXPECT_EQ(all.bytes, 5u);
    EXPECT_EQ(error.assetBundleFullPath, "Location_2");
    EXPECT_EQ(error.fileSizeInBytes, 1000u);
    EXPECT_EQ(error.message, "Cannot connect to destination host");
}

// A raise nobody hears is lost: it neither fails nor logs, and a screen that subscribes later
// does not get it delivered late; the next raise reaches that screen, and once its subscription
// ends it hears nothing again.
TEST(AssetBundleEventsTest, ARaiseWithoutListenersIsLostWithoutALogLine) {
    // One row for each event. listen subscribes a counter and hands back the subscription, and
    // raise calls the matching raiser, so the loop can treat events with different records alike.
    struct Row {
        const char* name;
        std::function<engine::ScopedSubscription(int&)> listen;
        std::function<void()> raise;
    };
    // Builds the listen function of an event that carries nothing. The inner lambda refers to the
    // event itself, a static one, so it stays valid after this call returns.
    auto plain = [](engine::Event<>& event) {
        return [&event](int& heard) {
            return event.SubscribeScoped([&heard] { ++heard; });
        };
    };
    // Does the same for the two progress events, whose handlers have to take the record. The
    // failure event has a record type of its own and is written out in its row.
    auto progress = [](engine::Event<DownloadingDataStatus>& event) {
        return [&event](int& heard) {
            return event.SubscribeScoped([&heard](DownloadingDataStatus) { ++heard; });
        };
    };
    const std::vector<Row> rows = {
        {"started", plain(AssetBundleEvents::OnLocationDownloadStarted),
         [] {
             AssetBundleEvents::LocationDownloadStarted();
         }},
        {"progress", progress(AssetBundleEvents::OnLocatioDownloadProgressChanged),
         [] {
             AssetBundleEvents::LocatioDownloadProgressChanged({0.5f, 1, 2});
         }},
        {"ended", plain(AssetBundleEvents::OnLocationDownloadEnded),
         [] {
             AssetBundleEvents::LocationDownloadEnded();
         }},
        {"hide", plain(AssetBundleEvents::OnHideDownloadLocationUI),
         [] {
             AssetBundleEvents::HideDownloadLocationUI();
         }},
        {"failed",
         [](int& heard) {
             return AssetBundleEvents::OnLocaltionDownloadFailed.SubscribeScoped(
                 [&heard](DownloadingErrorStatus) { ++heard; });
         },
         [] {
             AssetBundleEvents::LocaltionLoadFailed({});
         }},
        {"all started", plain(AssetBundleEvents::OnLocationDownloadAllStarted),
         [] {
             AssetBundleEvents::LocationDownloadAllStarted();
         }},
        {"all progress", progress(AssetBundleEvents::OnLocatioDownloadAllProgressChanged),
         [] {
             AssetBundleEvents::LocatioDownloadAllProgressChanged({1.0f, 2, 2});
         }},
        {"all ended", plain(AssetBundleEvents::OnLocationDownloadAllEnded),
         [] {
             AssetBundleEvents::LocationDownloadAllEnded();
         }},
    };
    // Starts before the first raise, so the check at the end covers the raises with and without a
    // listener.
    engine::LogCapture log;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Nobody has subscribed yet. This is the raise that must be gone by the time the listener
        // arrives.
        EXPECT_NO_THROW(row.raise());
        int heard = 0;
        {
            // The inner block sets the life of the subscription: it ends at the closing brace,
            // just before the third raise.
            engine::ScopedSubscription subscription = row.listen(heard);
            EXPECT_EQ(heard, 0) << "an earlier raise is not delivered late";
            row.raise();
            EXPECT_EQ(heard, 1);
        }
        // Of the three raises only the second had a listener, so the count stays at 1.
        row.raise();
        EXPECT_EQ(heard, 1) << "an ended subscription hears nothing";
    }
    EXPECT_TRUE(log.Entries().empty());
}

// Builds a small catalogue on disk, points the table at it through the shared RemoteContent and
// asks for the total. The expected sum counts both catalogued entries in full, since the test
// downloads neither of them.
TEST(RemoteContentTableTest, IsFoundInTheRegistryAndSumsWhatIsLeftToDownload) {
    game_tests::GameTestWorld world;
    test_support::TempFolder remote;
    const std::string digest(64, '0');
    remote.Write("catalog.json", R"({ "scenes": [
        { "key": "A", "scene": "a.json", "files": [ { "path": "a.json", "size": 300, "sha256": ")" +
                                     digest + R"(" } ] },
        { "key": "B", "scene": "b.json", "files": [ { "path": "b.json", "size": 45, "sha256": ")" +
                                     digest + R"(" } ] } ] })");
    engine::RemoteContentSettings settings;
    // Configure has to come before InitializeCatalogue, which needs to know this file.
    settings.catalogueFile = remote.Path() / "catalog.json";
    settings.cacheFolder = remote.Path() / "cache";
    engine::RemoteContent::Configure(settings);
    engine::RemoteContent::InitializeCatalogue();

    auto table = std::make_shared<RemoteContentTable>();
    // "MainScene" is not in the catalogue. It stays in the list at its place but adds nothing to
    // the download size.
    table->assetReferences = {"A", "MainScene", "B"};
    // The registry is created first, so that there is one to add the table to.
    Singleton::CreateSingleton();
    Singleton::AddSingleton(*table);
    // Compares addresses: the registry has to hand back this very table and not a copy of it.
    EXPECT_EQ(&RemoteContentTable::Instance(), table.get());
    EXPECT_EQ(RemoteContentTable::Instance().AssetReferences(),
              (std::vector<std::string>{"A", "MainScene", "B"}));
    // 300 for A and 45 for B make 345.
    EXPECT_EQ(table->TotalDownloadSize(), 345u);
    // RemoteContent is shared by the whole program, so without the reset later tests would still
    // see this catalogue and its temporary folder.
    engine::RemoteContent::Reset();
}

} // namespace
