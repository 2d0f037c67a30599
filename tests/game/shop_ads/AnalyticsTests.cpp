// The analytics reporter: its stored counters and timers across restarts, the tile and location
// events with the counters they keep, and the debug-log mirror.

#include "tests/support/game/AnalyticsTestWorld.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>

namespace game_tests {
namespace {

using engine::Json;

// Checks the reporter from two sides: the calls that reach the recorded SDK and the numbers left
// in the key-value store. The fixture builds a new world for each test but leaves the reporter
// unstarted, so a test can seed the store first. Recorded calls pile up until ClearCalls, while
// stored values outlive Restart, which is how the tests tell saved state from state held in
// memory. Table tests that need different start values or settings build a world per row instead
// of sharing the fixture's.
class Analytics : public ::testing::Test {
protected:
    AnalyticsTestWorld w;
};

// Literal store keys on purpose of the checks below: if the reporter renamed one, values saved
// earlier would no longer be found, and these tests would fail.
constexpr const char* Timers[] = {"Lvl up time save key", "Location complete time save key",
                                  "Region complete time save key"};

TEST_F(Analytics, EachTimerCountsOnceAtStartThenOncePerSecondAndGoesOnAfterARestart) {
    w.StartReporter();
    for (const char* key : Timers) {
        EXPECT_EQ(w.StoredInt(key), 1) << key;
    }
    // Only whole seconds count: 1 from the start plus 2 makes 3, and the remaining half second
    // adds nothing yet.
    w.world.StepSeconds(2.5);
    for (const char* key : Timers) {
        EXPECT_EQ(w.StoredInt(key), 3) << key;
    }
    w.Restart();
    for (const char* key : Timers) {
        EXPECT_EQ(w.StoredInt(key), 4) << key << ": read back, then one more at the new start";
    }
}

TEST_F(Analytics, TimersStandStillWhileTheTimeScaleIsZero) {
    w.StartReporter();
    w.world.Engine().GetClock().SetTimeScale(0.0f);
    // Frames keep running while the scale is zero, so this fails if the timers use unscaled time.
    w.world.StepFrames(300);
    for (const char* key : Timers) {
        EXPECT_EQ(w.StoredInt(key), 1) << key;
    }
    w.world.Engine().GetClock().SetTimeScale(1.0f);
    // Exactly one more count, 1 to 2: the frozen frames are not made up for once time runs again.
    w.world.StepSeconds(1.0);
    for (const char* key : Timers) {
        EXPECT_EQ(w.StoredInt(key), 2) << key;
    }
}

TEST_F(Analytics, CountersAreWrittenWithoutAFlushOfTheirOwn) {
    w.StartReporter();
    // Taken after the start, so flushes made while starting up don't enter the comparison.
    const int flushes = w.world.Store().FlushCount();
    w.reporter->SendOpenTile(201);
    w.reporter->SendLocationStart(2);
    w.world.StepFrames(1);
    EXPECT_EQ(w.world.Store().FlushCount(), flushes) << "not at the frame's end either";
    // The values below are readable although no flush has happened, because reads go through the
    // store and not its saved form.
    EXPECT_EQ(w.StoredInt("Open tile number"), 1);
    EXPECT_EQ(w.StoredInt("Cur location"), 2);
}

TEST_F(Analytics, TheFirstTileSendsOnlyAStartAndEachLaterOneCompletesThePrevious) {
    w.StartReporter();
    // One text is expected in all three calls, so opening a tile must not change anything in the
    // short context.
    const std::string context = FreshShortContext();

    w.reporter->SendOpenTile(201);
    auto calls = AnalyticsTestWorld::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, "trackLevelStarted");
    EXPECT_EQ(calls[0].parameters, Json::array({"Pier", 1, 0, "", 0, context}));
    EXPECT_EQ(w.StoredInt("Open tile number"), 1);
    EXPECT_EQ(w.StoredInt("Open tile type"), 201);

    AnalyticsTestWorld::ClearCalls();
    w.reporter->SendOpenTile(202);
    calls = AnalyticsTestWorld::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, "trackLevelCompleted");
    // A completion names the previous tile by its key as text, "201", with that tile's number 1,
    // while a start uses the tile's listed name and the next number. The completion has to be
    // built before the stored number and type are overwritten, or it would describe the new tile.
    EXPECT_EQ(calls[0].parameters, Json::array({"201", 1, 0, "", 0, context}));
    EXPECT_EQ(calls[1].operation, "trackLevelStarted");
    EXPECT_EQ(calls[1].parameters, Json::array({"Warehouse", 2, 0, "", 0, context}));
    EXPECT_EQ(w.StoredInt("Open tile number"), 2);
    EXPECT_EQ(w.StoredInt("Open tile type"), 202);
}

