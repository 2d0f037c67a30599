// Bridges paid level by level: the next level paid at once while the hero stands in the area
// (also with another marker reported after it), the state over a restart of the store after two
// of three levels, the last level's opening without the first-opening steps, the next start with
// the bridge open, sections of many and of few pieces, and stored levels outside the table.

#include "tests/game/interaction/blockers/BlockerWorld.h"

#include "engine/core/Engine.h"
#include "game/interaction/blockers/BridgeAppearing.h"
#include "game/interaction/blockers/BridgeUpgrade.h"
#include "game/player/emotions/PlayerIconEmotionController.h"
#include "tests/support/game/LocationTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace blocker_tests {
namespace {

using Emotion = PlayerIconEmotionController::EmotionType;

// The default bridge costs 2, 3 and 3 units of resource 1, 8 in all, with one section per level.
// The tests derive their expected balances from these numbers and change just the fields they are
// about.
struct BridgeShape {
    std::vector<CostTable> levels{Cost({{1, 2}}), Cost({{1, 3}}), Cost({{1, 3}})};
    int sections = 3;
    int pieces = 2;
    float appearTime = 0.5f;
    int tile = 202;
};

// Builds a bridge whose prices all sit in the table, since the cost given beside the id is empty.
// Section s belongs to level s + 1, so the order in which sections are appended matters.
BridgeUpgrade& MakeBridge(BlockerWorld& world, const std::string& id, const BridgeShape& shape) {
    auto table = std::make_shared<BridgeUpgradeData>();
    for (const CostTable& level : shape.levels) {
        table->upgradeData.push_back({level});
    }
    return world.Make<BridgeUpgrade>({id, Cost({}), shape.tile}, [&](BridgeUpgrade& bridge) {
        bridge.upgradeCostProgression = table;
        for (int s = 0; s < shape.sections; ++s) {
            engine::SceneObject& section =
                engine::SceneObject::Create("Section " + std::to_string(s), &bridge.GetTransform());
            auto& holder = section.Add<BridgeAppearingHolder>();
            holder.appearTime = shape.appearTime;
            for (int p = 0; p < shape.pieces; ++p) {
                engine::SceneObject& piece =
                    engine::SceneObject::Create("Piece", &section.GetTransform());
                auto& part = piece.Add<BridgeAppearingPart>();
                // Cycles through the type values 0 to 5, so a section with more pieces mixes their
                // movements. With the default two pieces just 0 and 1 occur.
                part.appearType = static_cast<BridgeAppearingPart::AppearType>(p % 6);
                holder.appearObjects.emplace_back(&part);
            }
            bridge.appearingElements.emplace_back(&holder);
        }
    });
}

// No bounds check: s must be below the number of sections the shape was built with, and the
// reference must be set.
BridgeAppearingHolder& Section(BridgeUpgrade& bridge, int s) {
    return *bridge.appearingElements[static_cast<std::size_t>(s)].Get();
}

// Every piece of the section at its end scale (true) or every piece at zero (false); anything
// between fails both.
bool Shown(BridgeUpgrade& bridge, int s) {
    // The comparison is exact, so a piece still growing counts as not shown. A section without
    // pieces would pass this check and Hidden alike, so both mean something only when the shape
    // has pieces.
    for (const auto& piece : Section(bridge, s).appearObjects) {
        if (piece.Get()->GetTransform().LocalScale().x != piece.Get()->EndScale()) {
            return false;
        }
    }
    return true;
}
// Looks at all three axes, while Shown reads x alone. It is not the opposite of Shown: halfway
// through an appearance both return false.
bool Hidden(BridgeUpgrade& bridge, int s) {
    for (const auto& piece : Section(bridge, s).appearObjects) {
        if (piece.Get()->GetTransform().LocalScale() != glm::vec3(0.0f)) {
            return false;
        }
    }
    return true;
}

// Picks the bridge reports out of the recorded analytics calls and keeps their order. Other events
// may be sent in between without disturbing a test that compares the whole list.
std::vector<std::string> BridgeReports() {
    std::vector<std::string> levels;
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
        if (call.parameters.find("Bridge Upgrade") != std::string::npos) {
            levels.push_back(call.parameters);
        }
    }
    return levels;
}

