// The interstitial count-down: a place whose row asks for the pop-up raises the hub's count-down
// event and holds the gateway's flag until the pop-up's close button shows the ad; without a row
// or without a live pop-up the ad follows at once. The pop-up counts 3-2-1 on game time, then
// gives the hero 10 to 29 of the nearest trash can's resource and takes the hero's control until
// it is closed. The gift shows its catalogue icon and the close button plays the default
// button sound.

#include "tests/support/game/AdsTestWorld.h"
#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/TestTrashCan.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/ZellKitApp.h"
#include "game/foundation/world/SceneController.h"
#include "game/interaction/trash/TrashCan.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/shop_ads/InterCountdownUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_tests {
namespace {

// The fixture makes an ad available for both places, so their pop-up rows, true here and false for
// PlainPlace, are the difference the tests see.
constexpr const char* PopupPlace = ZellKitApp::AD_INTERSTITIAL_TILE_OPEN;
constexpr const char* PlainPlace = ZellKitApp::AD_INTERSTITIAL_LEVEL_UP;
// The cans are placed on this layer number. The constructor gives it its name and the destructor
// takes the name away, so the three uses must keep the same number.
constexpr int SearchedLayer = 9;

// The constructor builds the hero, the catalogue and the registered singletons. Each test then
// calls MakePopup if it wants a pop-up, sets out cans, calls Ask, and moves game time through
// ads.world. The end action reaches the journal, so an empty journal means the ad is still held
// back.
class InterCountdownTest : public ::testing::Test {
protected:
    InterCountdownTest() {
        engine::Layers::Define(SearchedLayer, "NoIncludeInNavMesh");
        ads.Configure({{PopupPlace, {true, true}}, {PlainPlace, {true, true}}});
        ads.SetEditorRows({{PopupPlace, true}, {PlainPlace, false}});

        catalogue = std::make_shared<ResourcesHelpData>();
        // The names map to type numbers and the data maps the same numbers to icons. A gift of
        // type 4 therefore reads "Cans" with cansIcon, and type 0 reads "Wood" with woodIcon.
        catalogue->resourcesKeys = {{"Wood", 0}, {"Cans", 4}};
        catalogue->data = {{0, {woodIcon, {}, 0}}, {4, {cansIcon, {}, 0}}};
        Singleton::AddSingleton(*catalogue);

        engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
        // With the hero at the origin, a can's x is its distance: 3 is found, 40 is not.
        heroObject.GetTransform().SetWorldPosition({0, 0, 0});
        inventory = &heroObject.Add<InventoryDataHolder>();
        hero = &heroObject.Add<PlayerController>();

        // Never started: only its nearest-resource query is used.
        engine::SceneObject& sceneObject = engine::SceneObject::Create("SceneController");
        // Deactivated before the component is added, so the controller is at no moment on an
        // active object.
        sceneObject.SetActive(false);
        Singleton::AddSingleton(sceneObject.Add<SceneController>());

        // The log is static and may hold sounds from earlier tests; ButtonSounds is compared with
        // exact counts.
        engine::AudioLog::Clear();
        audio.Add(AudioKey::UI_Button_Default, 0.2f, false, 1.0f);
        audio.Start("", /*withSaveData=*/false); // the ads world registered the save data
        // The hero starts under scripted control; a first load would give it control.
        ads.world.StepFrames(1);
        // This has to follow the frame step, because the hero's start would put it back under
        // scripted control. The tests rely on IsPlayerControl being true from here until the gift.
        hero->PlayerAIControll(true);
    }
    // Layer names and the audio log are static and outlive the fixture, so both are put back for
    // the next test.
    ~InterCountdownTest() override {
        engine::Layers::Define(SearchedLayer, "");
        engine::AudioLog::Clear();
    }

    // The log is searched by the key's enum name, the same key the constructor adds to the audio
    // rig.
    static std::size_t ButtonSounds() {
        return engine::AudioLog::Count(EnumName(AudioKey::UI_Button_Default));
    }

