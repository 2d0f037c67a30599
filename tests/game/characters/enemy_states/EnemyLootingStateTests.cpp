// The looting states: which cans count as lootable, running to one and looting it, the load that
// sends a character to the loot base, the drop, and the trade of a money-only character.

#include "tests/game/characters/enemy_states/LootingWorld.h"

#include <gtest/gtest.h>

namespace {

using looting_tests::IsA;
using looting_tests::Looter;
using looting_tests::LootingWorld;
using looting_tests::Rows;
using S = StatesEnum;

class EnemyLooting : public LootingWorld {};

// A character standing still: its look list holds what is within 6 units.
const glm::vec3 Here{0.0f, 0.0f, 40.0f};
// The distance picks the situation: 0.2 or 0.3 puts a can or base within reach from the start,
// while 3 or 4 leaves it in sight but to be walked to.
glm::vec3 Near(float dx, float dz = 0.0f) {
    return Here + glm::vec3(dx, 0.0f, dz);
}

// Someone else empties the can (a can reacts to hits that name their owner).
void Empty(const game_tests::TrashCanParts& can) {
    // A new object on each call, so the hit's owner is not the looter under test.
    engine::SceneObject& bystander = engine::SceneObject::Create("Bystander");
    can.hp->Damage(&bystander, 100.0f, false);
}

// The run row starts available and idle stands behind it, so a refused can shows as a null run
// state. Income setting and trader data outlive a case, which is why each round sets both again.
TEST_F(EnemyLooting, OnlyInteractablePlainCansOfTheTradersResourcesAreRunTo) {
    struct Case {
        const char* name;
        bool moneyOnly;
        std::vector<int> traderTakes; // empty: location 2 has no row
        bool water;
        bool emptied;
        int resource;
        bool runs;
    };
    const Case cases[] = {
        {"a plain can", false, {}, false, false, 1, true},
        {"a water can is never looted", false, {}, true, false, 1, false},
        {"an emptied can is never chosen", false, {}, false, true, 1, false},
        {"money-only: a can of a resource the trader takes", true, {2, 1}, false, false, 1, true},
        {"money-only: a resource the trader does not take", true, {2}, false, false, 1, false},
        {"money-only without a row for the location: nothing", true, {}, false, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        income->OnlyIdleMoneyIncome = c.moneyOnly;
        if (!c.traderTakes.empty()) {
            TraderTakes(c.traderTakes);
        } else {
            // The last case follows one whose trader takes resource 2. Without this reset it could
            // still find that row and be refused for the wrong reason.
            world.Controller().traderCollectableResourceLocationData = nullptr;
        }
        game_tests::TrashCanParts can = Can(Near(4.0f), c.resource, 3, 3.0f, c.water);
        if (c.emptied) {
            // Emptied before the looter is made, so the looter cannot have picked it while it was
            // still full.
            Empty(can);
            world.StepFrames(1);
            ASSERT_FALSE(can.marker->IsCanInteractable());
        }
        Looter l = MakeLooter(c.name, {{S::RunToTrash, true}, {S::Idle, true}}, Here);
        world.StepFrames(3);
        auto* run = Running<EnemyRunStateToTrash>(l);
        EXPECT_EQ(run != nullptr, c.runs);
        if (run != nullptr) {
            EXPECT_EQ(run->Target(), can.marker);
        }
        engine::Destroy(l.f.gang.root->GetTransform().Object());
        engine::Destroy(can.Object());
        world.StepFrames(2);
    }
}

// Both cans lie about 4.27 from the start (4 along x, 1.5 along z), inside the 6 units of sight,
// and 3 apart from each other.
TEST_F(EnemyLooting, ARunToAnEmptiedCanGoesOnToAnotherAndEndsWhenNoneIsLeft) {
    // Side by side, so that running to one keeps the other in sight.
    game_tests::TrashCanParts first = Can(Near(4.0f, 1.5f));
    game_tests::TrashCanParts second = Can(Near(4.0f, -1.5f));
    Looter l = MakeLooter("runner", {{S::RunToTrash, true}, {S::Idle, true}}, Here);
    world.StepFrames(3);
    auto* run = Running<EnemyRunStateToTrash>(l);
    ASSERT_NE(run, nullptr);
    // Equal distances leave open which can is picked first, so the two names are bound to whatever
    // the state chose and the rest of the test holds either way.
    game_tests::TrashCanParts& chosen = run->Target() == first.marker ? first : second;
    game_tests::TrashCanParts& other = run->Target() == first.marker ? second : first;
    EXPECT_TRUE(l.f.gang.move->IsCanMove());

    Empty(chosen);
    // Noticed at the end of the round: on arrival, or 10 s (real time) into the wait at most.
    ASSERT_TRUE(StepUntil([&] { return run->Target() == other.marker; }, 11.0))
        << "replaced by the other can in sight";
    // The run state is still the current one, so the new target was taken inside the state and not
    // by way of idle.
    EXPECT_EQ(Running<EnemyRunStateToTrash>(l), run);

    Empty(other);
    ASSERT_TRUE(StepUntil([&] { return IsA<EnemyIdleState>(l.Current()); }, 11.0))
        << "none left: the state ends and the chain answers idle";
}

TEST_F(EnemyLooting, LootingPutsTheCansDropsIntoTheCharactersInventory) {
    // The cans hold different resources, 3 of resource 1 and 2 of resource 2, so the inventory
    // shows afterwards what came from which can.
    game_tests::TrashCanParts first = Can(Near(0.2f), 1, 3, 3.0f);
    game_tests::TrashCanParts second = Can(Near(-0.2f), 2, 2, 2.0f);
    Looter l = MakeLooter("looter", {{S::LootTrash, true}, {S::Idle, true}}, Here, -1);
    ASSERT_TRUE(StepUntil([&] { return Running<EnemyItemsCollectState>(l) != nullptr; }, 0.5));
    EXPECT_EQ(l.f.Weapons().CurWeaponModel(), nullptr) << "the hands are emptied";
    // Both cans in reach are looted one after the other without leaving the state.
    bool leftTheState = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The flag stays true once set. Looking at the state only at the end would miss a
            // short departure between the two cans.
            leftTheState = leftTheState || Running<EnemyItemsCollectState>(l) == nullptr;
            return !first.marker->IsCanInteractable() && !second.marker->IsCanInteractable();
        },
        12.0));
    EXPECT_FALSE(leftTheState);
    world.StepFrames(30); // the last drops land
    EXPECT_EQ(l.Held(1), 3);
    EXPECT_EQ(l.Held(2), 2);
    EXPECT_EQ(first.hp->lastDamagable.Get(), &l.f.Weapons().Object())
        << "the weapon holder's object owns the hits";
    ASSERT_TRUE(StepUntil([&] { return IsA<EnemyIdleState>(l.Current()); }, 1.0))
        << "nothing left: the state ends";
}

