#pragma once
// The real shop, ads and region services started for tests, and what the game handed to the SDK
// stand-in read back in test terms: the analytics reporter with the services it reads, the
// bundle-load and tile reports it sent, the interstitial table, the interstitials the ads gateway
// asked the SDK to show, and a game passed through real region records. Header only.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/serial/JsonCore.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/regions/records/RegionDataController.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/AnalyticsController.h"
#include "game/shop_ads/InterPopupData.h"
#include "sdk/Ads.h"
#include "sdk/Analytics.h"

#include <memory>
#include <string>
#include <vector>

namespace game_tests {

// Registers what the reporter reads that the caller has not registered (the global save data,
// an inactive scene controller, the region records, tile names that are their keys as text),
// then a new reporter, which wakes at once and takes its services at its first frame or event.
// The tile names are kept alive by the returned holder.
struct TestReporter {
    AnalyticsController* reporter = nullptr;
    std::shared_ptr<SceneControllerData> names;
};

inline TestReporter StartTestReporter(const std::vector<int>& tileKeys = {}) {
    TestReporter started;
    if (Singleton::TryGetSingleton<GlobalSaveData>() == nullptr) {
        Singleton::AddSingleton(
            engine::SceneObject::Create("GlobalSaveData").Add<GlobalSaveData>());
    }
    if (Singleton::TryGetSingleton<SceneController>() == nullptr) {
        engine::SceneObject& holder = engine::SceneObject::Create("SceneController");
        holder.SetActive(false);
        Singleton::AddSingleton(holder.Add<SceneController>());
    }
    if (Singleton::TryGetSingleton<RegionDataController>() == nullptr) {
        Singleton::AddSingleton(
            engine::SceneObject::Create("RegionDataController").Add<RegionDataController>());
    }
    started.names = std::make_shared<SceneControllerData>();
    for (int key : tileKeys) {
        started.names->tileKeys.push_back({std::to_string(key), key});
    }
    Singleton::AddSingleton(*started.names);
    started.reporter =
        &engine::SceneObject::Create("AnalyticsController").Add<AnalyticsController>();
    Singleton::AddSingleton(*started.reporter);
    return started;
}

// One bundle-load report as the reporter sent it: "started", "completed" or "failed", its load
// time and the download pairs of its context.
struct BundleLoadReport {
    std::string kind;
    int loadTime = 0;
    engine::Json context;
};

inline std::vector<BundleLoadReport> BundleLoadReports() {
    std::vector<BundleLoadReport> reports;
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
        engine::Json parameters = engine::Json::parse(call.parameters);
        const std::string name = parameters.at(0).get<std::string>();
        const std::string prefix = "level_bundle_load_";
        if (call.operation != "trackEvent" || name.rfind(prefix, 0) != 0) {
            continue;
        }
        reports.push_back({name.substr(prefix.size()), parameters.at(1).get<int>(),
                           engine::Json::parse(parameters.at(2).get<std::string>())});
    }
    return reports;
}

// The tiles reported as started levels, in order (the tile names of StartTestReporter are keys).
inline std::vector<int> TileStartReports() {
    std::vector<int> tiles;
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
        if (call.operation == "trackLevelStarted") {
            tiles.push_back(
                std::stoi(engine::Json::parse(call.parameters).at(0).get<std::string>()));
        }
    }
    return tiles;
}

// An interstitial table in which every listed place shows its ad without the count-down pop-up,
// registered; the ads gateway's run state starts fresh.
inline std::shared_ptr<InterPopupData>
RegisterInterstitialPlaces(const std::vector<std::string>& places) {
    ADSController::ResetRunState();
    auto table = std::make_shared<InterPopupData>();
    for (const std::string& place : places) {
        table->PlaceStructs.push_back({place, false});
    }
    Singleton::AddSingleton(*table);
    return table;
}

// Makes the game count as passed for the scene controller: a region table whose last type (9) is
// held by the player in the saved region records, then the controller's own check. The table is
// kept alive by the returned pointer.
inline std::shared_ptr<RegionData> PassTheGame(SceneController& scene) {
    auto table = std::make_shared<RegionData>();
    table->regionTypeKeys = {{"First", 1}, {"Last", 9}};
    Singleton::AddSingleton(*table);
    if (Singleton::TryGetSingleton<RegionDataController>() == nullptr) {
        Singleton::AddSingleton(
            engine::SceneObject::Create("RegionDataController").Add<RegionDataController>());
    }
    RegionDataController::RegionPartData last;
    last.type = 9;
    last.location = 9;
    last.isPlayerRegion = true;
    RegionDataController::RegionSaveData all;
    all.regionDataList = {last};
    engine::PreferenceStore::Current()->SetInt(RegionDataController::MigratedKey, 1);
    SaveLoadSystem::Save(RegionDataController::SaveKey, all);
    scene.CheckIfGamePassed();
    return table;
}

// The places the ads gateway asked the SDK to show an interstitial for, in order.
inline std::vector<std::string> InterstitialsShown() {
    std::vector<std::string> places;
    for (const sdk::AdCall& call : sdk::AdCalls()) {
        if (call.operation == "showInterstitial") {
            places.push_back(call.place);
        }
    }
    return places;
}

} // namespace game_tests
