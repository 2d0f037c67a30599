// A region with its real hire spots, bosses and areas in the hero's world: the spots bound by the
// region and opened at the capture, a hire booked into the record, a spot hired in an earlier
// visit shown working without the hire flow, the collect area grown back by the celebration, and
// the territory's reports (the hero's entry and leaving, the markers it keeps, the list handed
// out once after start). The areas' reports are raised by the test as the areas raise them.

#include "tests/game/characters/drifters/DrifterWorld.h"
#include "tests/support/game/RealServices.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/CompositeInteractableArea.h"
#include "game/player/combat/Damagable.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/capture/RegionInventoryDataHolder.h"
#include "game/regions/records/RegionDataController.h"
#include "game/regions/records/RegionDefenceBossHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using drifter_tests::DrifterWorld;
using drifter_tests::Spot;
using drifter_tests::SpotEvents;
using drifter_tests::Table;
using Region = RegionDataController::RegionPartData;

// Tests that need a saved record or bosses create them before MakeRegion, which activates the
// region as its last step, so the region starts with both in place. The helpers share one
// identity: region type 0, location 2 and the id "region-0". A change to one of these has to be
// made in StoreRecord, Boss, MakeRegion and Stored together.
class RegionHire : public ::testing::Test {
protected:
    void SetUp() override {
        records = Singleton::TryGetSingleton<RegionDataController>();
        ASSERT_NE(records, nullptr);
        // The table is registered only when no RegionData singleton exists yet; otherwise the one
        // already present stays in use and this table is left unregistered.
        if (Singleton::TryGetSingleton<RegionData>() == nullptr) {
            table->regionTypeKeys = {{"First", 0}, {"Last", 5}};
            Singleton::AddSingleton(*table);
        }
        // The key is set before a test stores a record or starts a region, so both find it at 1.
        d.w.world.Store().SetInt(RegionDataController::MigratedKey, 1);
        // Entries and exits go into the same list, so a test can compare their order as well as
        // their figures: two bosses with one dead read "enter 2/1".
        subs.push_back(UIController::OnEnemyRegionEnter.SubscribeScoped([this](int all, int dead) {
            trail.push_back("enter " + std::to_string(all) + "/" + std::to_string(dead));
        }));
        subs.push_back(
            UIController::OnEnemyRegionExit.SubscribeScoped([this] { trail.push_back("exit"); }));
    }

