// The resource catalogue and the list records: the two readers of a (type, count) list and how
// they treat repeated types, writing a table back, adding to a row, the bound JSON names; the
// catalogue's per-type entries and its answer for a type it lacks; the per-location resource
// lists.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using SavedResourceData = ResourcesHelpData::SavedResourceData;
using Rows = std::vector<std::pair<int, int>>;

// Checks the saved (type, count) lists and the resource catalogue by turning both into plain pair
// vectors or JSON text. A list test parses its record with ListOf, calls the method under test,
// and reads the result back through RowsOf or WriteRecord, so row order counts in each comparison.
// The catalogue tests share a fixture that fills a catalogue and a location asset in code and
// registers both as singletons. The same objects are then reached through the static accessors and
// through the fixture's pointers.
Rows RowsOf(const ResourcesHelpData::ResourceTable& table) {
    return Rows(table.begin(), table.end());
}

// Reads the raw rows, not a table, so a type that occurs twice still shows up twice.
Rows RowsOf(const SavedResourceData& list) {
    Rows rows;
    for (const auto& row : list.Rows()) {
        rows.emplace_back(row.resourceType, row.resourceCount);
    }
    return rows;
}

// A failed parse is reported with its JSON but does not stop the test, which goes on with whatever
// the list holds.
SavedResourceData ListOf(const std::string& json) {
    SavedResourceData list;
    EXPECT_TRUE(engine::ReadRecord(json, list)) << json;
    return list;
}

