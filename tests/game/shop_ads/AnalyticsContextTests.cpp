// The analytics reporter's context texts (the short context with the perk and the region it
// reads, the full context with the hero's inventory, the download contexts, the
// rewarded-resources text), the events that carry them, and the rewarded-stack record.

#include "tests/support/game/AnalyticsTestWorld.h"

#include "engine/core/Log.h"
#include "game/foundation/save/SaveLoadSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace game_tests {
namespace {

using engine::Json;
using Region = RegionDataController::RegionPartData;

class AnalyticsContext : public ::testing::Test {
protected:
    static Region MakeRegion(int type, int location, std::vector<int> killed, int bossCount) {
        Region r;
        r.type = type;
        r.location = location;
        r.killedRegionDefenceBosses = std::move(killed);
        r.regionDefenceBossCount = bossCount;
        return r;
    }
    void StoreRegions(std::vector<Region> list) {
        // The flag marks the migration of older records as already done. Without it the reporter's
        // first read of the regions would run the migration, which stores a list of its own under
        // the same "RegionData" key.
        w.world.Store().SetInt("DataMigratedRegionDataController", 1);
        RegionDataController::RegionSaveData all;
        all.regionDataList = std::move(list);
        SaveLoadSystem::Save("RegionData", all);
    }

    // The reporter isn't started here, so that a test can fill the store before the reporter first
    // reads it.
    AnalyticsTestWorld w;
};

TEST_F(AnalyticsContext, TheContextReportsTheWorldsLocationTicketsPerkCountersAndInventory) {
    w.StartReporter();
    EXPECT_EQ(w.reporter->GetShortContext(), FreshShortContext());
    EXPECT_EQ(w.reporter->GetFullContext(), FreshFullContext());

    // The keys are matched letter for letter, so they must stay exactly as they are stored. These
    // three values are written before the restart, for the new reporter to find them.
    w.world.Store().SetInt("Last selected modifier saev key", 10);
    w.world.Store().SetInt("Region captured count save key", 2);
    w.world.Store().SetInt("Region hired drifter count save key", 4);
    w.Restart();
    // Location and tickets are changed after the restart and still appear in the text, so they are
    // read at the moment the context is built.
    w.scene->curLocationKey = 3;
    w.save->data->rewardTickets.SetValue(5);
    const std::string shortContext =
        R"({"player_level":0,"location_name":"3","location_number":3,"melee_weapon_level":1,)"
        R"("melee_weapon_type":"Usual","perk":"Speed","tickets":5,"regions_captured":2,)"
        R"("drifters_hired":4})";
    EXPECT_EQ(w.reporter->GetShortContext(), shortContext);
    EXPECT_EQ(w.reporter->GetFullContext(),
              shortContext.substr(0, shortContext.size() - 1) + R"(,"7":12,"2":3})")
        << "the hero's inventory in its own order, the type held at 0 left out";
}

TEST_F(AnalyticsContext, ThePerkPairNamesThePerkChosenLast) {
    struct Case {
        std::optional<int> stored; // nothing stored: a fresh install
        std::string perk;          // empty: no pair
        bool warned;
    };
    // Zero and negative numbers mean that no perk was chosen and pass silently, as -7 shows. A
    // positive number outside the known perks, here 5, also leaves the pair out but is logged.
    const std::vector<Case> cases = {
        {std::nullopt, "", false},
        {-1, "", false},
        {0, "", false}, // None is no choice
        {10, "Speed", false},
        {51, "AttackDamageMelee", false},
        {75, "RvExtraDrop", false},
        {5, "", true}, // a number that names no perk
        {-7, "", false},
    };
    for (const Case& c : cases) {
        // The -999 is just a label in the trace for the case with nothing stored; it never reaches
        // the store.
        SCOPED_TRACE(c.stored.value_or(-999));
        if (c.stored) {
            w.world.Store().SetInt("Last selected modifier saev key", *c.stored);
        } else {
            w.world.Store().DeleteKey("Last selected modifier saev key");
        }
        // The capture begins before the reporter is started or restarted, so the warning is
        // counted whether it comes at the start or while a context is built.
        engine::LogCapture log;
        // The first case starts the reporter and the others restart it, so each one works with a
        // reporter that came up after its number was stored.
        AnalyticsController& reporter = w.reporter == nullptr ? w.StartReporter() : w.Restart();
        ContextValues values;
        values.perk = c.perk;
        EXPECT_EQ(reporter.GetShortContext(), ShortContext(values));
        EXPECT_EQ(reporter.GetFullContext(),
                  FullContext(values, AnalyticsTestWorld::HeroHoldsPairs));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "names no perk"), c.warned ? 1u : 0u)
            << "once for both contexts";
    }
}

