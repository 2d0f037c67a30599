// The shipped guard-level-up script on the bundled content: the knife kills the demo guard, whose
// experience levels the hero up; the level-up show takes control away, the perk window opens
// with the bundled remote offers, the second offer is taken, and control, the camera and the
// head-up display's level text follow.
//
// The level table (data/PlayerLevelData.asset.json, which the head-up display's level bar reads
// too) has the thresholds 10, 30, 60, 100 and 150, and the guard carries an XpAdder of 10 XP, so
// its death levels the hero up once. The remote "ModifiersUpgradesData" of
// content/settings/remote.json gives the offers: three entries of three regular perks, two
// rewarded, two extra, rewarded ones from level 5.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/player/emotions/PlayerIconEmotionController.h"
#include "game/progression/levels/LevelUpWorldText.h"
#include "game/progression/levels/PlayerLevelController.h"
#include "game/progression/levels/PlayerLevelUIController.h"
#include "game/progression/perks/ModifiersUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace app_tests {
namespace {

struct Frame {
    double time;
    bool control;
    std::string levelText;
    bool perkWindowShown;
    // The level-up show's pieces in the world, and the emotion icon's sprite.
    bool risingText = false;
    std::string worldText;
    int particleBursts = 0;
    std::string emotionSprite;
};

class LevelUpScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        frames = new std::vector<Frame>();
        run = new ScriptRun(temp->Path() / "data", "guard-level-up.json", 20.0, [] {
            Frame frame{engine::Engine::Get().GetClock().Time(), true, {}, false, false, {}, 0, {}};
            if (const auto* hero = Singleton::TryGetSingleton<PlayerController>()) {
                frame.control = hero->IsPlayerControl();
            }
            if (auto* bar = engine::FindFirstOfType<PlayerLevelUIController>()) {
                if (bar->levelNumText) {
                    frame.levelText = bar->levelNumText->VisibleText();
                }
            }
            if (auto* window = engine::FindFirstOfType<ModifiersUI>(true)) {
                frame.perkWindowShown = window->content && window->content->IsActiveAndEnabled() &&
                                        window->content->Alpha() > 0.0f;
            }
            if (const auto* levels = engine::FindFirstOfType<PlayerLevelController>()) {
                frame.risingText = levels->LvlUpText() != nullptr;
            }
            if (const auto* text = engine::FindFirstOfType<LevelUpWorldText>()) {
                if (text->levelText) {
                    frame.worldText = text->levelText->Text();
                }
            }
            for (const auto* emitter : engine::FindAllOfType<engine::ParticleEmitter>()) {
                frame.particleBursts += emitter->Name() == "Level Up Particles" ? 1 : 0;
            }
            if (const auto* icon = PlayerIconEmotionController::Instance()) {
                if (icon->iconImage && icon->iconImage->Sprite()) {
                    frame.emotionSprite = icon->iconImage->Sprite()->Name();
                }
            }
            frames->push_back(frame);
        });
    }
    static void TearDownTestSuite() {
        delete run;
        delete frames;
        delete temp;
    }
    // The first frame at or after `time`.
    static const Frame& FrameAt(double time) {
        for (const Frame& f : *frames) {
            if (f.time >= time - 1e-9) {
                return f;
            }
        }
        return frames->back();
    }
    // The time of the first frame that passes the test; -1 when none does.
    template <typename Test>
    static double FirstTime(Test test) {
        for (const Frame& f : *frames) {
            if (test(f)) {
                return f.time;
            }
        }
        return -1.0;
    }

    static inline TempFolder* temp = nullptr;
    static inline std::vector<Frame>* frames = nullptr;
    static inline ScriptRun* run = nullptr;
};

TEST_F(LevelUpScenario, TheRunEndsCleanWithEveryStepPlayed) {
    ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
    EXPECT_EQ(run->summary.errors, 0u);
    EXPECT_EQ(run->summary.warnings, 0u);
    EXPECT_EQ(run->Containing("input step").size(), 5u);
}

TEST_F(LevelUpScenario, TheGuardsDeathGivesItsExperienceOnceAndLevelsTheHeroUp) {
    ASSERT_EQ(run->Containing("guard 'Guard': died at").size(), 1u);
    const std::vector<std::string> gains = run->Containing("hero gains ");
    ASSERT_EQ(gains.size(), 1u) << "one death, one grant, however often the corpse is hit";
    EXPECT_NE(gains[0].find("hero gains 10 XP (now 10)"), std::string::npos) << gains[0];
    const std::vector<std::string> ups = run->Containing("hero levels up to ");
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_NE(ups[0].find("level 2 (rank 'Scrapper'), 1 level(s) gained"), std::string::npos)
        << ups[0];

    const auto record = StoredRecord(temp->Path() / "data", "PlayerXP");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at("playerXP").get<float>(), 10.0f);
    EXPECT_EQ(record->at("levelsNeedData").size(), 5u) << "the table is written with the XP";
}