// Key of the record that holds the level reached and the payments towards it. It is separate from
// the blocker's own record, which holds the open flag, so a test that seeds or checks a bridge may
// need both.
std::string Auto(const std::string& id) {
    return id + "_AutoUpgrade";
}

// The hero enters once with exactly the price of the three levels and never leaves. Levels 2 and 3
// can therefore be paid only if the bridge itself replays an exit and an entry after the level
// before.
TEST(BridgeUpgrade, ALevelPaidWhileTheHeroStandsInTheAreaStartsTheNextAtOnce) {
    // A stranger reported after the hero must not take the hero's place in the replay.
    for (bool strangerAfter : {false, true}) {
        BlockerWorld world;
        auto& bridge = MakeBridge(world, "walk", {});
        world.StepSeconds(0.2);
        // Attached once the bridge has settled, so the counts below start with the hero's entry.
        BlockerEvents events(bridge);
        location_tests::EventTrail trail(world.w.world.Controller());
        world.Inventory().AddResource(1, 8);

        world.Enter(bridge);
        if (strangerAfter) {
            world.Enter(bridge, world.Stranger());
        }
        world.StepSeconds(1.0);
        // Checked early so that a bridge which pays nothing stops here, before the long wait and
        // the list of failures that would follow it.
        ASSERT_GE(bridge.CurrentUpgradeLevel(), 1) << strangerAfter;
        world.StepSeconds(8.0);

        EXPECT_EQ(bridge.CurrentUpgradeLevel(), 3) << strangerAfter;
        EXPECT_TRUE(bridge.IsUnlocked()) << strangerAfter;
        EXPECT_EQ(world.Inventory().GetResource(1), 0) << "2 + 3 + 3 left the hero, nothing more";
        EXPECT_EQ(events.exited, 2) << "one replayed exit per level with levels left";
        // One real entry and one replayed after each of levels 1 and 2. The last level opens the
        // bridge instead of replaying, which is why the exits stay at 2.
        EXPECT_EQ(events.entered, 3);
        // The reports carry the levels reached with another still to pay, so there is no third
        // one. The same list is expected in both passes, so recorded calls must not carry over
        // from one world to the next.
        EXPECT_EQ(BridgeReports(),
                  (std::vector<std::string>{R"(["Bridge Upgrade",1])", R"(["Bridge Upgrade",2])"}))
            << strangerAfter;
        EXPECT_EQ(trail.lines, (std::vector<std::string>{"opened 202"}));
        for (int s = 0; s < 3; ++s) {
            EXPECT_TRUE(Shown(bridge, s)) << "section " << s;
        }
    }
}

// The last missing unit of a level paid by the first batch of an entry, inside the transfer's
// start: the replayed entry starts the next level's transfer there, and that one, not the
// finished level's, is what leaving stops.
TEST(BridgeUpgrade, ALevelFinishedByTheFirstBatchOfAnEntryLeavesOnlyTheNextLevelsTransferRunning) {
    BlockerWorld world;
    auto& bridge = MakeBridge(world, "inline", {});
    world.StepSeconds(0.2);
    // One unit short of level 1's price of 2, so the balance is empty and the next entry needs a
    // single unit to finish the level.
    world.Inventory().AddResource(1, 1);
    world.Enter(bridge);
    world.StepSeconds(1.0);
    world.Leave(bridge);
    ASSERT_EQ(bridge.Paid(1), 1);
    ASSERT_EQ(bridge.CurrentUpgradeLevel(), 0);

    world.Inventory().AddResource(1, 10);
    world.Enter(bridge);
    // No time is stepped between the entry and these checks: finishing level 1, the replay and the
    // first payment to level 2 all happen inside the Enter call.
    EXPECT_EQ(bridge.CurrentUpgradeLevel(), 1) << "the entry's first batch finished level 1";
    EXPECT_EQ(bridge.Paid(1), 1) << "and the replayed entry's first batch went to level 2";
    // If the outer start stored its transfer after the replayed one had stored its own, leaving
    // would stop the wrong one and level 2 would go on being paid.
    EXPECT_EQ(bridge.RunningTransfers(), 1);
    world.Leave(bridge);
    // Long enough for a transfer that was still running to show up in the paid amount and the
    // balance.
    world.StepSeconds(3.0);
    EXPECT_EQ(bridge.RunningTransfers(), 0);
    EXPECT_EQ(bridge.Paid(1), 1) << "nothing moves after leaving";
    EXPECT_EQ(bridge.CurrentUpgradeLevel(), 1);
    // 10 given, 1 spent on the end of level 1 and 1 on the start of level 2.
    EXPECT_EQ(world.Inventory().GetResource(1), 8);
}

