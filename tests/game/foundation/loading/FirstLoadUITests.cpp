// The load overlay over real location loads: the fast fade of the first load and the slower one
// of later loads, the location's logo, name and resource icons, the fill bar, the hide one second
// after the load end in real time (also with the game paused) followed by the one-second fade and
// the loading-screen-hidden event, the app-loaded report once per run, and the loading texts with
// their language change.

#include "tests/support/game/LocationTestWorld.h"
#include "tests/support/game/RealServices.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/foundation/loading/FirstLoadUI.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/tools/SceneTools.h"
#include "game/foundation/world/LocationData.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "sdk/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace location_tests {
namespace {

// Runs the load overlay through whole location loads in a stepped world and reads its alpha,
// texts, icons and fill bar at chosen frames. The fixture's constructor registers the location,
// icon and resource data and builds the overlay before any frame is stepped, because the first
// load starts within the first two frames. Tests then wait for a load to end and count frames of
// this length, 60 to the second, through the delay, the fade and the text cycle. Hidden-screen
// events are collected in hides, and app-loaded reports are counted from the SDK's call list.
constexpr double frame = 1.0 / 60.0;

class FirstLoadUITest : public ::testing::Test {
protected:
    FirstLoadUITest() {
        world.LoadMain();
        logo2 = std::make_shared<engine::Texture>("logo_a.png");
        // Location 2 has a logo and a text code with a default name; location 3 has neither logo
        // nor code, only the default name.
        locations->locationSettings = {{2, {logo2, "loc_a_name", "Harbour", false}},
                                       {3, {nullptr, "", "Old town", false}}};
        Singleton::AddSingleton(*locations);
        for (int type : {1, 150, 300}) {
            icons.push_back(std::make_shared<engine::Texture>("icon_" + std::to_string(type)));
            catalogue->data.push_back({type, {icons.back(), {}, 0}});
        }
        Singleton::AddSingleton(*catalogue);
        // The flag decides whether an icon is shown: of the types 1, 150 and 300, the overlay
        // makes icons for 1 and 300 only, although the catalogue has a picture for each of the
        // three.
        resources->locationResourceData = {{2, {{1, true}, {150, false}, {300, true}}}};
        Singleton::AddSingleton(*resources);

        analytics = game_tests::StartTestReporter();

        MakeOverlay();
        hidden = world.Controller().OnLoadingScreenHide.SubscribeScoped(
            [this](int key) { hides.push_back(key); });
    }
    // The app-loaded reports the real reporter sent to the SDK so far.
    static int AppLoadedReports() {
        // Filters by operation name, so other calls in the SDK's list do not change the count.
        return static_cast<int>(std::count_if(sdk::AnalyticsCalls().begin(),
                                              sdk::AnalyticsCalls().end(),
                                              [](const sdk::AnalyticsCall& call) {
                                                  return call.operation == "trackApplicationLoaded";
                                              }));
    }

    void MakeOverlay() {
        engine::SceneObject& root = engine::SceneObject::Create("FirstLoadUI");
        // Kept inactive until the fields below are set, so the overlay does not start with missing
        // references.
        root.SetActive(false);
        overlay = &root.Add<FirstLoadUI>();
        panel = &engine::SceneObject::Create("Content", &root.GetTransform())
                     .Add<engine::CanvasGroup>();
        panel->SetAlpha(0.0f);
        logo = &engine::SceneObject::Create("Logo", &root.GetTransform()).Add<engine::Image>();
        name = &engine::SceneObject::Create("Name", &root.GetTransform()).Add<engine::TextLabel>();
        text =
            &engine::SceneObject::Create("Loading", &root.GetTransform()).Add<engine::TextLabel>();
        fill = &engine::SceneObject::Create("Fill", &root.GetTransform()).Add<engine::Image>();
        iconParent = &engine::SceneObject::Create("Icons", &root.GetTransform()).GetTransform();
        // The template stands outside the icon parent, so IconNames never counts it; it sees only
        // what the overlay puts under that parent.
        engine::SceneObject& iconTemplate = engine::SceneObject::Create("Icon");
        iconTemplate.SetActive(false);
        LocationResourceUIPart& part = iconTemplate.Add<LocationResourceUIPart>();
        part.resourceImage = &iconTemplate.Add<engine::SpriteView>();

        overlay->content = panel;
        overlay->logoImage = logo;
        overlay->locationNameText = name;
        overlay->loadingText = text;
        overlay->loadingFillImage = fill;
        overlay->locationResourceParrent = iconParent;
        overlay->locationResourceUIPrefab = &part;
        overlay->loading_code = "loading_word";
        overlay->defaultLoadingString = "Loading";
        overlay->loadingTextFormats = {"{0}.", "{0}..", "Still {0}"};
        root.SetActive(true);
    }

