// What reaches a blocker before its record is read 0.1 s after its start: the hero already
// standing in its area (reported by the physics layer in the first frame), another character,
// a lever's replayed OpenGate, another blocker opening its tile. Each of them must act on the
// stored payments and opening, never on the empty defaults, and must not overwrite the record.

#include "tests/game/interaction/blockers/BlockerWorld.h"

#include "engine/tween/Tweens.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "game/interaction/blockers/GateBlocker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blocker_tests {
namespace {

using Camera = CameraStateBase::CameraStates;

constexpr const char* partial = R"({"isOpen":false,"addedResource":[{"resource":1,"count":20}]})";
constexpr const char* partialAndOne =
    R"({"isOpen":false,"addedResource":[{"resource":1,"count":21}]})";
constexpr const char* openPaid = R"({"isOpen":true,"addedResource":[{"resource":1,"count":30}]})";
constexpr const char* openNothingPaid = R"({"isOpen":true,"addedResource":[]})";

struct EarlyCase {
    const char* name;
    const char* record;
    CostTable cost;
    int heroHolds = 0;     // of type 1
    bool stranger = false; // another character comes in, not the hero
    const char* storedAfterEntry;
    int heroLeft = 0;
    int paid = 0;
    const char* storedAfter;
    int unlocked = 0; // OnUnlocked raised
    int entered = 0;  // OnPlayerEnterInArea raised
    bool activeAfter = false;
};

// The hero (or another character) reported in the area one frame after the start, before the
// delayed load; the blocker opens tile 201 (already open), so the camera would look at it.
TEST(BlockerLoadOrder, AnEntryBeforeTheLoadActsOnTheStoredRecord) {
    const std::vector<EarlyCase> cases = {
        {"a partial payment: only what is still due moves", partial, Cost({{1, 30}}), 100, false,
         partialAndOne, 90, 30, openPaid, 1, 1, true},
        {"saved open: nothing is due, no second opening", openPaid, Cost({{1, 30}}), 100, false,
         openPaid, 100, 30, openPaid, 0, 0, false},
        {"saved open, the hero holds nothing of the cost", openNothingPaid, Cost({{1, 30}}), 0,
         false, openNothingPaid, 0, 0, openNothingPaid, 0, 0, false},
        {"saved open, an empty cost entered by a stranger", openNothingPaid, Cost({}), 0, true,
         openNothingPaid, 0, 0, openNothingPaid, 0, 0, false},
    };
    for (const EarlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        BlockerWorld world;
        world.w.world.Store().SetString(BlockerWorld::Record("early"), c.record);
        world.Inventory().AddResource(1, c.heroHolds);
        auto& blocker = world.Make<CharacterBlocker>({"early", c.cost, 201});
        BlockerEvents events(blocker);
        world.Step();
        if (c.stranger) {
            BlockerWorld::Enter(blocker, world.Stranger());
        } else {
            world.Enter(blocker);
        }
        EXPECT_EQ(world.Stored(BlockerWorld::Record("early")), c.storedAfterEntry);
        world.StepSeconds(6.0);

        EXPECT_EQ(world.Inventory().GetResource(1), c.heroLeft);
        EXPECT_EQ(blocker.Paid(1), c.paid) << "stored rows counted once";
        EXPECT_EQ(world.Stored(BlockerWorld::Record("early")), c.storedAfter);
        EXPECT_TRUE(blocker.IsUnlocked());
        EXPECT_EQ(events.unlocked, c.unlocked);
        EXPECT_EQ(events.opened, 1);
        EXPECT_EQ(events.loadingEnd, 1);
        EXPECT_EQ(events.entered, c.entered);
        EXPECT_EQ(blocker.Object().IsActiveSelf(), c.activeAfter);
        EXPECT_EQ(world.w.camera->CurStateKey(), Camera::PlayerFollow);
        if (!c.activeAfter) {
            EXPECT_FALSE(blocker.IsPlayerInArea())
                << "switched off at set-up: no exit will ever be reported";
        }
    }
}

// The same through the physics layer: the blocker stands where the hero stands, so its area
// reports the hero in the first physics step.
TEST(BlockerLoadOrder, AHeroStandingInTheAreaAtStartPaysOnlyWhatIsDueAndLeavesAnOpenOneOpen) {
    struct Case {
        const char* record;
        int heroLeft;
        const char* storedAfter;
        int unlocked;
        bool activeAfter;
    };
    for (const Case& c :
         {Case{partial, 90, openPaid, 1, true}, Case{openPaid, 100, openPaid, 0, false}}) {
        SCOPED_TRACE(c.record);
        BlockerWorld world;
        world.w.world.Store().SetString(BlockerWorld::Record("standing"), c.record);
        world.Inventory().AddResource(1, 100);
        const glm::vec3 at = world.w.Hero().GetTransform().WorldPosition();
        auto& blocker = world.Make<CharacterBlocker>(
            {"standing", Cost({{1, 30}}), 201},
            [&](CharacterBlocker& b) { b.GetTransform().SetWorldPosition(at); });
        BlockerEvents events(blocker);
        world.Step(3);
        ASSERT_TRUE(blocker.IsPlayerInArea() || !blocker.Object().IsActiveSelf())
            << "the physics layer reported the hero before the delayed load";
        world.StepSeconds(6.0);

        EXPECT_EQ(world.Inventory().GetResource(1), c.heroLeft);
        EXPECT_EQ(blocker.Paid(1), 30);
        EXPECT_EQ(world.Stored(BlockerWorld::Record("standing")), c.storedAfter);
        EXPECT_EQ(events.unlocked, c.unlocked);
        EXPECT_EQ(blocker.Object().IsActiveSelf(), c.activeAfter);
        EXPECT_EQ(world.w.camera->CurStateKey(), Camera::PlayerFollow);
    }
}

// A plate or lever replays its switch-on 0.1 s after its own start, which may come before the
// gate's own delayed load.
TEST(BlockerLoadOrder, AReplayedOpenGateBeforeTheGatesLoadKeepsItsRecordAndOpensNoTileAgain) {
    struct Case {
        const char* record;
        int unlocked;
        std::vector<int> tileReports;
        const char* storedAfter;
    };
    const std::vector<Case> cases = {
        {R"({"isOpen":true,"addedResource":[{"resource":1,"count":3}]})",
         0,
         {},
         R"({"isOpen":true,"addedResource":[{"resource":1,"count":3}]})"},
        {R"({"isOpen":false,"addedResource":[{"resource":1,"count":1}]})",
         1,
         {202},
         R"({"isOpen":true,"addedResource":[{"resource":1,"count":1}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        BlockerWorld world;
        world.w.world.Store().SetString(BlockerWorld::Record("plate-gate"), c.record);
        GateBlocker* gate = nullptr;
        engine::Tweens::After(0.1f, [&] {
            if (gate != nullptr) {
                gate->OpenGate();
            }
        });
        gate = &world.Make<GateBlocker>({"plate-gate", Cost({{1, 3}}), 202});
        BlockerEvents events(*gate);
        world.StepSeconds(2.0);

        EXPECT_TRUE(gate->IsUnlocked());
        EXPECT_EQ(events.unlocked, c.unlocked);
        EXPECT_EQ(game_tests::TileStartReports(), c.tileReports);
        EXPECT_EQ(game_tests::InterstitialsShown().size(), c.tileReports.size());
        EXPECT_EQ(gate->Paid(1), c.unlocked == 0 ? 3 : 1) << "stored rows counted once";
        EXPECT_EQ(world.Stored(BlockerWorld::Record("plate-gate")), c.storedAfter);
        EXPECT_EQ(events.loadingEnd, 1);
    }
}

// Another blocker of the same tile opens it before this one has read its record.
TEST(BlockerLoadOrder, ATileOpenedBeforeTheLoadKeepsTheStoredPaymentsOfItsOtherBlocker) {
    BlockerWorld world;
    world.w.world.Store().SetString(
        BlockerWorld::Record("second"),
        R"({"isOpen":false,"addedResource":[{"resource":1,"count":7}]})");
    auto& first = world.MakeLoaded<CharacterBlocker>({"first", Cost({{1, 1}}), 202});
    auto& second = world.Make<CharacterBlocker>({"second", Cost({{1, 50}}), 202});
    BlockerEvents events(second);
    world.Inventory().AddResource(1, 5);
    world.Step();

    world.Enter(first);
    ASSERT_TRUE(first.IsUnlocked());
    world.StepSeconds(1.5);

    EXPECT_TRUE(second.IsUnlocked());
    EXPECT_EQ(second.Paid(1), 7);
    EXPECT_EQ(world.Stored(BlockerWorld::Record("second")),
              R"({"isOpen":true,"addedResource":[{"resource":1,"count":7}]})");
    EXPECT_EQ(events.unlocked, 1);
    EXPECT_EQ(events.opened, 1) << "opened once, not opened and then set up open again";
    EXPECT_TRUE(second.Object().IsActiveSelf()) << "a real opening, not a set-up from the record";
}

} // namespace
} // namespace blocker_tests
