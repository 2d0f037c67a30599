// The region stock: deliveries scaled by the idle-income coefficient with the fractions carried,
// and the saved stock restored at load as it was saved, through the real records.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/capture/RegionInventoryDataHolder.h"
#include "game/regions/income/OfflineIncomeData.h"
#include "game/regions/records/RegionDataController.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// The fixture keeps the income data that it registers, so a test changes the coefficient through
// income and the stocks see the new value at their next delivery.
class RegionStock : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton::AddSingleton(*income);
        records = &engine::SceneObject::Create("Records").Add<RegionDataController>();
        Singleton::AddSingleton(*records);
        // Marks the migration as done, so the records take the list stored by LoadRegionWithTwelve
        // as it is.
        world.Store().SetInt(RegionDataController::MigratedKey, 1);
    }

    // A stored record of region 1 in location 21 holding 12 of resource 4, and its region object
    // (with a stock) switched on over it: the restore comes 0.1 s later.
    RegionController& LoadRegionWithTwelve() {
        RegionDataController::RegionPartData saved;
        saved.type = 1;
        saved.location = 21;
        saved.uniqueId = "region-1";
        saved.resourceData.AddResource(4, 12);
        RegionDataController::RegionSaveData all;
        all.regionDataList = {saved};
        // Stored before the region object is switched on, so the record is there when the region
        // looks for it. Type, location and id must match those set on the region below.
        SaveLoadSystem::Save(RegionDataController::SaveKey, all);
        engine::SceneObject& object = engine::SceneObject::Create("Region");
        // Off while the fields are set, so that the region wakes with its type, location, id and
        // stock holder in place.
        object.SetActive(false);
        auto& region = object.Add<RegionController>();
        region.regionType = 1;
        region.location = 21;
        region.uniqueIdentificator = "region-1";
        region.inventoryDataHolder = &object.Add<RegionInventoryDataHolder>();
        object.SetActive(true);
        return region;
    }

    GameTestWorld world;
    std::shared_ptr<OfflineIncomeData> income = std::make_shared<OfflineIncomeData>();
    RegionDataController* records = nullptr;
};

TEST_F(RegionStock, DeliveriesAreScaledAndTheirFractionsCarried) {
    struct Case {
        std::string name;
        float coefficient;
        std::vector<int> deliveries;
        std::vector<int> stockAfterEach;
        float carried;
    };
    // At 0.4 three single units add up to 0.4, 0.8 and 1.2: the stock stays at 0 twice, then gains
    // 1 and carries 0.2. At 1.5 a delivery of 3 is 4.5, so 4 and a carried 0.5; the next unit adds
    // 1.5 to that, making 2 more and a stock of 6.
    const std::vector<Case> table = {
        {"in full", 1.0f, {3}, {3}, 0.0f},
        {"0.4 builds up", 0.4f, {1, 1, 1}, {0, 0, 1}, 0.2f},
        {"0.5 of two units", 0.5f, {1, 1}, {0, 1}, 0.0f},
        {"a large batch at 1.5", 1.5f, {3, 1}, {4, 6}, 0.0f},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        income->IdleIncomeCollectCoef = c.coefficient;
        // A new holder for each case, so neither stock nor a carried fraction passes from one to
        // the next.
        auto& stock = engine::SceneObject::Create("Stock").Add<RegionInventoryDataHolder>();
        std::vector<int> seen;
        for (int delivery : c.deliveries) {
            stock.AddResource(7, delivery);
            seen.push_back(stock.GetResource(7));
        }
        EXPECT_EQ(seen, c.stockAfterEach);
        // Compared with a tolerance because 0.4 has no exact float value and the sum picks up
        // rounding.
        EXPECT_NEAR(stock.CarriedFraction(7), c.carried, 1e-5f);
        EXPECT_EQ(stock.GetResource(8), 0) << "other types are untouched";
    }
}

