// The offline income of the second loop with the game ended or killed at any moment. Each test
// first plays region-loop.json (the looter hired, the clock's stamp stored), then runs
// region-offline.json (continue is tapped at 3 s) from copies of what that run left, under SDK
// files that put the server clock where the case needs it, while the crash harness reads the
// store after every flush. The claim is one step on disk: the hero's count grows by the grant
// exactly when the clock's stamp moves on from the one the offer was counted from, never one
// without the other. A run that ends at 3.5 s keeps the whole 120; a return ten and a half
// minutes later offers the 10 minutes since the claim, so the two runs bring exactly 130; so
// does a return from the disk as a kill just before any flush of the claiming run left it. A run
// at the same clock offers nothing, a server clock that went back neither offers nor moves the
// stamp back, and ten hours away (capped at six) give the whole 360 whatever the run's length.

#include "tests/app/CrashHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr int Bottles = 1;
// The SDK files' server clocks: the first run's, the shipped second run's (two hours and 50 s
// later), and a return ten and a half minutes after that.
constexpr long long LoopClock = 1790000000;
constexpr long long OfflineClock = 1790007250;
constexpr long long ReturnClock = OfflineClock + 630;

std::filesystem::path Sdk(const TempFolder& temp, long long serverTimestamp) {
    const std::filesystem::path file =
        temp.Path() / ("clock-" + std::to_string(serverTimestamp) + ".sdk.json");
    std::ofstream(file) << "{\"serverTimestamp\": " << serverTimestamp << "}\n";
    return file;
}

// What region-loop.json leaves: the looter hired, 10 of resource 1 held, the stamp stored.
DiskState PlayTheLoop(const TempFolder& temp) {
    const std::filesystem::path loop = temp.Path() / "loop";
    ScriptRun run(loop, "region-loop.json", 63.0, {}, "region-loop.sdk.json");
    EXPECT_EQ(run.code, drifters::ExitOk) << run.problems;
    return OnDisk(loop);
}

std::string Text(const DiskState& state, const DiskState& before) {
    return "hero " + std::to_string(state.Held(Bottles)) + ", stamp " +
           (state.Stamp() == before.Stamp()  ? "as counted from"
            : state.Stamp() > before.Stamp() ? "moved on"
                                             : "moved back");
}