// Three units cover level 1's price of 2 and leave 1 for level 2, so the bubble and both records
// are checked in the middle of a level.
TEST(BridgeUpgrade, EachLevelShowsItsOwnCostInTheBubbleAndSavesBothRecords) {
    BlockerWorld world;
    auto& bridge = MakeBridge(world, "bubble", {});
    world.StepSeconds(0.2);
    // A row reads as the amount needed, then the amount paid.
    EXPECT_EQ(BlockerWorld::Row(bridge, 1), (std::pair{2, 0}));
    world.Inventory().AddResource(1, 3);
    world.Enter(bridge);
    world.StepSeconds(4.0);
    EXPECT_EQ(bridge.CurrentUpgradeLevel(), 1);
    EXPECT_EQ(BlockerWorld::Row(bridge, 1), (std::pair{3, 1})) << "level 2's cost, 1 paid";
    // The count is 1 and not 3: payments start again from nothing at each new level, and the 2
    // units spent on level 1 are not kept here. The second record must name the same amount.
    EXPECT_EQ(world.Stored(BlockerWorld::Record("bubble")),
              R"({"isOpen":false,"addedResource":[{"resource":1,"count":1}]})");
    EXPECT_EQ(world.Stored(Auto("bubble")),
              R"({"currentUpgradeLevel":1,"ResourceData":{"savedData":[{"resourceType":1,)"
              R"("resourceCount":1}]}})");
}

// Six units are 2 + 3 + 1, which stops the first bridge on its third level with 1 of 3 paid. The
// second bridge has the same id and so finds those records.
TEST(BridgeUpgrade, ARestartAfterTwoOfThreeLevelsReplaysTwoSectionsWithTheThirdCostAndItsPayment) {
    BlockerWorld world;
    {
        auto& first = MakeBridge(world, "restart", {});
        world.StepSeconds(0.2);
        world.Inventory().AddResource(1, 6);
        world.Enter(first);
        world.StepSeconds(6.0);
        ASSERT_EQ(first.CurrentUpgradeLevel(), 2);
        ASSERT_EQ(first.Paid(1), 1);
        world.Leave(first);
        // The first bridge is destroyed and a frame passes before the second is made, so two
        // bridges never share the id. The reference to it must not be used after this, hence the
        // block around it.
        engine::Destroy(first.Object());
        world.Step();
    }
    // Reopening the store shows that the progress was really written, and is not just remembered
    // by the running world.
    world.w.world.ReopenStore();
    EXPECT_EQ(world.Stored(Auto("restart")),
              R"({"currentUpgradeLevel":2,"ResourceData":{"savedData":[{"resourceType":1,)"
              R"("resourceCount":1}]}})");

    auto& again = MakeBridge(world, "restart", {});
    // Attached before the first step, because loadingEnd is raised after the bridge is made and
    // would otherwise be missed.
    BlockerEvents events(again);
    EXPECT_EQ(again.CurrentUpgradeLevel(), 2);
    // Three times the default appear time of 0.5 s, enough for the two paid sections whether they
    // play together or in turn.
    world.StepSeconds(1.5);
    EXPECT_TRUE(Shown(again, 0));
    EXPECT_TRUE(Shown(again, 1));
    EXPECT_TRUE(Hidden(again, 2));
    EXPECT_EQ(BlockerWorld::Row(again, 1), (std::pair{3, 1})) << "upgradeData[2], 1 paid";
    EXPECT_EQ(again.Paid(1), 1);
    EXPECT_FALSE(again.IsUnlocked());
    EXPECT_EQ(events.loadingEnd, 1);

    // The last level costs 3. With just 2 new units the bridge can open only if the stored 1 still
    // counts.
    world.Inventory().AddResource(1, 2);
    world.Enter(again);
    world.StepSeconds(3.0);
    EXPECT_TRUE(again.IsUnlocked()) << "the stored 1 and the new 2 cover the last level";
    EXPECT_EQ(world.Inventory().GetResource(1), 0);
}