    // The sprites of the icons under the parent, destroyed ones left out.
    std::vector<std::string> IconNames() const {
        std::vector<std::string> names;
        for (engine::Transform* child : iconParent->Children()) {
            if (const auto* part = child->Object().Find<LocationResourceUIPart>()) {
                // A part without a sprite still adds an entry, so a missing picture makes the list
                // comparison fail instead of going unnoticed.
                names.push_back(part->Sprite() != nullptr ? part->Sprite()->Name() : "");
            }
        }
        return names;
    }

    // Steps until the load has ended (the end event raised), then returns.
    void LoadAndEnd(int key = 0) {
        if (key != 0) {
            world.Controller().LoadLocation(key);
        }
        ASSERT_TRUE(world.StepUntilLoaded());
    }

    LocationTestWorld world;
    std::shared_ptr<LocationData> locations = std::make_shared<LocationData>();
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    std::shared_ptr<LocationResourceData> resources = std::make_shared<LocationResourceData>();
    std::shared_ptr<engine::Texture> logo2;
    std::vector<std::shared_ptr<engine::Texture>> icons;
    FirstLoadUI* overlay = nullptr;
    engine::CanvasGroup* panel = nullptr;
    engine::Image* logo = nullptr;
    engine::TextLabel* name = nullptr;
    engine::TextLabel* text = nullptr;
    engine::Image* fill = nullptr;
    engine::Transform* iconParent = nullptr;
    game_tests::TestReporter analytics;
    std::vector<int> hides;
    // Declared last and therefore destroyed first: its callback captures the fixture and writes to
    // hides, so it must not outlive them.
    engine::ScopedSubscription hidden;
};

TEST_F(FirstLoadUITest, TheFirstLoadShowsTheLocationAndFadesInAtOnce) {
    // No real alpha is -1, so the check for 0 also proves that the start event was raised.
    float alphaAtStart = -1.0f;
    auto started = world.Controller().OnLocationLoadStartEvent.SubscribeScoped(
        [&](int) { alphaAtStart = panel->Alpha(); });
    world.StepFrames(2);
    ASSERT_EQ(alphaAtStart, 0.0f) << "the load started within the first frames";
    EXPECT_FALSE(overlay->IsFirstLoading());
    world.StepFrames(1);
    EXPECT_EQ(panel->Alpha(), 1.0f) << "0.01 s fade: one frame";
    // The overlay lets touches through even when it is fully opaque.
    EXPECT_FALSE(panel->BlocksTouches());
    EXPECT_FALSE(panel->Interactable());
    EXPECT_EQ(logo->Sprite(), logo2);
    EXPECT_EQ(name->Text(), "Harbour") << "no localisation for the code: the default name";
    world.StepFrames(1); // icons made at the load start
    EXPECT_EQ(IconNames(), (std::vector<std::string>{"icon_1", "icon_300"}));
}

TEST_F(FirstLoadUITest, HidesOneSecondAfterTheLoadEndInRealTimeEvenWhenPaused) {
    // Time is stopped in the end event itself, so the delay and the fade that follow get no scaled
    // time at all and can finish only on real time.
    auto ended = world.Controller().OnLocationLoadEndEvent.SubscribeScoped(
        [&](int) { world.Engine().GetClock().SetTimeScale(0.0f); });
    float lastProgress = -1.0f;
    auto progressed = world.Controller().OnLocationLoadProggressEvent.SubscribeScoped(
        [&](float progress) { lastProgress = progress; });
    LoadAndEnd();
    ASSERT_EQ(world.Engine().GetClock().TimeScale(), 0.0f);
    EXPECT_EQ(panel->Alpha(), 1.0f);

    // Frames are counted from the load end: 50 fall before the 1 s delay is over, 90 fall halfway
    // through the fade from 1 s to 2 s, and 130 fall after it.
    world.StepFrames(50, frame); // 0.83 s: the delay still runs
    EXPECT_EQ(panel->Alpha(), 1.0f);
    EXPECT_EQ(AppLoadedReports(), 0);
    world.StepFrames(40, frame); // 1.5 s: fading out
    EXPECT_GT(panel->Alpha(), 0.0f);
    EXPECT_LT(panel->Alpha(), 1.0f);
    EXPECT_EQ(AppLoadedReports(), 1) << "sent when the hide starts";
    EXPECT_TRUE(hides.empty()) << "raised only when the fade is complete";
    world.StepFrames(40, frame); // 2.17 s
    EXPECT_EQ(panel->Alpha(), 0.0f);
    EXPECT_EQ(hides, (std::vector<int>{2}));
    EXPECT_FALSE(panel->BlocksTouches());
    EXPECT_GT(lastProgress, 0.5f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), lastProgress) << "the bar settled on the last progress";
}