    // Builds one defence boss of region type 0. The object stays inactive until both types are
    // written, so its components do not come alive with the default values.
    RegionDefenceBossHelper& Boss(int drifterType) {
        engine::SceneObject& object =
            engine::SceneObject::Create("Boss " + std::to_string(drifterType));
        object.SetActive(false);
        object.GetTransform().SetWorldPosition({-300.0f, 0.0f, 0.0f});
        object.Add<Damagable>();
        object.Add<RegionBossControllerBase>();
        auto& helper = object.Add<RegionDefenceBossHelper>();
        helper.regionType = 0;
        helper.drifterType = drifterType;
        object.SetActive(true);
        return helper;
    }
    // Needs the Damagable that Boss adds, as the result of Find is used unchecked. The damage is
    // so large that a single hit is enough whatever health the boss has.
    static void Kill(RegionDefenceBossHelper& boss) {
        boss.Object().Find<Damagable>()->Damage(1.0e9f, false);
    }
    // Replaces the whole saved list with this one region instead of merging into it. The player
    // argument sets both ownership flags, so a stored player region also counts as captured once.
    // It has to run before MakeRegion for the region to start from it.
    void StoreRecord(bool player, std::vector<int> hired, std::vector<int> killed = {}) {
        Region saved;
        saved.type = 0;
        saved.location = 2;
        saved.uniqueId = "region-0";
        saved.isPlayerRegion = player;
        saved.isPlayerCathRegionOnce = player;
        saved.hiredRegionDrifter = std::move(hired);
        saved.killedRegionDefenceBosses = std::move(killed);
        RegionDataController::RegionSaveData all;
        all.regionDataList = {saved};
        SaveLoadSystem::Save(RegionDataController::SaveKey, all);
    }
    // The region of type 0 far from the hero, with its territory, collect area and loot base.
    RegionController& MakeRegion() {
        // The root is inactive while components are added and wired, and the collect area hangs
        // below it, so nothing starts half connected. A second call overwrites the fixture's
        // pointers; the test that builds several regions destroys the old one first.
        engine::SceneObject& root = engine::SceneObject::Create("Region");
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({-200.0f, 0.0f, 0.0f});
        root.Add<engine::Rigidbody>();
        territory = &root.Add<CompositeInteractableArea>();
        engine::SceneObject& collectObject =
            engine::SceneObject::Create("Collect", &root.GetTransform());
        collectObject.Add<engine::Rigidbody>();
        collectObject.Add<engine::Collider>().SetTrigger(true);
        collect = &collectObject.Add<InteractableAreaHelper>();
        lootBase = &root.Add<LootBaseInteractableObjectMarker>();
        region = &root.Add<RegionController>();
        region->regionType = 0;
        region->location = 2;
        region->uniqueIdentificator = "region-0";
        region->inventoryDataHolder = &root.Add<RegionInventoryDataHolder>();
        region->regionArea = territory;
        region->collectResourceFromRegionArea = collect;
        region->lootBaseMarker = lootBase;
        // The count restarts for each region, and the subscription is made before activation so
        // that a list handed out during the start could not be missed. Assigning initSub also
        // replaces the subscription to an earlier region.
        initCount = 0;
        initSub = region->OnInteractableObjectsInit.SubscribeScoped([this](MarkerList& list) {
            ++initCount;
            initList = list;
        });
        root.SetActive(true);
        return *region;
    }
    // Reads back through the records controller, not the region, so a test can tell that a hire
    // reached the record too.
    Region Stored() { return records->GetRegionData(0); }
    // Compares marker addresses, so two markers of the same kind stay distinct. MakeRegion must
    // have run, because region is null before it.
    bool Holds(InteractableObjectMarkerBase& marker) const {
        const MarkerList& list = region->regionInteractableObjects;
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& held) { return held.Get() == &marker; });
    }

    DrifterWorld d;
    std::shared_ptr<RegionData> table = std::make_shared<RegionData>();
    RegionDataController* records = nullptr;
    RegionController* region = nullptr;
    CompositeInteractableArea* territory = nullptr;
    InteractableAreaHelper* collect = nullptr;
    LootBaseInteractableObjectMarker* lootBase = nullptr;
    int initCount = 0;
    MarkerList initList;
    // Declared after the counter and list its handler writes to. Members are destroyed in reverse
    // order, so the subscription ends while both still exist.
    engine::ScopedSubscription initSub;
    std::vector<std::string> trail;
    // Last on purpose for the same reason: the handlers append to trail, which has to outlive
    // them.
    std::vector<engine::ScopedSubscription> subs;
};