// With a single level the first payment is also the last, so the bridge goes straight to its
// opening. The tile opens and the area goes away, but the unlocked and opened events, the happy
// face and the reports all stay out.
TEST(BridgeUpgrade, TheLastLevelOpensTheTileOnceHidesTheAreaAndPlaysNoFirstOpening) {
    BlockerWorld world;
    BridgeShape money;
    money.levels = {Cost({{0, 3}})};
    money.sections = 1;
    auto& bridge = MakeBridge(world, "last", money);
    world.StepSeconds(0.2);
    BlockerEvents events(bridge);
    location_tests::EventTrail trail(world.w.world.Controller());
    world.Inventory().AddResource(0, 3);

    world.Enter(bridge);
    world.StepSeconds(3.0);
    ASSERT_TRUE(bridge.IsUnlocked());
    EXPECT_EQ(trail.lines, (std::vector<std::string>{"opened 202"}));
    EXPECT_TRUE(world.TileOpen(202));
    // The area stops working and shrinks to nothing. Compare the bridge loaded open below, whose
    // area object is switched off.
    InteractableAreaHelper& area = *bridge.interactableArea.Get();
    EXPECT_FALSE(area.isWork);
    EXPECT_EQ(area.GetTransform().LocalScale(), glm::vec3(0.0f)) << "scaled away over 0.5 s";
    EXPECT_EQ(events.unlocked, 0);
    EXPECT_EQ(events.opened, 0);
    EXPECT_EQ(world.w.icon->CurrentEmotion(), Emotion::Default) << "no happy face";
    EXPECT_TRUE(SoftOutcomes().empty()) << "no soft-currency report at the opening";
    EXPECT_TRUE(BridgeReports().empty()) << "no level was left to report";
    EXPECT_TRUE(Shown(bridge, 0));
    EXPECT_EQ(world.Stored(BlockerWorld::Record("last")),
              R"({"isOpen":true,"addedResource":[{"resource":0,"count":3}]})");
    // Level 1 equals the size of the table, one past its last row, and marks a bridge with nothing
    // left to pay. The last level's payment stays in the record, unlike that of the levels before
    // it.
    EXPECT_EQ(world.Stored(Auto("last")),
              R"({"currentUpgradeLevel":1,"ResourceData":{"savedData":[{"resourceType":0,)"
              R"("resourceCount":3}]}})");
}

