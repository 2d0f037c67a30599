// The charge's count-down label: Init hides it and shows the format with 0; a value snaps every
// character to 0.3 and grows it back to 1 over 0.5 s, ten characters at a time a second apart; a
// format that cannot take the number shows the plain number.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/interaction/puzzles/TNTTimeUI.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double Frame = 1.0 / 60.0;

struct LabelRig {
    engine::Engine engine;
    engine::CanvasGroup* group = nullptr;
    engine::TextLabel* text = nullptr;
    TNTTimeUI* label = nullptr;

    explicit LabelRig(std::string format) {
        engine::SceneObject& object = engine::SceneObject::Create("Label");
        group = &object.Add<engine::CanvasGroup>();
        text = &object.Add<engine::TextLabel>();
        label = &object.Add<TNTTimeUI>();
        label->content = group;
        label->timeText = text;
        label->timeTextFormat = std::move(format);
        engine.StepFrames(1, Frame);
    }
    void Seconds(double seconds) {
        engine.StepFrames(static_cast<int>(seconds / Frame + 0.5), Frame);
    }
};

TEST(TimeLabel, InitHidesItAndShowFadesItIn) {
    LabelRig rig("{0} s");
    rig.group->SetAlpha(1.0f);
    rig.label->Init();
    EXPECT_EQ(rig.group->Alpha(), 0.0f);
    EXPECT_EQ(rig.text->Text(), "0 s");
    rig.label->Show(0.5f);
    rig.Seconds(0.25);
    EXPECT_GT(rig.group->Alpha(), 0.0f);
    EXPECT_LT(rig.group->Alpha(), 1.0f);
    rig.Seconds(0.3);
    EXPECT_EQ(rig.group->Alpha(), 1.0f);
}

TEST(TimeLabel, EachCharacterSnapsSmallAndGrowsBackTenAtATimeASecondApart) {
    // "5 seconds left": 14 characters; the first ten grow at once, the last four a second later.
    LabelRig rig("{0} seconds left");
    rig.label->Init();
    rig.label->UpdateValue(5);
    engine::TextCharacters& characters = rig.label->Characters();
    ASSERT_EQ(characters.Count(), 14u);
    for (std::size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(characters.GetScale(i), TNTTimeUI::SnapScale) << i;
    }
    rig.Seconds(0.6);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(characters.GetScale(i), 1.0f) << i;
    }
    EXPECT_EQ(characters.GetScale(10), TNTTimeUI::SnapScale) << "waits one second";
    rig.Seconds(0.6); // 1.2 s: the eleventh is growing
    EXPECT_GT(characters.GetScale(10), TNTTimeUI::SnapScale);
    rig.Seconds(0.5);
    EXPECT_EQ(characters.GetScale(10), 1.0f);
    EXPECT_EQ(characters.GetScale(13), 1.0f);
}

TEST(TimeLabel, ANewValueStopsTheOldGrowthAndABrokenFormatShowsThePlainNumber) {
    LabelRig rig("{0}");
    rig.label->Init();
    rig.label->UpdateValue(4);
    rig.Seconds(0.2);
    // The old growth still runs here; the new value's growth must replace it, not run beside it
    // (both write the same scale, so only the count of live tweens tells them apart).
    const std::size_t growing = engine::Tweens::ActiveCount();
    rig.label->UpdateValue(3);
    EXPECT_EQ(engine::Tweens::ActiveCount(), growing) << "the old growth is killed";
    EXPECT_EQ(rig.text->Text(), "3");
    EXPECT_EQ(rig.label->Characters().GetScale(0), TNTTimeUI::SnapScale);
    rig.Seconds(0.6);
    EXPECT_EQ(rig.label->Characters().GetScale(0), 1.0f);

    LabelRig broken("{0} of {1}");
    broken.label->Init();
    broken.label->UpdateValue(2);
    EXPECT_EQ(broken.text->Text(), "2");
    EXPECT_EQ(broken.label->Value(), 2);
}

} // namespace