// One spot exists before the region starts and one appears a frame later, and both must end up
// bound. Killing the region's single boss is what captures it. The early spot is made without a
// key and is booked as 10; the late one is given 20.
TEST_F(RegionHire, TheCaptureOpensTheBoundSpotsAndAHireIsBookedIntoTheRecord) {
    Spot early = d.MakeSeated(Table({{0, 10}}));
    auto& boss = Boss(1);
    MakeRegion();
    d.Step();
    Spot late = d.MakeSpot(Table({{0, 10}}), 0, 20); // registers after the region started
    d.StepSeconds(0.2);
    // Stops the test here if a spot is missing, since the next line dereferences the result of
    // Find.
    ASSERT_EQ(region->allRegionHireDrifterTable.Size(), 2u);
    EXPECT_EQ(region->allRegionHireDrifterTable.Find(20)->Get(), late.spot);
    EXPECT_FALSE(early.spot->IsCanHire());
    EXPECT_FALSE(collect->Object().IsActiveSelf()) << "off while the region is the gang's";
    EXPECT_EQ(collect->GetTransform().LocalScale(), glm::vec3(0.0f));
    SpotEvents events(*early.spot);
    // Entering before the capture must raise the refusal event, which shows that the spot reacts
    // to the hero but is still closed.
    d.Enter(early);
    EXPECT_EQ(events.enterCannotHire, 1);
    d.Leave(early);

    // No step follows before the spots are checked, so the capture has to open them within this
    // call.
    Kill(boss);

    EXPECT_TRUE(early.spot->IsCanHire());
    EXPECT_TRUE(late.spot->IsCanHire());
    d.StepSeconds(2.2); // the celebration's second step switches the area on and grows it
    EXPECT_TRUE(collect->Object().IsActiveSelf());
    // Together with the 2.2 s above this is 3.4 s after the kill, by when the scale has grown from
    // 0 to 1.
    d.StepSeconds(1.2);
    EXPECT_NEAR(collect->GetTransform().LocalScale().x, 1.0f, 1.0e-3f);

    // Exactly the price in the spot's table: 10 of resource 0.
    d.Give(0, 10);
    d.Enter(early);
    EXPECT_EQ(events.enterCanHire, 1);
    d.StepSeconds(0.6);
    ASSERT_TRUE(d.buy->Click());

    // The number booked is the spot's key, which happens to equal the price of 10.
    EXPECT_EQ(region->HiredRegionDrifter(), std::vector<int>{10});
    EXPECT_EQ(Stored().hiredRegionDrifter, std::vector<int>{10}) << "saved on the hire";
    ASSERT_EQ(region->hiredRegionDrifterCharactersForAttack.size(), 1u);
    EXPECT_EQ(region->hiredRegionDrifterCharactersForAttack[0].Get(), early.worker);
    EXPECT_EQ(early.worker->bandType, AICharacterController::HiredDrifterBand);
    // A second report of the same spot books nothing twice.
    early.spot->OnHired.Raise(*early.spot);
    EXPECT_EQ(region->HiredRegionDrifter().size(), 1u);
}

// The record already lists key 10, so the first spot is restored as hired while the spot with key
// 20 stays for hire. Only the result of the hire is rebuilt: no hire event and no analytics call
// may come from it.
TEST_F(RegionHire, ASpotHiredInAnEarlierVisitIsShownWorkingWithoutTheHireFlow) {
    StoreRecord(true, {10});
    Spot hired = d.MakeSpot(Table({{0, 10}}));
    Spot open = d.MakeSpot(Table({{0, 10}}), 0, 20);
    SpotEvents events(*hired.spot);
    MakeRegion();
    d.Step();
    // The character joins the attack list within the first frame, while the spot's root is hidden
    // later. The two checks after one step pin that gap.
    ASSERT_EQ(region->hiredRegionDrifterCharactersForAttack.size(), 1u) << "at once";
    EXPECT_TRUE(hired.root->IsActiveSelf()) << "shown 0.1 s after the binding";

    d.StepSeconds(0.25);

    EXPECT_FALSE(hired.root->IsActiveSelf());
    EXPECT_TRUE(hired.worker->Object().IsActiveInScene());
    EXPECT_EQ(hired.worker->bandType, AICharacterController::HiredDrifterBand);
    EXPECT_TRUE(open.spot->IsCanHire()) << "the player's region opens its other spots";
    EXPECT_TRUE(open.root->IsActiveSelf());
    EXPECT_EQ(events.hired, 0);
    EXPECT_TRUE(DrifterWorld::Calls("region_drifter_hired").empty());
    // The earlier hire is not listened to again: a stray report books nothing twice.
    hired.spot->OnHired.Raise(*hired.spot);
    EXPECT_EQ(region->HiredRegionDrifter(), std::vector<int>{10});
    EXPECT_EQ(region->hiredRegionDrifterCharactersForAttack.size(), 1u);
}

