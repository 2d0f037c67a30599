// Trash cans given data outside what content means: drop counts past the limit (a mistyped remote
// multiplier), damage built up beyond what one hit covers, and drop tables without a positive
// weight. Each gets a warning and a can that still works.

#include "tests/game/interaction/TrashWorld.h"

#include "game/player/drops/ResourceDropCounter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace game_tests {
namespace {

struct LimitCase {
    const char* name;
    std::string remote;
    int dropCount;
    bool isRemoteDropMultiplayer;
    int used;
    bool warned;
};

TEST(TrashCanLimits, ADropCountPastTheLimitIsCutAndEveryHitEnds) {
    const std::vector<LimitCase> table = {
        // Without the limit one drop's portion of damage is below a float step of the damage,
        // and subtracting it never ends the hit.
        {"a huge remote multiplier", R"({"dropMultiplayer":100000000})", 3, true,
         TrashCan::maxDropCount, true},
        {"the can's own count", "", 5000, false, TrashCan::maxDropCount, true},
        {"exactly the limit", R"({"dropMultiplayer":40})", 25, true, TrashCan::maxDropCount, false},
    };
    for (const LimitCase& c : table) {
        for (const float hit : {30.0f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << c.name << ", hits of " << hit);
            TrashWorld w(c.remote);
            TrashCanOptions options;
            options.dropCount = c.dropCount;
            options.isRemoteDropMultiplayer = c.isRemoteDropMultiplayer;
            TrashCanParts can = w.Can(options);
            EXPECT_EQ(w.log.Count(engine::LogLevel::Warning, "drops per full can"),
                      c.warned ? 1u : 0u);
            w.log.Clear();
            EXPECT_EQ(can.table->dropCount, c.dropCount) << "the shared table is never written";
            if (c.isRemoteDropMultiplayer) {
                EXPECT_EQ(can.can->DropTableData()->dropCount, c.used) << "the copy tells it";
            }
            EXPECT_FLOAT_EQ(can.can->DropEveryHP(), 30.0f / static_cast<float>(c.used));

            InventoryDataHolder& looter = w.Character("Looter");
            int hits = 0;
            while (!can.can->IsEmpty() && hits < 40) {
                w.Hit(can, looter.Object(), hit);
                ++hits;
            }
            EXPECT_TRUE(can.can->IsEmpty());
            EXPECT_EQ(TrashWorld::Held(looter), c.used) << "the whole can, exactly";
        }
    }
}

TEST(TrashCanLimits, AHitTakesAtMostAFullCanAndOneDropOfDamageBuiltUp) {
    // A can that drops nothing keeps its damage until it is full again; partly healed and hit
    // again, it holds more than a full can's worth. Switched to dropping, one hit takes at most
    // dropCount + 1 drops of it and leaves the rest.
    TrashWorld w;
    TrashCanOptions options;
    options.isDropTrash = false;
    TrashCanParts can = w.Can(options); // 30 HP, 3 drops: 10 damage each
    InventoryDataHolder& looter = w.Character("Looter");
    w.Hit(can, looter.Object(), 29.0f);
    int rounds = 0;
    while (can.can->ReceivedDamage() < 49.5f && rounds < 5) {
        w.StepSeconds(9.5); // 8 s of wait, then 15 HP healed: never full
        ASSERT_FALSE(can.can->IsFull());
        w.Hit(can, looter.Object(), can.HitPoints() - 1.0f);
        ++rounds;
    }
    ASSERT_GE(can.can->ReceivedDamage(), 49.5f);
    const float waiting = can.can->ReceivedDamage();

    can.can->isDropTrash = true;
    int items = 0;
    can.can->OnOneItemCollect.Subscribe([&items] { ++items; });
    w.Hit(can, looter.Object(), 1.0f);
    EXPECT_EQ(items, 4);
    EXPECT_EQ(TrashWorld::Held(looter), 4);
    EXPECT_NEAR(can.can->ReceivedDamage(), waiting + 1.0f - 40.0f, 1e-3f);
    EXPECT_EQ(w.log.Count(engine::LogLevel::Warning, "more than a hit can cover"), 1u);
    w.log.Clear();
}

struct WeightCase {
    const char* name;
    std::vector<DropItemsChance> rows;
    int expectedType; // 0: nothing drops
};

TEST(TrashCanLimits, ATableWithoutAPositiveWeightDropsNothing) {
    const std::vector<WeightCase> table = {
        {"a zero weight", {{1, 0.0f}}, 0},
        {"no rows", {}, 0},
        {"negative and not a number",
         {{1, -2.0f}, {2, std::numeric_limits<float>::quiet_NaN()}},
         0},
        {"one positive row is enough", {{1, 0.0f}, {2, 0.5f}}, 2},
    };
    for (const WeightCase& c : table) {
        SCOPED_TRACE(c.name);
        TrashWorld w;
        TrashCanOptions options;
        options.rows = c.rows;
        TrashCanParts can = w.Can(options);
        EXPECT_EQ(w.log.Count(engine::LogLevel::Warning, "no row with a positive weight"),
                  c.expectedType == 0 ? 1u : 0u);
        w.log.Clear();

        InventoryDataHolder& hero = w.Hero();
        int items = 0;
        int collected = 0;
        can.can->OnOneItemCollect.Subscribe([&items] { ++items; });
        can.can->OnCollectedByPlayer.Subscribe(
            [&collected](int, int amount, PlayerController*) { collected += amount; });
        w.Hit(can, hero.Object(), 10.0f);
        w.Hit(can, hero.Object(), 20.0f);
        EXPECT_TRUE(can.can->IsEmpty()) << "hittable and emptied all the same";
        const int expected = c.expectedType == 0 ? 0 : 3;
        EXPECT_EQ(items, expected);
        EXPECT_EQ(collected, expected);
        EXPECT_EQ(TrashWorld::Held(hero), expected);
        EXPECT_EQ(hero.GetResource(0), 0) << "never resource 0";
        EXPECT_EQ(can.can->DropCounter(0), nullptr);
        if (c.expectedType != 0) {
            EXPECT_EQ(hero.GetResource(c.expectedType), 3);
        }
    }
}

} // namespace
} // namespace game_tests
