// The hero collecting a region's stock in the region's collect area, in the hero's world: the
// paced batches into the hero's inventory with a save after each, the stock panel, leaving
// mid-way, and the loot-base interstitial offered once. The area's reports are raised by the
// test as the area raises them; the region stands far from the hero.

#include "tests/support/game/HeroWorld.h"
#include "tests/support/game/RealServices.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/capture/RegionInventoryDataHolder.h"
#include "game/regions/records/RegionDataController.h"
#include "game/shop_ads/ADSController.h"
#include "sdk/Ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

// Drives a region's collect area by raising its enter and leave events by hand, then follows the
// stock from the region to the hero and into the saved record. SetUp saves a stock of 30 and 5,
// wakes a region that loads it, and only then subscribes the counters, so each test starts from a
// full stock and clean counts. Entering opens the panel, starts the batches and offers the
// interstitial, while leaving closes the panel and stops the transfer. The tests compare the
// hero's gain, what is left in the region and what was saved, which must agree.
constexpr const char* lootPlace = "ad_interstitial_loot_region_base";

class RegionCollect : public ::testing::Test {
protected:
    void SetUp() override {
        // This memory is static and would otherwise carry over from a test that ran earlier in the
        // same process.
        RunOnce::ForgetAll();
        w.StartAndPlace();
        // Gives resource types 1 and 2 a catalogue row and a key each, with an inactive object as
        // the model. These are the two types the region stocks.
        for (int type : {1, 2}) {
            engine::SceneObject& model =
                engine::SceneObject::Create("Model " + std::to_string(type));
            model.SetActive(false);
            ResourcesHelpData::ResourceDataRow row;
            row.key = type;
            row.value.resourceModelPrefab = engine::Ref<engine::Transform>(model.GetTransform());
            catalogue->data.push_back(row);
            catalogue->resourcesKeys.push_back({"Resource " + std::to_string(type), type});
        }
        Singleton::AddSingleton(*catalogue);
        mover = &engine::SceneObject::Create("Mover").Add<MoveResourceController>();
        Singleton::AddSingleton(*mover);
        places = RegisterInterstitialPlaces({lootPlace});
        records = Singleton::TryGetSingleton<RegionDataController>();
        // The record holder comes with the hero's world. A fatal failure in SetUp keeps the test
        // body from running with a null pointer.
        ASSERT_NE(records, nullptr);

        // The player's region, so that its collect area is on.
        RegionDataController::RegionPartData saved;
        saved.type = 1;
        saved.location = 2;
        saved.uniqueId = "region-1";
        saved.isPlayerRegion = true;
        saved.isPlayerCathRegionOnce = true;
        saved.resourceData.AddResource(1, 30);
        saved.resourceData.AddResource(2, 5);
        // The record must be written before the region wakes further down, since that is where its
        // stock of 30 and 5 comes from.
        records->SaveRegionsData("region-1", 1, 2, true, saved.resourceData, {}, false, {}, 0,
                                 true);

        engine::SceneObject& root = engine::SceneObject::Create("Region");
        root.SetActive(false);
        // At 200 units the hero cannot touch the trigger, so the only enter and leave events are
        // those the tests raise.
        root.GetTransform().SetWorldPosition({200.0f, 0.0f, 0.0f});
        engine::SceneObject& areaObject =
            engine::SceneObject::Create("Collect", &root.GetTransform());
        areaObject.Add<engine::Rigidbody>();
        areaObject.Add<engine::Collider>().SetTrigger(true);
        area = &areaObject.Add<InteractableAreaHelper>();
        engine::SceneObject& anchor = engine::SceneObject::Create("Anchor", &root.GetTransform());
        region = &root.Add<RegionController>();
        region->regionType = 1;
        region->location = 2;
        region->uniqueIdentificator = "region-1";
        stock = &root.Add<RegionInventoryDataHolder>();
        region->inventoryDataHolder = stock;
        region->collectResourceFromRegionArea = area;
        region->collectedResourceUIPosition = &anchor.GetTransform();
        // Woken only now, when the type, id, stock holder and area are all set, because the region
        // reads them as it starts.
        root.SetActive(true);
        // The saved stock may take some frames to arrive. Waiting for it here means that a later
        // fall below 30 can only come from collecting.
        w.StepUntil([&] { return stock->GetResource(1) == 30; }, 1.0);

        subs.push_back(UIController::OnRegionShowResources.SubscribeScoped(
            [this](engine::Transform&, const engine::OrderedMap<int, int>&,
                   RegionController& shown) {
                EXPECT_EQ(&shown, region);
                ++panelShown;
            }));
        subs.push_back(
            UIController::OnRegionHideResources.SubscribeScoped([this] { ++panelHidden; }));
        subs.push_back(region->OnResourceRemove.SubscribeScoped(
            [this](int type, int left) { removed.emplace_back(type, left); }));
        // Dropped last, so that adverts requested during the set-up do not count as shown by a
        // test.
        sdk::ClearAdCalls();
    }
    // The advert controller's run state is static and one test sets its count-down flag by hand,
    // so it is reset after every test.
    void TearDown() override { ADSController::ResetRunState(); }

