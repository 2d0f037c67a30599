// The registries of the loaded location's region components: defence bosses (and hire spots)
// keyed by region type and drifter type, announced once, weak, and cleared of destroyed entries.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/Damagable.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/records/RegionDataController.h"
#include "game/regions/records/RegionDefenceBossHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace game_tests {
namespace {

// Every boss here goes through the same path: its helper wakes, registers with the records found
// through Singleton, and the records raise the event that fills announced.
class DefenceRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        records = &engine::SceneObject::Create("RegionDataController").Add<RegionDataController>();
        // Must come before the first Boss call, since a helper registers as soon as it wakes. The
        // subscription below is made here for the same reason: a later one would miss
        // announcements.
        Singleton::AddSingleton(*records);
        token = records->OnRegisteredDefenceDrifter.Subscribe(
            [this](int region, int drifter, RegionDefenceBossHelper& helper) {
                announced.emplace_back(region, drifter, &helper);
            });
    }
    // The handler captures this, so it is removed while the fixture's members still exist.
    void TearDown() override { records->OnRegisteredDefenceDrifter.Unsubscribe(token); }

    // A boss object whose helper wakes, and so registers, at once.
    RegionDefenceBossHelper& Boss(const std::string& name, int region, int drifter) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        // Switched off before the helper is added, because on a live object the helper would wake
        // inside Add and register before its region and drifter types are set.
        object.SetActive(false);
        auto& helper = object.Add<RegionDefenceBossHelper>();
        helper.regionType = region;
        helper.drifterType = drifter;
        object.SetActive(true);
        return helper;
    }
    // Returns the drifter types of a region in listed order and checks on the way that no entry
    // has a null helper, as a destroyed boss left in the list could have.
    std::vector<int> Listed(int region) {
        std::vector<int> drifters;
        for (const auto& [drifter, helper] : records->GetAllRegionDefenceDrifter(region)) {
            EXPECT_NE(helper, nullptr);
            drifters.push_back(drifter);
        }
        return drifters;
    }

    GameTestWorld world;
    RegionDataController* records = nullptr;
    engine::EventToken token;
    // Plain addresses, kept for comparison. They do not keep a helper alive, so do not follow one
    // after its boss is destroyed.
    std::vector<std::tuple<int, int, RegionDefenceBossHelper*>> announced;
};

TEST_F(DefenceRegistry, EachBossIsAnnouncedAndListedUnderItsRegionInOrder) {
    auto& b = Boss("B", 1, 20);
    auto& a = Boss("A", 1, 10);
    auto& other = Boss("Other", 2, 10);

    // The order is that of registration, 20 before 10, not sorted by type. Drifter type 10 is used
    // in both regions without a clash, because the key is the pair.
    EXPECT_EQ(Listed(1), (std::vector<int>{20, 10}));
    EXPECT_EQ(Listed(2), std::vector<int>{10});
    EXPECT_TRUE(Listed(3).empty());
    using Seen = std::tuple<int, int, RegionDefenceBossHelper*>;
    EXPECT_EQ(announced, (std::vector<Seen>{{1, 20, &b}, {1, 10, &a}, {2, 10, &other}}));
}

TEST_F(DefenceRegistry, ASecondBossOfThePairIsIgnoredWithOneLogLine) {
    auto& first = Boss("First", 1, 10);
    // Created after the first boss, so the count below covers the rejected copy alone.
    engine::LogCapture log;

    Boss("Copy", 1, 10);

    auto listed = records->GetAllRegionDefenceDrifter(1);
    ASSERT_EQ(listed.size(), 1u);
    // The first boss keeps the entry. The copy neither replaces it nor is announced, so announced
    // stays at one.
    EXPECT_EQ(listed[0].second, &first);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "region 1 and drifter type 10"), 1u);
}

TEST_F(DefenceRegistry, DestroyedBossesDropOutAndTheirRegionWithThem) {
    auto& a = Boss("A", 1, 10);
    auto& b = Boss("B", 1, 20);
    Boss("Kept", 2, 10);

    engine::Destroy(a.Object());
    world.StepFrames(1);
    EXPECT_EQ(Listed(1), std::vector<int>{20});

    engine::Destroy(b.Object());
    world.StepFrames(1);
    EXPECT_TRUE(Listed(1).empty());
    // With its last boss gone the region itself is dropped, not left as an empty list, while
    // region 2 is untouched. Listed has already read region 1 by this point, so the order of these
    // checks is part of what is tested.
    EXPECT_FALSE(records->HasDefenceRegion(1));
    EXPECT_TRUE(records->HasDefenceRegion(2));
    // The pair is free again for a boss of a newly loaded location.
    auto& again = Boss("Again", 1, 10);
    EXPECT_EQ(records->GetAllRegionDefenceDrifter(1)[0].second, &again);
}

TEST_F(DefenceRegistry, DisablingABossSwitchesItOffAndSaysSo) {
    auto& boss = Boss("A", 1, 10);
    int disabled = 0;
    // The returned object holds the subscription, so it has to be kept in a variable until
    // DisableBoss has run.
    auto sub = boss.OnBossDisabled.SubscribeScoped([&](RegionDefenceBossHelper& h) {
        EXPECT_EQ(&h, &boss);
        EXPECT_FALSE(h.IsDisabled()); // raised before the switch
        ++disabled;
    });

    boss.DisableBoss();

    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(boss.IsDisabled());
    // The object is switched off, not destroyed, so boss can still be used here.
    EXPECT_FALSE(boss.Object().IsActiveSelf());
}

TEST_F(DefenceRegistry, TheHelperRelaysItsBossesDeathWhicheverWasAddedFirst) {
    struct Case {
        const char* name;
        // The helper goes on an object that is already live, before its boss exists: it wakes at
        // once and finds no boss then.
        bool helperFirst;
    };
    for (const Case& c : {Case{"boss first", false}, Case{"helper first", true}}) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& object = engine::SceneObject::Create(c.name);
        RegionDefenceBossHelper* helper = nullptr;
        if (c.helperFirst) {
            helper = &object.Add<RegionDefenceBossHelper>();
        }
        auto& hp = object.Add<Damagable>();
        auto& boss = object.Add<RegionBossControllerBase>();
        if (!c.helperFirst) {
            helper = &object.Add<RegionDefenceBossHelper>();
        }
        // The helper and the boss need their start before the blow: in the helper-first case the
        // helper found no boss when it woke.
        world.StepFrames(1); // both start
        int deaths = 0;
        auto sub = helper->OnBossDeath.SubscribeScoped([&](RegionDefenceBossHelper& h) {
            EXPECT_EQ(&h, helper);
            ++deaths;
        });

        hp.Damage(1.0e9f, false);

        EXPECT_TRUE(boss.IsDeath());
        // For the helper-first case this shows that the boss was picked up after waking; without
        // it the death would not be relayed.
        EXPECT_EQ(helper->RegionBoss(), &boss);
        EXPECT_EQ(deaths, 1);
        // The object goes before the next pass, whose helper carries the same unset region and
        // drifter types.
        engine::Destroy(object);
        world.StepFrames(1);
    }
}

} // namespace
} // namespace game_tests