// Every state on disk where the grant and the closed absence are not stored together.
std::vector<std::string> Torn(const std::vector<DiskState>& states, const DiskState& before,
                              int grant) {
    std::vector<std::string> torn;
    for (const DiskState& state : states) {
        const bool claimed = state.Stamp() != before.Stamp();
        const int expected = before.Held(Bottles) + (claimed ? grant : 0);
        if (state.Held(Bottles) != expected || state.Stamp() < before.Stamp()) {
            torn.push_back(state.Where() + ": " + Text(state, before));
        }
    }
    return torn;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

// One run of region-offline.json from `data` under the server clock, watched.
struct OfflineRun {
    OfflineRun(const std::filesystem::path& data, const std::filesystem::path& sdk, double seconds)
        : before(OnDisk(data)) {
        DiskWatch watch(data);
        run.emplace(data, "region-offline.json", seconds, std::function<void()>{}, sdk.string());
        states = watch.States();
    }
    DiskState before;
    std::optional<ScriptRun> run;
    std::vector<DiskState> states;
};

int HeldNow(const std::filesystem::path& data) {
    return OnDisk(data).Held(Bottles);
}

TEST(OfflineIncomeOnDisk, TheClaimIsStoredWithItsGrantAndNoClockCountsAnAbsenceTwice) {
    TempFolder temp;
    const DiskState loop = PlayTheLoop(temp);
    ASSERT_EQ(loop.Hired(), 1u);
    const std::filesystem::path data = temp.Path() / "data";
    WriteState(loop, data);

    // Two hours away; continue at 3 s; the run ends at 3.5 s, before the clock's next save.
    const OfflineRun away(
        data, std::filesystem::path(DemoContent()) / "input" / "region-offline.sdk.json", 3.5);
    ASSERT_EQ(away.run->code, drifters::ExitOk) << away.run->problems;
    ASSERT_EQ(away.run->Containing("offline income granted: 120 of resource 1").size(), 1u);
    const std::vector<std::string> torn = Torn(away.states, loop, 120);
    EXPECT_TRUE(torn.empty()) << torn.size() << " of " << away.states.size()
                              << " states on disk tear the claim from its grant:" << Lines(torn);
    EXPECT_EQ(HeldNow(data), loop.Held(Bottles) + 120) << "the whole grant, kept at 3.5 s";

    // Ten and a half minutes later: the 10 whole minutes since the claim.
    const OfflineRun back(data, Sdk(temp, ReturnClock), 6.0);
    EXPECT_EQ(back.run->Containing("offline income granted: 10 of resource 1").size(), 1u)
        << "counted from the claim, not from the first run's stamp";
    EXPECT_EQ(HeldNow(data), loop.Held(Bottles) + 130) << "120 and 10, exactly";
    const std::vector<std::string> tornBack = Torn(back.states, back.before, 10);
    EXPECT_TRUE(tornBack.empty()) << Lines(tornBack);

    // The same clock again, then a server clock an hour behind: nothing is offered, the stamp
    // never goes back, and an honest clock after them pays only its own absence.
    for (const long long clock : {ReturnClock, ReturnClock - 3600}) {
        SCOPED_TRACE(clock);
        const OfflineRun none(data, Sdk(temp, clock), 6.0);
        EXPECT_TRUE(none.run->Containing("offline income granted").empty());
        EXPECT_EQ(none.run->Containing("earned nothing").size(), 1u);
        EXPECT_TRUE(none.run->log.Contains(engine::LogLevel::Warning,
                                           "Tap on 'Offline Income Continue': no live button"))
            << "no offer, no screen: the script's tap is refused";
        EXPECT_EQ(HeldNow(data), loop.Held(Bottles) + 130);
        EXPECT_GE(OnDisk(data).Stamp(), none.before.Stamp()) << "the stamp moved back";
    }
    const OfflineRun later(data, Sdk(temp, ReturnClock + 630), 6.0);
    EXPECT_EQ(later.run->Containing("offline income granted: 10 of resource 1").size(), 1u)
        << "10 minutes after the last honest run, not counted from the clock that went back";
    EXPECT_EQ(HeldNow(data), loop.Held(Bottles) + 140);
}

TEST(OfflineIncomeOnDisk, AKillJustBeforeAnyFlushOfTheClaimingRunLeavesTheSameTotalToTake) {
    TempFolder temp;
    const DiskState loop = PlayTheLoop(temp);
    const std::filesystem::path data = temp.Path() / "data";
    WriteState(loop, data);
    const OfflineRun away(
        data, std::filesystem::path(DemoContent()) / "input" / "region-offline.sdk.json", 6.0);
    ASSERT_EQ(away.run->code, drifters::ExitOk) << away.run->problems;
    ASSERT_GE(away.states.size(), 2u);
    const std::vector<std::string> torn = Torn(away.states, loop, 120);
    EXPECT_TRUE(torn.empty()) << torn.size() << " of " << away.states.size()
                              << " states on disk tear the claim from its grant:" << Lines(torn);

    // Whatever flush the kill came before, the return ten and a half minutes later brings the
    // total to 130: the claim kept with its grant and the 10 minutes since, or the absence still
    // open and offered whole. At most 12 kills, spread evenly over the flushes (a game that
    // flushed every paced batch would have dozens).
    const std::filesystem::path sdk = Sdk(temp, ReturnClock);
    std::vector<DiskState> kills;
    const std::size_t count = std::min<std::size_t>(away.states.size(), 12);
    for (std::size_t i = 0; i < count; ++i) {
        kills.push_back(away.states[count == 1 ? 0 : i * (away.states.size() - 1) / (count - 1)]);
    }
    std::vector<std::string> wrong;
    for (const DiskState& crash : kills) {
        const std::filesystem::path again = temp.Path() / ("kill-" + std::to_string(crash.flush));
        WriteState(crash, again);
        ScriptRun run(again, "region-offline.json", 6.0, {}, sdk.string());
        const int gained = HeldNow(again) - loop.Held(Bottles);
        if (run.code != drifters::ExitOk || gained != 130) {
            wrong.push_back("killed after " + crash.Where() + " (" + Text(crash, loop) +
                            "): the return ends with " + std::to_string(gained) + " gained");
        }
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << kills.size()
                               << " kills end away from 130:" << Lines(wrong);
}

TEST(OfflineIncomeOnDisk, TenHoursAwayAreGrantedWholeWhateverTheRunsLength) {
    TempFolder temp;
    const DiskState loop = PlayTheLoop(temp);
    // Ten hours after the first run: MaxHoursOffline caps it at 6 hours, 360 minutes.
    const std::filesystem::path sdk = Sdk(temp, LoopClock + 10 * 3600);
    for (const double seconds : {3.1, 3.5, 6.0, 10.0}) {
        SCOPED_TRACE(seconds);
        const std::filesystem::path data = temp.Path() / ("run-" + std::to_string(seconds));
        WriteState(loop, data);
        const OfflineRun away(data, sdk, seconds);
        ASSERT_EQ(away.run->code, drifters::ExitOk) << away.run->problems;
        EXPECT_EQ(away.run->Containing("offline income granted: 360 of resource 1").size(), 1u);
        EXPECT_EQ(HeldNow(data), loop.Held(Bottles) + 360);
        EXPECT_EQ(ReportedHeld(*away.run, Bottles), loop.Held(Bottles) + 360);
        const std::vector<std::string> torn = Torn(away.states, loop, 360);
        EXPECT_TRUE(torn.empty()) << Lines(torn);
    }
}

} // namespace
} // namespace app_tests