// Asks the row under test directly whether it would start. The base row compares the summed load
// with the capacity, so 6 + 4 = 10 of 10 answers and 9 does not; with money-only income a single
// unit of resource 0 is enough and ten of resource 1 are not.
TEST_F(EnemyLooting, TheLoadDecidesWhichCarryingRowAnswers) {
    struct Case {
        const char* name;
        StatesEnum row;
        bool moneyOnly;
        // Pairs of resource and count; resource 0 is the money.
        std::vector<std::pair<int, int>> carried;
        int capacity;
        bool answers;
    };
    const Case cases[] = {
        {"to the base: 9 of 10 keeps looting", S::RunToLootBase, false, {{1, 9}}, 10, false},
        {"to the base: a full load", S::RunToLootBase, false, {{1, 6}, {2, 4}}, 10, true},
        {"to the base, money-only: any money", S::RunToLootBase, true, {{0, 1}}, 10, true},
        {"to the base, money-only: a full load without money",
         S::RunToLootBase,
         true,
         {{1, 10}},
         10,
         false},
        {"drop: anything", S::DropItemsToLootBase, false, {{2, 1}}, 10, true},
        {"drop: nothing", S::DropItemsToLootBase, false, {}, 10, false},
        {"drop, money-only: money", S::DropItemsToLootBase, true, {{0, 2}, {1, 3}}, 10, true},
        {"drop, money-only: no money", S::DropItemsToLootBase, true, {{1, 5}}, 10, false},
        {"trader, money-only: a full load of other resources",
         S::RunToTrader,
         true,
         {{1, 10}},
         10,
         true},
        {"trader, money-only: full of money only", S::RunToTrader, true, {{0, 10}}, 10, false},
        {"trader, money-only: not full", S::RunToTrader, true, {{1, 9}}, 10, false},
        {"trader without money-only income", S::RunToTrader, false, {{1, 10}}, 10, false},
    };
    // Both destinations stand within reach in every case, so a row that refuses does so because of
    // the load or the income setting and not for want of a place to go.
    LootBase(Near(0.3f));
    Trader(Near(0.0f, 0.3f), 1, 2, 0, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        income->OnlyIdleMoneyIncome = c.moneyOnly;
        // The row starts unavailable: the trader row switches itself by the income setting.
        Looter l =
            MakeLooter(c.name, {{c.row, c.row == S::RunToTrader ? false : true}, {S::Idle, true}},
                       Here, c.capacity);
        for (auto [type, count] : c.carried) {
            l.inventory->AddResource(type, count);
        }
        l.f.gang.states->SetIsCanChangeStates(false); // judged by the check alone
        StateBase* first = l.f.gang.states->States().front().get();
        // The check hands back the state that would start, so any pointer other than the row's own
        // means that it passed the question on.
        StateBase* answer = first->CheckStateCanStart();
        EXPECT_EQ(answer == first, c.answers);
        // The trader row began at false, so an untouched row also reads false and one comparison
        // with c.answers covers all the outcomes.
        if (c.row == S::RunToTrader) {
            // Switched on by a load it can sell, off without money-only income, else untouched.
            EXPECT_EQ(first->IsStateAvailable(), c.answers);
        }
        engine::Destroy(l.f.gang.root->GetTransform().Object());
        world.StepFrames(2);
    }
}

