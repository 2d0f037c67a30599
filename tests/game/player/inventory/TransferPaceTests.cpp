// Paced transfers: over a long transfer the amount per step rises and the pause falls as the
// settings say; the first step runs inside the call; a from-inventory transfer ends when it is
// paid, when its source runs out (never taking more than it holds), and at once when the head
// type is not held; a transfer without a callback still moves its resources; a to-inventory
// transfer pays type after type; the endless stream calls back after every pause, never inside
// the call; a stopped transfer moves nothing more.

#include "tests/game/player/inventory/TransferRig.h"

#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using engine::RoutineHandle;

// Runs paced transfers frame by frame and compares the recorded steps with an independent
// calculation of the pace. Each test starts a transfer on the rig's service, whose recorder
// appends time, type and count to the shared step list, and then advances game time until the
// handle ends or a fixed time has passed. Tests that loop over cases reuse one service and one
// world, so most clear the list and make a new holder per round, and any setting they change stays
// in force for the next round.
class TransferPace : public ::testing::Test {
protected:
    // Steps frames of `frame` seconds until the handle ends, at most `limit` seconds.
    void RunOut(const RoutineHandle& handle, double frame = 1.0 / 60.0, double limit = 20.0) {
        // The limit is game time, so a transfer that never ends cannot hang the test. Reaching it
        // is not reported here: a caller that relies on the end must check the handle itself.
        const double end = rig.Now() + limit;
        while (handle.IsRunning() && rig.Now() < end) {
            rig.world.StepFrames(1, frame);
        }
    }
    // Type 0 stands for all types together.
    int Sum(int type = 0) const {
        int sum = 0;
        for (const TransferStep& s : steps) {
            sum += type == 0 || s.type == type ? s.count : 0;
        }
        return sum;
    }

    TransferRig rig;
    std::vector<TransferStep> steps;
};

// One row of the pace test: the first five numbers are copied to the service, the rest describe
// the transfer and the amounts expected from it.
struct Settings {
    const char* name;
    float pause;
    float reduction;
    float minPause;
    float perTickInterval;
    int maxPerTick;
    // Total to pay. It must be large enough for the transfer to outlast the reduction time, and
    // must leave less than the maximum for the last step, since the test asserts both.
    int cost;
    // (seconds into the transfer, amount per step from then on), as the pace promises.
    std::vector<std::pair<double, int>> perStep;
};

// The pause `since` seconds into the transfer: tweened from pause to minPause, default easing.
double PauseAt(const Settings& s, double since) {
    // The clamp holds the pause at its least once the reduction time is over. With the defaults,
    // 1.5 s gives 0.5 and anything from 3 s on gives 1, a pause of 0.05 s.
    const float x = static_cast<float>(std::clamp(since / s.reduction, 0.0, 1.0));
    return s.pause + (s.minPause - s.pause) * engine::Evaluate(engine::DefaultEase, x);
}

// The last threshold reached wins, so the list must be in ascending order and start at 0. With the
// defaults, 1.2 s passes 0, 0.5 and 1 and gives 3. The small tolerance keeps a step that falls on
// a threshold from being missed through rounding of summed frame times.
int PerStepAt(const Settings& s, double since) {
    int amount = 0;
    for (const auto& [from, perStep] : s.perStep) {
        if (since >= from - 1e-6) {
            amount = perStep;
        }
    }
    return amount;
}

