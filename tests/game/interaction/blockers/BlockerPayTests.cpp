// Paying a blocker: the paced batches of the hero's pay-in, what stays paid when the hero leaves
// mid-transfer and across a restart of the store, repeated area reports of one visit, an empty
// cost opening on any character's entry, OnUnlocked once even when a handler asks again, and the
// two relays.

#include "tests/game/interaction/blockers/BlockerWorld.h"

#include "game/interaction/blockers/BlockerRelays.h"
#include "game/interaction/blockers/BlockerVariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace blocker_tests {
namespace {

// A batch is not reported by the blocker; it is the rise of the paid amount between two looks at
// it.
struct Batch {
    double since = 0.0; // seconds since the hero entered
    int count = 0;
};

TEST(BlockerPayIn, BatchesStartAtOneGrowEveryHalfSecondToFiveWhilePausesEaseToAFifteenth) {
    BlockerWorld world;
    auto& blocker = world.MakeLoaded<CharacterBlocker>({"paced", Cost({{1, 200}})});
    world.Inventory().AddResource(1, 300);

    // Taken before the entry, because the first batch moves inside that call and counts as time 0.
    const double entered = world.Now();
    world.Enter(blocker);
    std::vector<Batch> batches{{0.0, blocker.Paid(1)}};
    EXPECT_EQ(blocker.Paid(1), 1) << "the first batch of one moves inside the entry";
    int seen = blocker.Paid(1);
    // The 20 s limit ends the loop if the pay-in stalls; the check after it then fails instead of
    // the test hanging.
    while (blocker.Paid(1) < 200 && world.Now() - entered < 20.0) {
        // Steps of 2 ms are far shorter than the smallest pause of 0.05 s, so two batches do not
        // merge into one and each time is only a step or so late.
        world.w.world.StepFrames(1, 0.002);
        if (blocker.Paid(1) != seen) {
            batches.push_back({world.Now() - entered, blocker.Paid(1) - seen});
            seen = blocker.Paid(1);
        }
    }
    ASSERT_EQ(blocker.Paid(1), 200);
    EXPECT_EQ(world.Inventory().GetResource(1), 100) << "exactly what was due left the hero";
    EXPECT_TRUE(blocker.IsUnlocked());

    for (std::size_t i = 0; i < batches.size(); ++i) {
        const Batch& b = batches[i];
        // 1 from the start, +1 every 0.5 s, at most 5 (the last batch may be cut to what is due).
        const int grown = std::min(5, 1 + static_cast<int>((b.since + 0.004) / 0.5));
        // Near a half-second boundary the measured time can fall on either side, so both sizes are
        // accepted. At 1.0 s, 1.004 / 0.5 gives 3 and 0.996 / 0.5 gives 2; at 0.7 s both give 2.
        // From about 2 s on both are capped at 5.
        const int before = std::min(5, 1 + static_cast<int>(std::max(0.0, b.since - 0.004) / 0.5));
        // The last batch is left out, since it can be smaller than the pace allows: with 2 still
        // due, a batch of 5 becomes 2.
        if (i + 1 < batches.size()) {
            EXPECT_TRUE(b.count == grown || b.count == before)
                << "batch " << i << " at " << b.since << " s moved " << b.count;
        }
        EXPECT_LE(b.count, 5);
    }
    // The gaps below index the second batch and the last two, so a short list has to stop the test
    // here.
    ASSERT_GE(batches.size(), 3u);
    EXPECT_NEAR(batches[1].since - batches[0].since, 0.15, 0.005) << "the first pause";
    const double lastGap = batches[batches.size() - 1].since - batches[batches.size() - 2].since;
    EXPECT_NEAR(lastGap, 0.05, 0.005) << "after 3 s the pause is at its minimum";
    EXPECT_GT(batches.back().since, 3.0) << "the cost is long enough to reach the minimum pause";
}

TEST(BlockerPayIn, LeavingKeepsWhatMovedSavedAndReenteringMovesOnlyWhatIsStillDue) {
    BlockerWorld world;
    auto& blocker = world.MakeLoaded<CharacterBlocker>({"leave", Cost({{1, 60}})});
    world.Inventory().AddResource(1, 100);
    BlockerEvents events(blocker);

    world.Enter(blocker);
    // Long enough for several batches, too short for all 60. The two assertions below make sure
    // that the visit really ended midway, without which the rest would prove nothing.
    world.StepSeconds(1.0);
    world.Leave(blocker);
    const int paid = blocker.Paid(1);
    ASSERT_GT(paid, 0);
    ASSERT_LT(paid, 60);
    EXPECT_EQ(world.Inventory().GetResource(1), 100 - paid);
    EXPECT_EQ(blocker.RunningTransfers(), 0);
    // Read with no frame after the exit, so the record must already hold the moved amount by the
    // time Leave returns.
    EXPECT_EQ(world.Stored(BlockerWorld::Record("leave")),
              R"({"isOpen":false,"addedResource":[{"resource":1,"count":)" + std::to_string(paid) +
                  "}]}");

    world.StepSeconds(1.0);
    EXPECT_EQ(blocker.Paid(1), paid) << "nothing moves once the hero has left";
    EXPECT_EQ(world.Inventory().GetResource(1), 100 - paid);

    world.Enter(blocker);
    // The hero holds 100 in total, so a second charge of the full 60 would leave less than the 40
    // expected below.
    world.StepSeconds(5.0);
    EXPECT_TRUE(blocker.IsUnlocked());
    EXPECT_EQ(blocker.Paid(1), 60);
    EXPECT_EQ(world.Inventory().GetResource(1), 40) << "only what was still due moved";
    // Two visits but one exit: the second visit ends with the opening, and this test never reports
    // the hero leaving after it.
    EXPECT_EQ(events.entered, 2);
    EXPECT_EQ(events.exited, 1);
    EXPECT_EQ(events.unlocked, 1);
}

TEST(BlockerPayIn, APartialPaymentIsReadBackAfterTheStoreIsReopened) {
    BlockerWorld world;
    {
        auto& first = world.MakeLoaded<CharacterBlocker>({"restart", Cost({{1, 30}, {2, 10}})});
        // The hero gets type 1 only, so type 2 stays unpaid and the blocker closed, which leaves a
        // partial record to read back.
        world.Inventory().AddResource(1, 100);
        world.Enter(first);
        world.StepSeconds(3.0);
        world.Leave(first);
        ASSERT_EQ(first.Paid(1), 30);
        ASSERT_EQ(first.Paid(2), 0);
        EXPECT_FALSE(first.IsUnlocked()) << "type 2 is still due";
        // The first blocker is gone before another takes the same record, and the frame step lets
        // the destruction finish. The reference must not be used after this.
        engine::Destroy(first.Object());
        world.Step();
    }
    world.w.world.ReopenStore();
    // Type 2 has no row at all: a resource of which nothing was paid is left out, not stored with
    // a count of 0.
    EXPECT_EQ(world.Stored(BlockerWorld::Record("restart")),
              R"({"isOpen":false,"addedResource":[{"resource":1,"count":30}]})");

    auto& again = world.MakeLoaded<CharacterBlocker>({"restart", Cost({{1, 30}, {2, 10}})});
    EXPECT_EQ(again.Paid(1), 30);
    // The pair is the required count, then the paid one, as the unpaid type 2 shows with 10 and 0.
    EXPECT_EQ(BlockerWorld::Row(again, 1), (std::pair{30, 30})) << "the bubble shows the payment";
    EXPECT_EQ(BlockerWorld::Row(again, 2), (std::pair{10, 0}));
    EXPECT_FALSE(again.IsUnlocked());
    world.Inventory().AddResource(2, 10);
    world.Enter(again);
    world.StepSeconds(3.0);
    EXPECT_TRUE(again.IsUnlocked());
    EXPECT_EQ(world.Inventory().GetResource(1), 70) << "type 1 was paid before the restart";
    EXPECT_EQ(world.Inventory().GetResource(2), 0);
    // Reopened once more so that the final record is read from the store as a restart would find
    // it.
    world.w.world.ReopenStore();
    EXPECT_EQ(
        world.Stored(BlockerWorld::Record("restart")),
        R"({"isOpen":true,"addedResource":[{"resource":1,"count":30},{"resource":2,"count":10}]})");
}

TEST(BlockerPayIn, AMoneyCostReportsTheSpendingOnEveryExitEvenOfNothingAndOnceAtTheOpening) {
    BlockerWorld world;
    auto& blocker = world.MakeLoaded<CharacterBlocker>({"money", Cost({{0, 30}})});
    auto& goods = world.MakeLoaded<CharacterBlocker>({"goods", Cost({{1, 30}})});
    blocker.placeFromAnalytics = "fence_market";

    // The hero has no money yet, so this visit moves nothing and must still be reported when it
    // ends.
    world.Enter(blocker);
    world.Leave(blocker);
    EXPECT_EQ(SoftOutcomes(), (std::vector<SoftOutcome>{{0, 0, "fence_market"}}))
        << "nothing paid is reported too";

    world.Inventory().AddResource(0, 100);
    world.Enter(blocker);
    world.StepSeconds(0.6);
    world.Leave(blocker);
    const int paid = blocker.Paid(0);
    ASSERT_GT(paid, 0);
    ASSERT_LT(paid, 30);
    world.Enter(blocker);
    world.StepSeconds(3.0);
    world.Leave(blocker);
    ASSERT_TRUE(blocker.IsUnlocked());
    // Each entry holds the amount spent in the visit, the money held when it began, and the place.
    // If the middle visit paid 5, the last two would be 5 of 100 and 25 of 95.
    EXPECT_EQ(SoftOutcomes(), (std::vector<SoftOutcome>{{0, 0, "fence_market"},
                                                        {paid, 100, "fence_market"},
                                                        {30 - paid, 100 - paid, "fence_market"}}))
        << "once at the opening; the area is off after it, so no exit follows";

    // The list is never cleared in this test, so an unchanged size of 3 is the proof that nothing
    // was added.
    world.Enter(goods);
    world.Leave(goods);
    EXPECT_EQ(SoftOutcomes().size(), 3u) << "a cost without money reports nothing";
}

// An area reports a marker once per collider it touches: a hero touching two colliders enters
// twice and leaves twice, and is one visit.
TEST(BlockerPayIn, RepeatedEntryAndExitReportsAreOneVisitWithOneMoneyReport) {
    BlockerWorld world;
    auto& blocker = world.MakeLoaded<CharacterBlocker>({"twice", Cost({{0, 30}})});
    BlockerEvents events(blocker);
    world.Inventory().AddResource(0, 100);

    world.Enter(blocker);
    world.Enter(blocker);
    world.StepSeconds(0.6);
    world.Leave(blocker);
    // Read between the two exits. No frame runs there, so this is the total of the visit whichever
    // exit ends it.
    const int paid = blocker.Paid(0);
    world.Leave(blocker);

    ASSERT_GT(paid, 0);
    EXPECT_EQ(events.entered, 1);
    EXPECT_EQ(events.exited, 1);
    EXPECT_FALSE(blocker.IsPlayerInArea());
    // The place is not set in this test, so the report carries the one the blocker already has.
    EXPECT_EQ(SoftOutcomes(), (std::vector<SoftOutcome>{{paid, 100, "blocker_place"}}));
}

TEST(BlockerPayIn, AnEmptyCostOpensOnTheFirstCharacterThatEntersHeroOrNot) {
    // A new world for each case, because a blocker that has opened cannot show a first opening
    // again.
    for (bool hero : {true, false}) {
        SCOPED_TRACE(hero ? "the hero" : "another character");
        BlockerWorld world;
        auto& blocker = world.MakeLoaded<CharacterBlocker>({"empty", Cost({})});
        BlockerEvents events(blocker);
        ItemInteractableObjectMarker& item =
            engine::SceneObject::Create("Item").Add<ItemInteractableObjectMarker>();

        BlockerWorld::Enter(blocker, item);
        EXPECT_FALSE(blocker.IsUnlocked()) << "an item is no character";

        // No frame is stepped before the checks: with nothing to pay, the blocker opens and saves
        // inside the entry itself. The cast gives both branches of the conditional the same base
        // type.
        BlockerWorld::Enter(blocker,
                            hero ? static_cast<InteractableObjectMarkerBase&>(world.HeroMarker())
                                 : world.Stranger());
        EXPECT_TRUE(blocker.IsUnlocked());
        EXPECT_EQ(events.unlocked, 1);
        EXPECT_EQ(events.opened, 1);
        EXPECT_EQ(events.entered, hero ? 1 : 0) << "only the hero counts as entering";
        EXPECT_FALSE(blocker.interactableArea.Get()->isWork);
        EXPECT_EQ(world.Stored(BlockerWorld::Record("empty")),
                  R"({"isOpen":true,"addedResource":[]})");
    }
}

TEST(BlockerPayIn, OnUnlockedComesOnceEvenWhenItsHandlerAsksTheBlockerToOpenAgain) {
    BlockerWorld world;
    auto& blocker = world.MakeLoaded<CharacterBlocker>({"once", Cost({{1, 3}}), 202});
    world.Inventory().AddResource(1, 10);
    BlockerEvents events(blocker);
    auto& stranger = world.Stranger();
    // A scene mechanism wired to the opening that pokes the blocker again at once.
    auto poke = blocker.OnUnlocked.SubscribeScoped([&] {
        // Runs inside OnUnlocked, while the opening is still in progress. The blocker must count
        // as open before it raises the event, or either call would open it again and the handler
        // would call itself without end.
        blocker.OpenBlocker();
        BlockerWorld::Enter(blocker, stranger);
    });

    world.Enter(blocker);
    world.StepSeconds(2.0);

    EXPECT_TRUE(blocker.IsUnlocked());
    EXPECT_EQ(events.unlocked, 1);
    EXPECT_EQ(events.opened, 1);
    EXPECT_EQ(game_tests::TileStartReports(), (std::vector<int>{202})) << "the tile opened once";
    // 10 held less the cost of 3: the repeated requests took no further payment.
    EXPECT_EQ(world.Inventory().GetResource(1), 7);
}

} // namespace
} // namespace blocker_tests
