// The resources-needed bubble: rows made from the template in the cost's order, fresh rows on a
// new cost, a row added for an unknown type, the number texts, the green completed row with its
// sound on every completing report, and the show, hide and shake animations that complete what
// runs before them.

#include "tests/game/interaction/blockers/BubbleRig.h"
#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

// The tests tell a finished row from an unfinished one by these two colours. The green comes from
// the row part's own constant, so a change of shade there needs no change here.
constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color Green = BlockerInfoResourceNeedUIPart::fullColor;

// Each test gets its own world, sound rig, three-type catalogue and bubble. The audio log outlives
// a test, so it is cleared on both sides, and sound counts start at 0.
class BlockerInfoUITest : public ::testing::Test {
protected:
    BlockerInfoUITest() {
        engine::AudioLog::Clear();
        rig.Add(AudioKey::Resource_LastItem_Spend, 0.3f, false, 1.0f);
        rig.Start();
        // The icon's name carries its type, so a row's text such as "2:...:icon_2" shows that the
        // sprite was looked up for the right type.
        for (int type : {0, 1, 2}) {
            icons.push_back(std::make_shared<engine::Texture>("icon_" + std::to_string(type)));
            catalogue->data.push_back({type, {icons.back(), {}, 0}});
        }
        Singleton::AddSingleton(*catalogue);
        world.StepFrames(1);
        MakeBubble();
    }
    ~BlockerInfoUITest() override { engine::AudioLog::Clear(); }

    // Places the bubble under a holder at (2, 3, 4), a point far enough from the origin for the
    // sound test to tell a real position from a default one. The bold tags in the template's
    // format show in the row texts that the format was applied.
    void MakeBubble() {
        engine::SceneObject& holder = engine::SceneObject::Create("Holder");
        holder.GetTransform().SetWorldPosition({2.0f, 3.0f, 4.0f});
        bubble = &MakeBubbleRig(&holder.GetTransform());
        panel = bubble->content.Get();
        rows = bubble->resourceNeedParrent.Get();
        bubble->resourceNeedPrefab.Get()->countTextFormat = "<b>{0}</b>";
    }

    // Sets the entries one by one in the order given. The row tests depend on that order, since
    // they compare the rows as a sequence.
    static BlockerInfoUI::CostTable Cost(std::vector<std::pair<int, int>> entries) {
        BlockerInfoUI::CostTable cost;
        for (auto [type, count] : entries) {
            cost.Set(type, count);
        }
        return cost;
    }

    // "type:paid/required:icon" per row under the parent, destroyed rows left out.
    std::vector<std::string> RowTexts() const {
        // Walks the scene children and not the bubble's own table, so the result is what the
        // player would see, in display order. Replaced rows stay among the children until a frame
        // has run, hence the check for objects being destroyed.
        std::vector<std::string> texts;
        for (engine::Transform* child : rows->Children()) {
            const auto* part = child->Object().Find<BlockerInfoResourceNeedUIPart>();
            if (part == nullptr || child->Object().IsBeingDestroyed()) {
                continue;
            }
            const auto& sprite = part->resourceImage->Sprite();
            texts.push_back(std::to_string(part->ResourceType()) + ":" +
                            part->curCountText->Text() + "/" + part->maxCountText->Text() + ":" +
                            (sprite != nullptr ? sprite->Name() : ""));
        }
        return texts;
    }

    // The paid, required and separator texts' colours: "W" white, "G" green, "?" between (a
    // tween's last step may land a rounding step off its end value).
    static std::string Colors(const BlockerInfoResourceNeedUIPart& part) {
        // One letter per label in a fixed order: "GGG" is a completed row, "WWW" an untouched one,
        // and any "?" means that a fade is still under way.
        std::string shown;
        for (const engine::TextLabel* label :
             {part.curCountText.Get(), part.maxCountText.Get(), part.separatorText.Get()}) {
            const engine::Color c = label->GetColor();
            shown += Near(c, White) ? 'W' : Near(c, Green) ? 'G' : '?';
        }
        return shown;
    }
    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f &&
               std::abs(a.b - b.b) < 1e-5f && std::abs(a.a - b.a) < 1e-5f;
    }

    // Counts since the fixture cleared the log, so the number adds up over a whole test and not
    // per report.
    static std::size_t LastItemSounds() {
        return engine::AudioLog::Count(EnumName(AudioKey::Resource_LastItem_Spend));
    }

    // Reads the x axis only; tests that need all three axes compare the whole scale vector.
    float Scale() const { return panel->GetTransform().LocalScale().x; }

    GameTestWorld world;
    audio_tests::AudioTestRig rig;
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    std::vector<std::shared_ptr<engine::Texture>> icons;
    // Not owned: these point into the scene objects that MakeBubble creates, and are set anew by
    // each call of it.
    BlockerInfoUI* bubble = nullptr;
    engine::CanvasGroup* panel = nullptr;
    engine::Transform* rows = nullptr;
};