TEST(BridgeUpgrade, ABridgeLoadedOpenHasItsAreaOffRaisesNothingAndLeavesItsTileAlone) {
    BlockerWorld world;
    // Both records are written before the bridge is made, since it reads its stored level while
    // being made. They have to agree: open, and at level 3 of 3.
    world.w.world.Store().SetString(BlockerWorld::Record("open"),
                                    R"({"isOpen":true,"addedResource":[]})");
    world.w.world.Store().SetString(Auto("open"),
                                    R"({"currentUpgradeLevel":3,"ResourceData":{"savedData":[]}})");
    auto& bridge = MakeBridge(world, "open", {});
    BlockerEvents events(bridge);
    location_tests::EventTrail trail(world.w.world.Controller());

    world.StepSeconds(2.0);
    EXPECT_TRUE(bridge.IsUnlocked());
    EXPECT_TRUE(bridge.Object().IsActiveSelf()) << "the bridge itself stays: it is walked on";
    EXPECT_FALSE(bridge.interactableArea.Get()->Object().IsActiveSelf());
    EXPECT_EQ(events.opened, 0);
    EXPECT_EQ(events.unlocked, 0);
    // Loading still reports its end once, so code that waits for it is not held up by a bridge
    // that is already open.
    EXPECT_EQ(events.loadingEnd, 1);
    EXPECT_TRUE(trail.lines.empty()) << "no tile re-check";
    // The store was given nothing for the tile. It therefore stays closed here, which shows that a
    // loaded bridge does not open it a second time.
    EXPECT_FALSE(world.TileOpen(202));
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(Shown(bridge, s)) << "section " << s;
    }
}

// A level written into the store, the level the bridge must settle on, the price its bubble then
// shows and how many sections stand from the start.
struct StoredLevelCase {
    int stored;
    int level;
    int cost;
    int sectionsShown;
};

// Valid levels run from 0 to 3 for a table of three rows, as 3 means all paid. So -1 becomes 0
// with price 2, and 7 becomes 3, which has no row of its own and shows the last row's price of 3.
// A stored 1 is kept.
TEST(BridgeUpgrade, AStoredLevelOutsideTheTableIsClampedBeforeAnyLookup) {
    for (const StoredLevelCase& c :
         {StoredLevelCase{-1, 0, 2, 0}, StoredLevelCase{7, 3, 3, 3}, StoredLevelCase{1, 1, 3, 1}}) {
        BlockerWorld world;
        // Opened before the bridge is made, so an error logged while the level is being read is
        // caught.
        engine::LogCapture log;
        world.w.world.Store().SetString(Auto("edited"), R"({"currentUpgradeLevel":)" +
                                                            std::to_string(c.stored) +
                                                            R"(,"ResourceData":{"savedData":[]}})");
        auto& bridge = MakeBridge(world, "edited", {});
        world.StepSeconds(1.5);
        EXPECT_EQ(bridge.CurrentUpgradeLevel(), c.level) << c.stored;
        EXPECT_EQ(BlockerWorld::Row(bridge, 1), (std::pair{c.cost, 0})) << c.stored;
        for (int s = 0; s < 3; ++s) {
            // Sections fill from the front: a level of 1 shows section 0 and leaves 1 and 2
            // unshown.
            EXPECT_EQ(Shown(bridge, s), s < c.sectionsShown) << c.stored << " section " << s;
        }
        // Exactly one error when the value had to be changed and none when it was in range.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "outside 0..3"),
                  c.stored == c.level ? 0u : 1u);
    }
}

// Two broken setups that must not stop the game: a table without rows, which can never open, and
// fewer sections than levels, which costs only the visuals.
TEST(BridgeUpgrade, NoLevelKeepsTheBridgeClosedAndAMissingSectionPlaysNothing) {
    {
        BlockerWorld world;
        engine::LogCapture log;
        BridgeShape none;
        none.levels = {};
        // Sections are set to zero as well, so the two counts agree and the missing levels are the
        // one thing wrong with this bridge.
        none.sections = 0;
        auto& bridge = MakeBridge(world, "none", none);
        world.StepSeconds(0.2);
        // Nothing is owed, so a plain "all paid" check would open the bridge on this entry. It
        // must stay closed.
        world.Enter(bridge);
        world.StepSeconds(1.0);
        EXPECT_FALSE(bridge.IsUnlocked()) << "an unknown cost never opens";
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "no upgrade level"), 1u);
    }
    {
        BlockerWorld world;
        engine::LogCapture log;
        BridgeShape short_;
        // Levels 2 and 3 have no section to play. The payment still has to run through all 8 units
        // and open the bridge.
        short_.sections = 1;
        auto& bridge = MakeBridge(world, "short", short_);
        world.StepSeconds(0.2);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "1 sections for 3 levels"), 1u);
        world.Inventory().AddResource(1, 8);
        world.Enter(bridge);
        world.StepSeconds(8.0);
        EXPECT_TRUE(bridge.IsUnlocked()) << "every level still pays";
        EXPECT_TRUE(Shown(bridge, 0));
    }
}

