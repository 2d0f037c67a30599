// What one run leaves in the process and the next run must not inherit: the ads gateway's
// count-down and pop-up-table flags, the developer switches, the download timer, and every
// "said once per run" line. ResetGameRunState puts each back as a fresh process has it.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/remote/AssetBundleAnalytics.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/BulletBase.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/screens/QAConsole.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/AnalyticsController.h"
#include "game/shop_ads/InterPopupData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Checks that ResetGameRunState clears process-wide state a run has changed. One test is a table
// of static flags, switches and counters: each row changes a value, proves the change shows,
// resets and looks again. The other is a table of actions that log a line once per run, and it
// counts the lines before and after a reset. The statics outlive any single test, so the fixture
// resets both before and after each one, and a failed row cannot leak into its neighbours.
class RunStateTest : public ::testing::Test {
protected:
    // The world is a member, so it is already built when this reset runs and still alive when the
    // destructor's reset runs.
    RunStateTest() { ResetGameRunState(); }
    ~RunStateTest() override { ResetGameRunState(); }

    GameTestWorld world;
};

TEST_F(RunStateTest, FlagsAndSwitchesAreBackAtAFreshRunsValues) {
    struct Case {
        // Shown by SCOPED_TRACE when a row fails, since the rows share the same assertions.
        const char* name;
        std::function<void()> leaveBehind; // what a run may end with
        std::function<bool()> fresh;
    };
    const std::vector<Case> cases = {
        {"a count-down pop-up was up", [] { ADSController::CountdownProcess = true; },
         [] {
             return !ADSController::CountdownProcess;
         }},
        {"the pop-up table was read", [] { ADSController::isPopupsInited = true; },
         [] {
             return !ADSController::isPopupsInited;
         }},
        {"interstitials switched off", [] { QAConsole::IsInterEnabled = false; },
         [] {
             return QAConsole::IsInterEnabled;
         }},
        {"rewarded ads switched off", [] { QAConsole::IsRewardedEnabled = false; },
         [] {
             return QAConsole::IsRewardedEnabled;
         }},
        {"a download was timed", [] { AssetBundleAnalytics::loadAssetBundleTime = 42.5f; },
         [] {
             return AssetBundleAnalytics::loadAssetBundleTime == 0.0f;
         }},
        {"bullets were fired", [] { BulletBase::CountShot(); },
         [] {
             return BulletBase::ShotsThisRun() == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.leaveBehind();
        // Without this check, a row whose first step changed nothing would pass even if the reset
        // did nothing. As an ASSERT it ends the whole test, so later rows do not run.
        ASSERT_FALSE(c.fresh());
        ResetGameRunState();
        EXPECT_TRUE(c.fresh());
    }
}

TEST_F(RunStateTest, WhatIsSaidOncePerRunIsSaidAgainInTheNextRun) {
    // AddSingleton is handed a reference, so these local pointers keep both objects alive for the
    // whole table.
    auto popups = std::make_shared<InterPopupData>();
    Singleton::AddSingleton(*popups);
    auto catalogue = std::make_shared<ResourcesHelpData>();
    Singleton::AddSingleton(*catalogue);
    struct Case {
        const char* name;
        std::function<void()> act;
        engine::LogLevel level;
        // A piece of text to find in the log; where it is an id such as "4242", it also proves the
        // line names what was missing.
        const char* line;
    };
    const std::vector<Case> cases = {
        {"a place without a pop-up row",
         [] { ADSController::interstitialShowCountdown("ad_interstitial_level_up", nullptr); },
         engine::LogLevel::Error, "ad_interstitial_level_up"},
        {"an unreadable remote setting",
         [] {
             InterPopupData into;
             RemoteSettings::Overwrite("SomeRemoteField", "{not json", into);
         },
         engine::LogLevel::Error, "SomeRemoteField"},
        {"no analytics reporter", [] { AnalyticsController::Find(); }, engine::LogLevel::Warning,
         "no analytics reporter"},
        {"no audio service", [] { AudioService::PlaySound(AudioKey::UI_Button_Default); },
         engine::LogLevel::Error, "no audio service"},
        {"no preference store",
         [this] {
             // The store is taken away only for the one call and put back in the same step, so the
             // other rows and the rest of this one have a current store again.
             engine::PreferenceStore::SetCurrent(nullptr);
             SaveLoadSystem::HasKey("anything");
             engine::PreferenceStore::SetCurrent(&world.Store());
         },
         engine::LogLevel::Error, "no preference store"},
        {"a resource without a catalogue entry", [catalogue] { catalogue->GetResourceData(4242); },
         engine::LogLevel::Error, "4242"},
        {"a key said once",
         [] {
             // Tests the guard directly, with a key of its own that no other row uses.
             if (RunOnce::First("test: said once")) {
                 engine::Log::Info("test: said once");
             }
         },
         engine::LogLevel::Info, "test: said once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per row starts the count at zero, and it lives across the reset, so the
        // second count includes the first line.
        engine::LogCapture log;
        // Acting twice tells "once" from "every time": a line said on each call would count 2 here
        // and 4 at the end, while one the reset failed to release would stay at 1.
        c.act();
        c.act();
        EXPECT_EQ(log.Count(c.level, c.line), 1u) << "once in a run";
        ResetGameRunState();
        c.act();
        c.act();
        EXPECT_EQ(log.Count(c.level, c.line), 2u) << "once more in the next run";
    }
}

} // namespace
} // namespace game_tests