// For type 1 stored as 5 and then 7, GetResource answers 7 and GetAllResources 12. The last case
// has no repeats, so both agree, and it lists 3 before 1 to show that neither reader sorts by
// type.
TEST(SavedResourceDataTest, ReadersDifferOnlyOnRepeatedTypes) {
    struct Case {
        const char* json;
        Rows lastWins;
        Rows summed;
    };
    const Case cases[] = {
        {R"({"savedData":[]})", {}, {}},
        {R"({"savedData":[{"resourceType":1,"resourceCount":5},{"resourceType":1,"resourceCount":7}]})",
         {{1, 7}},
         {{1, 12}}},
        {R"({"savedData":[{"resourceType":3,"resourceCount":2},{"resourceType":1,"resourceCount":4}]})",
         {{3, 2}, {1, 4}},
         {{3, 2}, {1, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const SavedResourceData list = ListOf(c.json);
        EXPECT_EQ(RowsOf(list.GetResource()), c.lastWins);
        EXPECT_EQ(RowsOf(list.GetAllResources()), c.summed);
    }
}

TEST(SavedResourceDataTest, SetResourceReplacesEveryRowInTableOrder) {
    // Type 9 is not in the table set below, so a row left over from before would show in the
    // written text.
    SavedResourceData list = ListOf(R"({"savedData":[{"resourceType":9,"resourceCount":1}]})");
    ResourcesHelpData::ResourceTable table;
    table.Set(4, 2);
    // A count of zero is still a row: it must be written out, not dropped.
    table.Set(1, 0);
    list.SetResource(table);
    EXPECT_EQ(engine::WriteRecord(list), R"({"savedData":[{"resourceType":4,"resourceCount":2},)"
                                         R"({"resourceType":1,"resourceCount":0}]})");
    // An empty table clears the list, and the key stays in the text with an empty array.
    list.SetResource({});
    EXPECT_EQ(engine::WriteRecord(list), R"({"savedData":[]})");
    EXPECT_EQ(engine::WriteRecord(SavedResourceData{}), R"({"savedData":[]})") << "a new record";
}

// Repeated rows are not merged: adding 2 of type 3 to 3:5 and 3:1 gives 3:7 and leaves the later
// 3:1 alone.
TEST(SavedResourceDataTest, AddResourceGoesToTheFirstRowOfTheTypeOrAppends) {
    struct Case {
        Rows before;
        int type;
        int count;
        Rows after;
    };
    const Case cases[] = {
        {{{3, 5}}, 3, 2, {{3, 7}}},
        {{}, 3, 2, {{3, 2}}},
        {{{1, 1}, {3, 5}, {3, 1}}, 3, 2, {{1, 1}, {3, 7}, {3, 1}}},
        {{{1, 1}}, 3, 2, {{1, 1}, {3, 2}}},
    };
    for (const Case& c : cases) {
        // The starting rows, repeats included, as a saved record would hold them.
        std::string json = R"({"savedData":[)";
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            // The comma goes before each row but the first, so an empty start gives a valid empty
            // array. The std::string wrapper is needed because two character pointers cannot be
            // added.
            json += (i > 0 ? "," : "") + std::string(R"({"resourceType":)") +
                    std::to_string(c.before[i].first) + R"(,"resourceCount":)" +
                    std::to_string(c.before[i].second) + "}";
        }
        SavedResourceData list = ListOf(json + "]}");
        list.AddResource(c.type, c.count);
        EXPECT_EQ(RowsOf(list), c.after) << json;
    }
}

// The members are initialised in declaration order before the constructor body runs, so the world
// exists before the assets and the sprite is ready when the rows take it. The shared pointers must
// stay: the registered singletons are these very objects, not copies.
class ResourceCatalogueTest : public ::testing::Test {
protected:
    ResourceCatalogueTest() {
        catalogue->resourcesKeys = {{"Bottles", 1}, {"Cans", 150}};
        // Type 1 has two rows on purpose: the first has no sprite and a limit of 3, the second the
        // sprite and a limit of 40.
        catalogue->data = {{1, {nullptr, {}, 3}}, {150, {sprite, {}, 0}}, {1, {sprite, {}, 40}}};
        Singleton::AddSingleton(*catalogue);
        locations->locationResourceData = {{2, {{1, true}, {150, false}}}, {3, {{150, true}}}};
        Singleton::AddSingleton(*locations);
    }

    GameTestWorld world;
    std::shared_ptr<engine::Texture> sprite = std::make_shared<engine::Texture>("bottle.png");
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    std::shared_ptr<LocationResourceData> locations = std::make_shared<LocationResourceData>();
};

TEST_F(ResourceCatalogueTest, EntriesAndKeysComeFromTheRegisteredCatalogue) {
    // Addresses are compared, not contents, so an accessor that handed out a copy would fail.
    EXPECT_EQ(&ResourcesHelpData::Instance(), catalogue.get());
    EXPECT_EQ(&ResourcesHelpData::GetResourcesKeys(), &catalogue->resourcesKeys);
    const ResourcesHelpData::ResourceData& bottles = catalogue->GetResourceData(1);
    EXPECT_EQ(bottles.maxCountInRV, 40) << "a later row of the same type replaces the earlier";
    EXPECT_EQ(bottles.resourceSprite, sprite);
    EXPECT_EQ(catalogue->GetResourceData(150).maxCountInRV, 0);
}

TEST_F(ResourceCatalogueTest, ATypeWithoutAnEntryIsLoggedOnceAndShownEmpty) {
    // The capture has to exist before the first lookup, since that is the one expected to log.
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        const ResourcesHelpData::ResourceData& missing = catalogue->GetResourceData(4242);
        EXPECT_EQ(missing.resourceSprite, nullptr);
        EXPECT_EQ(missing.maxCountInRV, 0);
    }
    // Three failed lookups must not have left an entry behind for the missing type.
    EXPECT_FALSE(catalogue->HasResourceData(4242));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "4242"));
}

// Both returned lists are changed, one by adding a row and one by clearing it, and then asked for
// again. A reference into the asset, or a shared empty list, would carry the change over.
TEST_F(ResourceCatalogueTest, LocationListsAreCopiesAndEmptyForUnknownLocations) {
    auto settings = LocationResourceData::Instance().GetSettings(2);
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].resourceType, 1);
    EXPECT_TRUE(settings[0].isShowInLoadingScreen);
    EXPECT_EQ(settings[1].resourceType, 150);
    EXPECT_FALSE(settings[1].isShowInLoadingScreen);

    auto none = locations->GetSettings(99);
    EXPECT_TRUE(none.empty());
    none.push_back({1, true});
    settings.clear();
    EXPECT_TRUE(locations->GetSettings(99).empty()) << "the asset is untouched";
    EXPECT_EQ(locations->GetSettings(2).size(), 2u);
}

} // namespace
} // namespace game_tests
