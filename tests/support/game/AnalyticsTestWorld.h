#pragma once
// A game test world with what the analytics reporter reads registered: the global save data (its
// reward tickets in the real store), the scene controller with its location and tile names, the
// region records with the region names, the resource names and the hero. The reporter itself is
// started by the test (StartReporter), so that a test can set its editor fields first and
// restart it over the same store (Restart).

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/serial/JsonCore.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/regions/RegionDataController.h"
#include "game/shop_ads/AnalyticsController.h"
#include "sdk/Analytics.h"

#include <memory>
#include <string>
#include <vector>

namespace game_tests {

// One SDK analytics call: the operation's name and its parameters as JSON.
struct SdkCall {
    std::string operation;
    engine::Json parameters;
};

class AnalyticsTestWorld {
public:
    AnalyticsTestWorld() {
        sdk::ClearAnalytics();
        save = &engine::SceneObject::Create("GlobalSaveData").Add<GlobalSaveData>();
        Singleton::AddSingleton(*save);
        scene = &engine::SceneObject::Create("SceneController").Add<SceneController>();
        Singleton::AddSingleton(*scene);
        regions = &engine::SceneObject::Create("RegionDataController").Add<RegionDataController>();
        Singleton::AddSingleton(*regions);
        hero = &engine::SceneObject::Create("Player").Add<PlayerController>();

        sceneData = std::make_shared<SceneControllerData>();
        sceneData->locationKeys = {{"Harbour", 2}, {"Old town", 3}, {"Base", 10000}};
        sceneData->tileKeys = {{"Pier", 201}, {"Warehouse", 202}, {"Square", 301}};
        Singleton::AddSingleton(*sceneData);
        regionData = std::make_shared<RegionData>();
        regionData->regionTypeKeys = {{"Docks", 10}, {"Market", 20}};
        Singleton::AddSingleton(*regionData);
        resources = std::make_shared<ResourcesHelpData>();
        resources->resourcesKeys = {{"Wood", 1}, {"Stone", 2}};
        Singleton::AddSingleton(*resources);
    }
    ~AnalyticsTestWorld() { sdk::ClearAnalytics(); }
    AnalyticsTestWorld(const AnalyticsTestWorld&) = delete;
    AnalyticsTestWorld& operator=(const AnalyticsTestWorld&) = delete;

    // A new reporter with the given log colour: created (it wakes at once), registered, and run
    // for one frame so that it has taken its services.
    AnalyticsController& StartReporter(engine::Color logColor = {}) {
        engine::SceneObject& o =
            engine::World::Current().CreateDetached("AnalyticsController", nullptr);
        reporter = &o.Add<AnalyticsController>();
        reporter->analyticsLogColor = logColor;
        engine::World::Current().AddToScene({&o}, *world.Engine().Scenes().ActiveScene());
        Singleton::AddSingleton(*reporter);
        world.StepFrames(1);
        return *reporter;
    }

    // The game quits (the reporter goes, the store closes as a normal quit closes it) and starts
    // again with a new reporter over the same store file.
    AnalyticsController& Restart(engine::Color logColor = {}) {
        engine::Destroy(reporter->Object());
        world.StepFrames(1);
        reporter = nullptr;
        world.ReopenStore();
        return StartReporter(logColor);
    }

    static std::vector<SdkCall> Calls() {
        std::vector<SdkCall> calls;
        for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
            calls.push_back({call.operation, engine::Json::parse(call.parameters)});
        }
        return calls;
    }
    static void ClearCalls() { sdk::ClearAnalytics(); }

    int StoredInt(const char* key, int fallback = -999) {
        return world.Store().GetInt(key, fallback);
    }

    GameTestWorld world; // first: the engine and the store outlive the services made below
    GlobalSaveData* save = nullptr;
    SceneController* scene = nullptr;
    RegionDataController* regions = nullptr;
    PlayerController* hero = nullptr;
    std::shared_ptr<SceneControllerData> sceneData;
    std::shared_ptr<RegionData> regionData;
    std::shared_ptr<ResourcesHelpData> resources;
    AnalyticsController* reporter = nullptr;
};

// The short context of a fresh game in this world, with the given location and tickets.
inline std::string FreshShortContext(int location = 0, int tickets = 0) {
    return "{\"player_level\":0,\"location_name\":\"" + std::to_string(location) +
           "\",\"location_number\":" + std::to_string(location) +
           ",\"melee_weapon_level\":1,\"melee_weapon_type\":\"Usual\",\"tickets\":" +
           std::to_string(tickets) + ",\"regions_captured\":0,\"drifters_hired\":0}";
}

} // namespace game_tests
