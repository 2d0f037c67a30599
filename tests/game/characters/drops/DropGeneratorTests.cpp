// The weighted pick of the drop generator: shares over many seeded draws, the rounding of the
// weights into tickets, the empty cases, the registered service and the draws from the engine's
// seeded source.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/characters/drops/DropTableData.h"
#include "game/foundation/startup/Singleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace game_tests {
namespace {

DropTableData Table(std::vector<DropItemsChance> rows) {
    DropTableData table;
    table.dropCount = 1;
    table.dropItems = std::move(rows);
    return table;
}

std::map<int, int> Draw(const DropGenerator& generator, const DropTableData& table, int draws) {
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) {
        ++counts[generator.GenerateDrop(table)];
    }
    return counts;
}

class DropGeneratorTest : public ::testing::Test {
protected:
    DropGeneratorTest() { Singleton::AddSingleton(generator); }

    GameTestWorld world;
    DropGenerator& generator = engine::SceneObject::Create("DropGenerator").Add<DropGenerator>();
};

TEST_F(DropGeneratorTest, RowsAreDrawnInProportionToTheirRoundedUpWeights) {
    struct ShareCase {
        const char* name;
        std::vector<DropItemsChance> rows;
        std::map<int, double> shares;
    };
    const std::vector<ShareCase> cases = {
        {"one to three", {{7, 1.0f}, {9, 3.0f}}, {{7, 0.25}, {9, 0.75}}},
        // 0.3 is one ticket and 1.5 two: a third and two thirds.
        {"fractions round up", {{4, 0.3f}, {5, 1.5f}}, {{4, 1.0 / 3.0}, {5, 2.0 / 3.0}}},
        // Zero and negative rows take no tickets; whole weights stay as they are.
        {"no ticket below zero",
         {{2, 0.0f}, {3, 2.0f}, {6, -4.0f}, {8, 2.0f}},
         {{3, 0.5}, {8, 0.5}}},
        // The same type on two rows adds up.
        {"repeated type", {{1, 1.0f}, {2, 2.0f}, {1, 1.0f}}, {{1, 0.5}, {2, 0.5}}},
    };
    constexpr int draws = 40000;
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameRandom().SetSeed(1234);
        const std::map<int, int> counts = Draw(generator, Table(c.rows), draws);
        int seen = 0;
        for (const auto& [type, count] : counts) {
            ASSERT_TRUE(c.shares.count(type)) << "drew type " << type;
            seen += count;
        }
        EXPECT_EQ(seen, draws);
        for (const auto& [type, share] : c.shares) {
            const auto found = counts.find(type);
            const double drawn = found == counts.end() ? 0.0 : found->second / double(draws);
            // Four standard deviations of 40,000 draws at worst (p = 0.5) are 0.01.
            EXPECT_NEAR(drawn, share, 0.01) << "type " << type;
        }
    }
}

TEST(DropGeneratorTickets, WeightsRoundUpAndNothingBelowOrAtZeroCounts) {
    struct TicketCase {
        float weight;
        int tickets;
    };
    const std::vector<TicketCase> cases = {
        {0.3f, 1},
        {1.5f, 2},
        {2.0f, 2},
        {1.0001f, 2},
        {0.0f, 0},
        {-1.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e12f, DropGenerator::maxTicketsPerRow},
        {std::numeric_limits<float>::infinity(), DropGenerator::maxTicketsPerRow},
    };
    for (const TicketCase& c : cases) {
        EXPECT_EQ(DropGenerator::Tickets(c.weight), c.tickets) << c.weight;
    }
}

TEST_F(DropGeneratorTest, ATableWithoutAPositiveWeightDrawsTypeZeroAndNoRandomValue) {
    const std::vector<std::vector<DropItemsChance>> tables = {
        {},
        {{7, 0.0f}},
        {{7, -2.0f}, {9, 0.0f}},
    };
    for (const std::vector<DropItemsChance>& rows : tables) {
        engine::GameRandom().SetSeed(99);
        EXPECT_EQ(generator.GenerateDrop(Table(rows)), 0) << rows.size() << " rows";
        // The source is where an untouched seed leaves it: the next value is the seed's first.
        const float next = engine::GameRandom().Value();
        engine::GameRandom().SetSeed(99);
        EXPECT_EQ(next, engine::GameRandom().Value());
    }
}

TEST_F(DropGeneratorTest, TheSameSeedDrawsTheSameLootAndTheServiceIsRegistered) {
    const DropTableData table = Table({{1, 1.0f}, {2, 1.0f}, {3, 1.0f}, {4, 1.0f}});
    auto run = [&](std::uint64_t seed) {
        engine::GameRandom().SetSeed(seed);
        std::vector<int> drawn;
        for (int i = 0; i < 32; ++i) {
            drawn.push_back(DropGenerator::Instance().GenerateDrop(table));
        }
        return drawn;
    };
    EXPECT_EQ(&DropGenerator::Instance(), &generator);
    const std::vector<int> first = run(5);
    EXPECT_EQ(run(5), first);
    EXPECT_NE(run(6), first);
}

} // namespace
} // namespace game_tests