TEST_F(Analytics, TileCountersCarryOverARestart) {
    w.StartReporter();
    w.reporter->SendOpenTile(201);
    w.reporter->SendOpenTile(202);
    w.Restart();
    AnalyticsTestWorld::ClearCalls();

    // Both the completed tile (202, number 2) and the next number, 3, can only come from the
    // store, as this reporter has opened no tile itself.
    w.reporter->SendOpenTile(301);
    auto calls = AnalyticsTestWorld::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].parameters[0], "202");
    EXPECT_EQ(calls[0].parameters[1], 2);
    EXPECT_EQ(calls[1].parameters[0], "Square");
    EXPECT_EQ(calls[1].parameters[1], 3);
}

TEST(AnalyticsCounters, StoredTileCountersAreReadWhenTheReporterIsCreated) {
    struct Case {
        int storedNumber;
        int storedType; // -1: not stored
        int tile;
        std::vector<std::string> operations;
        std::string startedTag;
        int startedLevel;
    };
    // A stored number of 0 means no tile is open, so the first row sends no completion. The second
    // row completes 202 as number 4 and then starts 301 as number 5.
    const std::vector<Case> cases = {
        {0, -1, 201, {"trackLevelStarted"}, "Pier", 1},
        {4, 202, 301, {"trackLevelCompleted", "trackLevelStarted"}, "Square", 5},
        // A key the tile list lacks is named "".
        {7, 301, 999, {"trackLevelCompleted", "trackLevelStarted"}, "", 8},
    };
    for (const Case& c : cases) {
        // A new world per row, since stored counters would otherwise carry over into the next row.
        AnalyticsTestWorld fresh;
        fresh.world.Store().SetInt("Open tile number", c.storedNumber);
        if (c.storedType != -1) {
            fresh.world.Store().SetInt("Open tile type", c.storedType);
        }
        fresh.StartReporter();
        fresh.reporter->SendOpenTile(c.tile);
        // Nothing clears the calls before this, so starting the reporter must not send any itself.
        auto calls = AnalyticsTestWorld::Calls();
        ASSERT_EQ(calls.size(), c.operations.size()) << c.tile;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].operation, c.operations[i]) << c.tile;
        }
        if (calls.size() == 2) {
            EXPECT_EQ(calls[0].parameters[0], std::to_string(c.storedType));
            EXPECT_EQ(calls[0].parameters[1], c.storedNumber);
        }
        // The start is the last call whether or not a completion came before it.
        EXPECT_EQ(calls.back().parameters[0], c.startedTag) << c.tile;
        EXPECT_EQ(calls.back().parameters[1], c.startedLevel) << c.tile;
        EXPECT_EQ(fresh.StoredInt("Open tile number"), c.storedNumber + 1);
        EXPECT_EQ(fresh.StoredInt("Open tile type"), c.tile);
    }
}

