// Trash cans turn the damage of hits into drops: the drop count of a full can, the pace of drops
// per hit, who gets them, and the flights that show them.

#include "tests/game/interaction/TrashWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

struct RoundingCase {
    int dropCount;
    float multiplier;
    int expected;
};

TEST(TrashCanDropCount, TheMultipliedCountRoundsHalvesToEvenAndIsAtLeastOne) {
    // The precision of the product decides the near halves. 25 x 0.1f is exactly 2.5 as a float
    // and goes to 2, while in double it is slightly above and would give 3. 5 x 0.7f is 3.5 as a
    // float and goes to 4, while in double it is slightly below and would give 3.
    const std::vector<RoundingCase> table = {
        {3, 0.1f, 1}, // 0.3 rounds to 0 and is raised to 1
        {5, 1.5f, 8}, // 7.5 to the even 8
        {5, 0.5f, 2}, // 2.5 to the even 2
        {3, 1.0f, 3},
        {7, 2.0f, 14},
        {3, 0.5f, 2},
        {4, 0.0f, 1},
        {0, 3.0f, 1},
        // Decimal multipliers whose float product lands on the half (in double it would miss
        // it by the multiplier's representation error).
        {5, 0.7f, 4},
        {25, 0.1f, 2},
        {45, 0.1f, 4},
        {15, 0.1f, 2},
        {5, 1.1f, 6},
        {25, 0.3f, 8},
        // Not a number, infinite, negative, past INT_MAX.
        {3, std::numeric_limits<float>::quiet_NaN(), 1},
        {3, std::numeric_limits<float>::infinity(), 1},
        {3, -2.0f, 1},
        {3, 1e30f, std::numeric_limits<int>::max()},
    };
    for (const RoundingCase& c : table) {
        SCOPED_TRACE(testing::Message() << c.dropCount << " x " << c.multiplier);
        EXPECT_EQ(TrashCan::MultipliedDropCount(c.dropCount, c.multiplier), c.expected);
    }
}

TEST(TrashCanDropCount, ACanUsesAPrivateCopyAndLeavesTheSharedTableAlone) {
    const std::vector<RoundingCase> table = {{3, 0.1f, 1}, {5, 1.5f, 8}, {5, 0.5f, 2}};
    for (const RoundingCase& c : table) {
        SCOPED_TRACE(testing::Message() << c.dropCount << " x " << c.multiplier);
        TrashWorld w;
        // Set before the can is made, because the can takes its multiplied copy as it starts.
        w.services->trashCanData->dropMultiplayer = c.multiplier;
        TrashCanOptions options;
        options.dropCount = c.dropCount;
        TrashCanParts can = w.Can(options);
        ASSERT_NE(can.can->DropTableData(), nullptr);
        EXPECT_EQ(can.can->DropTableData()->dropCount, c.expected);
        // The portion follows the multiplied count: 5 x 1.5 gives 8 drops, so a can of 30 hit
        // points drops every 3.75.
        EXPECT_FLOAT_EQ(can.can->DropEveryHP(), 30.0f / static_cast<float>(c.expected));
        EXPECT_NE(can.can->DropTableData(), can.table.get());
        EXPECT_EQ(can.table->dropCount, c.dropCount) << "the shared asset keeps its count";
        // Run a second time on purpose. Starting from the already multiplied copy would turn 8
        // into 12.
        can.can->Initialization();
        EXPECT_EQ(can.can->DropTableData()->dropCount, c.expected) << "never multiplied twice";
    }
    TrashWorld w;
    // A factor that would give 9 drops if it were applied, so a count of 3 shows that it was
    // ignored.
    w.services->trashCanData->dropMultiplayer = 3.0f;
    TrashCanOptions own;
    own.isRemoteDropMultiplayer = false;
    TrashCanParts can = w.Can(own);
    EXPECT_EQ(can.can->DropTableData(), can.table.get()) << "a can without the remote factor";
    EXPECT_EQ(can.can->DropTableData()->dropCount, 3);
}

struct PaceCase {
    const char* name;
    std::vector<float> hits;
    std::vector<int> dropsPerHit;
    // Damage kept after the last hit. It is negative when a drop was granted early and is still
    // owed.
    float left;
};