TEST_F(BlockerInfoUITest, ACostBuildsOneFreshRowPerEntryInItsOrderAndANewCostReplacesThem) {
    // Type 2 is put before type 0 on purpose: rows sorted by type would fail the comparison.
    bubble->SetupResourcesUI(Cost({{2, 40}, {0, 15}}));
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"2:<b>0</b>/<b>40</b>:icon_2",
                                                    "0:<b>0</b>/<b>15</b>:icon_0"}));
    BlockerInfoResourceNeedUIPart* first = bubble->Row(2);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Object().IsActiveInScene()) << "a copy of the inactive template shows";

    // Completes the row first, so that its green would show up below if the next cost reused it.
    // The 0.4 s let the fade run out.
    bubble->UpdateResourcesUI(2, 40);
    world.StepSeconds(0.4);
    ASSERT_EQ(Colors(*bubble->Row(2)), "GGG");

    // Type 2 is in both costs, which makes it the one row that could be carried over by mistake.
    bubble->Initialization(Cost({{1, 5}, {2, 50}}));
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"1:<b>0</b>/<b>5</b>:icon_1",
                                                    "2:<b>0</b>/<b>50</b>:icon_2"}));
    // Only the old row's address is used here, and before the next frame step, after which the
    // pointer must not be followed.
    ASSERT_NE(bubble->Row(2), first) << "the old row is not reused";
    EXPECT_EQ(Colors(*bubble->Row(2)), "WWW") << "the new row starts uncompleted";
    EXPECT_EQ(bubble->Row(0), nullptr);
    // The child count includes rows that are being destroyed, so one frame has to pass before it
    // can drop to 2.
    world.StepFrames(1);
    EXPECT_EQ(rows->Children().size(), 2u) << "the old rows are gone";

    // An empty cost is valid input and clears the rows left by the previous one.
    bubble->SetupResourcesUI({});
    world.StepFrames(1);
    EXPECT_TRUE(bubble->Rows().Empty());
    EXPECT_TRUE(rows->Children().empty());
}

TEST_F(BlockerInfoUITest, AReportForATypeWithoutARowAddsOneRequiringTheReportedCount) {
    bubble->SetupResourcesUI(Cost({{0, 10}}));
    // The reported 25 becomes the required count while the paid text stays at 0. The row is
    // therefore not completed, although the report equals what it requires: no green and no sound.
    bubble->UpdateResourcesUI(1, 25);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"0:<b>0</b>/<b>10</b>:icon_0",
                                                    "1:<b>0</b>/<b>25</b>:icon_1"}));
    world.StepSeconds(0.4);
    EXPECT_EQ(Colors(*bubble->Row(1)), "WWW");
    EXPECT_EQ(LastItemSounds(), 0u);
}

