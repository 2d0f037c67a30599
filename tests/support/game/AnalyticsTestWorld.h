#pragma once
// A game test world with what the analytics reporter reads registered: the global save data (its
// reward tickets in the real store), the scene controller with its location and tile names, the
// region records with the region names, the resource names and the hero with its inventory (see
// HeroHolds) and its weapon holder (the demo content's Knife as its default melee weapon, no
// ranged weapon; Weapon loads others). The reporter itself is started by the test (StartReporter),
// so that a test can set its editor fields and stored counters first and restart it over the same
// store (Restart).

#include "tests/support/game/GameTestWorld.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/serial/JsonCore.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/progression/weapons/WeaponStats.h"
#include "game/regions/records/RegionDataController.h"
#include "game/shop_ads/AnalyticsController.h"
#include "sdk/Analytics.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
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
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        RegisterGameTypes();
        // After the engine: the weapons' model templates live in its world.
        content = std::make_unique<engine::ContentFolder>(DRIFTERS_SOURCE_DIR "/content");
        save = &engine::SceneObject::Create("GlobalSaveData").Add<GlobalSaveData>();
        Singleton::AddSingleton(*save);
        scene = &engine::SceneObject::Create("SceneController").Add<SceneController>();
        Singleton::AddSingleton(*scene);
        regions = &engine::SceneObject::Create("RegionDataController").Add<RegionDataController>();
        Singleton::AddSingleton(*regions);
        engine::SceneObject& heroObject = engine::SceneObject::Create("Player");
        heroInventory = &heroObject.Add<InventoryDataHolder>();
        for (auto [type, count] : HeroHolds) {
            heroInventory->AddResource(type, count);
        }
        // Before the hero, which takes its parts when it wakes; armed when the hero starts.
        heroWeapons = &heroObject.Add<CharactersWeaponController>();
        heroWeapons->defaulPlayerMeleeWeapon = Weapon<MelleeWeaponStats>("Knife");
        hero = &heroObject.Add<PlayerController>();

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

    // A weapon of the demo content by its file name ("Pipe": data/weapons/Pipe.asset.json).
    template <class Stats>
    std::shared_ptr<Stats> Weapon(const std::string& name) {
        return content->LoadAssetOf<Stats>("data/weapons/" + name + ".asset.json");
    }

    int StoredInt(const char* key, int fallback = -999) {
        return world.Store().GetInt(key, fallback);
    }

    // What the hero holds, in the order it was added: type 7 (which the resource list lacks),
    // Wood (1) at 0 and Stone (2).
    static constexpr std::pair<int, int> HeroHolds[] = {{7, 12}, {1, 0}, {2, 3}};
    // The full context's pairs of that inventory: in its order, the type held at 0 left out.
    static constexpr const char* HeroHoldsPairs = R"("7":12,"2":3)";

    GameTestWorld world; // first: the engine and the store outlive the services made below
    std::unique_ptr<engine::ContentFolder> content;
    GlobalSaveData* save = nullptr;
    SceneController* scene = nullptr;
    RegionDataController* regions = nullptr;
    InventoryDataHolder* heroInventory = nullptr;
    CharactersWeaponController* heroWeapons = nullptr;
    PlayerController* hero = nullptr;
    std::shared_ptr<SceneControllerData> sceneData;
    std::shared_ptr<RegionData> regionData;
    std::shared_ptr<ResourcesHelpData> resources;
    AnalyticsController* reporter = nullptr;
};

// What a test expects the context to report, as it set the world up.
struct ContextValues {
    struct Region {
        int number = 0; // position in the region list + 1
        int type = 0;
        std::string bossProgress; // "killed/count"
    };
    struct Weapon {
        std::string level; // as written: "2", "2.5"
        std::string type;  // the purchase type's member name
    };
    int location = 0;
    int tickets = 0;
    std::string perk; // the ModifierKey name; empty: no perk chosen yet
    int regionsCaptured = 0;
    int driftersHired = 0;
    std::optional<Region> region; // the record of the region entered last
    Weapon melee{"1", "Usual"};   // the world's hero holds the Knife
    std::optional<Weapon> ranged; // none: no ranged pairs
};

// The short context of this world's hero with the given values. Levels do not exist yet: the
// player level is 0 whatever a test sets up.
inline std::string ShortContext(const ContextValues& v) {
    std::string text = "{\"player_level\":0,";
    if (v.region) {
        text += "\"region_number\":" + std::to_string(v.region->number) + ",\"region_name\":\"" +
                std::to_string(v.region->type) + "\",";
    }
    text += "\"location_name\":\"" + std::to_string(v.location) +
            "\",\"location_number\":" + std::to_string(v.location) + ",";
    if (v.ranged) {
        text += "\"ranged_weapon_level\":" + v.ranged->level + ",\"ranged_weapon_type\":\"" +
                v.ranged->type + "\",";
    }
    text += "\"melee_weapon_level\":" + v.melee.level + ",\"melee_weapon_type\":\"" + v.melee.type +
            "\",";
    if (!v.perk.empty()) {
        text += "\"perk\":\"" + v.perk + "\",";
    }
    text += "\"tickets\":" + std::to_string(v.tickets) + ",";
    if (v.region) {
        text += "\"boss_killed_progress\":\"" + v.region->bossProgress + "\",";
    }
    text += "\"regions_captured\":" + std::to_string(v.regionsCaptured) +
            ",\"drifters_hired\":" + std::to_string(v.driftersHired) + "}";
    return text;
}

// The full context: the short one with the given resource pairs before its closing brace.
inline std::string FullContext(const ContextValues& v, const std::string& resourcePairs) {
    std::string text = ShortContext(v);
    if (!resourcePairs.empty()) {
        text.insert(text.size() - 1, "," + resourcePairs);
    }
    return text;
}

// The short context of a game without a perk, region, capture or hire yet, with the given
// location and tickets.
inline std::string FreshShortContext(int location = 0, int tickets = 0) {
    ContextValues values;
    values.location = location;
    values.tickets = tickets;
    return ShortContext(values);
}

// The full context of such a game in this world: the hero holds HeroHolds.
inline std::string FreshFullContext(int location = 0, int tickets = 0) {
    ContextValues values;
    values.location = location;
    values.tickets = tickets;
    return FullContext(values, AnalyticsTestWorld::HeroHoldsPairs);
}

} // namespace game_tests
