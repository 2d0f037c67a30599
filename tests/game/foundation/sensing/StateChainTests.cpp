// The chain's target choice: the hero's and the enemies' kind and band filters, ties at equal
// distance, and what the last state of a chain answers.

#include "tests/game/foundation/sensing/StateChainTestSupport.h"

#include "engine/core/Engine.h"

namespace chain_tests {
namespace {

using Check = StateDataCheckType;

// One evaluation of a chain: the markers its first state sees, the two settings the enemies' item
// filter depends on, and the expected answer. An empty target alone means the chain went on to the
// fallback; together with targetPairIsNone it means the first state was chosen but carries no
// marker.
struct FilterCase {
    const char* name;
    Check check;
    // The braces below give name, kind, x, band, resource and usable, in that order. What is left
    // out takes its default, so an item without a band has band 2.
    std::vector<MarkerSpec> markers;
    bool onlyIdleIncome;
    int location;
    // The marker the chosen state targets; "" when the chain passes to the fallback.
    std::string target;
    // The chosen first state carries its target pair with a none value (kinds the owner does not
    // filter, whose first marker is not of the check type's class).
    bool targetPairIsNone = false;
};

class FilterTest : public ChainTest {
protected:
    // Chain: probe (the case's check) -> fallback probe. Returns the chosen state.
    void Run(const FilterCase& c, bool heroOwner, int band) {
        SCOPED_TRACE(c.name);
        // Both settings are written for each case before the chain is evaluated, so no case
        // depends on the one before it.
        income->OnlyIdleMoneyIncome = c.onlyIdleIncome;
        world.Controller().curLocationKey = c.location;
        // Nothing here removes the markers of earlier cases from the world, but a state chooses
        // from the list it is given, so they cannot win.
        MarkerList list = PlaceAll(c.markers);
        // Neither probe is given needs, so the completeness check finds nothing missing and the
        // fallback can answer even with an empty list.
        ProbeState first, fallback;
        MarkerList none;
        Bind(first, list, c.check, heroOwner, band);
        Bind(fallback, none, Check::Character, heroOwner, band);
        first.SetNextState(&fallback);
        StateBase* chosen = first.CheckStateCanStart();
        if (c.target.empty() && !c.targetPairIsNone) {
            EXPECT_EQ(chosen, &fallback);
            return;
        }
        ASSERT_EQ(chosen, &first);
        ASSERT_NE(first.Data(), nullptr);
        // The owner adds no parts of its own for a probe, so the target pair is the only one.
        // TargetName reads the last pair, and this assertion makes sure that it is the target's.
        ASSERT_EQ(first.Data()->SendData().size(), 1u);
        EXPECT_EQ(TargetName(first), c.target);
    }
};

// The table lists 2 and 3 as hostile to the hero's band 5. In the first case the item at 0.5 falls
// out by kind, although its default band 2 is hostile, friend7 at 1.0 falls out by band, and
// hostile2 wins at 3.0. In the loot base case the can at 1.0 beats the base at 2.0, and as it is
// no loot base the pair's value is none.
TEST_F(FilterTest, HeroKeepsHostileCharactersAndItsOwnKinds) {
    const std::vector<FilterCase> cases = {
        {"a band the table does not list as hostile is never a target, however near",
         Check::Character,
         {{"friend7", Kind::Character, 1.0f, 7},
          {"hostile2", Kind::Character, 3.0f, 2},
          {"item", Kind::Item, 0.5f}},
         false,
         2,
         "hostile2"},
        {"hired drifters (band 1) are no target",
         Check::Character,
         {{"drifter", Kind::Character, 1.0f, 1}},
         false,
         2,
         ""},
        {"water items stay candidates",
         Check::Item,
         {{"water", Kind::Water, 1.0f}, {"can", Kind::Item, 2.0f}},
         false,
         2,
         "water"},
        {"cloth keeps only cloth drops",
         Check::Cloth,
         {{"can", Kind::Item, 1.0f}, {"cloth", Kind::Cloth, 2.0f, 10}},
         false,
         2,
         "cloth"},
        {"switched-off markers are ignored",
         Check::Character,
         {{"off", Kind::Character, 1.0f, 2, 0, false}, {"on", Kind::Character, 4.0f, 3}},
         false,
         2,
         "on"},
        {"loot bases are not filtered: the nearest of any kind wins, carried as none",
         Check::LootBase,
         {{"can", Kind::Item, 1.0f}, {"base", Kind::LootBase, 2.0f}},
         false,
         2,
         "",
         true},
        {"trader: a trader nearest is carried",
         Check::Trader,
         {{"trader", Kind::Trader, 1.0f}, {"can", Kind::Item, 2.0f}},
         false,
         2,
         "trader"},
    };
    for (const FilterCase& c : cases) {
        Run(c, true, StateBase::PlayerStateBand);
    }
}

// Hostility plays no part for an enemy: stranger9 is chosen though the table lists only band 5 for
// band 3. With idle income only, location 2 trades {1, 2}, so res3 at 0.5 is dropped and res2 at
// 1.0 beats res1 at 2.0. Location 3 trades {1}, so res2 is dropped and res1 wins at 3.0. With the
// setting off the row does not count: the can has resource 7 and is still chosen.
TEST_F(FilterTest, EnemySkipsItsOwnBandAndDriftersAndLootsOnlyWhatTheLocationTrades) {
    const int band = 3;
    const std::vector<FilterCase> cases = {
        {"own band and band 1 are never targets; any other band is, hostile or not",
         Check::Character,
         {{"drifter", Kind::Character, 1.0f, 1},
          {"mate", Kind::Character, 2.0f, 3},
          {"stranger9", Kind::Character, 5.0f, 9}},
         false,
         2,
         "stranger9"},
        {"only drifters and mates: nothing",
         Check::Character,
         {{"drifter", Kind::Character, 1.0f, 1}, {"mate", Kind::Character, 2.0f, 3}},
         false,
         2,
         ""},
        {"water items are removed",
         Check::Item,
         {{"water", Kind::Water, 1.0f, 10, 1}, {"can", Kind::Item, 2.0f, 10, 7}},
         false,
         2,
         "can"},
        {"idle income only: resources the location does not trade are dropped",
         Check::Item,
         {{"res3", Kind::Item, 0.5f, 10, 3},
          {"res2", Kind::Item, 1.0f, 10, 2},
          {"res1", Kind::Item, 2.0f, 10, 1}},
         true,
         2,
         "res2"},
        {"idle income only, location without a trader row: no items",
         Check::Item,
         {{"res1", Kind::Item, 1.0f, 10, 1}},
         true,
         99,
         ""},
        {"idle income only, the other location's row applies",
         Check::Item,
         {{"res2", Kind::Item, 1.0f, 10, 2}, {"res1", Kind::Item, 3.0f, 10, 1}},
         true,
         3,
         "res1"},
        {"loot base keeps only loot bases",
         Check::LootBase,
         {{"mate", Kind::Character, 1.0f, 9}, {"base", Kind::LootBase, 2.0f}},
         false,
         2,
         "base"},
        {"trader keeps only traders",
         Check::Trader,
         {{"base", Kind::LootBase, 1.0f}, {"trader", Kind::Trader, 2.0f}},
         false,
         2,
         "trader"},
        {"cloth is not filtered for enemies, carried as none",
         Check::Cloth,
         {{"can", Kind::Item, 1.0f}},
         false,
         2,
         "",
         true},
    };
    for (const FilterCase& c : cases) {
        Run(c, false, band);
    }
}

// The trader table rebuild appends a resource's markers once per listing, in the table's order.
TEST_F(ChainTest, EnemyItemListFollowsTheTradersTableOrderAndRepeats) {
    // The fixture starts with this setting off, and the item list is rebuilt from the trader table
    // only when it is on.
    income->OnlyIdleMoneyIncome = true;
    world.Controller().curLocationKey = 2;
    // The row is walked as 2, 1, 2, which gives b2, a1 and b2 again; nothing names resource 3, so
    // c3 drops out. The row's order differs from the list's on purpose of the check, so the two
    // cannot be confused.
    world.Controller().traderCollectableResourceLocationData->collectableResOnLoc = {
        {2, {2, 1, 2}}};
    MarkerList list = PlaceAll({{"a1", Kind::Item, 1.0f, 10, 1},
                                {"b2", Kind::Item, 2.0f, 10, 2},
                                {"c3", Kind::Item, 3.0f, 10, 3}});
    ProbeState state;
    // Binding comes first because sifting depends on the check type, the owner and the band set
    // here.
    Bind(state, list, Check::Item, false, 3);
    std::vector<InteractableObjectMarkerBase*> raw;
    for (auto& ref : list) {
        raw.push_back(ref.Get());
    }
    // SiftList rewrites the vector in place. It is called directly because CheckStateCanStart
    // would show only the one chosen marker, not the order or the repeats.
    state.SiftList(raw);
    std::vector<std::string> names;
    for (auto* marker : raw) {
        names.push_back(marker->Object().Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"b2", "a1", "b2"}));
}

// The markers at x = -2 and x = 2 are equally far from the owner, so only their order in the list
// decides. Distance still comes first: in the last case left, at distance 1, displaces far at 3,
// and right, also at 1, does not displace left.
TEST_F(ChainTest, AtEqualDistanceTheMarkerThatEnteredFirstIsTheTarget) {
    struct TieCase {
        const char* name;
        bool heroOwner;
        std::vector<MarkerSpec> markers; // in the order they entered
        std::string target;
    };
    const std::vector<TieCase> cases = {
        {"hero, left entered first",
         true,
         {{"left", Kind::Character, -2.0f, 2}, {"right", Kind::Character, 2.0f, 2}},
         "left"},
        {"hero, right entered first",
         true,
         {{"right", Kind::Character, 2.0f, 2}, {"left", Kind::Character, -2.0f, 2}},
         "right"},
        {"enemy, a nearer one still wins",
         false,
         {{"left", Kind::Character, -2.0f, 9},
          {"right", Kind::Character, 2.0f, 9},
          {"near", Kind::Character, 1.0f, 9}},
         "near"},
        {"enemy, right entered first",
         false,
         {{"right", Kind::Character, 2.0f, 9}, {"left", Kind::Character, -2.0f, 9}},
         "right"},
        {"enemy, of two nearer ones behind a far one the earlier",
         false,
         {{"far", Kind::Character, 3.0f, 9},
          {"left", Kind::Character, -1.0f, 9},
          {"right", Kind::Character, 1.0f, 9}},
         "left"},
    };
    for (const TieCase& c : cases) {
        SCOPED_TRACE(c.name);
        MarkerList list = PlaceAll(c.markers);
        ProbeState state;
        // The bands are chosen so that the filter removes nothing: band 2 is hostile to the hero's
        // 5, and band 9 is neither the enemy's own 3 nor the drifters' 1.
        Bind(state, list, Check::Character, c.heroOwner, c.heroOwner ? 5 : 3);
        ASSERT_EQ(state.CheckStateCanStart(), &state);
        EXPECT_EQ(TargetName(state), c.target);
        engine::Ref<CharacterInteractableObjectMarker> nearest;
        int calls = 0;
        // This second way to the nearest marker must agree with the bundle's target, ties
        // included. Starting from an empty reference, it fills nearest and calls the callback
        // exactly once.
        state.RecalculatNearestEnemy(nearest, [&] { ++calls; });
        ASSERT_NE(nearest.Get(), nullptr);
        EXPECT_EQ(nearest->Object().Name(), c.target);
        EXPECT_EQ(calls, 1);
    }
}

} // namespace
} // namespace chain_tests