TEST_F(AnalyticsContext, TheFullContextListsOnlyWhatTheHeroHolds) {
    enum class Hero { AsSetUp, Emptied, WithoutInventory, Gone };
    struct Case {
        const char* name;
        Hero hero;
        std::string pairs;
        const char* warning; // logged once; nullptr: none
        ContextValues values;
    };
    ContextValues unarmed;
    unarmed.melee = {"0", "Usual"};
    const std::vector<Case> cases = {
        {"the world's hero", Hero::AsSetUp, AnalyticsTestWorld::HeroHoldsPairs, nullptr, {}},
        {"the hero gave everything away", Hero::Emptied, "", nullptr, {}},
        {"a hero without an inventory",
         Hero::WithoutInventory,
         "",
         "the hero has no inventory",
         {}},
        // Without a hero there are no weapons either.
        {"no hero", Hero::Gone, "", "the hero is not registered", unarmed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, since an emptied inventory or a destroyed hero would
        // carry over into the next case.
        AnalyticsTestWorld fresh;
        fresh.StartReporter();
        switch (c.hero) {
        case Hero::AsSetUp:
            break;
        case Hero::Emptied:
            // Removes exactly what the hero was given, which leaves each type at 0. Types at 0 are
            // left out of the text, so the inventory adds no pair although it still exists.
            for (auto [type, count] : AnalyticsTestWorld::HeroHolds) {
                fresh.heroInventory->RemoveResource(type, count);
            }
            break;
        case Hero::WithoutInventory:
            // Destroys the inventory component alone and leaves the hero in place; the next case
            // destroys the hero's whole object, and the weapons go with it.
            engine::Destroy(*fresh.heroInventory);
            break;
        case Hero::Gone:
            engine::Destroy(fresh.hero->Object());
            break;
        }
        // One frame lets the destruction take effect. The log capture starts after it, so messages
        // from the setup aren't counted.
        fresh.world.StepFrames(1);
        engine::LogCapture log;
        EXPECT_EQ(fresh.reporter->GetFullContext(), FullContext(c.values, c.pairs));
        // The full context is asked for twice and then the short one, so a warning repeated at
        // each call would break the count of one below.
        EXPECT_EQ(fresh.reporter->GetFullContext(), FullContext(c.values, c.pairs));
        EXPECT_EQ(fresh.reporter->GetShortContext(), ShortContext(c.values));
        if (c.warning != nullptr) {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.warning), 1u);
        }
        // Counting the warnings without a text as well makes sure that no other warning came along
        // with the expected one.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warning != nullptr ? 1u : 0u);
    }
}