TEST_F(BlockerInfoUITest, LongSymbolsShortenLargeRequiredCountsAndThePaidCountStartsPlain) {
    struct Case {
        int count;
        bool longSymbols;
        const char* required;
        const char* paidAfter; // the paid text once `count` is reported
    };
    // With long symbols, 12345 is 12.345 thousand and shows as "12.3k", and 2000000 keeps its
    // decimal as "2.0m". 999 is below a thousand and stays as it is, as does every number with the
    // flag off.
    const std::vector<Case> cases = {
        {999, true, "999", "999"},        {12345, true, "12.3k", "12.3k"},
        {1500, true, "1.5k", "1.5k"},     {2000000, true, "2.0m", "2.0m"},
        {12345, false, "12345", "12345"}, {999, false, "999", "999"},
    };
    // The format is set on the template before the set-up because the rows are copies of it.
    bubble->resourceNeedPrefab->countTextFormat = "{0}";
    for (const Case& c : cases) {
        bubble->isForLongSymbols = c.longSymbols;
        bubble->SetupResourcesUI(Cost({{0, c.count}}));
        // Taken anew in each round, since every set-up replaces the rows and a reference from the
        // round before would be stale.
        BlockerInfoResourceNeedUIPart& row = *bubble->Row(0);
        EXPECT_EQ(row.maxCountText->Text(), c.required) << c.count;
        EXPECT_EQ(row.curCountText->Text(), "0") << c.count;
        bubble->UpdateResourcesUI(0, c.count);
        EXPECT_EQ(row.curCountText->Text(), c.paidAfter) << c.count;
    }
}

TEST_F(BlockerInfoUITest, ABrokenFormatShowsTheBareNumber) {
    // A single number is passed to the format, so "{1}" has nothing to stand for. The whole format
    // is then dropped, " left" included, but the shortening still applies: 4200 gives "4.2k".
    bubble->resourceNeedPrefab->countTextFormat = "{1} left";
    bubble->isForLongSymbols = true;
    bubble->SetupResourcesUI(Cost({{0, 4200}}));
    EXPECT_EQ(bubble->Row(0)->maxCountText->Text(), "4.2k");
    EXPECT_EQ(bubble->Row(0)->curCountText->Text(), "0");
}

TEST_F(BlockerInfoUITest, EachReportAtOrAboveTheRequiredCountTurnsTheRowGreenAndPlaysTheSound) {
    bubble->SetupResourcesUI(Cost({{0, 10}, {1, 3}}));
    BlockerInfoResourceNeedUIPart& row = *bubble->Row(0);
    struct Step {
        int paid;
        std::size_t sounds; // last-item sounds so far
        const char* colors;
    };
    // The steps run on one row and build on each other. The report of 3 changes the paid text but
    // neither colour nor sound count, and the later 10 plays the sound although the row is green
    // already.
    const std::vector<Step> steps = {
        {4, 0, "WWW"},  // below the count
        {10, 1, "GGG"}, // reaches it
        {12, 2, "GGG"}, // past the count: again
        {3, 2, "GGG"},  // never turns back
        {10, 3, "GGG"}, // and again
    };
    for (const Step& s : steps) {
        bubble->UpdateResourcesUI(0, s.paid);
        // Longer than the fade, so the colours are read at rest and not halfway.
        world.StepSeconds(0.35);
        EXPECT_EQ(row.curCountText->Text(), "<b>" + std::to_string(s.paid) + "</b>") << s.paid;
        EXPECT_EQ(LastItemSounds(), s.sounds) << s.paid;
        EXPECT_EQ(Colors(row), s.colors) << s.paid;
    }
    EXPECT_EQ(Colors(*bubble->Row(1)), "WWW") << "the other row is untouched";
    // Stops the test here if nothing was played, because back() on an empty list is undefined.
    ASSERT_FALSE(engine::AudioLog::Played().empty());
    EXPECT_EQ(engine::AudioLog::Played().back().position, glm::vec3(2.0f, 3.0f, 4.0f))
        << "played where the row stands";
}

TEST_F(BlockerInfoUITest, TheGreenFadesInOverAThirdOfASecond) {
    bubble->SetupResourcesUI(Cost({{0, 5}}));
    BlockerInfoResourceNeedUIPart& row = *bubble->Row(0);
    bubble->UpdateResourcesUI(0, 5);
    // About the middle of the fade. Red is compared because it differs between the two colours, so
    // a value strictly between them proves a gradual change.
    world.StepSeconds(0.15);
    const engine::Color half = row.separatorText->GetColor();
    EXPECT_GT(half.r, Green.r);
    EXPECT_LT(half.r, White.r);
    world.StepSeconds(0.17);
    EXPECT_EQ(Colors(row), "GGG");
}