TEST_F(TransferPace, ALongTransferStepsFasterAndInGrowingAmounts) {
    constexpr double frame = 0.01;
    // The defaults: 1 from the start, 2 from 0.5 s, 3 from 1.0 s, 4 from 1.5 s, 5 from 2.0 s.
    const std::vector<std::pair<double, int>> byDefault = {
        {0, 1}, {0.5, 2}, {1, 3}, {1.5, 4}, {2, 5}};
    const Settings cases[] = {
        {"defaults", 0.15f, 3.0f, 0.05f, 0.5f, 5, 201, byDefault},
        {"scene-set", 0.2f, 1.0f, 0.1f, 0.25f, 3, 41, {{0, 1}, {0.25, 2}, {0.5, 3}}},
    };
    for (const Settings& c : cases) {
        SCOPED_TRACE(c.name);
        // The service is the same one for every case, so each setting is written each time, even
        // where it equals the default.
        MoveResourceController& service = rig.Service();
        service.moveOneResourcePause = c.pause;
        service.moveOneResourcePauseReductionTime = c.reduction;
        service.moveOneResourceMinPause = c.minPause;
        service.moveResourcePerTickReductionTime = c.perTickInterval;
        service.moveResourceMaxPerTick = c.maxPerTick;
        InventoryDataHolder& hero = rig.MakeHolder("Hero", Of({{1, 1000}}));
        steps.clear();

        const double start = rig.Now();
        const RoutineHandle transfer =
            service.MoveSomeResourceFromInventory(Of({{1, c.cost}}), hero, rig.Recorder(steps));
        // This must be fatal, because the code below takes the last element of the list.
        ASSERT_EQ(steps.size(), 1u) << "the first step runs inside the call";
        RunOut(transfer, frame);
        ASSERT_FALSE(transfer.IsRunning());

        int paid = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const double since = steps[i].time - start;
            SCOPED_TRACE("step " + std::to_string(i) + " at " + std::to_string(since));
            // The amount is cut to what is still due: with 199 of 201 paid, a step of 5 moves only
            // 2.
            EXPECT_EQ(steps[i].count, std::min(PerStepAt(c, since), c.cost - paid));
            paid += steps[i].count;
            if (i == 0) {
                continue;
            }
            // A step waits the pause as it is when the step ends: the tween's value of the frame
            // before (tweens are stepped after routines), rounded up to whole frames.
            const double before = steps[i - 1].time - start;
            // A step 0.40 s in is followed by the pause the tween had at 0.39 s. The first step is
            // at 0, where the subtraction would go negative, hence the lower bound.
            const double pause = PauseAt(c, std::max(0.0, before - frame));
            const double gap = steps[i].time - steps[i - 1].time;
            EXPECT_GE(gap, pause - 1e-4);
            // A pause can end between two frames and is then noticed on the next one, so 0.15 s
            // with frames of 0.01 s may take up to 0.16 s.
            EXPECT_LE(gap, pause + frame + 1e-4);
        }
        EXPECT_EQ(paid, c.cost);
        EXPECT_LT(steps.back().count, c.maxPerTick) << "the last step moves only what is due";
        // Without this, a transfer that ended early would pass without its shortest pause ever
        // being checked.
        EXPECT_GT(steps.back().time - start, c.reduction) << "the case reaches the least pause";
        EXPECT_EQ(hero.GetResource(1), 1000 - c.cost);
    }
}

TEST_F(TransferPace, OneUnitMovesInsideTheCallAndTheTransferEndsOnItsNextStep) {
    InventoryDataHolder& hero = rig.MakeHolder("Hero", Of({{1, 5}}));
    const RoutineHandle transfer =
        rig.Service().MoveSomeResourceFromInventory(Of({{1, 1}}), hero, rig.Recorder(steps));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].type, 1);
    EXPECT_EQ(steps[0].count, 1);
    EXPECT_EQ(hero.GetResource(1), 4);
    // One second is several times the first pause of 0.15 s, so a second step would have had time
    // to run.
    rig.world.StepSeconds(1.0);
    EXPECT_EQ(steps.size(), 1u) << "no second callback";
    EXPECT_FALSE(transfer.IsRunning());
    EXPECT_EQ(hero.GetResource(1), 4);
}