TEST_F(AnalyticsContext, TheWeaponPairsReportTheWeaponsTheHeroHolds) {
    enum class Hero { Armed, HolderWithoutWeapons, WithoutHolder, Gone };
    struct Case {
        const char* name;
        Hero hero;
        const char* melee; // the demo weapon equipped; nullptr: the holder's own
        const char* ranged;
        // Changes the equipped copy of a weapon: purchase type and level (not below the one held).
        std::optional<std::pair<WeaponPurchaseTypeEnum, float>> meleeAs, rangedAs;
        ContextValues::Weapon expectedMelee;
        std::optional<ContextValues::Weapon> expectedRanged;
        const char* warning; // logged once; nullptr: none
    };
    using enum WeaponPurchaseTypeEnum;
    // A whole level is written without decimals, "2", and others as they are; 2.5 and 3.25 are
    // exact in a float, so their texts carry no rounding digits. A ranged weapon of level 0 counts
    // as none and gives no pair, while a missing melee weapon still gives the pair "0" and
    // "Usual".
    const std::vector<Case> cases = {
        {"the world's hero: the Knife and no ranged weapon",
         Hero::Armed,
         nullptr,
         nullptr,
         {},
         {},
         {"1", "Usual"},
         std::nullopt,
         nullptr},
        {"the Pipe and the Pistol",
         Hero::Armed,
         "Pipe",
         "Pistol",
         {},
         {},
         {"2", "Usual"},
         ContextValues::Weapon{"1", "Usual"},
         nullptr},
        {"unique weapons of levels that are not whole",
         Hero::Armed,
         "Pipe",
         "Pistol",
         std::pair{Uniqe, 2.5f},
         std::pair{Uniqe, 3.25f},
         {"2.5", "Uniqe"},
         ContextValues::Weapon{"3.25", "Uniqe"},
         nullptr},
        {"a ranged weapon at level 0",
         Hero::Armed,
         "Pipe",
         "Pistol",
         {},
         std::pair{Uniqe, 0.0f},
         {"2", "Usual"},
         std::nullopt,
         nullptr},
        {"a holder without weapons",
         Hero::HolderWithoutWeapons,
         nullptr,
         nullptr,
         {},
         {},
         {"0", "Usual"},
         std::nullopt,
         nullptr},
        {"a hero without a holder",
         Hero::WithoutHolder,
         nullptr,
         nullptr,
         {},
         {},
         {"0", "Usual"},
         std::nullopt,
         "the hero has no weapon holder"},
        {"no hero",
         Hero::Gone,
         nullptr,
         nullptr,
         {},
         {},
         {"0", "Usual"},
         std::nullopt,
         "the hero is not registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsTestWorld fresh;
        // Taken away before the reporter's world starts running, so the holder never has a melee
        // weapon to equip in this case.
        if (c.hero == Hero::HolderWithoutWeapons) {
            fresh.heroWeapons->defaulPlayerMeleeWeapon = nullptr;
        }
        fresh.StartReporter();
        if (c.melee != nullptr) {
            auto melee = fresh.Weapon<MelleeWeaponStats>(c.melee);
            if (c.meleeAs) {
                // The loaded weapon is shared, so the changes go to a copy. The tie then assigns
                // both fields from the pair in its order, purchase type first and level second.
                melee = std::make_shared<MelleeWeaponStats>(*melee);
                std::tie(melee->weaponPurchaseType, melee->weaponLevel) = *c.meleeAs;
            }
            fresh.heroWeapons->ChangeMeleeWeaponStats(melee);
            // Makes sure that the holder accepted the weapon. If it kept the former one, for
            // instance because the new level was lower, the context would be compared with the
            // wrong weapon.
            ASSERT_EQ(fresh.heroWeapons->CurMelleeWeapon(), melee.get());
        }
        if (c.ranged != nullptr) {
            auto ranged = fresh.Weapon<RangeWeaponStats>(c.ranged);
            if (c.rangedAs) {
                ranged = std::make_shared<RangeWeaponStats>(*ranged);
                std::tie(ranged->weaponPurchaseType, ranged->weaponLevel) = *c.rangedAs;
            }
            fresh.heroWeapons->ChangeRangeWeaponStats(ranged);
            ASSERT_EQ(fresh.heroWeapons->CurRangeWeapon(), ranged.get());
        }
        if (c.hero == Hero::WithoutHolder) {
            // Destroyed after the weapons were dealt with, and the component alone, so the hero
            // keeps his inventory and the full context still lists it.
            engine::Destroy(*fresh.heroWeapons);
        } else if (c.hero == Hero::Gone) {
            engine::Destroy(fresh.hero->Object());
        }
        fresh.world.StepFrames(1);
        engine::LogCapture log;
        ContextValues values;
        values.melee = c.expectedMelee;
        values.ranged = c.expectedRanged;
        EXPECT_EQ(fresh.reporter->GetShortContext(), ShortContext(values));
        // The inventory goes with the hero's object, so its pairs are missing in that case alone;
        // a lost weapon or holder doesn't touch them.
        const std::string pairs = c.hero == Hero::Gone ? "" : AnalyticsTestWorld::HeroHoldsPairs;
        EXPECT_EQ(fresh.reporter->GetFullContext(), FullContext(values, pairs));
        if (c.warning != nullptr) {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.warning), 1u) << "once for both";
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warning != nullptr ? 1u : 0u);
    }
}