TEST_F(BlockerInfoUITest, AHiddenRowTurnsGreenSilently) {
    bubble->SetupResourcesUI(Cost({{0, 5}}));
    // Switching the bubble off must hold back the sound only: the fade has to run on, or the row
    // would be white when shown again.
    bubble->Object().SetActive(false);
    bubble->UpdateResourcesUI(0, 7);
    world.StepSeconds(0.35);
    EXPECT_EQ(Colors(*bubble->Row(0)), "GGG");
    EXPECT_EQ(LastItemSounds(), 0u);
}

TEST_F(BlockerInfoUITest, ShowAndHideEndAtFullAndNothing) {
    bubble->HideImmediatly();
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(panel->Alpha(), 0.0f);

    // The fade lasts 0.3 s of the 0.6 s, so at 0.32 s the panel is opaque while it is still
    // growing. The scale is done by 0.62 s.
    bubble->Show(0.6f);
    world.StepSeconds(0.32);
    EXPECT_EQ(panel->Alpha(), 1.0f) << "the fade takes half the time";
    EXPECT_LT(Scale(), 1.0f);
    world.StepSeconds(0.3);
    EXPECT_EQ(panel->GetTransform().LocalScale(), glm::vec3(1.0f));

    // The hide's fade is still under way at half of its 0.5 s, unlike the show's, and both values
    // reach 0 by 0.52 s.
    bubble->Hide(0.5f);
    world.StepSeconds(0.25);
    EXPECT_GT(panel->Alpha(), 0.0f);
    EXPECT_LT(panel->Alpha(), 1.0f);
    world.StepSeconds(0.27);
    EXPECT_EQ(panel->GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(panel->Alpha(), 0.0f);
}

TEST_F(BlockerInfoUITest, EachAnimationFirstCompletesTheOneBeforeIt) {
    // A long hide cut short by a quick show: the hide's fade must not go on towards 0.
    bubble->Hide(1.0f);
    // The hide has 0.9 s left when the show starts. The 1.2 s wait outlasts that, so a hide still
    // running would have pulled the values back towards 0.
    world.StepSeconds(0.1);
    bubble->Show(0.2f);
    world.StepSeconds(1.2);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(panel->Alpha(), 1.0f);

    // A show cut by a hide at once: the hide runs from full.
    bubble->HideImmediatly();
    bubble->Show(1.0f);
    world.StepSeconds(0.1);
    // The show has run for 0.1 s of its 1 s. The checks follow with no frame in between, so the
    // shake must bring scale and alpha to their end values inside the call.
    bubble->UIShakeAnimation();
    EXPECT_EQ(Scale(), 1.0f) << "the show was completed";
    EXPECT_EQ(panel->Alpha(), 1.0f);

    // Hidden at once while a show runs: it stays hidden.
    bubble->Show(1.0f);
    world.StepSeconds(0.1);
    // Setting the values to 0 is not enough: a show left running would raise them again in the
    // next frames, which the 1.2 s wait would reveal.
    bubble->HideImmediatly();
    world.StepSeconds(1.2);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(panel->Alpha(), 0.0f);
}

TEST_F(BlockerInfoUITest, EveryReportShakesTheBubbleWhichSettlesBackAfterASecond) {
    bubble->SetupResourcesUI(Cost({{0, 5}}));
    // One of five is no completion, so the shake cannot depend on the row being finished.
    bubble->UpdateResourcesUI(0, 1);
    bool moved = false;
    // Looks at each frame, because a shaking scale can pass through 1 at the moment of a single
    // look.
    for (int i = 0; i < 30; ++i) {
        world.StepFrames(1);
        moved = moved || panel->GetTransform().LocalScale() != glm::vec3(1.0f);
    }
    EXPECT_TRUE(moved);
    world.StepSeconds(0.55);
    EXPECT_EQ(panel->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(BlockerInfoUITest, WithoutARowTemplateNothingIsShownAndTheGapIsLogged) {
    // Created before the first call so that it catches both warnings: one from the set-up and one
    // from the report for type 1, which would have added a row.
    engine::LogCapture log;
    bubble->resourceNeedPrefab = nullptr;
    bubble->SetupResourcesUI(Cost({{0, 5}}));
    bubble->UpdateResourcesUI(1, 3);
    EXPECT_TRUE(bubble->Rows().Empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no row template"), 2u);
}

} // namespace
} // namespace game_tests