// The guard's chain keeps its re-evaluation loop after the death; once the chosen perk hands
// control back (the hero's marker is interactable again, still listed in the switched-off reach)
// a dead guard that could still choose would pick its attack again.
TEST_F(LevelUpScenario, TheDeadGuardChoosesNoStateButItsDefault) {
    const auto died = std::find_if(run->lines.begin(), run->lines.end(), [](const std::string& l) {
        return l.find("guard 'Guard': died at") != std::string::npos;
    });
    ASSERT_NE(died, run->lines.end());
    std::vector<std::string> after;
    std::copy_if(died, run->lines.end(), std::back_inserter(after), [](const std::string& l) {
        return l.find("'Guard': state ") != std::string::npos;
    });
    for (const std::string& line : after) {
        EXPECT_NE(line.find("state EnemyIdleState"), std::string::npos) << line;
    }
    EXPECT_LE(after.size(), 1u) << "the death puts the chain in its default state, for good";
    const std::vector<std::string> all = run->Containing("character 'Guard': state ");
    ASSERT_FALSE(all.empty());
    EXPECT_NE(all.back().find("state EnemyIdleState"), std::string::npos) << all.back();
}

TEST_F(LevelUpScenario, TheShowTakesControlAndThePerkWindowOffersTheBundledRemoteOffers) {
    // The knife's third hit kills the guard at 9.3 s; its experience levels the hero up at once.
    // (The hero is out of control at the very start too, until it stands on its spawn point.)
    const double levelUp = FirstTime([](const Frame& f) { return f.time > 5.0 && !f.control; });
    EXPECT_NEAR(levelUp, 9.3, 0.05) << "the show takes control";
    const double opened = FirstTime([](const Frame& f) { return f.perkWindowShown; });
    EXPECT_NEAR(opened - levelUp, 1.9, 0.05) << "0.1 s, then 1.8 s of the cheer";

    const std::vector<std::string> opens = run->Containing("perk window: opens for level 2");
    ASSERT_EQ(opens.size(), 1u);
    // The first regular entry of ModifiersUpgradesData in content/settings/remote.json.
    EXPECT_NE(opens[0].find("offers AttackDamageMelee +0.03, MaxHp +3, Speed +0.02"),
              std::string::npos)
        << opens[0];
    EXPECT_FALSE(FrameAt(12.9).control) << "control stays away while the window waits";
}

TEST_F(LevelUpScenario, TheChosenPerkIsAppliedStoredReportedAndControlComesBack) {
    ASSERT_EQ(run->Containing("perk window: perk chosen, MaxHp +3 (level 2)").size(), 1u);
    const std::vector<std::string> report = run->Containing("player_level_up");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find("Scrapper"), std::string::npos) << report[0];
    EXPECT_NE(report[0].find("MaxHp"), std::string::npos) << report[0];

    const auto perks = StoredRecord(temp->Path() / "data", "Modifiers_Data");
    ASSERT_TRUE(perks);
    EXPECT_EQ(perks->at("maxHp").at("value").get<float>(), 3.0f);
    const auto index = StoredRecord(temp->Path() / "data", "ModifierIndex");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->at("currentValue").get<int>(), 1) << "the next level-up offers entry 1";

    ASSERT_TRUE(run->summary.hero);
    EXPECT_EQ(run->summary.hero->hp, 103.0f) << "the hit points perk raised the maximum";
    EXPECT_EQ(run->summary.hero->state, "PlayerRunState");
    ASSERT_TRUE(run->summary.camera);
    EXPECT_EQ(run->summary.camera->state, "PlayerFollow");
    EXPECT_TRUE(frames->back().control) << "the level-up completed and gave control back";
    EXPECT_FALSE(frames->back().perkWindowShown);
}

TEST_F(LevelUpScenario, TheShowRaisesItsTextBurstsItsParticlesWritesTheLevelAndCheers) {
    const double levelUp = FirstTime([](const Frame& f) { return f.time > 5.0 && !f.control; });
    ASSERT_GT(levelUp, 0.0);
    EXPECT_FALSE(FrameAt(levelUp - 0.1).risingText) << "the rising text is made at the level-up";
    EXPECT_TRUE(FrameAt(levelUp + 0.1).risingText);
    EXPECT_EQ(FrameAt(levelUp - 0.1).particleBursts, 0);
    EXPECT_EQ(FrameAt(levelUp + 0.1).particleBursts, 1) << "one burst at the hero's feet";
    EXPECT_EQ(FrameAt(levelUp + 3.0).particleBursts, 0) << "the burst goes once it has played";
    EXPECT_EQ(FrameAt(levelUp + 1.0).worldText, "Level 2\nScrapper")
        << "the world text typed the new level and its rank";
    EXPECT_EQ(FrameAt(levelUp + 3.5).worldText, "") << "the world text is gone after 3 s";
    EXPECT_NE(FrameAt(levelUp - 0.1).emotionSprite, "emotion_lvlup");
    EXPECT_EQ(FrameAt(levelUp + 0.2).emotionSprite, "emotion_lvlup");
    EXPECT_EQ(FrameAt(levelUp + 1.0).emotionSprite, "emotion_default") << "reset after 0.5 s";
    EXPECT_TRUE(run->Containing("level-up show").empty()) << "every template is there";
}

TEST_F(LevelUpScenario, TheLevelTextFollowsOnlyOnceThePerkWindowHasClosed) {
    const std::string before = FrameAt(9.0).levelText;
    EXPECT_NE(before.find("1"), std::string::npos) << before;
    EXPECT_NE(before.find("Rookie"), std::string::npos) << before;
    EXPECT_EQ(FrameAt(12.9).levelText, before) << "the text waits for the perk window";
    const std::string after = frames->back().levelText;
    EXPECT_NE(after.find("2"), std::string::npos) << after;
    EXPECT_NE(after.find("Scrapper"), std::string::npos) << after;
}

} // namespace
} // namespace app_tests