// The rows are ordered from the end of the trip to its beginning: dropping comes before running to
// the base, and both come before looting. The base lies 4 to one side and the can 0.2 to the
// other, so the character has to walk between them.
TEST_F(EnemyLooting, AFullLoadIsCarriedToTheLootBaseAndDroppedThere) {
    income->OnlyIdleMoneyIncome = false;
    LootBaseInteractableObjectMarker& base = LootBase(Near(-4.0f));
    game_tests::TrashCanParts can = Can(Near(0.2f), 1, 3, 3.0f);
    Looter l = MakeLooter("carrier",
                          {{S::DropItemsToLootBase, true},
                           {S::RunToLootBase, true},
                           {S::LootTrash, true},
                           {S::RunToTrash, true},
                           {S::Idle, true}},
                          Here, 10);
    l.inventory->AddResource(2, 9);
    ASSERT_TRUE(StepUntil([&] { return Running<EnemyItemsCollectState>(l) != nullptr; }, 0.5))
        << "9 of 10: it loots";
    ASSERT_TRUE(StepUntil([&] { return Running<EnemyRunStateToLootBase>(l) != nullptr; }, 4.0))
        << "at 10 it runs to the base";
    EXPECT_EQ(Running<EnemyRunStateToLootBase>(l)->Target(), &base);
    ASSERT_TRUE(StepUntil([&] { return Running<EnemyItemsDropState>(l) != nullptr; }, 8.0));
    ASSERT_TRUE(StepUntil([&] { return l.Total() == 0; }, 6.0)) << "it unloads everything";
    // The whole load reached the region's stock, batch by batch.
    InventoryDataHolder& stock = StockOf(base);
    EXPECT_EQ(stock.GetResource(2), 9);
    // The can was filled with 3 units, but 9 were already carried and the capacity is 10, so a
    // single one fitted.
    EXPECT_EQ(stock.GetResource(1), 1);
    EXPECT_GT(services->Flying(1) + services->Flying(2), 0) << "the units fly to the base";
    ASSERT_TRUE(StepUntil([&] { return !IsA<EnemyItemsDropState>(l.Current()); }, 1.0));
    ASSERT_TRUE(StepUntil(
        [&] {
            // Either state will do, since the character may have reached the can and begun looting
            // by the time this is asked.
            return Running<EnemyRunStateToTrash>(l) != nullptr ||
                   Running<EnemyItemsCollectState>(l) != nullptr;
        },
        3.0))
        << "and goes back to the can";
}

