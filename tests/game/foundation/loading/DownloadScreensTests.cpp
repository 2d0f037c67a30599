// The download screens over real location loads: the percent (halves to the even number) and
// megabyte texts, the single-location screen from its download start to its hide 1 s after the
// end (at once when nothing is downloaded), the failure screen's message and its button that loads
// the last location again, and a screen that is switched off hearing nothing.

#include "tests/support/game/LocationTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/loading/LoadingScreenParts.h"
#include "game/foundation/loading/LocationDownloadFailedUI.h"
#include "game/foundation/loading/LocationDownloadUI.h"
#include "game/foundation/remote/AssetBundleEvents.h"
#include "game/foundation/world/LocationData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace location_tests {
namespace {

// Checks two text helpers on plain numbers, then drives a download screen and a failure screen
// through a world that is stepped frame by frame and whose remote side is slowed down or
// unreachable. The fixture's Start sets up the remote, registers the location data, builds both
// screens and steps until location 2 is in, so a test begins with that load finished. The tests
// then ask the world's controller for location 4, and the screens react through events. Results
// are read from the panels and labels that the fixture keeps as raw pointers.
TEST(DownloadTexts, PercentRoundsHalvesToTheEvenNumberAndMegabytesShowTwoDecimals) {
    struct PercentCase {
        float progress;
        std::string text;
    };
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: the first goes down to
    // 12 and the second up to 38. Values outside 0 to 1 are held at the ends, and a NaN progress
    // reads as 0%.
    const std::vector<PercentCase> percents = {
        {0.125f, "12%"}, {0.375f, "38%"},  {0.005f, "0%"},
        {0.5f, "50%"},   {0.999f, "100%"}, {1.0f, "100%"},
        {-0.25f, "0%"},  {1.5f, "100%"},   {std::numeric_limits<float>::quiet_NaN(), "0%"},
    };
    for (const PercentCase& c : percents) {
        EXPECT_EQ(loading_screen::Percent(c.progress), c.text) << c.progress;
    }
    // A megabyte is 1048576 bytes here: 1572864 / 1048576 = 1.50 and 10485760 / 1048576 = 10.00.
    EXPECT_EQ(loading_screen::Megabytes(1572864, 10485760), "1.50/10.00 MB");
    EXPECT_EQ(loading_screen::Megabytes(0, 0), "0.00/0.00 MB");
    // One byte short of a megabyte is 0.999999, which rounds up, so the text can show the full
    // amount before the last byte is in.
    EXPECT_EQ(loading_screen::Megabytes(1048575, 1048576), "1.00/1.00 MB");
}

class DownloadScreenTest : public ::testing::Test {
protected:
    // The remote fields are filled in before ApplyRemoteSettings, and the screens exist before the
    // first frame is stepped, so they are present during the load of location 2 as well. That load
    // succeeds even with an unreachable server.
    void Start(bool serverReachable = true) {
        world.remote.bytesPerFrame = 200; // several frames of download
        world.remote.unreachable = !serverReachable;
        world.ApplyRemoteSettings();
        world.LoadMain();
        locations->locationSettings = {{4, {nullptr, "", "Reef", false}}};
        Singleton::AddSingleton(*locations);
        MakeScreens();
        ASSERT_TRUE(world.StepUntilLoaded());
        ASSERT_EQ(world.Controller().curLocationKey, 2);
    }
    void MakeScreens() {
        engine::SceneObject& root = engine::SceneObject::Create("LocationDownloadUI");
        // The root stays inactive while the component is added and its fields are filled, so the
        // screen is switched on only when its references are complete.
        root.SetActive(false);
        screen = &root.Add<LocationDownloadUI>();
        panel = &engine::SceneObject::Create("Panel", &root.GetTransform());
        // The panel's own flag starts as false, and IsActiveSelf reads that flag, so a later true
        // means that the screen showed it.
        panel->SetActive(false);
        auto label = [&](const char* objectName) {
            return &engine::SceneObject::Create(objectName, &panel->GetTransform())
                        .Add<engine::TextLabel>();
        };
        screen->content = panel;
        screen->locationNameText = name = label("Name");
        screen->downloadProgressText = percent = label("Percent");
        screen->downloadBytesText = bytes = label("Bytes");
        screen->loadingText = loading = label("Loading");
        fill = &engine::SceneObject::Create("Fill", &panel->GetTransform()).Add<engine::Image>();
        screen->loadingFillImage = fill;
        screen->loadingTextFormats = {"{0}.", "{0}.."};
        screen->defaultDownloadingString = "Downloading";
        root.SetActive(true);

        engine::SceneObject& failedRoot = engine::SceneObject::Create("LocationDownloadFailedUI");
        failedRoot.SetActive(false);
        failed = &failedRoot.Add<LocationDownloadFailedUI>();
        failedPanel = &engine::SceneObject::Create("Panel", &failedRoot.GetTransform());
        failedPanel->SetActive(false);
        failed->content = failedPanel;
        failed->exclamationText = message =
            &engine::SceneObject::Create("Message", &failedPanel->GetTransform())
                 .Add<engine::TextLabel>();
        failed->backButton = back =
            &engine::SceneObject::Create("Download Retry", &failedPanel->GetTransform())
                 .Add<engine::Button>();
        failedRoot.SetActive(true);
    }