    InventoryDataHolder& Hero() { return *w.rig->inventory; }
    InteractableObjectMarkerBase& HeroMarker() { return *w.rig->marker; }
    // Gives the saved count of a resource in region type 1, or -1 when the record has no row for
    // it. An emptied stock may therefore read as 0 or as -1.
    int StoredStock(int type) {
        int count = -1;
        // Kept in a local so that the rows stay alive for the whole loop.
        const RegionDataController::RegionPartData saved = records->GetRegionData(1);
        for (const auto& row : saved.resourceData.Rows()) {
            if (row.resourceType == type) {
                count = row.resourceCount;
            }
        }
        return count;
    }

    HeroWorld w;
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    std::shared_ptr<InterPopupData> places;
    MoveResourceController* mover = nullptr;
    RegionDataController* records = nullptr;
    InteractableAreaHelper* area = nullptr;
    RegionController* region = nullptr;
    RegionInventoryDataHolder* stock = nullptr;
    int panelShown = 0;
    int panelHidden = 0;
    std::vector<std::pair<int, int>> removed;
    std::vector<engine::ScopedSubscription> subs;
};

TEST_F(RegionCollect, TheHeroCollectsTheWholeStockInSavedBatches) {
    // The hero may already carry something, so the tests check the gain and not the total.
    const int before1 = Hero().GetResource(1);
    const int before2 = Hero().GetResource(2);

    area->OnObjectAdd.Raise(HeroMarker());
    EXPECT_EQ(panelShown, 1);
    w.StepUntil([&] { return stock->GetResource(1) == 0 && stock->GetResource(2) == 0; }, 30.0);

    EXPECT_EQ(Hero().GetResource(1), before1 + 30);
    EXPECT_EQ(Hero().GetResource(2), before2 + 5);
    // Two resource types would need just two batches if each went over whole, so more than two
    // proves that at least one stock was split.
    ASSERT_GT(removed.size(), 2u) << "handed over in several batches";
    EXPECT_EQ(removed.back().second, 0);
    for (std::size_t i = 1; i < removed.size(); ++i) {
        // Only neighbouring entries of one type are compared, as the remaining count starts anew
        // with the other type. Within a type, 20 followed by 10 passes and 20 followed by 20
        // fails.
        if (removed[i].first == removed[i - 1].first) {
            EXPECT_LT(removed[i].second, removed[i - 1].second);
        }
    }
    // At most 0 covers both an emptied row and a row that is gone, which StoredStock reports as
    // -1.
    EXPECT_LE(StoredStock(1), 0) << "each batch is saved";
    EXPECT_LE(StoredStock(2), 0);
    // One entry for the whole visit: the offer is not repeated for each batch or each resource
    // type.
    EXPECT_EQ(InterstitialsShown(), std::vector<std::string>{lootPlace});
}

TEST_F(RegionCollect, LeavingMidWayKeepsWhatWasHandedOver) {
    const int before = Hero().GetResource(1);
    area->OnObjectAdd.Raise(HeroMarker());
    // Stops as soon as the first batch has left, so that the hero walks away with stock still to
    // come.
    w.StepUntil([&] { return stock->GetResource(1) < 30; }, 5.0);

    area->OnObjectRemove.Raise(HeroMarker());
    // Read after the leave event, so a batch that went over in the meantime is already counted.
    const int left = stock->GetResource(1);
    w.world.StepSeconds(2.0);

    EXPECT_EQ(panelHidden, 1);
    EXPECT_GT(left, 0);
    EXPECT_EQ(stock->GetResource(1), left) << "the transfer stopped";
    // Nothing may be lost or doubled: if 20 are left in the region, the hero must have gained
    // exactly 10, and the record must say 20.
    EXPECT_EQ(Hero().GetResource(1), before + 30 - left);
    EXPECT_EQ(StoredStock(1), left);
}

TEST_F(RegionCollect, ARunningCountDownStartsNoSecondOne) {
    // Set before the hero enters, because the offer is decided on entering.
    ADSController::CountdownProcess = true;

    area->OnObjectAdd.Raise(HeroMarker());
    w.world.StepSeconds(0.5);

    EXPECT_TRUE(InterstitialsShown().empty());
    EXPECT_EQ(panelShown, 1) << "the panel opens all the same";
}

// The marker sits on an object that is not the hero, and the event is the same one the hero's
// entry raises. The region itself must therefore tell them apart, and after a full second neither
// the panel nor the stock may have changed.
TEST_F(RegionCollect, OtherMarkersAreIgnored) {
    engine::SceneObject& other = engine::SceneObject::Create("Gang member");
    auto& marker = other.Add<CharacterInteractableObjectMarker>();

    area->OnObjectAdd.Raise(marker);
    w.world.StepSeconds(1.0);

    EXPECT_EQ(panelShown, 0);
    EXPECT_EQ(stock->GetResource(1), 30);
}

} // namespace
} // namespace game_tests
