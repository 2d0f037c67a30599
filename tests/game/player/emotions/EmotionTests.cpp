// The emotion icon over the hero (sprites by emotion, the reset timer on the global routine host)
// and the celebrations' follow of the level-up animation.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/player/emotions/PlayerEmotions.h"
#include "game/player/emotions/PlayerIconEmotionController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace game_tests {
namespace {

using Emotion = PlayerIconEmotionController::EmotionType;

// An icon with sprites for Default, Damaged and LvlUp; Angry and Happy have none. Damaged is
// listed a second time, last, with a sprite of its own: the first entry of a type is the one shown.
class EmotionIcon : public ::testing::Test {
protected:
    EmotionIcon() {
        iconObject = &engine::SceneObject::Create("Emotion Icon");
        image = &iconObject->Add<engine::Image>();
        icon = &Make(*iconObject, *image);
        world.StepFrames(1);
    }
    // The object is switched off while the component is added and filled, so the controller wakes
    // at SetActive(true) with its image and sprites in place. Waking is also what makes it the
    // instance in use, so the last call to Make decides which icon the static calls reach.
    PlayerIconEmotionController& Make(engine::SceneObject& object, engine::Image& shown) {
        object.SetActive(false);
        PlayerIconEmotionController& made = object.Add<PlayerIconEmotionController>();
        made.iconImage = engine::Ref<engine::Image>(&shown);
        for (Emotion type : {Emotion::Default, Emotion::Damaged, Emotion::LvlUp}) {
            made.emotionSprites.push_back({type, sprites.at(type)});
        }
        // Appended after the regular entries. A lookup that let the last match win would show this
        // texture, and Shows(Damaged) would fail.
        made.emotionSprites.push_back({Emotion::Damaged, laterDamaged});
        object.SetActive(true);
        return made;
    }
    // Checks the picture and the recorded emotion together, since either could change without the
    // other. Ask only about Default, Damaged or LvlUp: at() throws for a type without a sprite.
    bool Shows(Emotion type) const {
        return image->Sprite() == sprites.at(type) && icon->CurrentEmotion() == type;
    }
    // What the hero's damage handler does.
    static void Hit() {
        PlayerIconEmotionController::SetEmotion(Emotion::Damaged);
        PlayerIconEmotionController::ResetImageByTime(0.5f);
    }