    LocationTestWorld world;
    std::shared_ptr<LocationData> locations = std::make_shared<LocationData>();
    LocationDownloadUI* screen = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::TextLabel* name = nullptr;
    engine::TextLabel* percent = nullptr;
    engine::TextLabel* bytes = nullptr;
    engine::TextLabel* loading = nullptr;
    engine::Image* fill = nullptr;
    LocationDownloadFailedUI* failed = nullptr;
    engine::SceneObject* failedPanel = nullptr;
    engine::TextLabel* message = nullptr;
    engine::Button* back = nullptr;
};

TEST_F(DownloadScreenTest, ShowsTheDownloadFromItsStartAndHidesOneSecondAfterItsEnd) {
    Start();
    EXPECT_FALSE(panel->IsActiveSelf()) << "a location of the build downloads nothing";
    std::vector<std::string> percents;
    // Records the label's text at each event instead of the event's status, so the list holds what
    // a player would see at that moment.
    auto progress = AssetBundleEvents::OnLocatioDownloadProgressChanged.SubscribeScoped(
        [&](DownloadingDataStatus) { percents.push_back(percent->Text()); });
    // Starts as true so that the check below also fails if the start event is never raised;
    // endedAt starts at -1 for the same reason.
    bool shownAtStart = true;
    auto started = world.Controller().OnLocationLoadStartEvent.SubscribeScoped(
        [&](int) { shownAtStart = panel->IsActiveSelf(); });
    double endedAt = -1.0;
    auto ended = AssetBundleEvents::OnLocationDownloadEnded.SubscribeScoped(
        [&] { endedAt = world.Engine().GetClock().Time(); });

    world.Controller().LoadLocation(4);
    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_FALSE(shownAtStart) << "the load start only takes the location";
    EXPECT_EQ(name->Text(), "Reef");
    ASSERT_GE(percents.size(), 3u);
    EXPECT_EQ(percents.front(), "0%") << "each progress text is set after the event's own";
    EXPECT_EQ(percent->Text(), "100%");
    EXPECT_EQ(loading->Text(), "Downloading.");
    EXPECT_TRUE(bytes->Text().ends_with(" MB")) << bytes->Text();
    ASSERT_GT(endedAt, 0.0);
    // Stops at the first frame at or past 0.9 s after the end, still inside the 1 s delay. The 0.2
    // s stepped afterwards reach at least 1.1 s, so the two checks lie on either side of the hide.
    while (world.Engine().GetClock().Time() < endedAt + 0.9) {
        world.StepFrames(1);
    }
    EXPECT_TRUE(panel->IsActiveSelf());
    world.StepSeconds(0.2);
    EXPECT_FALSE(panel->IsActiveSelf()) << "hidden 1 s after the download ended";
    EXPECT_EQ(fill->FillAmount(), 1.0f);

    // On the device now: a screen shown meanwhile goes at once with the next load of it.
    world.Controller().LoadLocation(2);
    ASSERT_TRUE(world.StepUntilLoaded());
    // Shown by hand, because this load of location 4 has nothing to download. The panel must be
    // gone as soon as the load is done, without the 1 s delay.
    screen->Show();
    world.Controller().LoadLocation(4);
    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(DownloadScreenTest, AFailureShowsTheErrorAndItsButtonLoadsTheLastLocationAgain) {
    Start(false);
    world.Controller().LoadLocation(4);
    world.StepSeconds(1.0);
    ASSERT_FALSE(world.Controller().IsLoading());
    EXPECT_TRUE(failedPanel->IsActiveSelf());
    EXPECT_EQ(message->Text(), "Games files download error.\nCannot connect to destination host.");
    EXPECT_TRUE(panel->IsActiveSelf()) << "the download screen stays under it";
    world.StepSeconds(5.0);
    EXPECT_TRUE(failedPanel->IsActiveSelf()) << "it stays until the button";

    // No second download is attempted: the location that comes back is 2, the last one that
    // loaded, not the failed 4. It needs no server, so the load succeeds although the remote is
    // still unreachable.
    ASSERT_TRUE(back->Click());
    EXPECT_FALSE(failedPanel->IsActiveSelf());
    ASSERT_TRUE(world.Controller().IsLoading());
    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_EQ(world.Controller().curLocationKey, 2);
    EXPECT_NE(world.Controller().CurLocationController(), nullptr);
    EXPECT_FALSE(panel->IsActiveSelf()) << "a build location's load takes the download screen away";
    EXPECT_EQ(LocationDownloadFailedUI::ExclamationFor("a {1} b"),
              "Games files download error.\na {1} b.")
        << "braces in the error text are the text's own";
}

TEST_F(DownloadScreenTest, ScreensThatAreSwitchedOffHearNothing) {
    // An unreachable server gives both screens something to react to: the same load and the same 1
    // s of steps bring up both panels when the components are enabled.
    Start(false);
    screen->SetEnabled(false);
    failed->SetEnabled(false);
    world.Controller().LoadLocation(4);
    world.StepSeconds(1.0);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_FALSE(failedPanel->IsActiveSelf());
    EXPECT_EQ(message->Text(), "");
}

} // namespace
} // namespace location_tests