TEST_F(AnalyticsContext, TheRegionPairsFollowTheRecordOfTheRegionEnteredLast) {
    using Expected = ContextValues::Region;
    struct Case {
        int lastEntered; // -1: nothing stored
        std::optional<Expected> region;
    };
    // The progress is the number of killed bosses over the record's boss count: {5, 6} of 3 gives
    // "2/3". Two records have type 20 and the first one is used; the second would give "0/9".
    const std::vector<Case> cases = {
        {-1, std::nullopt},
        {30, std::nullopt}, // no record of that type
        {20, Expected{2, 20, "2/3"}},
        {10, Expected{1, 10, "0/4"}},
        // A record whose type the region list lacks is number 0.
        {40, Expected{0, 40, "1/1"}},
    };
    // The record is looked up by type and not by location: the world stands at location 2 in all
    // cases, yet the stored 20 leads to the record whose location is 3.
    StoreRegions({MakeRegion(10, 2, {}, 4), MakeRegion(20, 3, {5, 6}, 3), MakeRegion(20, 4, {}, 9),
                  MakeRegion(40, 5, {7}, 1)});
    for (const Case& c : cases) {
        if (c.lastEntered == -1) {
            w.world.Store().DeleteKey("Last entered region save key");
        } else {
            w.world.Store().SetInt("Last entered region save key", c.lastEntered);
        }
        AnalyticsController& reporter = w.reporter == nullptr ? w.StartReporter() : w.Restart();
        // Set again in each round after the start or restart, so the location pairs are the same
        // throughout and just the region pairs vary.
        w.scene->curLocationKey = 2;
        ContextValues values;
        values.location = 2;
        values.region = c.region;
        EXPECT_EQ(reporter.GetShortContext(), ShortContext(values)) << c.lastEntered;
    }
}

TEST_F(AnalyticsContext, OlderRegionRecordsAreMigratedOnceBeforeTheContextReadsThem) {
    // Each entry names the older record's key, its location and its type: "region_a" becomes a
    // record with location 2 and type 10.
    w.regions->regionMigrateData = {{"region_a", 2, 10}, {"region_b", 3, 20}, {"region_c", 4, 30}};
    w.world.Store().SetString("region_a",
                              R"({"isPlayerRegion":true,"killedRegionDefenceBosses":[1,2]})");
    w.world.Store().SetString("region_c", R"({"killedRegionDefenceBosses":[3]})");
    w.world.Store().SetInt("Last entered region save key", 10);
    w.StartReporter();

    const std::string context = w.reporter->GetShortContext();
    EXPECT_NE(context.find(R"("region_number":1,"region_name":"10",)"), std::string::npos)
        << context;
    // The older record lists two killed bosses and has no boss count, which the migration leaves
    // at 0. The context writes that as "2/0" and divides nothing.
    EXPECT_NE(context.find(R"("boss_killed_progress":"2/0")"), std::string::npos) << context;
    EXPECT_EQ(w.StoredInt("DataMigratedRegionDataController"), 1);

    RegionDataController::RegionSaveData all = w.regions->GetAllRegions();
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(all.regionDataList.size(), 2u) << "region_b has no older record";
    EXPECT_EQ(all.regionDataList[0].uniqueId, "region_a");
    EXPECT_EQ(all.regionDataList[0].location, 2);
    EXPECT_TRUE(all.regionDataList[0].isPlayerRegion);
    EXPECT_EQ(all.regionDataList[1].uniqueId, "region_c");
    EXPECT_EQ(all.regionDataList[1].type, 30);
    EXPECT_EQ(all.regionDataList[1].regionDefenceBossCount, 0);

    // Once only: a later older record is not picked up, and the older texts stay.
    w.world.Store().SetString("region_b", R"({"isPlayerRegion":true})");
    EXPECT_EQ(w.regions->GetAllRegions().regionDataList.size(), 2u);
    EXPECT_TRUE(w.world.Store().HasKey("region_a"));
}

TEST_F(AnalyticsContext, AFreshInstallStoresTheMigrationFlagAndAnEmptyRegionList) {
    // A region is named as entered last, but the fresh list has no record of it, so the context
    // must equal the fresh one, without region pairs.
    w.world.Store().SetInt("Last entered region save key", 10);
    w.StartReporter();
    EXPECT_EQ(w.reporter->GetShortContext(), FreshShortContext());
    EXPECT_EQ(w.StoredInt("DataMigratedRegionDataController"), 1);
    EXPECT_EQ(w.world.Store().GetString("RegionData"), R"({"regionDataList":[]})");
}

AssetBundleAnalyticsData Download() {
    AssetBundleAnalyticsData data;
    data.bundleName = "Location_3";
    data.bundleHash = "9f1c07";
    data.connectionType = "wifi";
    data.availableRam = 1024;
    data.fileSize = 12;
    data.source = "network";
    data.loadTime = 7;
    // The quotation marks inside the reason make the test cover escaping: in the context they have
    // to appear as \" or the text would not be valid JSON.
    data.errorReason = "HTTP/1.1 404 \"Not Found\"";
    return data;
}

