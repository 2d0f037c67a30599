// Interstitials through the ads gateway: availability, the count-down flag, the per-place pop-up
// table and its remote overwrite, the start and end events around the SDK, and the console's
// interstitial switch.

#include "tests/support/game/AdsTestWorld.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/startup/ZellKitApp.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

// The JSON texts and expected journals below spell these two names out as
// ad_interstitial_tile_open and ad_interstitial_level_up, so a changed constant needs those
// literals changed too.
constexpr const char* TileOpen = ZellKitApp::AD_INTERSTITIAL_TILE_OPEN;
constexpr const char* LevelUp = ZellKitApp::AD_INTERSTITIAL_LEVEL_UP;

// The gateway passes the question on and returns the answer. After premium the SDK is still asked
// once, and the recorded answer is already false.
TEST(InterstitialAvailability, IsTheSdkAnswerPerPlaceAndNoneAfterPremium) {
    struct Case {
        const char* name;
        std::map<std::string, sdk::AdOutcome> ads;
        bool premium;
        bool expected;
    };
    // The second value of each outcome is set opposite to the first in the first two cases,
    // showing that it plays no part in availability. The third case shows that a place with no
    // configured outcome counts as available.
    const Case cases[] = {
        {"available", {{TileOpen, {true, false}}}, false, true},
        {"not available", {{TileOpen, {false, true}}}, false, false},
        {"another place unavailable", {{LevelUp, {false, false}}}, false, true},
        {"premium", {{TileOpen, {true, true}}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads;
        ads.Configure(c.ads);
        if (c.premium) {
            ZellKit::enablePremium();
        }
        EXPECT_EQ(ADSController::isInterstitialAvailable(TileOpen, 0), c.expected);
        // Exactly one call, checked before indexing.
        ASSERT_EQ(sdk::AdCalls().size(), 1u);
        EXPECT_EQ(sdk::AdCalls()[0],
                  (sdk::AdCall{"isInterstitialAvailable", TileOpen, 0, c.expected}));
    }
}

// The flag is raised by hand and must be down when the call returns, whether the SDK shows the ad,
// has none, or is skipped by the console switch.
TEST(InterstitialShow, ClearsTheCountdownFlagWhateverServesIt) {
    struct Case {
        const char* name;
        bool available;
        bool consolePresent;
        bool consoleInterOn;
    };
    const Case cases[] = {
        {"sdk shows it", true, false, true},
        {"sdk has none", false, false, true},
        {"console switch off", true, true, false},
        {"console switch on", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads;
        ads.Configure({{TileOpen, {c.available, true}}});
        if (c.consolePresent) {
            engine::SceneObject::Create("QAConsole").Add<QAConsole>();
        }
        // Set after the console is added and with no frame stepped before the show. A console
        // turns the switch on when it starts, which would undo the false.
        QAConsole::IsInterEnabled = c.consoleInterOn;
        ADSController::CountdownProcess = true;
        ADSController::showInterstitial(TileOpen, nullptr, 0);
        EXPECT_FALSE(ADSController::CountdownProcess);
    }
}

// The same order holds whether or not the SDK has an ad: start within the call, then the close
// action and the end event in the next frame. A caller waiting on its close action is therefore
// not left hanging when there is no ad.
TEST(InterstitialShow, RaisesStartBeforeTheSdkAndEndAfterTheCloseActionAtTheNextFrame) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available ? "shown" : "none to show");
        AdsTestWorld ads;
        ads.Configure({{TileOpen, {available, true}}});
        Journal journal;
        // The subscription lasts as long as this variable. It is declared after the journal, so it
        // is destroyed first and the handler cannot write to a dead journal.
        auto start = ADSController::OnInterstitialStart.SubscribeScoped(
            [&](const std::string& place, const ADSController::CloseAction& close, int count) {
                // The number of SDK calls so far is written into the entry; 0 proves that the
                // event comes before the SDK is asked.
                journal.push_back("start " + place + " " + std::to_string(count) +
                                  (close ? " with action" : "") + " sdk calls " +
                                  std::to_string(sdk::AdCalls().size()));
            });
        auto end = ADSController::OnInterstitialEnd.SubscribeScoped(
            [&](const std::string& place, const ADSController::CloseAction&, int count) {
                journal.push_back("end " + place + " " + std::to_string(count));
            });
        // The result is the SDK's answer, while 7 is an arbitrary count that has to arrive
        // unchanged in both events and in the SDK call.
        const bool shown = ADSController::showInterstitial(
            TileOpen, [&] { journal.push_back("close"); }, 7);
        EXPECT_EQ(shown, available);
        // No frame has been stepped yet, so neither the close action nor the end event may appear.
        EXPECT_EQ(journal, (Journal{"start ad_interstitial_tile_open 7 with action sdk calls 0"}));
        ASSERT_EQ(sdk::AdCalls().size(), 1u);
        EXPECT_EQ(sdk::AdCalls()[0], (sdk::AdCall{"showInterstitial", TileOpen, 7, available}));

        ads.world.StepFrames(1);
        EXPECT_EQ(journal, (Journal{"start ad_interstitial_tile_open 7 with action sdk calls 0",
                                    "close", "end ad_interstitial_tile_open 7"}));
        // Two more frames would expose a second close.
        ads.world.StepFrames(2);
        EXPECT_EQ(journal.size(), 3u) << "the ad closes once";
    }
}