TEST_F(FirstLoadUITest, LaterLoadsFadeInOverHalfASecondAndReportAppLoadedOnlyOnce) {
    LoadAndEnd();
    // 150 frames are 2.5 s, more than the 1 s delay and the 1 s fade together, so the next load
    // starts from a hidden overlay.
    world.StepFrames(150, frame); // hidden
    ASSERT_EQ(hides.size(), 1u);

    float fillAtStart = -1.0f;
    auto started = world.Controller().OnLocationLoadStartEvent.SubscribeScoped(
        [&](int) { fillAtStart = fill->FillAmount(); });
    world.Controller().LoadLocation(3);
    world.StepFrames(1);
    EXPECT_EQ(fillAtStart, 0.0f) << "the bar starts empty";
    // Halfway through a 0.5 s fade the alpha is near 0.5; the wide limits leave room for a few
    // frames of offset.
    world.StepFrames(15, frame); // about 0.25 s
    EXPECT_GT(panel->Alpha(), 0.2f);
    EXPECT_LT(panel->Alpha(), 0.8f);
    ASSERT_TRUE(world.StepUntilLoaded());
    // 40 frames are 0.67 s: long enough for the fade in to finish, short enough to stay within the
    // 1 s before the hide.
    world.StepFrames(40, frame);
    EXPECT_EQ(panel->Alpha(), 1.0f);
    EXPECT_EQ(name->Text(), "Old town");
    // Also shows that the two icons made for location 2 do not stay for the next location.
    EXPECT_TRUE(IconNames().empty()) << "location 3 has no resource entries";

    world.StepFrames(150, frame);
    EXPECT_EQ(hides, (std::vector<int>{2, 3}));
    EXPECT_EQ(AppLoadedReports(), 1);
    EXPECT_TRUE(overlay->AppLoadedLogged());
}

TEST_F(FirstLoadUITest, LoadingTextsCycleAndFollowALanguageChange) {
    world.StepFrames(1);
    EXPECT_EQ(overlay->loadingTexts,
              (std::vector<std::string>{"Loading.", "Loading..", "Still Loading"}))
        << "no localisation for the code: the default word";
    // The test locations load within a few frames and the hide stops the routine: shown again
    // here, without a load, to watch the cycle for longer.
    LoadAndEnd();
    world.StepFrames(150, frame);
    ASSERT_EQ(hides.size(), 1u);
    // Emptied so that the next text read must come from the newly started cycle and not from the
    // earlier load.
    text->SetText("");
    overlay->Show(FirstLoadUI::fadeSeconds);
    world.StepFrames(1);
    EXPECT_EQ(text->Text(), "Loading.");
    // Each text stays for 0.75 s, which is 45 frames of 1/60 s.
    world.StepFrames(45, frame); // 0.75 s
    EXPECT_EQ(text->Text(), "Loading..");
    world.StepFrames(45, frame);
    EXPECT_EQ(text->Text(), "Still Loading");

    // The words are registered before the language changes, because the change rebuilds the list
    // at once: it is checked without a frame in between.
    sdk::SetTexts(ZellKitLanguage::English, {{"loading_word", "Wait"}});
    sdk::SetTexts(ZellKitLanguage::German, {{"loading_word", "Warten"}});
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    EXPECT_EQ(overlay->loadingTexts,
              (std::vector<std::string>{"Warten.", "Warten..", "Still Warten"}));
    EXPECT_EQ(text->Text(), "Still Loading") << "shown from the next step on";
    // The cycle idles for one frame after a whole pass through the list, not after each text, so
    // going from the third text back to the first takes 45 + 1 frames.
    world.StepFrames(47, frame); // the last text's wait, then one idle frame
    EXPECT_EQ(text->Text(), "Warten.");

    overlay->loadingTextFormats.clear();
    // Clearing the formats leaves the built list as it was; rebuilding makes it empty. The 100
    // frames after that are 1.67 s, more than two waits, so a running cycle would have changed the
    // text.
    overlay->BuildLoadingTexts();
    world.StepFrames(100, frame);
    EXPECT_EQ(text->Text(), "Warten.") << "with no formats the text never changes";
}

} // namespace
} // namespace location_tests
