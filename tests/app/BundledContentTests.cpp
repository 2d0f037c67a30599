// The bundled content as a whole: every scene of the build list loads, the downloadable location
// in the remote catalogue downloads, passes its digest check and loads, and every resource type
// the content uses is catalogued under the name the game gives it.

#include "tests/app/AppTestSupport.h"

#include "app/Runner.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/RemoteContent.h"
#include "engine/content/RemoteContentScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/progression/weapons/WeaponStats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace app_tests {
namespace {

class BundledContent : public ::testing::Test {
protected:
    BundledContent() {
        drifters::RegisterAllTypes();
        content = std::make_shared<engine::ContentFolder>(DemoContent());
        engine::ContentFolder::SetCurrent(content.get());
        engine.Scenes().SetSource(content);
        engine::RemoteContentSettings settings;
        settings.cacheFolder = cache.Path();
        settings.bytesPerFrame = 256; // several frames, so progress shows
        engine::RemoteContent::Configure(settings);
        // The game always has its store open: the location's components read their records.
        store = engine::PreferenceStore::Open(data.Path());
        engine::PreferenceStore::SetCurrent(store.get());
    }
    ~BundledContent() override {
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::RemoteContent::Reset();
        engine::ContentFolder::SetCurrent(nullptr);
    }

    TempFolder cache;
    TempFolder data;
    std::unique_ptr<engine::PreferenceStore> store;
    engine::Engine engine;
    std::shared_ptr<engine::ContentFolder> content;
};

TEST_F(BundledContent, TheRemoteLocationDownloadsInChunksAndLoadsBesideTheBuild) {
    engine::LogCapture log;
    auto init = engine::RemoteContent::InitializeCatalogue();
    engine.Step(1.0 / 60);
    ASSERT_TRUE(init->IsDone());
    ASSERT_FALSE(init->Failed()) << init->Error();
    const std::string key = "Location_Beach";
    const std::uint64_t size = engine::RemoteContent::DownloadSize(key);
    EXPECT_GT(size, 64u) << "the catalogue lists the scene file with its size";

    auto load = engine::RemoteContent::DownloadAndLoadSceneAsync(key);
    std::vector<float> progress;
    for (int i = 0; i < 200 && !load->IsDone(); ++i) {
        engine.Step(1.0 / 60);
        progress.push_back(load->Progress());
    }
    ASSERT_TRUE(load->IsDone());
    ASSERT_FALSE(load->Failed()) << load->Error();
    ASSERT_NE(load->GetScene(), nullptr);
    EXPECT_GT(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(engine::RemoteContent::DownloadSize(key), 0u) << "cached now";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The resource types the bundled content names, as (type, where): every member named
// "resourceType", "collectableResource" or "bulletType" in every JSON file under the content
// folder, the remote location's files and the JSON texts of the remote settings included.
void CollectResourceTypes(const nlohmann::json& value, const std::string& where,
                          std::map<int, std::string>& found) {
    if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            if ((name == "resourceType" || name == "collectableResource" || name == "bulletType") &&
                member.is_number_integer()) {
                found.emplace(member.get<int>(), where);
            }
            CollectResourceTypes(member, where, found);
        }
    } else if (value.is_array()) {
        for (const nlohmann::json& item : value) {
            CollectResourceTypes(item, where, found);
        }
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (!text.empty() && (text.front() == '{' || text.front() == '[')) {
            const nlohmann::json inner = nlohmann::json::parse(text, nullptr, false);
            if (!inner.is_discarded()) {
                CollectResourceTypes(inner, where, found);
            }
        }
    }
}

// Every resource type the demo uses has its catalogue row (icon, model) and its name, and the
// names are what the game makes of the types: the catalogue's names are what analytics reports
// and what the count-down gift shows.
TEST_F(BundledContent, EveryResourceTypeTheContentUsesIsCataloguedUnderTheNameTheGameGivesIt) {
    std::map<int, std::string> used;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DemoContent())) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(file.is_discarded()) << entry.path();
            CollectResourceTypes(
                file, std::filesystem::relative(entry.path(), DemoContent()).string(), used);
        }
    }
    ASSERT_GE(used.size(), 3u) << "the loot, the costs and the pistol's bullets at least";

    engine::LogCapture log;
    const auto catalogue =
        content->LoadAssetOf<ResourcesHelpData>("data/ResourcesHelpData.asset.json");
    ASSERT_NE(catalogue, nullptr);
    const auto nameOf = [&](int type) {
        for (const NamedKey& key : catalogue->resourcesKeys) {
            if (key.value == type) {
                return key.text;
            }
        }
        return std::string();
    };
    for (const auto& [type, where] : used) {
        SCOPED_TRACE("resource " + std::to_string(type) + " of " + where);
        ASSERT_TRUE(catalogue->HasResourceData(type));
        const ResourcesHelpData::ResourceData& row = catalogue->GetResourceData(type);
        EXPECT_NE(row.resourceSprite, nullptr) << "an icon";
        EXPECT_TRUE(static_cast<bool>(row.resourceModelPrefab)) << "a model";
        EXPECT_NE(nameOf(type), "") << "a name";
    }

    const auto pistol = content->LoadAssetOf<RangeWeaponStats>("data/weapons/Pistol.asset.json");
    ASSERT_NE(pistol, nullptr);
    struct Case {
        const char* what;
        int type;
        const char* name;
    };
    const std::vector<Case> cases = {
        // Blockers paid with special items take resource 150, one per defence boss, and the
        // save repair grants missing ones again as resource 150.
        {"the gold tickets", 150, "GoldTickets"},
        {"the pistol's ammunition", pistol->bulletType, "Bullets"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf(c.type), c.name) << c.what;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The counter-attack's yard templates (the trophies are copied from them) stand for the yard's own
// bosses, which the slums scene holds inline: each prefab is that boss's objects with the scene's
// ids shortened ("slums-region-boss-N-boss..." to "boss..."), so an edit to one side alone fails.
TEST_F(BundledContent, TheYardTemplatesAreTheYardsBossesAsTheSlumsSceneHoldsThem) {
    const std::filesystem::path root = DemoContent();
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in, nullptr, false);
    };
    const nlohmann::json scene = read(root / "scenes" / "Location_Slums.scene.json");
    ASSERT_FALSE(scene.is_discarded());
    struct Case {
        const char* prefab;
        int boss;
    };
    for (const Case& c : {Case{"YardBossNorth", 1}, Case{"YardBossEast", 2}}) {
        SCOPED_TRACE(c.prefab);
        const nlohmann::json prefab =
            read(root / "prefabs" / "bosses" / (std::string(c.prefab) + ".prefab.json"));
        ASSERT_FALSE(prefab.is_discarded());
        const std::string prefix = "slums-region-boss-" + std::to_string(c.boss) + "-boss";
        // The scene's objects of that boss, in scene order, with the prefab's ids.
        std::vector<nlohmann::json> expected;
        for (const nlohmann::json& object : scene.at("objects")) {
            const std::string id = object.at("id");
            if (id.rfind(prefix, 0) != 0) {
                continue;
            }
            std::string text = object.dump();
            for (std::size_t at = text.find(prefix); at != std::string::npos;
                 at = text.find(prefix, at)) {
                text.replace(at, prefix.size(), "boss");
            }
            nlohmann::json renamed = nlohmann::json::parse(text);
            if (renamed.at("id") == "boss") {
                renamed.erase("parent");   // the yard's characters group
                renamed.erase("position"); // where it stands in the yard
            }
            expected.push_back(renamed);
        }
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(prefab.at("objects"), nlohmann::json(expected));
    }
}

} // namespace
} // namespace app_tests
