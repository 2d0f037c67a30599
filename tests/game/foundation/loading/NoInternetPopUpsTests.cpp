// The no-internet bubble (requests while shown dropped, a hide that shrinks it, every show at its
// normal scale) reached through the pop-up router, and the floating no-ads texts: one new text per
// request, the fade-in and rise, the per-character colour, lift and fade, and the text gone once
// its last character has faded.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/loading/NoInternetPopUp.h"
#include "game/foundation/loading/NoInternetUIPopUp.h"
#include "game/screens/PopUpHelper.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

// Each test sends its requests through UIController and reads the result from the bubble. The
// constructor builds the chain in between: a PopUpHelper that holds the pop-up, and a pop-up whose
// content is the bubble. The world then moves time on, because the wait and the shrinking take
// place over frames.
class NoInternetBubbleTest : public ::testing::Test {
protected:
    NoInternetBubbleTest() {
        engine::SceneObject& root = engine::SceneObject::Create("NoInternetPopUp");
        // The root stays inactive until content and hideScale are set, so nothing the component
        // does on activation can run with those fields still unset.
        root.SetActive(false);
        popUp = &root.Add<NoInternetPopUp>();
        bubble = &engine::SceneObject::Create("Bubble", &root.GetTransform()).GetTransform();
        // The normal scale is 2 and not 1, so a show that merely reset the bubble to scale 1 would
        // fail the last check of the test.
        bubble->SetLocalScale(glm::vec3(2.0f));
        bubble->Object().SetActive(false);
        popUp->content = bubble;
        // The hide shrinks the bubble from its normal scale down to this one, here from 2 to 0.1.
        popUp->hideScale = 0.1f;
        root.SetActive(true);
        engine::SceneObject& helperObject = engine::SceneObject::Create("PopUpHelper");
        helperObject.Add<PopUpHelper>().noInternetPopUp = popUp;
        // One frame lets the new components start before the first request comes in.
        world.StepFrames(1);
    }

    // Declared first, so it exists before the constructor body creates objects. The two pointers
    // below are plain observers of scene objects and the fixture never deletes them.
    GameTestWorld world;
    NoInternetPopUp* popUp = nullptr;
    engine::Transform* bubble = nullptr;
};