// An empty close action is passed on to the end event as empty and does not stop that event from
// being raised.
TEST(InterstitialShow, WithoutACloseActionStillEndsAtTheNextFrame) {
    AdsTestWorld ads;
    int ends = 0;
    auto end = ADSController::OnInterstitialEnd.SubscribeScoped(
        [&](const std::string&, const ADSController::CloseAction& close, int) {
            EXPECT_FALSE(close);
            ++ends;
        });
    EXPECT_TRUE(ADSController::showInterstitial(LevelUp, nullptr, 0));
    EXPECT_EQ(ends, 0);
    ads.world.StepFrames(1);
    EXPECT_EQ(ends, 1);
}

TEST(InterstitialOffer, NoCountdownWhileOneRunsOrNoAdIsReady) {
    // The tile opening, the location change and the resource spending offer an interstitial:
    // the count-down for the place when an ad is ready and no count-down runs, then the ad.
    struct Case {
        const char* name;
        bool available;
        bool countdownRunning;
        bool offered;
    };
    const Case cases[] = {
        {"ready", true, false, true},
        {"no ad", false, false, false},
        {"a count-down runs", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads;
        ads.Configure({{TileOpen, {c.available, true}}});
        // The listener stands in for the pop-up and stores each end action in ads.countdowns. With
        // nobody listening, the action would run at once and the offer could not be told apart
        // from the ad.
        ads.ListenForCountdown();
        ads.SetEditorRows({{TileOpen, true}});
        // Set after the world is built and before the offer; this is the state a running
        // count-down leaves.
        ADSController::CountdownProcess = c.countdownRunning;
        ADSController::OfferInterstitial(TileOpen);
        // An assert, because the next block indexes the first stored action.
        ASSERT_EQ(ads.countdowns.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            // Running the stored action plays the part of a pop-up that has finished.
            ads.countdowns[0]();
            // The list is exact: availability is asked once, when the offer is made, and not again
            // when the count-down ends.
            EXPECT_EQ(AdsTestWorld::AdOperations(),
                      (std::vector<std::string>{"isInterstitialAvailable", "showInterstitial"}))
                << "the count-down's end shows the ad";
        }
    }
}

TEST(InterstitialCountdown, APopupRowHandsTheEndActionToTheListeningPopup) {
    // A pop-up row raises the hub's count-down event with the end action and sets the flag; a
    // row without the pop-up runs the end action at once and leaves the flag alone.
    struct Case {
        const char* name;
        // The rows are searched in order and the first one with the place decides. With {TileOpen,
        // true} before {TileOpen, false} the pop-up is used; swapped, it is not.
        std::vector<InterPopupData::PlaceStruct> rows;
        bool popup;
    };
    const Case cases[] = {
        {"no pop-up", {{LevelUp, true}, {TileOpen, false}}, false},
        {"pop-up", {{TileOpen, true}}, true},
        {"first row wins", {{TileOpen, true}, {TileOpen, false}}, true},
        {"first row wins, no pop-up", {{TileOpen, false}, {TileOpen, true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads;
        ads.ListenForCountdown();
        ads.SetEditorRows(c.rows);
        int endRuns = 0;
        // This end action only counts and shows no ad, so nothing in the test clears the flag once
        // it is set.
        ADSController::interstitialShowCountdown(TileOpen, [&] { ++endRuns; });
        EXPECT_EQ(endRuns, c.popup ? 0 : 1);
        EXPECT_EQ(ads.countdowns.size(), c.popup ? 1u : 0u);
        EXPECT_EQ(ADSController::CountdownProcess, c.popup);
        EXPECT_TRUE(sdk::AdCalls().empty()) << "the count-down itself asks the SDK nothing";
        if (c.popup) {
            // The count goes from 0 to 1 here, so the stored action is the very one passed in and
            // had not run before.
            ads.countdowns[0]();
            EXPECT_EQ(endRuns, 1) << "the pop-up's end action is the asker's";
        }
        ADSController::interstitialShowCountdown(TileOpen, nullptr); // no end action: no fault
        // In the pop-up cases the flag is still up, since no ad was shown to clear it; in the
        // others a request with an empty action leaves it down.
        EXPECT_EQ(ADSController::CountdownProcess, c.popup);
    }
}

// The row asks for a pop-up but nobody listens, so the end action runs inside the request. The
// start event must already see the flag down, so a start handler that checks for a running
// count-down finds none.
TEST(InterstitialCountdown, TheUsualEndActionShowsTheAdAndClearsTheFlag) {
    AdsTestWorld ads;
    ads.SetEditorRows({{TileOpen, true}});
    bool flagWhenShown = false;
    auto start = ADSController::OnInterstitialStart.SubscribeScoped(
        [&](const std::string&, const ADSController::CloseAction&, int) {
            flagWhenShown = ADSController::CountdownProcess;
        });
    ADSController::interstitialShowCountdown(
        TileOpen, [] { ADSController::showInterstitial(TileOpen, nullptr, 0); });
    EXPECT_FALSE(flagWhenShown);
    EXPECT_FALSE(ADSController::CountdownProcess);
    EXPECT_EQ(AdsTestWorld::AdOperations(), (std::vector<std::string>{"showInterstitial"}));
}

// Three requests for the same missing place give three end actions but one error, which keeps a
// place that is asked for often from filling the log.
TEST(InterstitialCountdown, APlaceWithNoRowIsLoggedOnceAndShowsNoPopup) {
    AdsTestWorld ads;
    ads.SetEditorRows({{LevelUp, true}});
    // Captures from here on, so the exact counts below leave out anything logged while the world
    // was set up.
    engine::LogCapture log;
    int endRuns = 0;
    for (int i = 0; i < 3; ++i) {
        ADSController::interstitialShowCountdown(TileOpen, [&] { ++endRuns; });
    }
    EXPECT_EQ(endRuns, 3) << "every request still reaches its end action";
    EXPECT_FALSE(ADSController::CountdownProcess);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'ad_interstitial_tile_open'"));

    // A different missing place adds one more error, from 1 to 2, so the memory is kept per place
    // and is not a single switch.
    ADSController::interstitialShowCountdown(ZellKitApp::AD_INTERSTITIAL_CLOSE_MAP, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "each missing place is logged once";
}

// The remote text is held back until the first count-down request and then either replaces the
// whole list or leaves it as it was; the rows are not merged. Text that cannot be parsed or has
// the wrong type also logs one error, while empty text or a missing list is silent.
TEST(InterstitialPopupTable, TheRemoteTextOverwritesTheEditorListOnFirstUseOnly) {
    struct Case {
        const char* name;
        const char* remote;
        std::vector<std::pair<std::string, bool>> rowsAfter;
        bool logsError = false;
    };
    using Rows = std::vector<std::pair<std::string, bool>>;
    // Must stay equal to the rows given to SetEditorRows in the loop, as the cases that keep the
    // editor list compare against it.
    const Rows editor = {{TileOpen, true}, {LevelUp, false}};
    // The malformed text breaks off inside its first row, so it also shows that a failed read does
    // not leave a half-replaced list.
    const Case cases[] = {
        {"replaces the whole list",
         R"({"PlaceStructs":[{"place":"ad_interstitial_level_up","isPopup":true}]})",
         {{LevelUp, true}}},
        {"a row without isPopup has none",
         R"({"PlaceStructs":[{"place":"ad_interstitial_level_up"}]})",
         {{LevelUp, false}}},
        {"no PlaceStructs keeps the editor list", R"({"Other":1})", editor},
        {"empty text keeps the editor list", "", editor},
        {"malformed text keeps the editor list", R"({"PlaceStructs":[{"place":)", editor, true},
        {"a wrong type keeps the editor list", R"({"PlaceStructs":"no"})", editor, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads;
        ads.SetEditorRows({{TileOpen, true}, {LevelUp, false}});
        ads.Configure({}, c.remote);
        EXPECT_EQ(ads.popups->PlaceStructs.size(), 2u) << "nothing is read before first use";
        EXPECT_FALSE(ADSController::isPopupsInited);

        engine::LogCapture log;
        // The place asked for has a row in every case, so only the remote text can log.
        ADSController::interstitialShowCountdown(LevelUp, nullptr);
        EXPECT_TRUE(ADSController::isPopupsInited);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.logsError ? 1u : 0u);
        if (c.logsError) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "InterPopupData"));
        }
        // Copied into plain pairs so that the whole list, its order included, is compared in one
        // check.
        Rows rows;
        for (const auto& row : ads.popups->PlaceStructs) {
            rows.emplace_back(row.place, row.isPopup);
        }
        EXPECT_EQ(rows, c.rowsAfter);
    }
}

// The editor row says false and the first remote text says true, so the flag going up proves that
// the remote text was read.
TEST(InterstitialPopupTable, TheRemoteTextIsNotReadAgainInTheSameRun) {
    AdsTestWorld ads;
    ads.ListenForCountdown();
    ads.SetEditorRows({{TileOpen, false}});
    ads.Configure({}, R"({"PlaceStructs":[{"place":"ad_interstitial_tile_open","isPopup":true}]})");
    ADSController::interstitialShowCountdown(TileOpen, nullptr);
    EXPECT_TRUE(ADSController::CountdownProcess) << "the remote row asks for the pop-up";

    // Clears the flag, without which the later check would pass on the value left from the first
    // request.
    ADSController::showInterstitial(TileOpen, nullptr, 0);
    // Had this empty list been read, the place would have no row and the flag would stay down.
    ads.Configure({}, R"({"PlaceStructs":[]})");
    ADSController::interstitialShowCountdown(TileOpen, nullptr);
    EXPECT_TRUE(ADSController::CountdownProcess);
    EXPECT_EQ(ads.popups->PlaceStructs.size(), 1u);
}

// The table is written out by one world and read back as remote text by another, so the writer and
// the reader have to agree on names, order and both values of isPopup.
TEST(InterstitialPopupTable, TojsoonWritesTheRemoteFormThatReadsBackTheSame) {
    std::string text;
    {
        // The inner scope ends this world before the next one is built; just the text is carried
        // over.
        AdsTestWorld ads;
        ads.SetEditorRows({{TileOpen, true}, {LevelUp, false}});
        text = ads.popups->Tojsoon();
    }
    // The line break and four spaces pin the indented layout of the output, not only its content.
    EXPECT_NE(text.find("\n    \"PlaceStructs\""), std::string::npos) << text;

    AdsTestWorld ads;
    ads.Configure({}, text);
    // Any count-down request triggers the read of the remote text; before it the table would not
    // yet hold these rows.
    ADSController::interstitialShowCountdown(LevelUp, nullptr);
    ASSERT_EQ(ads.popups->PlaceStructs.size(), 2u);
    EXPECT_EQ(ads.popups->PlaceStructs[0].place, TileOpen);
    EXPECT_TRUE(ads.popups->PlaceStructs[0].isPopup);
    EXPECT_EQ(ads.popups->PlaceStructs[1].place, LevelUp);
    EXPECT_FALSE(ads.popups->PlaceStructs[1].isPopup);
}

TEST(InterstitialPopupTable, TheEditorListComesFromAContentAsset) {
    // Comes before the load, so that the type name in the asset file can be resolved to
    // InterPopupData.
    RegisterGameTypes();
    AdsTestWorld ads;
    test_support::TempFolder folder;
    // The content folder gets a build file even though this test needs no scenes.
    folder.Write("build.json", R"({"scenes": []})");
    folder.Write("data/InterPopupData.asset.json", R"({"type": "InterPopupData", "fields": {
        "PlaceStructs": [{"place": "ad_interstitial_tile_open", "isPopup": true},
                         {"place": "ad_interstitial_level_up"}]}})");
    engine::ContentFolder content(folder.Path());
    auto asset = content.LoadAssetOf<InterPopupData>("data/InterPopupData.asset.json");
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->PlaceStructs.size(), 2u);
    EXPECT_TRUE(asset->PlaceStructs[0].isPopup);
    // The second row leaves isPopup out and reads as false, the same default as in the remote
    // text.
    EXPECT_FALSE(asset->PlaceStructs[1].isPopup);

    Singleton::AddSingleton(*asset); // the registered table is what the gateway reads
    ads.ListenForCountdown();
    // This test sets neither editor rows nor remote text, so the raised flag can come only from
    // the row loaded from the asset.
    ADSController::interstitialShowCountdown(TileOpen, nullptr);
    EXPECT_TRUE(ADSController::CountdownProcess);
}

} // namespace
} // namespace game_tests