    // The pop-up as the editor lays it out: hidden, not taking touches, its button off.
    InterCountdownUI& MakePopup() {
        engine::SceneObject& root = engine::SceneObject::Create("InterCountdownUI");
        auto child = [&root](const char* name) -> engine::SceneObject& {
            engine::SceneObject& o = engine::SceneObject::Create(name);
            o.GetTransform().SetParent(&root.GetTransform());
            return o;
        };
        group = &root.Add<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
        InterCountdownUI& popup = root.Add<InterCountdownUI>();
        popup.canvasGroup = group;
        popup.content = &child("Content").Add<engine::RectTransform>();
        badge = &child("Badge").Add<engine::RectTransform>();
        // 300 is the resting height. With the 10 percent offset below, the count-down starts the
        // badge at 300 - 192 = 108 and has it back at 300 a second later.
        badge->SetAnchoredPosition({0, 300});
        popup.smallContent = badge;
        tint = &child("Tint").Add<engine::Image>();
        // This is the alpha the tint must return to: the count-down drops it to 0 and it is 0.6
        // again half a second after the gift.
        tint->SetAlpha(0.6f);
        popup.tint = tint;
        popup.resText = &child("ResText").Add<engine::TextLabel>();
        popup.countDownText = &child("CountDownText").Add<engine::TextLabel>();
        close = &child("Close").Add<engine::Button>();
        close->SetInteractable(false);
        popup.closeButton = close;
        popup.resImage = &child("ResImage").Add<engine::Image>();
        popup.smallContentOffsetInScreenPercent = 10.0f;
        // The first slot takes the amount and the second the resource name, so 12 of type 4 reads
        // "+12 Cans". In the count-down format the slots are the text and the number, giving "Ad
        // in 3".
        popup.resTextFormat = "+{0} {1}";
        popup.countDownTextFormat = "{0} {1}";
        // No text exists under this key, so the label falls back to the default below.
        popup.countDownText_key = "no_such_text_code";
        popup.countDownText_default = "Ad in";
        // An Ask before this step would find nobody listening, and its end action would run at
        // once.
        ads.world.StepFrames(1); // starts: subscribes to the hub
        return popup;
    }

    // One resource per can makes the first drop, which decides the gift's type, known in advance.
    void AddCan(glm::vec3 at, int resource) { AddTestTrashCan(at, SearchedLayer, {resource}); }

    // Asks for the place as every asker does; the journal records when the ad is shown.
    void Ask(const char* place) {
        ADSController::interstitialShowCountdown(place, [this, place] {
            journal.push_back("end");
            ADSController::showInterstitial(place, nullptr, 0);
        });
    }