TEST_F(AnalyticsContext, DownloadEventsCarryTheirContextInMemberOrder) {
    // The memory is sent as a text, "1024", and the file size as a bare number, 12. The load time
    // isn't among the pairs; it goes as a separate parameter of the event.
    const std::string pairs = R"({"connection_type":"wifi","available_ram":"1024","file_size":12,)"
                              R"("source":"network","bundle_name":"Location_3",)"
                              R"("bundle_hash":"9f1c07")";
    struct Case {
        void (AnalyticsController::*send)(const AssetBundleAnalyticsData&);
        const char* event;
        std::string context;
    };
    // Started and completed carry the same pairs, even though Download also fills in an error
    // reason; the failed event alone adds it, after all the others.
    const std::vector<Case> cases = {
        {&AnalyticsController::LevelBundleLoadStarted, "level_bundle_load_started", pairs + "}"},
        {&AnalyticsController::LevelBundleLoadCompleted, "level_bundle_load_completed",
         pairs + "}"},
        {&AnalyticsController::LevelBundleLoadFailed, "level_bundle_load_failed",
         pairs + R"(,"error_reason":"HTTP/1.1 404 \"Not Found\""})"},
    };
    w.StartReporter();
    for (const Case& c : cases) {
        // The call record is emptied for each case, so exactly one call is expected and index 0 is
        // the one just sent.
        AnalyticsTestWorld::ClearCalls();
        (w.reporter->*c.send)(Download());
        auto calls = AnalyticsTestWorld::Calls();
        ASSERT_EQ(calls.size(), 1u) << c.event;
        EXPECT_EQ(calls[0].operation, "trackEvent");
        // The 7 is the load time set in Download. The short context follows the download context
        // as its own parameter and isn't merged into it.
        EXPECT_EQ(calls[0].parameters, Json::array({c.event, 7, c.context, FreshShortContext()}));
        // Parsing and writing the text again must give the same characters. That also relies on
        // Json keeping the members in their order and adding no spaces.
        EXPECT_EQ(Json::parse(c.context).dump(), c.context) << "valid one-line JSON";
    }
    EXPECT_EQ(Json::parse(w.reporter->GetAssetBundleFailContext(Download()))["error_reason"],
              "HTTP/1.1 404 \"Not Found\"");
}

TEST_F(AnalyticsContext, TheRewardedResourcesTextNamesEachEntryInTheMapsOrder) {
    struct Case {
        std::vector<std::pair<int, int>> entries;
        const char* text;
    };
    // The pairs follow the order in which the entries were set: 2 before 1 gives Stone before
    // Wood. An unknown type isn't dropped but gets an empty name, as type 9 shows.
    const std::vector<Case> cases = {
        {{}, "{}"},
        {{{1, 5}}, R"({"Wood":5})"},
        {{{2, 3}, {1, 5}}, R"({"Stone":3,"Wood":5})"},
        {{{9, 4}}, R"({"":4})"}, // a type the resource list lacks
    };
    w.StartReporter();
    for (const Case& c : cases) {
        AnalyticsController::ResourceAmounts amounts;
        for (auto [type, amount] : c.entries) {
            amounts.Set(type, amount);
        }
        EXPECT_EQ(w.reporter->GetValidResJson(amounts), c.text);
    }
}