TEST_F(Analytics, LocationStartsAndCompletionsFollowTheLastStartedLocation) {
    // The steps run in order on one reporter, so each row depends on the state left by the rows
    // above it.
    struct Step {
        bool start;
        int location;
        // The call expected, as [event name, parameters...] without the context; empty: none.
        Json expected;
        int curLocationAfter;
        // Holds the number the next start will use, not the current one: the first start sends 1
        // and leaves 2, and its completion sends 2 - 1 = 1.
        int incrementalAfter;
    };
    // A start is accepted only for a location above the last started one, and a completion only
    // for exactly that one. The number sent counts accepted starts and is unrelated to the
    // location key, so 10000 is reported as 3.
    const std::vector<Step> steps = {
        {false, 2, Json::array(), -1, 1}, // nothing started yet
        {true, 2, Json::array({"location_stared", 1, "Harbour"}), 2, 2},
        {true, 2, Json::array(), 2, 2}, // not above the last start
        {true, 1, Json::array(), 2, 2},
        {false, 3, Json::array(), 2, 2}, // not the last start
        {false, 2, Json::array({"location_completed", 1, 0, "Harbour"}), 2, 2},
        {true, 3, Json::array({"location_stared", 2, "Old town"}), 3, 3},
        {false, 3, Json::array({"location_completed", 2, 0, "Old town"}), 3, 3},
        {true, 10000, Json::array({"location_stared", 3, "Base"}), 10000, 4},
    };
    w.StartReporter();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        AnalyticsTestWorld::ClearCalls();
        if (s.start) {
            w.reporter->SendLocationStart(s.location);
        } else {
            w.reporter->SendLocationComplete(s.location);
        }
        auto calls = AnalyticsTestWorld::Calls();
        if (s.expected.empty()) {
            EXPECT_TRUE(calls.empty()) << "step " << i;
        } else {
            ASSERT_EQ(calls.size(), 1u) << "step " << i;
            EXPECT_EQ(calls[0].operation, "trackEvent");
            Json expected = s.expected;
            // A start carries the short context, a completion the full one.
            expected.push_back(s.start ? FreshShortContext() : FreshFullContext());
            EXPECT_EQ(calls[0].parameters, expected) << "step " << i;
        }
        // The fallbacks -1 and 1 stand for a key never written, which is what the first step
        // leaves behind.
        EXPECT_EQ(w.StoredInt("Cur location", -1), s.curLocationAfter) << "step " << i;
        EXPECT_EQ(w.StoredInt("Location incremental num", 1), s.incrementalAfter) << "step " << i;
    }
}

TEST_F(Analytics, ALocationCompletionCarriesTheSecondsSinceItsStartAcrossARestart) {
    w.StartReporter();
    w.reporter->SendLocationStart(2);
    // The start sets the timer back from the 1 it counted at creation, so time before the start is
    // not charged to the location.
    EXPECT_EQ(w.StoredInt("Location complete time save key"), 0);
    w.world.StepSeconds(2.5);
    EXPECT_EQ(w.StoredInt("Location complete time save key"), 2);

    w.Restart(); // one more count at the new start
    AnalyticsTestWorld::ClearCalls();
    // Reports 3 seconds: two counted before the restart and one at the new start.
    w.reporter->SendLocationComplete(2);
    auto calls = AnalyticsTestWorld::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].parameters,
              Json::array({"location_completed", 1, 3, "Harbour", FreshFullContext()}));
    // Completing also resets the timer, so the same seconds are not reported twice.
    EXPECT_EQ(w.StoredInt("Location complete time save key"), 0);

    // The next start numbers on from the stored sequence.
    AnalyticsTestWorld::ClearCalls();
    w.reporter->SendLocationStart(3);
    calls = AnalyticsTestWorld::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].parameters[1], 2);
}

TEST_F(Analytics, EachCallIsMirroredToTheLogAsPlainTextWithTabSeparators) {
    w.StartReporter(engine::Color{1.0f, 0.5f, 0.0f, 0.25f});
    // Half intensity is 127.5 of 255 and rounds up to 128, hex 80. The alpha of 0.25 leaves no
    // trace in the text.
    EXPECT_EQ(w.reporter->ColorString(), "#FF8000");
    // Opened after the start, so start-up messages stay out of the exact list compared below.
    engine::LogCapture log;
    w.reporter->SendLocationStart(2);
    w.reporter->SendOpenTile(201);
    w.reporter->SendAppLoaded();
    w.reporter->SoftOutcome(30, 120, "blocker_gate");
    const std::string context = FreshShortContext();
    // Location events are logged from their event name on, without "trackEvent", while the other
    // calls begin with the operation. An empty parameter keeps its place between two separators,
    // and a call without parameters is the bare operation name.
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{
                  "location_stared \t 1 \t Harbour \t " + context,
                  "trackLevelStarted \t Pier \t 1 \t 0 \t  \t 0 \t " + context,
                  "trackApplicationLoaded",
                  "trackSoftOutcome \t 30 \t 120 \t blocker_gate \t " + context,
              }));
}