    GameTestWorld world;
    engine::LogCapture log;
    // The textures are blank but separate objects, and the comparison goes by pointer, so it still
    // tells which sprite is shown.
    const std::map<Emotion, engine::AssetRef<engine::Texture>> sprites = {
        {Emotion::Default, std::make_shared<engine::Texture>()},
        {Emotion::Damaged, std::make_shared<engine::Texture>()},
        {Emotion::LvlUp, std::make_shared<engine::Texture>()},
    };
    const engine::AssetRef<engine::Texture> laterDamaged = std::make_shared<engine::Texture>();
    // These pointers own nothing. After a test destroys the icon's object, neither they nor Shows
    // may be used.
    engine::SceneObject* iconObject = nullptr;
    engine::Image* image = nullptr;
    PlayerIconEmotionController* icon = nullptr;
};

TEST_F(EmotionIcon, TwoHitsWithinHalfASecondReturnToDefaultHalfASecondAfterTheSecond) {
    EXPECT_EQ(PlayerIconEmotionController::Instance(), icon);
    Hit();
    EXPECT_TRUE(Shows(Emotion::Damaged));
    world.StepSeconds(0.3);
    Hit();
    // Now 0.7 s after the first hit and 0.4 s after the second. A first timer left running would
    // have reset the icon at 0.5 s.
    world.StepSeconds(0.4);
    EXPECT_TRUE(Shows(Emotion::Damaged)) << "0.7 s after the first hit: its timer was replaced";
    // Brings the time since the second hit to 0.55 s, just past its half second.
    world.StepSeconds(0.15);
    EXPECT_TRUE(Shows(Emotion::Default));
    world.StepSeconds(1.0);
    EXPECT_TRUE(Shows(Emotion::Default));

    PlayerIconEmotionController::SetEmotion(Emotion::LvlUp);
    world.StepSeconds(2.0);
    EXPECT_TRUE(Shows(Emotion::LvlUp)) << "without a timer it stays";
    PlayerIconEmotionController::ResetImage();
    EXPECT_TRUE(Shows(Emotion::Default)) << "at once";
}

TEST_F(EmotionIcon, AnEmotionWithoutASpriteLeavesTheIconAsItIs) {
    PlayerIconEmotionController::SetEmotion(Emotion::Damaged);
    // The value 9 has no entry in the sprite list either, so it must be ignored just as the two
    // named emotions are.
    for (Emotion missing : {Emotion::Angry, Emotion::Happy, static_cast<Emotion>(9)}) {
        PlayerIconEmotionController::SetEmotion(missing);
        // The recorded emotion must stay at Damaged too, not only the picture.
        EXPECT_TRUE(Shows(Emotion::Damaged)) << static_cast<int>(missing);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(EmotionIcon, TheTimerRunsOnTheGlobalHostSoItEndsWhileTheIconIsSwitchedOff) {
    Hit();
    // Switched off with the half-second timer still pending.
    iconObject->SetActive(false);
    world.StepSeconds(0.6);
    EXPECT_TRUE(Shows(Emotion::Default)) << "reset while the icon's object was off";
    // Waking again must not bring the damaged picture back.
    iconObject->SetActive(true);
    EXPECT_TRUE(Shows(Emotion::Default));
}

TEST_F(EmotionIcon, WithNoIconTheStaticCallsDoNothingAndAPendingTimerDoesNoHarm) {
    Hit();
    // Destroyed while its reset is pending, so the timer comes due during the 0.6 s step with no
    // icon left.
    engine::Destroy(*iconObject);
    world.StepFrames(1);
    EXPECT_EQ(PlayerIconEmotionController::Instance(), nullptr);
    world.StepSeconds(0.6);
    PlayerIconEmotionController::SetEmotion(Emotion::Damaged);
    // Starts a timer with no icon present. The 0.2 s step below lets it run out before the log is
    // read.
    PlayerIconEmotionController::ResetImageByTime(0.1f);
    PlayerIconEmotionController::ResetImage();
    world.StepSeconds(0.2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(EmotionIcon, TheLastIconWokenIsTheOneInUse) {
    engine::SceneObject& other = engine::SceneObject::Create("Second Icon");
    engine::Image& otherImage = other.Add<engine::Image>();
    // Make ends by activating the object, and that takes the static calls away from the fixture's
    // icon.
    PlayerIconEmotionController& second = Make(other, otherImage);
    EXPECT_EQ(PlayerIconEmotionController::Instance(), &second);
    PlayerIconEmotionController::SetEmotion(Emotion::LvlUp);
    EXPECT_EQ(otherImage.Sprite(), sprites.at(Emotion::LvlUp));
    EXPECT_EQ(icon->CurrentEmotion(), Emotion::Default) << "the first one is left alone";
}

TEST(PlayerEmotions, InitializationFollowsTheLevelUpAnimationOnceAndLetsGoWhenDestroyed) {
    GameTestWorld world;
    // The event bus is static and may already have handlers, so the checks compare with these
    // counts rather than with zero.
    const std::size_t starts = StaticEventBus::OnLevelUpAnimationStart.HandlerCount();
    const std::size_t ends = StaticEventBus::OnLevelUpAnimationEnd.HandlerCount();
    engine::SceneObject& hero = engine::SceneObject::Create("Hero");
    PlayerEmotions& emotions = hero.Add<PlayerEmotions>();
    EXPECT_FALSE(emotions.IsLevelUpProcess());
    StaticEventBus::InvokeOnLevelUpAnimationStart();
    EXPECT_FALSE(emotions.IsLevelUpProcess()) << "not followed before Initialization";

    // Null arguments are enough here, as following the level-up events needs none of the three.
    emotions.Initialization(nullptr, nullptr, nullptr);
    emotions.Initialization(nullptr, nullptr, nullptr);
    EXPECT_EQ(StaticEventBus::OnLevelUpAnimationStart.HandlerCount(), starts + 1)
        << "a second Initialization does not subscribe twice";
    EXPECT_EQ(StaticEventBus::OnLevelUpAnimationEnd.HandlerCount(), ends + 1);
    StaticEventBus::InvokeOnLevelUpAnimationStart();
    EXPECT_TRUE(emotions.IsLevelUpProcess());
    StaticEventBus::InvokeOOnLevelUpAnimationEnd();
    EXPECT_FALSE(emotions.IsLevelUpProcess());

    engine::Destroy(hero);
    world.StepFrames(1);
    EXPECT_EQ(StaticEventBus::OnLevelUpAnimationStart.HandlerCount(), starts);
    EXPECT_EQ(StaticEventBus::OnLevelUpAnimationEnd.HandlerCount(), ends);
    // Raised once more after the hero is gone: a handler left behind would run on a destroyed
    // component.
    StaticEventBus::InvokeOnLevelUpAnimationStart();
}

} // namespace
} // namespace game_tests