TEST_F(RegionStock, AnUnusableCoefficientCountsDeliveriesInFullAndIsLogged) {
    struct Case {
        std::string name;
        float coefficient;
    };
    // NaN makes every ordered comparison false, so a check for less than zero alone would let it
    // through; infinity passes that check as well.
    const std::vector<Case> table = {
        {"negative", -0.5f},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"infinite", std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // The error is logged once for two deliveries. Forgetting what has already run lets the
        // next case log it again; without this its count would be 0.
        RunOnce::ForgetAll();
        income->IdleIncomeCollectCoef = c.coefficient;
        auto& stock = engine::SceneObject::Create("Stock").Add<RegionInventoryDataHolder>();
        engine::LogCapture log;

        stock.AddResource(7, 3);
        stock.AddResource(7, 2);

        EXPECT_EQ(stock.GetResource(7), 5);
        EXPECT_EQ(stock.CarriedFraction(7), 0.0f);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "IdleIncomeCollectCoef"), 1u);
    }
}

TEST_F(RegionStock, TheSavedStockComesBackAsSavedWhateverTheCoefficient) {
    income->IdleIncomeCollectCoef = 0.5f;
    RegionController& region = LoadRegionWithTwelve();
    // The handle gives a more general type. The cast holds because LoadRegionWithTwelve put a
    // RegionInventoryDataHolder there.
    auto& stock = static_cast<RegionInventoryDataHolder&>(*region.inventoryDataHolder.Get());

    EXPECT_EQ(stock.GetResource(4), 0);
    // Just past the 0.1 s after which the stock is restored; the check before it shows that the
    // stock is still empty until then.
    world.StepSeconds(0.15);
    // 12 and not 6: the restore does not go through the coefficient of 0.5, otherwise the stock
    // would shrink at every load.
    EXPECT_EQ(stock.GetResource(4), 12);
    world.StepSeconds(1.0); // the save after start
    // GetRegionData returns a copy that ends with this statement, so the rows are copied into a
    // value and not bound to a reference.
    const auto rows = records->GetRegionData(1).resourceData.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].resourceType, 4);
    EXPECT_EQ(rows[0].resourceCount, 12);
}

TEST_F(RegionStock, ASaveBeforeTheStockIsBackKeepsTheSavedStock) {
    RegionController& region = LoadRegionWithTwelve();

    // The live stock still reads 0 here. Writing it out would lose the stored 12, so the save has
    // to keep the stored stock while still recording the new flag, which the last check confirms.
    region.CatchOnMap(); // saves at once, before the stock is back

    const auto rows = records->GetRegionData(1).resourceData.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].resourceCount, 12);
    EXPECT_TRUE(records->GetRegionData(1).isCatchedOnMap);
}

TEST_F(RegionStock, ADeliveryIsInTheRecordAtOnceAndOutlivesTheLocation) {
    income->IdleIncomeCollectCoef = 0.5f;
    RegionController& region = LoadRegionWithTwelve();
    auto& stock = static_cast<RegionInventoryDataHolder&>(*region.inventoryDataHolder.Get());
    world.StepSeconds(1.2); // restored, and the save after start is done
    // Gives -1 unless the record holds exactly one row and it is of resource 4, so a missing or
    // extra row cannot pass for a count.
    auto storedCount = [&] {
        const auto rows = records->GetRegionData(1).resourceData.Rows();
        return rows.size() == 1 && rows[0].resourceType == 4 ? rows[0].resourceCount : -1;
    };
    ASSERT_EQ(storedCount(), 12);

    stock.AddResource(4, 3); // a drifter unloads at the loot base: 1.5 units, 1 whole
    EXPECT_EQ(storedCount(), 13) << "in the record at once";
    // 1 at 0.5 is half a unit, which with the half carried from the 1.5 before makes one whole:
    // 12, 13, 14.
    stock.AddResource(4, 1); // the carried half and this one make the next whole unit
    EXPECT_EQ(storedCount(), 14);

    engine::Destroy(region.Object()); // the location unloads before any other save
    world.StepFrames(1);
    // After the destruction region and stock must not be used. The lambda reads through records,
    // which sits on its own object and stays.
    EXPECT_EQ(storedCount(), 14);
}

TEST_F(RegionStock, TheLootBaseFindsTheRegionOfItsObject) {
    engine::SceneObject& object = engine::SceneObject::Create("Region");
    auto& region = object.Add<RegionController>();
    auto& lootBase = object.Add<LootBaseInteractableObjectMarker>();
    // The test does not set regionController itself; the marker has found the region on its own
    // object by the end of this frame.
    world.StepFrames(1);
    EXPECT_EQ(lootBase.regionController.Get(), &region);
}

} // namespace
} // namespace game_tests