// Two hits of 9 show the bookkeeping. The first reaches 9, grants a drop and takes off the full
// 10, leaving -1. The second brings that to 8, which is below 9, so nothing drops and 8 remain.
TEST(TrashCanDrops, EachHitDropsTheWholePortionsItCoversWithATenthOfTolerance) {
    // maxHP 30 and 3 drops: one drop per 10 damage, granted from 9 on.
    const std::vector<PaceCase> table = {
        {"a hit of 9 drops early", {9.0f}, {1}, -1.0f},
        {"a hit of 25 drops two", {25.0f}, {2}, 5.0f},
        {"the early drop is paid by the next hit", {9.0f, 9.0f}, {1, 0}, 8.0f},
        {"8.9 is short of the tolerance", {8.9f}, {0}, 8.9f},
        {"the whole can at once", {30.0f}, {3}, 0.0f},
    };
    for (const PaceCase& c : table) {
        SCOPED_TRACE(c.name);
        TrashWorld w;
        TrashCanParts can = w.Can();
        InventoryDataHolder& looter = w.Character("Looter");
        int items = 0;
        can.can->OnOneItemCollect.Subscribe([&items] { ++items; });
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            // The count before each hit separates the drops of this hit from those of earlier
            // ones.
            const int before = items;
            w.Hit(can, looter.Object(), c.hits[i]);
            EXPECT_EQ(items - before, c.dropsPerHit[i]) << "hit " << i;
        }
        EXPECT_NEAR(can.can->ReceivedDamage(), c.left, 1e-4f);
        EXPECT_EQ(TrashWorld::Held(looter), items) << "every drop went to the looter";
    }
}

TEST(TrashCanDrops, AFullCanYieldsItsDropCountWhateverTheHits) {
    // The portions here are mostly no multiple of the hit, such as 30 / 7 = 4.29 against hits of
    // 3.3, so the early grants and leftovers have to even out over the whole can.
    const std::vector<std::pair<int, float>> table = {{3, 1.0f}, {3, 7.0f},  {3, 4.5f}, {7, 1.0f},
                                                      {7, 3.3f}, {7, 30.0f}, {12, 0.7f}};
    for (const auto& [dropCount, hit] : table) {
        SCOPED_TRACE(testing::Message() << dropCount << " drops, hits of " << hit);
        TrashWorld w;
        TrashCanOptions options;
        options.dropCount = dropCount;
        TrashCanParts can = w.Can(options);
        InventoryDataHolder& looter = w.Character("Looter");
        int hits = 0;
        // The limit ends the loop if the can never empties. The slowest row, hits of 0.7 on 30 hit
        // points, needs only about 43.
        while (!can.can->IsEmpty() && hits < 200) {
            w.Hit(can, looter.Object(), hit);
            ++hits;
        }
        EXPECT_TRUE(can.can->IsEmpty());
        EXPECT_EQ(TrashWorld::Held(looter), dropCount);
        w.Hit(can, looter.Object(), hit);
        EXPECT_EQ(TrashWorld::Held(looter), dropCount) << "an empty can refuses the hit";
    }
}

TEST(TrashCanDrops, OnlyTheHerosHitsRaiseCollectedByPlayer) {
    TrashWorld w;
    TrashCanOptions options;
    // 60 hit points and 6 drops keep the portion at 10, so each of the three hits of 20 is worth
    // two drops.
    options.maxHP = 60.0f;
    options.dropCount = 6;
    TrashCanParts can = w.Can(options);
    InventoryDataHolder& gangster = w.Character("Gangster");
    InventoryDataHolder& hero = w.Hero();
    std::vector<std::pair<int, int>> collected;
    std::vector<PlayerController*> by;
    // Records type, amount and receiver of every raise, so both the number of raises and their
    // content can be checked.
    can.can->OnCollectedByPlayer.Subscribe([&](int type, int amount, PlayerController* player) {
        collected.emplace_back(type, amount);
        by.push_back(player);
    });

    w.Hit(can, gangster.Object(), 20.0f);
    EXPECT_EQ(gangster.GetResource(1), 2) << "another character fills its own inventory";
    EXPECT_TRUE(collected.empty());

    w.Hit(can, hero.Object(), 20.0f);
    EXPECT_EQ(hero.GetResource(1), 2);
    ASSERT_EQ(collected.size(), 1u) << "one raise per resource type of the hit";
    EXPECT_EQ(collected[0], std::make_pair(1, 2));
    EXPECT_EQ(by[0], hero.Object().Find<PlayerController>());

    // Hits again with the other character after the hero, to show that the can does not remember
    // the hero as its looter.
    w.Hit(can, gangster.Object(), 20.0f);
    EXPECT_EQ(gangster.GetResource(1), 4);
    EXPECT_EQ(collected.size(), 1u) << "not after the hero looted either";
    EXPECT_EQ(hero.GetResource(1), 2);
}