// Nine units against a capacity of 20 are far from a full load, so it is the money that makes the
// drop row answer.
TEST_F(EnemyLooting, AMoneyOnlyCharacterDropsOnlyItsMoney) {
    income->OnlyIdleMoneyIncome = true;
    LootBaseInteractableObjectMarker& base = LootBase(Near(0.3f));
    Looter l = MakeLooter("banker", {{S::DropItemsToLootBase, true}, {S::Idle, true}}, Here, 20);
    l.inventory->AddResource(0, 6);
    l.inventory->AddResource(1, 3);
    ASSERT_TRUE(StepUntil([&] { return Running<EnemyItemsDropState>(l) != nullptr; }, 1.0));
    ASSERT_TRUE(StepUntil([&] { return l.Held(0) == 0; }, 6.0));
    EXPECT_EQ(l.Held(1), 3) << "other resources stay with the character";
    EXPECT_EQ(StockOf(base).GetResource(0), 6);
    EXPECT_EQ(StockOf(base).GetResource(1), 0);
    // Three units of resource 1 are still carried, so the row gives way for lack of money and not
    // because the inventory is empty.
    ASSERT_TRUE(StepUntil([&] { return IsA<EnemyIdleState>(l.Current()); }, 1.0))
        << "without money the next evaluation moves on";
}

TEST_F(EnemyLooting, AMoneyOnlyCharacterSellsAFullLoadAtTheTrader) {
    income->OnlyIdleMoneyIncome = true;
    // The trader takes resource 1 in batches of 2 and pays 3 of resource 0 for each. Five units
    // make two batches, so four are sold.
    TraderInteractableObjectMarker& trader = Trader(Near(3.0f), 1, 2, 0, 3);
    // The row starts unavailable and nothing in the test switches it on; its own check has to do
    // so once the load of 5 reaches the capacity of 5.
    Looter l = MakeLooter("seller", {{S::RunToTrader, false}, {S::Idle, true}}, Here, 5);
    l.inventory->AddResource(1, 5);
    ASSERT_TRUE(StepUntil([&] { return Running<EnemyRunStateToTrader>(l) != nullptr; }, 1.0));
    auto* trade = Running<EnemyRunStateToTrader>(l);
    EXPECT_EQ(trade->Target(), &trader);
    ASSERT_TRUE(StepUntil([&] { return trade->IsTrading(); }, 8.0)) << "it walks up and trades";
    // Waiting for the start first is what gives this wait its meaning: before the trade begins
    // IsTrading is false as well, and this would pass at once.
    ASSERT_TRUE(StepUntil([&] { return !trade->IsTrading(); }, 8.0));
    // Two full batches of 2 paid for 2 x 3 money; the odd unit is left.
    EXPECT_EQ(l.Held(0), 6);
    EXPECT_EQ(l.Held(1), 1);
    ASSERT_TRUE(StepUntil([&] { return IsA<EnemyIdleState>(l.Current()); }, 1.0))
        << "no longer full: the chain moves on";
}

// Same load, same offers and same distance along the floor as in the selling test; the trader's
// height is the one thing that differs, so the height must be what prevents the trade.
TEST_F(EnemyLooting, ACharacterThatCannotGetCloseToTheTraderNeverTrades) {
    income->OnlyIdleMoneyIncome = true;
    // Raised 0.9 m over the floor: the agent stops below it, 0.81 m^2 away.
    Trader(Near(3.0f) + glm::vec3(0.0f, 0.9f, 0.0f), 1, 2, 0, 3);
    Looter l = MakeLooter("stuck", {{S::RunToTrader, false}, {S::Idle, true}}, Here, 5);
    l.inventory->AddResource(1, 5);
    ASSERT_TRUE(StepUntil([&] { return Running<EnemyRunStateToTrader>(l) != nullptr; }, 1.0));
    auto* trade = Running<EnemyRunStateToTrader>(l);
    // Steps a fixed time, because the test shows that something does not happen and there is no
    // event to wait for.
    StepSeconds(6.0);
    EXPECT_FALSE(trade->IsTrading());
    EXPECT_EQ(Running<EnemyRunStateToTrader>(l), trade) << "it stays in the trader state";
    EXPECT_EQ(l.Held(1), 5);
    EXPECT_EQ(l.Held(0), 0);
}

} // namespace