struct SectionCase {
    int pieces;
    int framesToEnd; // -1: timed by appearTime
};

// Three pieces start in the call and three more in each frame. For 150 pieces the last start at
// frame 49 and the section ends at frame 50. For 151 the one left over starts at frame 50, which
// also ends it, and 120 ends at frame 40.
TEST(BridgeSection, ManyPiecesStartThreePerFrameAndFewOneByOneOverTheAppearTime) {
    for (const SectionCase& c :
         {SectionCase{150, 50}, SectionCase{151, 50}, SectionCase{120, 40}}) {
        BlockerWorld world;
        engine::SceneObject& object = engine::SceneObject::Create("Section");
        engine::SceneObject& barrier = engine::SceneObject::Create("Barrier");
        auto& holder = object.Add<BridgeAppearingHolder>();
        holder.colliderToHide = &barrier.Add<engine::Collider>();
        holder.appearTime = 100.0f; // not used by many pieces
        for (int p = 0; p < c.pieces; ++p) {
            holder.appearObjects.emplace_back(
                &engine::SceneObject::Create("Piece").Add<BridgeAppearingPart>());
        }
        world.Step();
        holder.Appear();
        EXPECT_EQ(holder.Started(), 3) << "the first three at once";
        int frames = 0;
        // The cap turns a section that never ends into a wrong frame count instead of a test that
        // hangs.
        while (holder.Appearing() && frames < 200) {
            world.Step();
            ++frames;
            // The formula holds only while full groups of three remain. With 151 pieces it would
            // ask for 153 at frame 50, so that frame is left to the checks after the loop.
            if (frames < c.pieces / 3) {
                EXPECT_EQ(holder.Started(), 3 * (frames + 1)) << c.pieces << " frame " << frames;
            }
        }
        EXPECT_EQ(frames, c.framesToEnd) << c.pieces;
        EXPECT_EQ(holder.Started(), c.pieces);
        EXPECT_FALSE(barrier.IsActiveSelf());
    }
}

// Ten pieces over 1 s give one start every 0.1 s, the first at once. At 0.35 s the pieces of 0,
// 0.1, 0.2 and 0.3 s have started, and 1 + 3 gives the expected 4.
TEST(BridgeSection, FewPiecesStartOneAfterAnotherAndTheSectionEndsAtItsAppearTime) {
    BlockerWorld world;
    engine::SceneObject& object = engine::SceneObject::Create("Section");
    engine::SceneObject& deck = engine::SceneObject::Create("Deck");
    engine::SceneObject& barrier = engine::SceneObject::Create("Barrier");
    // Switched off beforehand, so finding it active right after Appear proves that the section
    // turned it on.
    deck.SetActive(false);
    auto& holder = object.Add<BridgeAppearingHolder>();
    holder.colliderToShow = &deck.Add<engine::Collider>();
    holder.colliderToHide = &barrier.Add<engine::Collider>();
    holder.appearTime = 1.0f;
    for (int p = 0; p < 10; ++p) {
        holder.appearObjects.emplace_back(
            &engine::SceneObject::Create("Piece").Add<BridgeAppearingPart>());
    }
    world.Step();
    const double start = world.Now();
    holder.Appear();
    EXPECT_TRUE(deck.IsActiveSelf()) << "the deck is on when the section starts";
    // The samples lie in the middle of each 0.1 s slot, so the rounding of time to whole frames
    // cannot move a start across a sample.
    for (double at : {0.05, 0.35, 0.65, 0.95}) {
        // Each wait is measured from the start time and not from the sample before, so frame
        // rounding does not add up.
        world.StepSeconds(start + at - world.Now());
        EXPECT_EQ(holder.Started(), 1 + static_cast<int>(at * 10.0)) << at;
        EXPECT_TRUE(barrier.IsActiveSelf()) << at;
    }
    world.StepSeconds(start + 1.02 - world.Now());
    EXPECT_FALSE(holder.Appearing());
    EXPECT_FALSE(barrier.IsActiveSelf()) << "off after the last piece's delay";
}