TEST(TrashCanDrops, AHitterWithoutAnInventoryUsesTheDamageUp) {
    TrashWorld w;
    TrashCanParts can = w.Can();
    engine::SceneObject& stone = w.Bare("Falling Stone");
    int items = 0;
    can.can->OnOneItemCollect.Subscribe([&items] { ++items; });
    // Damage is taken off in portions even when nobody can receive the drops: 25 becomes 5, and
    // the two drops are lost rather than saved for the next hitter.
    w.Hit(can, stone, 25.0f);
    EXPECT_EQ(items, 0);
    EXPECT_NEAR(can.can->ReceivedDamage(), 5.0f, 1e-4f) << "two portions used up, 5 remain";
    EXPECT_EQ(can.can->DropCounter(1), nullptr);

    InventoryDataHolder& looter = w.Character("Looter");
    // The can has 5 hit points left, and 5 kept plus 5 new damage make one full portion.
    w.Hit(can, looter.Object(), 5.0f);
    EXPECT_EQ(TrashWorld::Held(looter), 1) << "the rest of the can: only its last drop";
    EXPECT_TRUE(can.can->IsEmpty());
}

TEST(TrashCanDrops, ACanThatDropsNothingKeepsTheDamage) {
    TrashWorld w;
    TrashCanOptions options;
    options.isDropTrash = false;
    TrashCanParts can = w.Can(options);
    InventoryDataHolder& looter = w.Character("Looter");
    w.Hit(can, looter.Object(), 25.0f);
    EXPECT_EQ(TrashWorld::Held(looter), 0);
    // Unlike the hitter without an inventory, a can with drops switched off takes no portions
    // away, so all 25 remain.
    EXPECT_FLOAT_EQ(can.can->ReceivedDamage(), 25.0f);
}

TEST(TrashCanDrops, AHitFliesAtMostFiveIconsPerTypeAndPaysEverything) {
    TrashWorld w;
    TrashCanOptions options;
    options.dropCount = 12;
    // Equal weights make the split random, but 12 drops over two types put at least 6 on one of
    // them, so the limit of five icons is always put to the test.
    options.rows = {{1, 1.0f}, {2, 1.0f}};
    TrashCanParts can = w.Can(options);
    InventoryDataHolder& looter = w.Character("Looter", {8.0f, 0.0f, 0.0f});
    w.Hit(can, looter.Object(), 30.0f);
    const int first = looter.GetResource(1);
    const int second = looter.GetResource(2);
    EXPECT_EQ(first + second, 12) << "paid at once, before any flight lands";
    ASSERT_GT(std::max(first, second), 5) << "more than five of one type";
    // Icons take off and land at different times, so the largest number seen in any frame is
    // compared.
    int most1 = 0, most2 = 0;
    for (int frame = 0; frame < 120; ++frame) {
        most1 = std::max(most1, w.services->Flying(1));
        most2 = std::max(most2, w.services->Flying(2));
        w.Step();
    }
    // A type with fewer than five drops shows one icon for each, one with more shows five. The
    // inventory was already paid in full above.
    EXPECT_EQ(most1, std::min(first, 5));
    EXPECT_EQ(most2, std::min(second, 5));
}

} // namespace
} // namespace game_tests