TEST(AnalyticsLog, TheColourTextIsTheOpaqueFormOfTheEditorColour) {
    struct Case {
        engine::Color color;
        const char* text;
    };
    // Each component is scaled to 255 and written as two hex digits: 0.2 gives 51 or 33, 0.6 gives
    // 153 or 99, and 0.0627451 gives 16 or 10.
    const std::vector<Case> cases = {
        {{0.0f, 0.0f, 0.0f, 0.0f}, "#000000"},
        {{1.0f, 1.0f, 1.0f, 1.0f}, "#FFFFFF"},
        {{0.2f, 0.6f, 1.0f, 0.5f}, "#3399FF"},
        {{1.5f, -0.5f, 0.0627451f, 1.0f}, "#FF0010"}, // out-of-range components are clamped
    };
    for (const Case& c : cases) {
        AnalyticsTestWorld fresh;
        EXPECT_EQ(fresh.StartReporter(c.color).ColorString(), c.text);
    }
}

TEST_F(Analytics, AReporterWithoutAHeroStillReports) {
    // Nothing in the context reads the hero yet, so a destroyed hero stops no report.
    engine::Destroy(w.hero->Object());
    w.world.StepFrames(1);
    engine::LogCapture log;
    w.StartReporter();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    AnalyticsTestWorld::ClearCalls();
    w.reporter->SendLocationStart(2);
    EXPECT_EQ(AnalyticsTestWorld::Calls().size(), 1u);
}

TEST(AnalyticsWithoutServices, EveryEventIsSentWithoutWhatIsMissingAndNothingThrows) {
    GameTestWorld world;
    // The recorded calls belong to the SDK and not to a world, so leftovers from an earlier test
    // would upset the count of five.
    sdk::ClearAnalytics();
    // Opened before the reporter exists, so warnings given while it takes its services are counted
    // too.
    engine::LogCapture log;
    auto& reporter = engine::SceneObject::Create("AnalyticsController").Add<AnalyticsController>();
    world.StepFrames(1); // takes its services: none is registered

    EXPECT_NO_THROW(reporter.SendOpenTile(201));
    EXPECT_NO_THROW(reporter.SendLocationStart(2));
    EXPECT_NO_THROW(reporter.SendLocationComplete(2));
    AnalyticsController::ResourceAmounts resources;
    resources.Set(1, 5);
    EXPECT_NO_THROW(reporter.RewardedForTicketsTaken(RewardedOfferSource{}, resources));
    EXPECT_NO_THROW(reporter.TicketOutcome(1, 2, "place"));

    const auto calls = AnalyticsTestWorld::Calls();
    // One call for each event: no tile was open before 201, so that one sends a start without a
    // completion.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].operation, "trackLevelStarted");
    EXPECT_EQ(calls[0].parameters[0], "") << "no tile names registered";
    const Json context = Json::parse(calls[4].parameters[4].get<std::string>());
    // Values from a missing service are left out of the context altogether, not sent as zero,
    // whereas the player level is still present as 0.
    EXPECT_FALSE(context.contains("location_number")) << "no scene controller";
    EXPECT_FALSE(context.contains("tickets")) << "no global save data";
    EXPECT_EQ(context.at("player_level"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    for (const char* missing : {"the global save data", "the scene controller",
                                "the region records", "the scene controller's key table"}) {
        // Five events were sent without these services, yet each warning may appear only once, so
        // a report must not repeat it.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, std::string(missing) + " is not registered"),
                  1u)
            << missing << ": said once";
    }
}

TEST_F(Analytics, CountersAtTheEndOfTheirRangeStayThere) {
    w.world.Store().SetInt("Open tile number", std::numeric_limits<int>::max());
    w.world.Store().SetInt("Location incremental num", std::numeric_limits<int>::min());
    // Lies below location 2, so the start further down is accepted; a stored 2 or more would make
    // it send nothing.
    w.world.Store().SetInt("Cur location", 1);
    w.StartReporter();
    engine::LogCapture log;
    w.reporter->SendOpenTile(201);
    // A second open at the limit, needed to show that the warning isn't repeated.
    w.reporter->SendOpenTile(202);
    w.reporter->SendLocationStart(2);
    w.reporter->SendLocationComplete(2);
    EXPECT_EQ(w.StoredInt("Open tile number"), std::numeric_limits<int>::max());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "'Open tile number'"), 1u) << "said once";
    const auto calls = AnalyticsTestWorld::Calls();
    ASSERT_FALSE(calls.empty());
    // The last call is the completion. The start sends the minimum and leaves the next number one
    // above it, and the completion takes one off again.
    EXPECT_EQ(calls.back().parameters[1], std::numeric_limits<int>::min())
        << "the completed location's number stays at the lower end";
}

} // namespace
} // namespace game_tests
