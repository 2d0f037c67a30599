// The full-screen fade: covering blocks touches from the call on, clearing lets them through only
// at its end, a new fade replaces the running one, and a fade in no time is at once.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/startup/Singleton.h"
#include "game/screens/FadeUIController.h"

#include <gtest/gtest.h>

#include <string>

namespace game_tests {
namespace {

// Runs fades on one canvas group and reads back its alpha and its two touch flags. The fixture
// starts the cover clear, with alpha 0 and both flags off, and wakes the controller with the cover
// assigned. The tests then start fades, often one on top of another, and step the world to look at
// them midway and after their end. The last test has no cover at all and uses its own world.
class Fade : public ::testing::Test {
protected:
    Fade() {
        engine::SceneObject& object = engine::SceneObject::Create("Fade");
        cover = &object.Add<engine::CanvasGroup>();
        cover->SetAlpha(0.0f);
        cover->SetBlocksTouches(false);
        cover->SetInteractable(false);
        // Inactive while fadeImage is assigned; added to an active object, the controller wakes at
        // once and warns of a missing image, as the last test shows.
        object.SetActive(false);
        fade = &object.Add<FadeUIController>();
        fade->fadeImage = engine::Ref<engine::CanvasGroup>(cover);
        object.SetActive(true);
        world.StepFrames(1);
    }
    bool Blocking() const { return cover->BlocksTouches() && cover->Interactable(); }
    // Not the opposite of Blocking(): with only one flag set, both are false.
    bool Clear() const { return !cover->BlocksTouches() && !cover->Interactable(); }

    GameTestWorld world;
    engine::LogCapture log;
    engine::CanvasGroup* cover = nullptr;
    FadeUIController* fade = nullptr;
};

TEST_F(Fade, FadeInBlocksFromTheCallOnAndEndsCovered) {
    EXPECT_EQ(&Singleton::GetSingleton<FadeUIController>(), fade);
    fade->FadeIn(0.5f);
    EXPECT_TRUE(Blocking()) << "at once";
    world.StepSeconds(0.25);
    EXPECT_GT(cover->Alpha(), 0.1f);
    EXPECT_LT(cover->Alpha(), 0.99f);
    world.StepSeconds(0.3);
    EXPECT_EQ(cover->Alpha(), 1.0f);
    EXPECT_TRUE(Blocking());
}

TEST_F(Fade, FadeOutLetsTouchesThroughOnlyOnceItHasEnded) {
    // Covers at once, so the fade out has a full alpha of 1 to come down from.
    fade->FadeIn(0.0f);
    fade->FadeOut(0.5f);
    world.StepSeconds(0.25);
    EXPECT_GT(cover->Alpha(), 0.01f);
    EXPECT_LT(cover->Alpha(), 0.9f);
    EXPECT_TRUE(Blocking()) << "still fading";
    world.StepSeconds(0.3);
    EXPECT_EQ(cover->Alpha(), 0.0f);
    EXPECT_TRUE(Clear());
}

TEST_F(Fade, ANewFadeReplacesTheRunningOneFromWhereItStands) {
    struct Case {
        const char* what;
        bool firstIn;
        float alpha;
        bool blocking;
    };
    for (const Case c : {Case{"out, then in before it ends", false, 1.0f, true},
                         Case{"in, then out before it ends", true, 0.0f, false}}) {
        SCOPED_TRACE(c.what);
        // Resets what the round before left; the second row then clears the cover so that its fade
        // in starts at 0.
        fade->FadeIn(0.0f);
        if (c.firstIn) {
            fade->FadeOut(0.0f);
            fade->FadeIn(1.0f);
        } else {
            fade->FadeOut(1.0f);
        }
        world.StepSeconds(0.5);
        const float midway = cover->Alpha();
        if (c.firstIn) {
            fade->FadeOut(0.5f);
        } else {
            fade->FadeIn(0.5f);
        }
        EXPECT_EQ(cover->Alpha(), midway) << "it goes on from where it stands";
        EXPECT_TRUE(Blocking()) << "blocking from the call on until a fade out ends";
        world.StepSeconds(0.55);
        EXPECT_EQ(cover->Alpha(), c.alpha);
        EXPECT_EQ(Blocking(), c.blocking);
        EXPECT_EQ(Clear(), !c.blocking);
        // The first fade, 1 s long, would have ended 0.5 s after it was replaced; this carries the
        // clock to 1.55 s after that one before the second check, well beyond 0.5.
        world.StepSeconds(1.0);
        EXPECT_EQ(cover->Alpha(), c.alpha) << "the first fade no longer pulls";
        EXPECT_EQ(Blocking(), c.blocking) << "nor clears at its old end";
    }
}

TEST_F(Fade, AFadeInNoTimeSetsItsEndAtOnce) {
    for (float time : {0.0f, -1.0f}) {
        SCOPED_TRACE("time " + std::to_string(time));
        fade->FadeIn(1.0f);
        // Leaves a fade 0.2 s into its 1 s. If the instant ones did not stop it, it would bring
        // alpha back to 1 within the second stepped below.
        world.StepSeconds(0.2);
        fade->FadeIn(time);
        EXPECT_EQ(cover->Alpha(), 1.0f);
        EXPECT_TRUE(Blocking());
        fade->FadeOut(time);
        EXPECT_EQ(cover->Alpha(), 0.0f);
        EXPECT_TRUE(Clear());
        world.StepSeconds(1.0);
        EXPECT_EQ(cover->Alpha(), 0.0f) << "nothing was left running";
        EXPECT_TRUE(Clear());
    }
}

TEST(FadeWithoutCover, SaysSoAtWakeAndFadesDoNoHarm) {
    GameTestWorld world;
    engine::LogCapture log;
    // Added to an active object, so the wake has run, and the warning is there, before a frame is
    // stepped.
    FadeUIController& fade = engine::SceneObject::Create("Fade").Add<FadeUIController>();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no fade image"), 1u);
    fade.FadeIn(0.5f);
    fade.FadeOut(0.0f);
    fade.FadeOut(0.5f);
    world.StepFrames(60);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace game_tests