// The list is handed out some time between the first frame and 0.15 s later, and holds just the
// loot base because nothing else has entered by then.
TEST_F(RegionHire, TheRegionHandsItsMarkersOutOnceAndKeepsOnlyCharactersThatLeave) {
    MakeRegion();
    d.Step();
    EXPECT_EQ(initCount, 0);
    d.StepSeconds(0.15);
    ASSERT_EQ(initCount, 1);
    ASSERT_EQ(initList.size(), 1u);
    EXPECT_EQ(initList[0].Get(), lootBase);
    EXPECT_TRUE(lootBase->IsCanInteractable());

    engine::SceneObject& canObject = engine::SceneObject::Create("Can");
    auto& can = canObject.Add<ItemInteractableObjectMarker>();
    engine::SceneObject& gangObject = engine::SceneObject::Create("Gang member");
    auto& gang = gangObject.Add<CharacterInteractableObjectMarker>();
    // The can is reported twice. With the loot base already held, the list must grow from 1 to 3,
    // not 4.
    for (InteractableObjectMarkerBase* marker :
         {static_cast<InteractableObjectMarkerBase*>(&can),
          static_cast<InteractableObjectMarkerBase*>(&gang),
          static_cast<InteractableObjectMarkerBase*>(&can)}) {
        territory->OnObjectAdd.Raise(*marker);
    }
    EXPECT_EQ(region->regionInteractableObjects.size(), 3u) << "each marker once";
    territory->OnObjectRemove.Raise(can);
    territory->OnObjectRemove.Raise(gang);
    EXPECT_FALSE(Holds(can)) << "items leave the list";
    EXPECT_TRUE(Holds(gang)) << "other kinds stay";
    EXPECT_TRUE(Holds(*lootBase));
    d.StepSeconds(1.0);
    EXPECT_EQ(initCount, 1) << "raised once";
}

// Each case has two bosses and the same three moves: enter, leave, enter again. What differs is
// the stored record, which decides between an analytics report, the panel or neither.
TEST_F(RegionHire, TheHerosEntryReportsTheRegionAndOpensThePanelOfAPartlyBeatenOne) {
    struct Case {
        std::string name;
        bool player;
        std::vector<int> killed;
        std::size_t started;
        std::vector<std::string> trail;
    };
    // With no boss dead, both entries are reported, hence 2, and no panel opens. With one of two
    // dead, the start itself gives the first "enter 2/1", the first entry adds nothing, leaving
    // gives "exit" and the second entry opens the panel again. The player's region does neither.
    const std::vector<Case> cases = {
        {"untouched", false, {}, 2, {}},
        {"partly beaten", false, {1}, 0, {"enter 2/1", "exit", "enter 2/1"}},
        {"the player's", true, {1, 2}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRecord(c.player, {}, c.killed);
        auto& first = Boss(1);
        auto& second = Boss(2);
        // Cleared before the region is made, because the panel opened at its start belongs to the
        // expected trail. Analytics are cleared after the start instead, so just the entries are
        // counted.
        trail.clear();
        MakeRegion();
        d.Step();
        sdk::ClearAnalytics();
        InteractableObjectMarkerBase& hero = *d.w.rig->marker;

        territory->OnObjectAdd.Raise(hero);
        territory->OnObjectRemove.Raise(hero);
        territory->OnObjectAdd.Raise(hero);

        EXPECT_EQ(trail, c.trail) << "the panel opened at start stays open on entry";
        // Each entry of an untouched region is reported.
        EXPECT_EQ(DrifterWorld::Calls("region_started").size(), c.started);
        // Region and bosses go before the next case builds new ones of the same types, and the
        // step lets the world run a frame without them. Leftover bosses could otherwise disturb
        // the next case's figures.
        engine::Destroy(region->Object());
        engine::Destroy(first.Object());
        engine::Destroy(second.Object());
        d.Step();
    }
}

} // namespace
} // namespace game_tests