TEST_F(TransferPace, ASourceThatRunsOutEndsTheTransferWithTheRestUnpaid) {
    struct Case {
        const char* name;
        float perTickInterval;
        // The steps' amounts: never more than the source holds, whatever the amount per step.
        std::vector<int> counts;
    };
    // The source holds 3 of the 10 asked for. In the first case the amount would only grow after
    // 0.5 s, so three single units go out. In the second it grows every 0.01 s and is well past 2
    // by the second step, which is cut to the 2 units left.
    const Case cases[] = {
        {"one at a time", 0.5f, {1, 1, 1}},
        {"the amount per step past what is held", 0.01f, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        rig.Service().moveResourcePerTickReductionTime = c.perTickInterval;
        InventoryDataHolder& hero = rig.MakeHolder("Hero", Of({{1, 3}}));
        const double start = rig.Now();
        const RoutineHandle transfer =
            rig.Service().MoveSomeResourceFromInventory(Of({{1, 10}}), hero, rig.Recorder(steps));
        rig.world.StepSeconds(2.0);
        std::vector<int> counts;
        for (const TransferStep& s : steps) {
            counts.push_back(s.count);
            // The transfer has to end when the source is empty, not go on stepping with nothing to
            // move.
            EXPECT_LT(s.time - start, 0.5);
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(Sum(), 3) << "exactly what was held";
        EXPECT_FALSE(transfer.IsRunning());
        // Taking the last unit removes the row from the table instead of leaving it at zero.
        EXPECT_FALSE(hero.GetAllResource().Contains(1));
    }
}

TEST_F(TransferPace, WithoutACallbackTheResourcesStillMove) {
    for (const bool fromInventory : {true, false}) {
        SCOPED_TRACE(fromInventory ? "from the inventory" : "into the inventory");
        InventoryDataHolder& holder = rig.MakeHolder("Holder", Of({{1, 20}}));
        MoveResourceController& service = rig.Service();
        const RoutineHandle transfer =
            fromInventory ? service.MoveSomeResourceFromInventory(Of({{1, 6}}), holder, {})
                          : service.MoveSomeResourceToInventory(Of({{1, 6}}), holder, {});
        RunOut(transfer);
        EXPECT_FALSE(transfer.IsRunning());
        // Six units leave or join the 20 held, which gives 14 or 26.
        EXPECT_EQ(holder.GetResource(1), fromInventory ? 14 : 26);
    }
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u);
}

// The types are paid in order and the head blocks those behind it: type 2 could be paid in full
// from the 5 held, yet none of it moves.
TEST_F(TransferPace, AHeadTypeNotHeldEndsTheTransferBeforeAnythingMoves) {
    struct Case {
        const char* name;
        bool heldAtZero; // present in the table at 0, as in a seeded hero's table
    };
    for (const Case c : {Case{"absent", false}, Case{"held at zero", true}}) {
        SCOPED_TRACE(c.name);
        steps.clear();
        InventoryDataHolder& hero = rig.MakeHolder("Hero", Of({{2, 5}}));
        if (c.heldAtZero) {
            // The zero is written straight into the holder's own table, so the type is present but
            // has nothing to give.
            hero.GetAllResource().Set(1, 0);
        }
        const RoutineHandle transfer = rig.Service().MoveSomeResourceFromInventory(
            Of({{1, 2}, {2, 3}}), hero, rig.Recorder(steps));
        rig.world.StepSeconds(1.0);
        EXPECT_TRUE(steps.empty());
        EXPECT_EQ(hero.GetResource(2), 5) << "not even the second type";
        EXPECT_FALSE(transfer.IsRunning());
    }
}

TEST_F(TransferPace, AToInventoryTransferPaysTypeAfterTypeWithOneCallbackPerStep) {
    InventoryDataHolder& bag = rig.MakeHolder("Bag");
    int adds = 0;
    // Counts the holder's own event apart from the transfer's callback, so the two can be compared
    // at the end.
    bag.OnResourceAdd.Subscribe([&adds](int, int) { ++adds; });
    const RoutineHandle transfer =
        rig.Service().MoveSomeResourceToInventory(Of({{2, 12}, {1, 3}}), bag, rig.Recorder(steps));
    EXPECT_EQ(bag.GetResource(2), 1) << "the first step inside the call";
    RunOut(transfer);
    ASSERT_FALSE(transfer.IsRunning());
    EXPECT_EQ(Sum(2), 12);
    EXPECT_EQ(Sum(1), 3);
    EXPECT_EQ(bag.GetResource(2), 12);
    EXPECT_EQ(bag.GetResource(1), 3);
    EXPECT_EQ(adds, static_cast<int>(steps.size())) << "one addition per step";
    // At the full rate of 5 from the start, 12 units would take three steps and the other 3 one
    // more, four in all. More than four shows that the amount had to build up.
    EXPECT_GT(steps.size(), 4u) << "paced, not at once";
    const auto firstOfType1 =
        std::find_if(steps.begin(), steps.end(), [](const TransferStep& s) { return s.type == 1; });
    // The range runs from the first step of type 1 to the end, so a later step of type 2 would
    // fail. It would also pass if empty, but the sum of 3 checked above rules that out.
    EXPECT_TRUE(std::all_of(firstOfType1, steps.end(), [](const TransferStep& s) {
        return s.type == 1;
    })) << "a type is finished before the next is begun";
}

TEST_F(TransferPace, TheEndlessStreamCallsBackAfterEveryPauseUntilStopped) {
    constexpr double frame = 0.01;
    const double start = rig.Now();
    const RoutineHandle stream = rig.Service().MoveResourceInfinity(2, 7, rig.Recorder(steps));
    EXPECT_TRUE(steps.empty()) << "never inside the call";
    // The time limit keeps the loop finite if the stream never calls back; the assertion after it
    // then fails.
    while (steps.empty() && rig.Now() - start < 1.0) {
        rig.world.StepFrames(1, frame);
    }
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_GE(steps[0].time - start, 0.15 - 1e-6);
    EXPECT_LE(steps[0].time - start, 0.15 + frame + 1e-6);
    // Five seconds of game time, longer than the 3 s over which the pause shrinks.
    rig.world.StepFrames(500, frame);
    // At an unchanged pause of 0.15 s, five seconds would hold only about 33 steps, so more than
    // 50 needs a falling pause.
    EXPECT_GT(steps.size(), 50u);
    for (const TransferStep& s : steps) {
        EXPECT_EQ(s.type, 2);
        EXPECT_EQ(s.count, 7) << "the amount never grows";
    }
    const double lastGap = steps.back().time - steps[steps.size() - 2].time;
    EXPECT_NEAR(lastGap, 0.05, frame + 1e-6) << "the pause has shrunk to its least";
    EXPECT_TRUE(stream.IsRunning()) << "it never ends by itself";

    rig.Service().StopRoutine(stream);
    // Counted after the stop, so that a callback made from then on shows as a difference.
    const std::size_t heard = steps.size();
    rig.world.StepSeconds(2.0);
    EXPECT_EQ(steps.size(), heard);
    EXPECT_FALSE(stream.IsRunning());
}

TEST_F(TransferPace, AStoppedTransferMovesNothingMore) {
    for (const bool fromInventory : {true, false}) {
        SCOPED_TRACE(fromInventory ? "from the inventory" : "into the inventory");
        steps.clear();
        InventoryDataHolder& holder = rig.MakeHolder("Holder", Of({{1, 100}}));
        MoveResourceController& service = rig.Service();
        const RoutineHandle transfer =
            fromInventory
                ? service.MoveSomeResourceFromInventory(Of({{1, 50}}), holder, rig.Recorder(steps))
                : service.MoveSomeResourceToInventory(Of({{1, 50}}), holder, rig.Recorder(steps));
        // The first step has already run inside the call, so this waits for one more. Both steps
        // move a single unit, which is why the holder ends at 98 or 102.
        while (steps.size() < 2) {
            rig.world.StepFrames(1);
        }
        service.StopRoutine(transfer);
        EXPECT_FALSE(transfer.IsRunning());
        rig.world.StepSeconds(2.0);
        EXPECT_EQ(steps.size(), 2u);
        EXPECT_EQ(holder.GetResource(1), fromInventory ? 98 : 102);
    }
}

// A non-positive head is passed over and the transfer goes on to type 2, unlike a head the payer
// does not hold, which ends it.
TEST_F(TransferPace, AmountsThatAreNotPositiveAreSkippedWithALogLine) {
    InventoryDataHolder& hero = rig.MakeHolder("Hero", Of({{1, 10}, {2, 10}}));
    const RoutineHandle transfer = rig.Service().MoveSomeResourceFromInventory(
        Of({{1, -4}, {2, 2}}), hero, rig.Recorder(steps));
    RunOut(transfer);
    EXPECT_EQ(hero.GetResource(1), 10) << "a negative amount is no gift to the payer";
    EXPECT_EQ(hero.GetResource(2), 8);
    // The skipped type must not reach the callback either.
    EXPECT_EQ(Sum(1), 0);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Warning, "amount -4 of resource 1 is not positive"),
              1u);
}

} // namespace
} // namespace game_tests