    // Declared before the audio rig, so it is built first and destroyed last; the rig starts
    // without save data of its own and leans on this world's.
    AdsTestWorld ads;
    audio_tests::AudioTestRig audio;
    // Member initialisers run before the constructor body, which already puts both icons into the
    // catalogue.
    std::shared_ptr<engine::Texture> woodIcon = std::make_shared<engine::Texture>("wood.png");
    std::shared_ptr<engine::Texture> cansIcon = std::make_shared<engine::Texture>("cans.png");
    std::shared_ptr<ResourcesHelpData> catalogue;
    InventoryDataHolder* inventory = nullptr;
    PlayerController* hero = nullptr;
    // Null until MakePopup runs, and dangling once that pop-up's object is destroyed. The scene
    // owns what these four point to.
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* badge = nullptr;
    engine::Image* tint = nullptr;
    engine::Button* close = nullptr;
    Journal journal;
};

// Follows one request second by second: 3 at the request, 2 after one second, 1 after two, the
// gift after three, then the close.
TEST_F(InterCountdownTest, APopupPlaceCountsDownGivesTheGiftAndShowsTheAdOnClose) {
    InterCountdownUI& popup = MakePopup();
    AddCan({3, 0, 0}, 4);
    ads.world.StepFrames(1);

    Ask(PopupPlace);
    EXPECT_TRUE(ADSController::CountdownProcess);
    EXPECT_TRUE(journal.empty()) << "the ad waits for the pop-up";
    // No frame has passed since the request, so the first number, the clear tint and the lowered
    // badge are set within the call itself.
    EXPECT_EQ(popup.countDownText->Text(), "Ad in 3");
    EXPECT_EQ(tint->Alpha(), 0.0f);
    EXPECT_EQ(badge->AnchoredPosition().y, 300.0f - 192.0f) << "10% of a 1920-pixel screen";
    EXPECT_FALSE(close->Click()) << "no press while counting";

    ads.world.StepSeconds(1.0);
    EXPECT_EQ(popup.countDownText->Text(), "Ad in 2");
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(badge->AnchoredPosition(), glm::vec2(0, 300));
    EXPECT_TRUE(hero->IsPlayerControl()) << "the count-down leaves the hero alone";
    // Touches still pass through to the game while counting, which goes with the hero staying
    // under the player's control.
    EXPECT_FALSE(group->BlocksTouches());
    ads.world.StepSeconds(1.0);
    EXPECT_EQ(popup.countDownText->Text(), "Ad in 1");
    EXPECT_EQ(inventory->GetResource(4), 0);
    EXPECT_EQ(popup.resImage->Sprite(), nullptr) << "no icon before the gift";

    // The third second ends the count, and the gift, the loss of control and the blocked touches
    // all arrive with it.
    ads.world.StepSeconds(1.0);
    EXPECT_FALSE(popup.IsCounting());
    EXPECT_EQ(popup.LastGiftType(), 4) << "the nearest can's first drop";
    // The amount varies, so its bounds are checked here; the inventory and the label are then
    // compared with the amount the pop-up reports.
    EXPECT_GE(popup.LastGiftAmount(), InterCountdownUI::GiftMin);
    EXPECT_LE(popup.LastGiftAmount(), InterCountdownUI::GiftMax);
    EXPECT_EQ(inventory->GetResource(4), popup.LastGiftAmount());
    EXPECT_EQ(popup.resText->Text(), "+" + std::to_string(popup.LastGiftAmount()) + " Cans");
    EXPECT_EQ(popup.resImage->Sprite(), cansIcon) << "the gift's catalogue icon";
    EXPECT_FALSE(hero->IsPlayerControl());
    EXPECT_TRUE(group->BlocksTouches());
    EXPECT_TRUE(ADSController::CountdownProcess) << "held until the player closes the gift";
    ads.world.StepSeconds(0.5);
    EXPECT_NEAR(tint->Alpha(), 0.6f, 1e-6f);
    EXPECT_EQ(popup.content->GetTransform().LocalScale(), glm::vec3(1.0f));

    EXPECT_EQ(ButtonSounds(), 0u) << "silent until the button is pressed";
    // An assert, since the checks below mean nothing if the press was refused.
    ASSERT_TRUE(close->Click());
    EXPECT_EQ(ButtonSounds(), 1u);
    EXPECT_EQ(journal, Journal{"end"});
    EXPECT_FALSE(ADSController::CountdownProcess);
    EXPECT_TRUE(hero->IsPlayerControl());
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->BlocksTouches());
    // A second press must be refused, or the end action would run twice and show another ad.
    EXPECT_FALSE(close->Click()) << "closed once";
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(ButtonSounds(), 1u);
}

