// The server-based clock: date-time ticks, the start from the SDK's server time plus two hours,
// ticking with game time, the record saved every fifth tick, offline time on the next run, the
// no-network path and the connection check.

#include "tests/support/game/GameTestWorld.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/clock/ConnectionChecker.h"
#include "game/foundation/clock/UserTimeTracker.h"
#include "game/foundation/startup/RegisterGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// 2026-01-01 00:00 UTC, the stand-in's default server time, and that time plus two hours, as
// date-time ticks worked out by hand: 739,616 days since year 1 of 864,000,000,000 ticks each.
constexpr long long DefaultServerSeconds = 1767225600;
// The added term is two hours: 7,200 s at 10,000,000 ticks each. Both numbers are literals, so the
// expected start does not lean on the date arithmetic under test.
constexpr std::int64_t DefaultStartTicks = 639'028'224'000'000'000 + 72'000'000'000;

// Each row is checked three ways: from Unix seconds, from calendar parts, and from ticks back to
// seconds. The expected ticks are literals, so a mistake shared by both conversions still shows.
TEST(ClockDateTime, UnixSecondsAndCalendarDatesBecomeTheSameTicks) {
    struct Case {
        std::int64_t unixSeconds;
        DateTime calendar;
        std::int64_t ticks;
    };
    // The rows take in the Unix epoch, a leap day, the first second past a signed 32-bit counter,
    // the very first tick and the last whole second of year 9999. The negative row matters because
    // its seconds count is below zero while its ticks are exactly 0.
    const Case cases[] = {
        {0, DateTime::FromParts(1970, 1, 1), 621'355'968'000'000'000},
        {DefaultServerSeconds, DateTime::FromParts(2026, 1, 1), 639'028'224'000'000'000},
        {1709209815, DateTime::FromParts(2024, 2, 29, 12, 30, 15), 638'448'066'150'000'000},
        {2147483648, DateTime::FromParts(2038, 1, 19, 3, 14, 8), 642'830'804'480'000'000},
        {-62135596800, DateTime::FromParts(1, 1, 1), 0},
        {253402300799, DateTime::FromParts(9999, 12, 31, 23, 59, 59), 3'155'378'975'990'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unixSeconds);
        EXPECT_EQ(DateTime::FromUnixSeconds(c.unixSeconds).Ticks(), c.ticks);
        EXPECT_EQ(c.calendar.Ticks(), c.ticks);
        EXPECT_EQ(DateTime::FromTicks(c.ticks).ToUnixSeconds(), c.unixSeconds);
    }
}

// Results outside years 1 to 9999 land on MinValue or MaxValue instead of wrapping, so a bad input
// cannot turn a far future into a past time.
TEST(ClockDateTime, ArithmeticStaysInsideTheCalendar) {
    const DateTime start = DateTime::FromTicks(DefaultStartTicks);
    EXPECT_EQ(start.AddSeconds(1.0).Ticks() - start.Ticks(), 10'000'000);
    // 0.1f is slightly more than a tenth once widened to double, so the product is about
    // 1,000,000.015 ticks and has to come out as exactly 1,000,000.
    EXPECT_EQ(start.AddSeconds(0.1f).Ticks() - start.Ticks(), 1'000'000) << "nearest tick";
    EXPECT_EQ(start.AddHours(-2).Ticks(), 639'028'224'000'000'000);
    EXPECT_EQ((start.AddSeconds(3595) - start).TotalSeconds(), 3595.0);
    // One second before the first representable one, and on the next line one second after the
    // last: both are clamped.
    EXPECT_EQ(DateTime::FromUnixSeconds(-62135596801), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(253402300800), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1.0), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1.0), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromTicks(-1), DateTime::MinValue());
    EXPECT_FALSE(DateTime::IsValidTicks(-1));
    EXPECT_FALSE(DateTime::IsValidTicks(DateTime::MaxTicks + 1));
    // Casting NaN or 1e300 to a 64-bit integer is undefined in C++, so neither may reach such a
    // cast. NaN adds nothing, and the huge value ends at MaxValue.
    EXPECT_EQ(start.AddSeconds(std::nan("")), start);
    EXPECT_EQ(DateTime::MinValue().AddSeconds(1e300), DateTime::MaxValue());
}

// The SDK started with the given outcomes (its default server time unless changed).
void StartSdk(sdk::SdkSettings settings = {}) {
    // The settings go in before the start, so the initialisation already runs with this test's
    // delay, server time and network.
    sdk::Configure(settings);
    ZellKit::Start(ZellKitConfig{"testkey"});
}

// A clock registered as the registry does it.
UserTimeTracker& Register(const std::string& id = "clock", float delay = 1.0f) {
    UserTimeTracker& tracker = engine::SceneObject::Create("Clock").Add<UserTimeTracker>();
    // Id and delay must be set before AddSingleton. Registration already uses them: the tests read
    // the stored stamp and the warning about a bad delay right after this function returns, before
    // any frame has run.
    tracker.uniqueId = id;
    tracker.trackDateTimeDelay = delay;
    Singleton::AddSingleton(tracker);
    return tracker;
}

DateTime Start() {
    return DateTime::FromTicks(DefaultStartTicks);
}

// Builds the stored text exactly, with no spaces, because the tests compare whole strings. The
// same text also seeds the store, so it has to be readable by the clock as well as equal to what
// it writes.
std::string Record(const DateTime& time) {
    return "{\"DateTimeTicks\":" + std::to_string(time.Ticks()) + "}";
}

class Clock : public ::testing::Test {
protected:
    // One world per test. The ClockCases tests build their own GameTestWorld inside the loop
    // instead, so no row finds the record or the clock of the row before it.
    GameTestWorld world;
};

TEST(ClockCases, StartsFromTheServerTimestampPlusTwoHoursOnceTheSdkIsInitialised) {
    struct Case {
        long long serverSeconds;
        std::int64_t startTicks;
    };
    // A server time of 0 is a real time, not a sign that none was given: the clock then starts at
    // 02:00 on 1 January 1970.
    const Case cases[] = {
        {DefaultServerSeconds, DefaultStartTicks},
        {0, 621'355'968'000'000'000 + 72'000'000'000},
        {2147483648, 642'830'804'480'000'000 + 72'000'000'000}, // past 32 bits: no wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverSeconds);
        GameTestWorld run;
        sdk::SdkSettings settings;
        settings.initDelaySeconds = 0.5;
        settings.serverTimestamp = c.serverSeconds;
        StartSdk(settings);
        UserTimeTracker& tracker = Register();
        // Stops one 0.05 s frame short of the 0.5 s initialisation delay. Until the SDK is ready
        // the clock reads MinValue, so a reader has to check TimerInited before trusting the time.
        run.StepSeconds(0.45, 0.05);
        EXPECT_FALSE(tracker.TimerInited());
        EXPECT_EQ(tracker.CurrentDateTime(), DateTime::MinValue());
        run.StepSeconds(0.1, 0.05); // the first frame at or past 0.5 s of real time
        EXPECT_TRUE(tracker.TimerInited());
        EXPECT_EQ(tracker.CurrentDateTime().Ticks(), c.startTicks);
    }
}

TEST_F(Clock, AnSdkThatNeverInitialisesLeavesTheClockUnstartedAndUnsaved) {
    sdk::SdkSettings settings;
    settings.initDelaySeconds = -1.0;
    StartSdk(settings);
    UserTimeTracker& tracker = Register();
    int raised = 0;
    tracker.OnNetworkInited.Subscribe([&](bool) { ++raised; });
    // At one second a tick, 20 s would hold twenty ticks and four saves, so the empty store below
    // shows that no ticking went on unseen.
    world.StepSeconds(20.0, 0.25);
    EXPECT_FALSE(tracker.TimerInited());
    EXPECT_EQ(tracker.CurrentDateTime(), DateTime::MinValue());
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(world.Store().HasKey("clock"));
}

// Per tick length: the time after each tick, and the record saved on ticks 5 and 10 only.
TEST(ClockCases, TicksOncePerDelayOfGameTimeAndSavesEveryFifthTick) {
    // The delays are whole multiples of the 0.25 s frame (4, 2 and 8 frames), so each tick falls
    // exactly on a frame and no overshoot blurs the expected times.
    for (float delay : {1.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(delay);
        GameTestWorld run;
        StartSdk();
        UserTimeTracker& tracker = Register("clock", delay);
        run.StepFrames(1, 0.25); // the clock starts in the first frame
        ASSERT_EQ(tracker.CurrentDateTime(), Start());
        for (int tick = 1; tick <= 12; ++tick) {
            run.StepSeconds(delay, 0.25);
            const DateTime expected = Start().AddSeconds(tick * static_cast<double>(delay));
            EXPECT_EQ(tracker.CurrentDateTime(), expected) << "tick " << tick;
            // Integer division gives the last saving tick: ticks 1 to 4 give 0, tick 7 gives 5 and
            // tick 12 gives 10. Saves count ticks, not seconds, so with a 2 s delay the record at
            // tick 7 holds the start plus 10 s.
            const int saved = tick / 5 * 5;
            const std::string stored = run.Store().GetString("clock");
            if (saved == 0) {
                EXPECT_EQ(stored, "") << "tick " << tick;
            } else {
                EXPECT_EQ(stored, Record(Start().AddSeconds(saved * static_cast<double>(delay))))
                    << "tick " << tick;
            }
        }
    }
}

TEST_F(Clock, AtSixtyFramesASecondTwelveSecondsAreTwelveTicks) {
    StartSdk();
    UserTimeTracker& tracker = Register();
    world.StepFrames(1);
    // A frame of 1/60 s has no exact binary form, and overshoot is not carried from tick to tick.
    // If rounding made each tick need 61 frames, twelve ticks would take 732 frames and the last
    // would miss these 720.
    world.StepSeconds(12.0);
    EXPECT_EQ(tracker.CurrentDateTime(), Start().AddSeconds(12.0));
    EXPECT_EQ(world.Store().GetString("clock"), Record(Start().AddSeconds(10.0)));
}

TEST_F(Clock, FollowsScaledGameTimeAndGainsAtMostOneTickPerFrame) {
    StartSdk();
    UserTimeTracker& tracker = Register();
    world.StepFrames(1, 0.25);
    // With the scale at 0, ten frames of a real second each add no game time, so no tick comes
    // due.
    world.Engine().GetClock().SetTimeScale(0.0f);
    world.StepFrames(10, 1.0);
    EXPECT_EQ(tracker.CurrentDateTime(), Start()) << "stands still while paused";
    world.Engine().GetClock().SetTimeScale(2.0f);
    // Eight frames of 0.25 s at double speed are 0.5 s of game time each, so a tick falls on every
    // second frame.
    world.StepFrames(8, 0.25); // 4 s of game time
    EXPECT_EQ(tracker.CurrentDateTime(), Start().AddSeconds(4.0));
    world.Engine().GetClock().SetTimeScale(1.0f);
    // 9 s of game time pass here but only three ticks are added, which takes the clock from 4 s to
    // 7 s. Long frames therefore make it run slow against game time.
    world.StepFrames(3, 3.0); // frames of 3 s: one tick each, the overshoot is not carried
    EXPECT_EQ(tracker.CurrentDateTime(), Start().AddSeconds(7.0));
}

TEST(ClockCases, ATickLengthThatIsNotPositiveIsTakenAsOneSecond) {
    // NaN compares false with everything, so a test for "less than or equal to zero" would let it
    // through. The check has to ask whether the delay is positive.
    for (float delay : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(delay);
        GameTestWorld run;
        StartSdk();
        // The capture must exist before Register, because the warning is logged during
        // registration.
        engine::LogCapture log;
        UserTimeTracker& tracker = Register("clock", delay);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a positive number"));
        run.StepFrames(1, 0.25);
        run.StepSeconds(3.0, 0.25);
        EXPECT_EQ(tracker.CurrentDateTime(), Start().AddSeconds(3.0));
    }
}

TEST_F(Clock, TheNextRunReadsThePreviousStampAndMeasuresTheTimeOffline) {
    StartSdk();
    {
        UserTimeTracker& first = Register("clock_7");
        EXPECT_EQ(first.PreviousOnlineDateTime(), DateTime::MinValue()) << "first run";
        world.StepFrames(1, 0.25);
        // With no stored record the previous time is tick 0, so the offline time equals the whole
        // current date. Code that pays out for absence has to tell this first run apart by
        // PreviousOnlineDateTime.
        EXPECT_EQ(first.OfflineTime().Ticks(), DefaultStartTicks) << "spans the calendar";
        world.StepSeconds(7.0, 0.25); // saved at 5 s; the 2 s after count as offline
        // The frame that follows completes the destruction, so the first clock is gone before
        // another registers under the same id.
        engine::Destroy(first.Object());
        world.StepFrames(1, 0.25);
    }
    world.ReopenStore(); // the record comes back from the file
    sdk::SdkSettings later;
    later.serverTimestamp = DefaultServerSeconds + 3600;
    sdk::Configure(later);

    UserTimeTracker& second = Register("clock_7");
    // The previous stamp is there as soon as the clock is registered, while the current time still
    // waits for the first frame.
    EXPECT_EQ(second.PreviousOnlineDateTime(), Start().AddSeconds(5.0));
    EXPECT_FALSE(second.TimerInited());
    world.StepFrames(1, 0.25);
    EXPECT_EQ(second.CurrentDateTime(), Start().AddSeconds(3600.0));
    // The server is 3,600 s past the first start and the stamp is 5 s past it, which leaves 3,595
    // s.
    EXPECT_EQ(second.OfflineTime(), TimeSpan::FromSeconds(3595.0));
    world.StepSeconds(2.0, 0.25);
    // OfflineTime is worked out on each call and not frozen at the start, so it grows while the
    // clock runs: 3,602 s minus 5 s.
    EXPECT_EQ(second.OfflineTime(), TimeSpan::FromSeconds(3597.0)) << "now minus the stamp";
}

TEST_F(Clock, AServerClockBehindTheStoredStampKeepsItUntilTheClockPassesIt) {
    // The previous run saved a stamp 7 s past this run's server time (the same server clock
    // again, or one that went back): the stamp never moves back, or the next run would count
    // those seconds again.
    world.Store().SetString("clock", Record(Start().AddSeconds(7.0)));
    StartSdk();
    engine::LogCapture log;
    UserTimeTracker& tracker = Register();
    world.StepFrames(1, 0.25);
    // The start minus a stamp 7 s later is -7 s. The value is not raised to zero, so a caller must
    // expect a negative span.
    EXPECT_LT(tracker.OfflineTime().Ticks(), 0) << "nothing was away";
    world.StepSeconds(5.0, 0.25);
    EXPECT_EQ(world.Store().GetString("clock"), Record(Start().AddSeconds(7.0)))
        << "the fifth tick keeps the stored stamp";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "behind the stored stamp"), 1u);
    // The tenth tick stands at 10 s, past the stamp at 7 s, so this save goes through. The fifth,
    // at 5 s, did not.
    world.StepSeconds(5.0, 0.25);
    EXPECT_EQ(world.Store().GetString("clock"), Record(Start().AddSeconds(10.0)))
        << "past it, the saves go on";
    EXPECT_EQ(tracker.StoredStamp(), Start().AddSeconds(10.0));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "behind the stored stamp"), 1u) << "said once";
}

TEST_F(Clock, AHeldStampStaysUntilTheAbsenceIsClosedThenTheSavesGoOn) {
    world.Store().SetString("clock", Record(Start().AddSeconds(-3600.0)));
    StartSdk();
    UserTimeTracker& tracker = Register();
    // As the offline income does when it hears the clock start with an absence to offer.
    tracker.OnNetworkInited.Subscribe([&](bool) { tracker.HoldStamp(); });
    world.StepFrames(1, 0.25);
    world.StepSeconds(11.0, 0.25);
    EXPECT_EQ(world.Store().GetString("clock"), Record(Start().AddSeconds(-3600.0)))
        << "ticks 5 and 10 keep the stamp the absence is counted from";
    // Closing writes the current time at once instead of waiting for the next fifth tick, so the
    // seconds up to the claim cannot be counted as absence again.
    tracker.CloseAbsence();
    EXPECT_EQ(world.Store().GetString("clock"), Record(Start().AddSeconds(11.0)))
        << "closed at the claim";
    // Ticks go on being counted during the hold. Four more seconds reach tick 15 and save, whereas
    // a count restarted at the claim would stand at 4 and save nothing.
    world.StepSeconds(4.0, 0.25);
    EXPECT_EQ(world.Store().GetString("clock"), Record(Start().AddSeconds(15.0)))
        << "tick 15 saves again";
}

TEST(ClockCases, AStoredRecordThatCannotBeUsedReadsAsNoRecord) {
    struct Case {
        const char* text;
        DateTime previous;
    };
    // The first two rows hold the start time itself, and an unknown extra key does no harm. The
    // last number is the first tick of year 10000, one past the valid range, and is refused like
    // the negative one.
    const Case cases[] = {
        {R"({"DateTimeTicks":639028296000000000})", Start()},
        {R"({"DateTimeTicks":639028296000000000,"other":1})", Start()},
        {"", DateTime::MinValue()},
        {"{}", DateTime::MinValue()},
        {"not json", DateTime::MinValue()},
        {R"({"DateTimeTicks":"soon"})", DateTime::MinValue()},
        {R"({"DateTimeTicks":-5})", DateTime::MinValue()},
        {R"({"DateTimeTicks":3155378976000000000})", DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameTestWorld run;
        run.Store().SetString("clock", c.text);
        StartSdk();
        UserTimeTracker& tracker = Register();
        EXPECT_EQ(tracker.PreviousOnlineDateTime(), c.previous);
        run.StepFrames(1, 0.25);
        run.StepSeconds(5.0, 0.25);
        EXPECT_EQ(run.Store().GetString("clock"), Record(Start().AddSeconds(5.0)))
            << "the clock's own save replaces it";
    }
}

TEST(ClockCases, InternetAvailableIsTheReachabilityWhenTheClockStarts) {
    struct Case {
        ZellKitNetwork network;
        bool available;
    };
    // Only None counts as offline; a local network is taken as a connection just as a mobile one
    // is.
    const Case cases[] = {{ZellKitNetwork::None, false},
                          {ZellKitNetwork::Mobile, true},
                          {ZellKitNetwork::Local, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.network));
        GameTestWorld run;
        sdk::SdkSettings settings;
        settings.network = c.network;
        StartSdk(settings);
        EXPECT_EQ(ConnectionChecker::CheckInternetConnection(), c.available);
        UserTimeTracker& tracker = Register();
        std::vector<bool> raised;
        tracker.OnNetworkInited.Subscribe([&](bool available) { raised.push_back(available); });
        run.StepFrames(1, 0.25);
        EXPECT_EQ(tracker.InternetAvailable(), c.available);
        EXPECT_EQ(raised, std::vector<bool>{c.available});
        EXPECT_EQ(tracker.CurrentDateTime(), Start()) << "the clock starts either way";

        // A later change of the network changes neither answer of this run.
        settings.network = c.available ? ZellKitNetwork::None : ZellKitNetwork::Local;
        sdk::Configure(settings);
        // The checker reads the network anew on each call, while the tracker keeps the answer it
        // took at its start. Code that needs the present state has to ask the checker.
        EXPECT_EQ(ConnectionChecker::CheckInternetConnection(), !c.available);
        run.StepSeconds(6.0, 0.25);
        EXPECT_EQ(tracker.InternetAvailable(), c.available);
        EXPECT_EQ(raised.size(), 1u);
    }
}

TEST_F(Clock, OnNetworkInitedIsRaisedOnceBeforeTimerInitedAndNotByASecondRegistration) {
    StartSdk();
    UserTimeTracker& tracker = Register();
    int raised = 0;
    // Subscribed after registration, as a listener that wakes later in the same scene does.
    tracker.OnNetworkInited.Subscribe([&](bool) {
        ++raised;
        // Fixes the order inside the start: the time is set first, then the event is raised, then
        // TimerInited turns true. A listener may read the time but cannot use the flag to tell
        // that the clock is running.
        EXPECT_FALSE(tracker.TimerInited());
        EXPECT_EQ(tracker.CurrentDateTime(), Start());
    });
    world.StepFrames(1, 0.25);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(tracker.TimerInited());
    // If this registration began a second round of ticking, the 10 s below would move the clock by
    // 20 s.
    Singleton::AddSingleton(tracker); // registered again: still one clock at one speed
    world.StepSeconds(10.0, 0.25);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(tracker.CurrentDateTime(), Start().AddSeconds(10.0));
    EXPECT_EQ(tracker.PreviousOnlineDateTime(), DateTime::MinValue()) << "not read again";
}

TEST_F(Clock, AFailingListenerDoesNotKeepTheClockFromStarting) {
    StartSdk();
    UserTimeTracker& tracker = Register();
    // The flag is set only after the event, so an exception that escaped the raise would leave the
    // clock unstarted. It has to be caught and logged instead.
    tracker.OnNetworkInited.Subscribe([](bool) { throw std::runtime_error("listener broke"); });
    engine::LogCapture log;
    world.StepFrames(1, 0.25);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener broke"));
    EXPECT_TRUE(tracker.TimerInited());
    world.StepSeconds(2.0, 0.25);
    EXPECT_EQ(tracker.CurrentDateTime(), Start().AddSeconds(2.0));
}

TEST_F(Clock, ADeactivatedClockStandsStillAndResumesWithoutStartingAgain) {
    StartSdk();
    UserTimeTracker& tracker = Register();
    int raised = 0;
    tracker.OnNetworkInited.Subscribe([&](bool) { ++raised; });
    world.StepFrames(1, 0.25);
    world.StepSeconds(2.0, 0.25);
    tracker.Object().SetActive(false);
    world.StepSeconds(5.0, 0.25);
    EXPECT_EQ(tracker.CurrentDateTime(), Start().AddSeconds(2.0));
    // The clock goes on from where it stood: 2 s before the pause and 3 s after it make 5 s, and
    // the 5 s spent inactive are not made up.
    tracker.Object().SetActive(true);
    world.StepSeconds(3.0, 0.25);
    EXPECT_EQ(tracker.CurrentDateTime(), Start().AddSeconds(5.0));
    EXPECT_EQ(raised, 1);
}

TEST_F(Clock, AContentSceneRegistersTheClockWithItsEditorFields) {
    // The type names in the scene file can be turned into components only once the game's types
    // are registered, so this has to come before the load.
    RegisterGameTypes();
    const auto& folder = world.Folder();
    folder.Write("content/build.json", R"({ "scenes": [
        { "index": 0, "name": "MainScene", "path": "scenes/Main.json" } ] })");
    // Here the registry object's queue registers the clock, found by object id and component name,
    // in place of the Register helper used by the other tests.
    folder.Write("content/scenes/Main.json", R"({ "objects": [
        { "id": "registry", "components": [ { "type": "Singleton", "fields": {
            "initializationQueue": [ { "ref": "clock", "component": "UserTimeTracker" } ] } } ] },
        { "id": "clock", "components": [ { "type": "UserTimeTracker", "fields": {
            "uniqueId": "UserTimeTracker_1", "trackDateTimeDelay": 2.0 } } ] } ] })");
    auto content = std::make_shared<engine::ContentFolder>(folder.Path() / "content");
    StartSdk();
    world.Engine().Scenes().SetSource(content);
    world.Engine().Scenes().Load(0);

    UserTimeTracker& tracker = Singleton::GetSingleton<UserTimeTracker>();
    EXPECT_EQ(tracker.UniqueIdentificator(), "UserTimeTracker_1");
    // ThisObject gives back the component itself, not the scene object that carries it.
    EXPECT_EQ(&tracker.ThisObject(), &tracker);
    world.StepFrames(1, 0.25);
    // At 2 s a tick, ten seconds are five ticks, so the first save falls exactly at the end of
    // this step.
    world.StepSeconds(10.0, 0.25);
    EXPECT_EQ(tracker.CurrentDateTime(), Start().AddSeconds(10.0));
    EXPECT_EQ(world.Store().GetString("UserTimeTracker_1"), Record(Start().AddSeconds(10.0)));
}

} // namespace
} // namespace game_tests