TEST_F(NoInternetBubbleTest, ShowsOnceWhileShownAndAtItsNormalScaleEveryTime) {
    UIController::InvokeNoInternetPopUp({1.0f, 2.0f, 0.0f});
    EXPECT_TRUE(bubble->Object().IsActiveSelf());
    EXPECT_EQ(bubble->WorldPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    // One second falls inside the 1.5 s wait, so the next request meets a bubble that is still
    // shown. The unchanged position proves that the request did not move it.
    world.StepSeconds(1.0);
    UIController::InvokeNoInternetPopUp({5.0f, 5.0f, 0.0f});
    EXPECT_EQ(bubble->WorldPosition(), glm::vec3(1.0f, 2.0f, 0.0f)) << "dropped while shown";

    // 1.0 + 0.65 = 1.65 s, which is halfway through the 0.3 s hide, so the scale has to lie below
    // 2 while the bubble is still active.
    world.StepSeconds(0.65); // 1.5 s wait, then shrinking
    EXPECT_TRUE(bubble->Object().IsActiveSelf());
    EXPECT_LT(bubble->LocalScale().x, 2.0f);
    world.StepSeconds(0.2); // 1.85 s: the 0.3 s hide has ended
    EXPECT_FALSE(bubble->Object().IsActiveSelf());
    EXPECT_FALSE(popUp->IsEnable());
    // The hide leaves the bubble at its small scale, so it is the next show that has to bring back
    // the 2.
    EXPECT_NEAR(bubble->LocalScale().x, 0.1f, 1e-4f);

    // This is the same request that was dropped above. It is accepted now because the hide has
    // ended.
    UIController::InvokeNoInternetPopUp({5.0f, 5.0f, 0.0f});
    EXPECT_TRUE(bubble->Object().IsActiveSelf());
    EXPECT_EQ(bubble->WorldPosition(), glm::vec3(5.0f, 5.0f, 0.0f));
    EXPECT_EQ(bubble->LocalScale(), glm::vec3(2.0f)) << "shown again at its normal scale";
}

// The pop-up makes its texts from an inactive template and puts them under a separate parent. The
// tests count that parent's children to see which texts are alive, and read a text's group and
// characters to follow its animation.
class NoAdsTextTest : public ::testing::Test {
protected:
    NoAdsTextTest() {
        engine::SceneObject& templateObject = engine::SceneObject::Create("No Ads Text");
        // The template is inactive so that it does not play as a text itself. It also lies outside
        // the parent, so Texts() never counts it.
        templateObject.SetActive(false);
        auto& group = templateObject.Add<engine::CanvasGroup>();
        auto& label = templateObject.Add<engine::TextLabel>();
        // The tags are not characters of their own: this text counts as five, the space included.
        label.SetText("<b>No</b> ad");
        prefab = &templateObject.Add<NoInternetUIPrefab>();
        prefab->content = &group;
        prefab->noInternetText = &label;
        // Red has no green in it, so the green channel, which is 1 before the change, shows how
        // far a character has turned.
        prefab->onCharFadeColor = red;

        engine::SceneObject& popUpObject = engine::SceneObject::Create("NoInternetUIPopUp");
        popUp = &popUpObject.Add<NoInternetUIPopUp>();
        popUp->noInternetUIPrefab = prefab;
        parent = &engine::SceneObject::Create("Texts").GetTransform();
        popUp->noInternetUIPrefabParrent = parent;
        world.StepFrames(1);
    }
    // Looks the texts up afresh on each call, because they remove themselves. A returned pointer
    // must not be used once time has moved past the end of its text.
    std::vector<NoInternetUIPrefab*> Texts() const {
        std::vector<NoInternetUIPrefab*> texts;
        for (engine::Transform* child : parent->Children()) {
            if (auto* text = child->Object().Find<NoInternetUIPrefab>()) {
                texts.push_back(text);
            }
        }
        return texts;
    }

    GameTestWorld world;
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    NoInternetUIPrefab* prefab = nullptr;
    NoInternetUIPopUp* popUp = nullptr;
    engine::Transform* parent = nullptr;
};

TEST_F(NoAdsTextTest, EachRequestFloatsANewTextThatGoesOnceItsLastCharacterHasFaded) {
    UIController::InvokeOnShowNoAdsUIPopUp({10.0f, 20.0f, 0.0f});
    UIController::InvokeOnShowNoAdsUIPopUp({30.0f, 20.0f, 0.0f});
    std::vector<NoInternetUIPrefab*> texts = Texts();
    ASSERT_EQ(texts.size(), 2u) << "texts are never reused";
    NoInternetUIPrefab& text = *texts[0];
    EXPECT_EQ(text.GetTransform().WorldPosition(), glm::vec3(10.0f, 20.0f, 0.0f));
    // This reference and the one to the characters belong to the first text, so they are read only
    // before the step that removes it.
    const engine::CanvasGroup& group = *text.content.Get();
    EXPECT_EQ(group.Alpha(), 0.0f);
    const engine::TextCharacters& characters = text.Characters();
    ASSERT_EQ(characters.Count(), 5u) << "N, o, space, a, d";

    world.StepSeconds(0.6);
    EXPECT_EQ(group.Alpha(), 1.0f);
    // The expected height is 20 + 150 * 0.6 = 110. The tolerance of 5 units is the rise during one
    // thirtieth of a second, which allows for the text starting a frame early or late.
    EXPECT_NEAR(text.GetTransform().WorldPosition().y, 20.0f + 150.0f * 0.6f, 150.0f / 30.0f)
        << "rising at 150 units a second";
    EXPECT_EQ(characters.GetColor(0).g, 1.0f) << "no character changes in the first second";

    // Characters start 0.2 s apart from 1.0 s on: index 0 at 1.0 s, index 1 at 1.2 s, index 2 at
    // 1.4 s and index 4 at 1.8 s. At 1.2 s the first is therefore ahead of the second, and the
    // third is untouched.
    world.StepSeconds(0.6); // 1.2 s: the first character is turning, the second has just begun
    EXPECT_LT(characters.GetColor(0).g, 1.0f);
    EXPECT_LT(characters.GetColor(0).g, characters.GetColor(1).g);
    EXPECT_EQ(characters.GetColor(2).g, 1.0f);
    world.StepSeconds(0.5); // 1.7 s: the first has its colour and is lifting and fading
    EXPECT_EQ(characters.GetColor(0).r, 1.0f);
    EXPECT_GT(characters.GetOffset(0).y, 0.0f);
    EXPECT_LT(characters.GetAlpha(0), 1.0f);
    // At 1.7 s the last character is still 0.1 s short of its start, so it has not lifted.
    EXPECT_EQ(characters.GetOffset(4).y, 0.0f);

    // The last character starts at 1.8 s and has faded out by 2.8 s.
    world.StepSeconds(1.0);
    // The steps add up to 2.7 s here, just before the end at 2.8 s. The next 0.2 s takes the time
    // to 2.9 s.
    EXPECT_EQ(Texts().size(), 2u);
    world.StepSeconds(0.2);
    EXPECT_TRUE(Texts().empty()) << "the texts are removed when they end";
}

TEST_F(NoAdsTextTest, ATextWithoutCharactersGoesAfterItsFirstSecond) {
    // The template is changed before the show, so the new text is made with tags and no visible
    // character.
    prefab->noInternetText.Get()->SetText("<b></b>");
    // Show is called directly here because the test needs the text it returns.
    NoInternetUIPrefab* text = popUp->Show({0.0f, 0.0f, 0.0f});
    ASSERT_NE(text, nullptr);
    // 0.9 s lies before the end of the first second and 1.1 s after it. With no character to wait
    // for, the text ends there.
    world.StepSeconds(0.9);
    EXPECT_EQ(Texts().size(), 1u);
    world.StepSeconds(0.2);
    EXPECT_TRUE(Texts().empty());
}

} // namespace
} // namespace game_tests