TEST_F(InterCountdownTest, WithoutARowAskingForItOrALivePopupTheAdFollowsAtOnce) {
    struct Case {
        const char* name;
        const char* place;
        bool popup;
        // Read together with popup: a case that destroys must also create, because the loop
        // dereferences the pointer.
        bool destroyPopup;
    };
    const Case cases[] = {
        {"row without pop-up", PlainPlace, true, false},
        {"pop-up row, no pop-up in the scene", PopupPlace, false, false},
        {"pop-up row, pop-up destroyed", PopupPlace, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        InterCountdownUI* popup = c.popup ? &MakePopup() : nullptr;
        if (c.destroyPopup) {
            // The object goes away during the next step, so the pointer is cleared only after it
            // and the checks below skip it.
            engine::Destroy(popup->Object());
            ads.world.StepFrames(1);
            popup = nullptr;
        }
        Ask(c.place);
        EXPECT_EQ(journal, Journal{"end"});
        EXPECT_FALSE(ADSController::CountdownProcess);
        if (popup != nullptr) {
            EXPECT_FALSE(popup->IsCounting());
            EXPECT_EQ(group->Alpha(), 0.0f);
            // Removed before the next case, which may need a scene with no pop-up listening.
            engine::Destroy(popup->Object());
            ads.world.StepFrames(1);
        }
        // The next ask is not blocked.
        Ask(PlainPlace);
        EXPECT_EQ(journal, (Journal{"end", "end"}));
    }
}

TEST_F(InterCountdownTest, WithNoCanNearTheGiftIsOfTypeZero) {
    InterCountdownUI& popup = MakePopup();
    AddCan({40, 0, 0}, 4); // beyond the search radius
    ads.world.StepFrames(1);
    Ask(PopupPlace);
    // Three seconds bring the count exactly to the gift, so nothing needs closing here.
    ads.world.StepSeconds(3.0);
    EXPECT_EQ(popup.LastGiftType(), 0);
    EXPECT_EQ(inventory->GetResource(0), popup.LastGiftAmount());
    EXPECT_EQ(popup.resText->Text(), "+" + std::to_string(popup.LastGiftAmount()) + " Wood");
    EXPECT_EQ(popup.resImage->Sprite(), woodIcon);
}

// Each case puts the pop-up away at one moment and expects the end action exactly once, the flag
// down and the hero back under control. A lost end action would leave the flag up and the ad
// unshown.
TEST_F(InterCountdownTest, APopupThatCannotCountNeverHoldsTheAdBack) {
    // When the pop-up is put away: 0 before the request, 1 while it counts, 2 while its gift
    // shows. How: deactivating its object, disabling the component, destroying it.
    struct Case {
        const char* name;
        int when;
        int how;
    };
    const Case cases[] = {
        {"inactive before", 0, 0},       {"disabled before", 0, 1},
        {"deactivated counting", 1, 0},  {"disabled counting", 1, 1},
        {"destroyed counting", 1, 2},    {"deactivated on the gift", 2, 0},
        {"destroyed on the gift", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        ADSController::ResetRunState();
        InterCountdownUI& popup = MakePopup();
        // The step gives the destruction or disabling time to take effect, so the pop-up's answer
        // to it is in the journal before the checks.
        auto putAway = [&] {
            if (c.how == 0) {
                popup.Object().SetActive(false);
            } else if (c.how == 1) {
                popup.SetEnabled(false);
            } else {
                engine::Destroy(popup.Object());
            }
            ads.world.StepFrames(1);
        };
        // MakePopup has already started the pop-up and subscribed it, so these cases cover a
        // listener that exists but cannot count.
        if (c.when == 0) {
            putAway();
        }
        Ask(PopupPlace);
        if (c.when >= 1) {
            // One second falls inside the three-second count; 3.5 is half a second past the gift.
            ads.world.StepSeconds(c.when == 1 ? 1.0 : 3.5);
            EXPECT_TRUE(journal.empty()) << "still counting or showing the gift";
            putAway();
        }
        EXPECT_EQ(journal, Journal{"end"}) << "the end action ran";
        EXPECT_EQ(ButtonSounds(), 0u) << "no button was pressed";
        EXPECT_FALSE(ADSController::CountdownProcess);
        // For the gift cases the control was taken and has to be handed back without the close
        // button; in the others it was not taken.
        EXPECT_TRUE(hero->IsPlayerControl());
        ads.world.StepFrames(2); // the ad closes

        // A later plain request is not refused.
        Ask(PlainPlace);
        EXPECT_EQ(journal, (Journal{"end", "end"}));
        ads.world.StepFrames(2);
        // For a destroyed pop-up the reference already dangles and must not be touched.
        if (c.how != 2) {
            engine::Destroy(popup.Object());
            ads.world.StepFrames(1);
        }
    }
}

} // namespace
} // namespace game_tests