TEST_F(AnalyticsContext, RewardTicketSoftOutcomeAndDeathEventsSendTheirParametersAndContext) {
    w.StartReporter();
    // The tickets are set after the start and expected as 4 in every context below, so the events
    // use the current amount and not the one found at the start.
    w.save->data->rewardTickets.SetValue(4);
    const std::string context = FreshShortContext(0, 4);
    AnalyticsController::ResourceAmounts amounts;
    amounts.Set(2, 3);
    amounts.Set(1, 5);

    w.reporter->RewardedResourcesTaken("ad_rewarded_get_resource_stack",
                                       RewardedOfferSource::RVPack, amounts);
    w.reporter->RewardedForTicketsTaken(RewardedOfferSource::LocationPack, amounts);
    w.reporter->TicketOutcome(1, 4, "ad_rewarded_continueplaying");
    w.reporter->SoftOutcome(30, 120, "blocker_gate");
    w.reporter->PlayerDeath(EnemyKillType::Boss, "Big Joe");
    w.reporter->PlayerDeath(EnemyKillType::Usual, "");
    w.reporter->Kill(EnemyKillType::Boss, "Big Joe");
    w.reporter->Kill(EnemyKillType::Usual, "");
    w.reporter->SendAppLoaded();

    const std::string res = R"({"Stone":3,"Wood":5})";
    // Each event has its own parameter order. The offer sources go out as numbers, 1 for RVPack
    // and 3 for LocationPack, while the enemy kinds go out as names. An empty enemy name is still
    // sent, so the parameters after it keep their places, and the last event has no parameters,
    // not even the context.
    const std::vector<std::pair<std::string, Json>> expected = {
        {"trackEvent", Json::array({"ad_rewarded_get_resource_stack", 1, res, context})},
        {"trackEvent", Json::array({"rewarded_for_tickets_taken", 3, res, context})},
        {"trackEvent",
         Json::array({"tickets_outcome", 1, 4, "ad_rewarded_continueplaying", context})},
        {"trackSoftOutcome", Json::array({30, 120, "blocker_gate", context})},
        {"trackTagEvent", Json::array({"death", "Boss", 0, 0, 0, "Big Joe", context})},
        {"trackTagEvent", Json::array({"death", "Usual", 0, 0, 0, "", context})},
        {"trackTagEvent", Json::array({"kill", "Boss", 0, 0, 0, "Big Joe", context})},
        {"trackTagEvent", Json::array({"kill", "Usual", 0, 0, 0, "", context})},
        {"trackApplicationLoaded", Json::array()},
    };
    auto calls = AnalyticsTestWorld::Calls();
    // Both lists are walked with one index, so a difference in length has to end the test here,
    // before the loop reads past the shorter one.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].operation, expected[i].first) << i;
        EXPECT_EQ(calls[i].parameters, expected[i].second) << i;
    }
}

TEST_F(AnalyticsContext, TheRewardedStackRecordKeepsItsRowsAcrossARestart) {
    w.StartReporter();
    EXPECT_TRUE(w.reporter->resourceStackCollectedCount.Empty()) << "no record yet";
    // Level 3 is set before level 0 on purpose: the saved rows must follow the order of setting
    // and not the order of the levels.
    w.reporter->resourceStackCollectedCount.Set(ResourceStackType::Lvl_3, 2);
    w.reporter->resourceStackCollectedCount.Set(ResourceStackType::Lvl_0, 1);
    // The explicit save writes the record to the store, which is what carries the rows over to the
    // reporter made by the restart.
    w.reporter->SaveResourceStackCollectedCount();
    EXPECT_EQ(w.world.Store().GetString("Resource stack count save key"),
              R"({"savedResourceStackCollectedCountParts":[{"resourceStack":3,"collectedCount":2},)"
              R"({"resourceStack":0,"collectedCount":1}]})");

    w.Restart();
    // The rows are copied into a vector, so the comparison covers their order as well as their
    // counts.
    std::vector<std::pair<ResourceStackType, int>> loaded(
        w.reporter->resourceStackCollectedCount.begin(),
        w.reporter->resourceStackCollectedCount.end());
    EXPECT_EQ(loaded, (std::vector<std::pair<ResourceStackType, int>>{
                          {ResourceStackType::Lvl_3, 2}, {ResourceStackType::Lvl_0, 1}}));
}

TEST_F(AnalyticsContext, ALaterRowOfTheSameLevelWinsWhenTheRecordIsLoaded) {
    // Level 5 comes twice, with 1 and then 6. The later count replaces the earlier one, but the
    // row keeps its first place, so the result is 5 with 6 and then 2 with 4; the counts aren't
    // added up to 7.
    w.world.Store().SetString(
        "Resource stack count save key",
        R"({"savedResourceStackCollectedCountParts":[{"resourceStack":5,"collectedCount":1},)"
        R"({"resourceStack":2,"collectedCount":4},{"resourceStack":5,"collectedCount":6}]})");
    w.StartReporter();
    std::vector<std::pair<ResourceStackType, int>> loaded(
        w.reporter->resourceStackCollectedCount.begin(),
        w.reporter->resourceStackCollectedCount.end());
    EXPECT_EQ(loaded, (std::vector<std::pair<ResourceStackType, int>>{
                          {ResourceStackType::Lvl_5, 6}, {ResourceStackType::Lvl_2, 4}}));
}

} // namespace
} // namespace game_tests
