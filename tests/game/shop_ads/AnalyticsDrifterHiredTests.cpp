// The region reports: the drifter hire (its tag, region position, hire count and price text, and
// the stored hire count) and the attack on a region.

#include "game/regions/attacks/RegionAttackController.h"
#include "tests/support/game/AnalyticsTestWorld.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using engine::Json;
using game_tests::AnalyticsTestWorld;

// Drives the reporter's two region events against a recorded SDK and checks each report by
// parameter position. Price builds the price map in the order its rows are given, which the
// expected price text depends on. Both tests start a reporter, clear the recorded calls, fire one
// event and read back what was sent, so the clearing has to come right before the event.
AnalyticsController::ResourceAmounts Price(std::initializer_list<std::pair<int, int>> rows) {
    AnalyticsController::ResourceAmounts amounts;
    for (auto [type, count] : rows) {
        amounts.Set(type, count);
    }
    return amounts;
}

TEST(AnalyticsDrifterHired, TheReportNamesTheRegionCountsTheHireAndWritesThePrice) {
    AnalyticsTestWorld w;
    // Seeded before the reporter starts, so the first reported hire is number 3, not 1.
    w.world.Store().SetInt(AnalyticsController::RegionHiredDrifterCountKey, 2);
    w.StartReporter();
    struct Case {
        const char* name;
        int regionType;
        AnalyticsController::ResourceAmounts price;
        const char* tag;
        int position;
        int count;
        const char* priceText;
    };
    const Case cases[] = {
        {"two resources in the price's order", 20, Price({{2, 3}, {1, 5}}), "Market", 2, 3,
         "{'Stone':3, 'Wood':5}"},
        {"the first region, one resource", 10, Price({{1, 40}}), "Docks", 1, 4, "{'Wood':40}"},
        {"a type and a region the key lists lack", 99, Price({{7, 1}}), "", 0, 5, "{'':1}"},
        {"no price", 10, Price({}), "Docks", 1, 6, "{}"},
    };
    // One reporter serves all rows, so the counts build on each other: 2 stored, then 3, 4, 5, 6.
    // Adding or moving a row shifts the later expected counts and the 7 checked after the restart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsTestWorld::ClearCalls();
        w.reporter->RegionDrifterHired(c.regionType, 77, c.price);
        const auto calls = AnalyticsTestWorld::Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].operation, "trackTagEvent");
        const Json& p = calls[0].parameters;
        ASSERT_EQ(p.size(), 7u) << p.dump();
        EXPECT_EQ(p[0], "region_drifter_hired");
        EXPECT_EQ(p[1], c.tag);
        EXPECT_EQ(p[2], c.position);
        EXPECT_EQ(p[3], c.count);
        EXPECT_EQ(p[4], 0);
        EXPECT_EQ(p[5], c.priceText);
        // The context already counts this hire; the drifter type is sent nowhere.
        const std::string context = p[6].get<std::string>();
        EXPECT_NE(context.find("\"drifters_hired\":" + std::to_string(c.count)), std::string::npos)
            << context;
        // Searches the whole serialized list, context included, so no other value in a report may
        // contain the digits 77.
        EXPECT_EQ(p.dump().find("77"), std::string::npos);
        EXPECT_EQ(w.StoredInt(AnalyticsController::RegionHiredDrifterCountKey), c.count);
    }
    // The count survives a restart.
    w.Restart();
    AnalyticsTestWorld::ClearCalls();
    w.reporter->RegionDrifterHired(10, 0, Price({}));
    EXPECT_EQ(AnalyticsTestWorld::Calls().at(0).parameters[3], 7);
}

TEST(AnalyticsRegionAttacked, TheReportNamesTheAttackedRegionsPositionWithoutPlusOne) {
    AnalyticsTestWorld w;
    w.StartReporter();
    // Without the attack service nothing is sent.
    AnalyticsTestWorld::ClearCalls();
    w.reporter->RegionAttacked();
    EXPECT_TRUE(AnalyticsTestWorld::Calls().empty());

    // Registered only after the reporter has started and has already failed to find it once, so
    // the service must be looked up at report time; a result cached at start would fail here.
    auto& attacks =
        engine::SceneObject::Create("RegionAttackController").Add<RegionAttackController>();
    Singleton::AddSingleton(attacks);
    struct Case {
        int regionType;
        int position;
    };
    // Positions count from zero here, with -1 for an unlisted region. The hire report gives the
    // same three types 1, 2 and 0.
    for (const Case& c : {Case{10, 0}, Case{20, 1}, Case{99, -1}}) {
        SCOPED_TRACE(c.regionType);
        attacks.CurAttackRegion = {c.regionType, 2};
        AnalyticsTestWorld::ClearCalls();
        w.reporter->RegionAttacked();
        const auto calls = AnalyticsTestWorld::Calls();
        ASSERT_EQ(calls.size(), 1u);
        const Json& p = calls[0].parameters;
        EXPECT_EQ(p[0], "region_attacked");
        EXPECT_EQ(p[1], c.position);
        EXPECT_EQ(p[2], std::to_string(c.regionType));
    }
}

} // namespace