// Heights are offsets from the piece's resting height, not positions. The flag matters for the
// Bottles rows, where it changes the end scale from 0.5 to 1.
struct PieceCase {
    BridgeAppearingPart::AppearType type;
    bool kostil;
    float lowestY; // below 0: moved down first; above: moved up or hopping
    float highestY;
    float endScale;
};

TEST(BridgePiece, EachTypeStartsAtZeroScaleMovesBackToItsHeightAndEndsAtItsScale) {
    using T = BridgeAppearingPart::AppearType;
    const std::vector<PieceCase> cases = {
        {T::AluminiumCan, false, -2.0f, 0.0f, 1.0f}, {T::Ropes, false, -2.0f, 0.1f, 1.0f},
        {T::Toilet, false, 0.0f, 0.5f, 1.0f},        {T::CarWheelnRope, false, 0.0f, 10.0f, 1.0f},
        {T::Bottles, false, 0.0f, 1.0f, 0.5f},       {T::Bottles, true, 0.0f, 1.0f, 1.0f},
        {T::Apples, false, 0.0f, 1.0f, 1.0f},
    };
    for (const PieceCase& c : cases) {
        BlockerWorld world;
        auto& part = engine::SceneObject::Create("Piece").Add<BridgeAppearingPart>();
        part.appearType = c.type;
        part.isKostil = c.kostil;
        // A resting height other than zero, so a piece that came back to the origin instead of its
        // own height would fail.
        part.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        part.GetTransform().SetLocalScale(glm::vec3(1.0f));
        part.Appear();
        EXPECT_EQ(part.GetTransform().LocalScale(), glm::vec3(0.0f)) << static_cast<int>(c.type);
        // Start values far outside the range of the cases, -2 to 10, so the first sample replaces
        // both.
        float low = 100.0f;
        float high = -100.0f;
        float largest = 0.0f;
        // Each pass samples before it steps, so the state right after Appear is included, and the
        // checks after the loop see the piece as the last step left it.
        for (int f = 0; f < 90; ++f) {
            low = std::min(low, part.GetTransform().LocalPosition().y - 3.0f);
            high = std::max(high, part.GetTransform().LocalPosition().y - 3.0f);
            largest = std::max(largest, part.GetTransform().LocalScale().x);
            world.Step();
        }
        const int type = static_cast<int>(c.type);
        EXPECT_NEAR(low, c.lowestY, 0.05f) << type;
        EXPECT_GE(high, c.highestY - 0.05f) << type;
        // Ropes rise past the listed height, so for them it is just a lower bound.
        if (c.type != T::Ropes) {
            EXPECT_NEAR(high, c.highestY, 0.05f) << type;
        }
        EXPECT_NEAR(part.GetTransform().LocalPosition().y, 3.0f, 1e-4f) << type;
        EXPECT_NEAR(part.GetTransform().LocalScale().x, c.endScale, 1e-4f) << type;
        // Ropes swell to twice their size before settling at 1, while the other types never pass
        // their end scale. The tolerance is wider than for the end values because a peak can fall
        // between two frames.
        EXPECT_NEAR(largest, c.type == T::Ropes ? 2.0f : c.endScale, 0.05f) << type;
    }
}

} // namespace
} // namespace blocker_tests
