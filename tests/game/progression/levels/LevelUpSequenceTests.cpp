// The hero's level-up sequence: control taken and given back, the hand-over to the perk screens
// through the hub (and the completion that runs once), the completion without perk screens, the
// rising text, the world text of the new level, the log lines, and the level kept for the
// analytics report of the next perk choice.

#include "tests/game/progression/levels/LevelTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/levels/LevelUpWorldText.h"
#include "game/progression/perks/ModifiersUpgradesData.h"
#include "sdk/Analytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// A perk screen stand-in: keeps what the hub hands it.
struct PerkScreen {
    PerkScreen() {
        owner = &engine::SceneObject::Create("Perk Screen");
        UIController::OnLevelUpAnimationEnd.Subscribe(
            *owner, [this](int level, int gained, const std::function<void()>& done) {
                handed.push_back({level, gained});
                completion = done;
            });
    }
    ~PerkScreen() { engine::Destroy(*owner); }
    engine::SceneObject* owner = nullptr;
    std::vector<std::pair<int, int>> handed;
    std::function<void()> completion;
};

struct HandOverCase {
    const char* name;
    bool perkUpgrades;
    bool perkScreen;
    // Control comes back 1.9 s after the level-up without waiting for a choice.
    bool backAfterPose;
};

TEST(LevelUpSequence, ControlComesBackAfterThePoseOrAfterThePerkChoice) {
    const std::vector<HandOverCase> cases = {
        {"perk upgrades off", false, true, true},
        {"perk upgrades on, a perk screen listens", true, true, false},
        {"perk upgrades on, no perk screen", true, false, true},
    };
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelTestWorld w(c.perkUpgrades);
        std::optional<PerkScreen> screen;
        if (c.perkScreen) {
            screen.emplace();
        }
        w.levels->AddXP(12.0f);
        EXPECT_FALSE(w.Hero().IsPlayerControl());
        EXPECT_EQ(w.starts, 1);
        w.Seconds(1.85);
        EXPECT_FALSE(w.Hero().IsPlayerControl());
        w.Seconds(0.1);
        EXPECT_EQ(w.Hero().IsPlayerControl(), c.backAfterPose);
        EXPECT_EQ(w.ends, c.backAfterPose ? 1 : 0);
        if (c.backAfterPose) {
            EXPECT_FALSE(w.levels->LastLevelUpHadPerkChoice());
            if (screen) {
                EXPECT_TRUE(screen->handed.empty());
            }
            continue;
        }
        ASSERT_EQ(screen->handed.size(), 1u);
        EXPECT_EQ(screen->handed[0], std::make_pair(1, 1));
        w.Seconds(10.0);
        EXPECT_FALSE(w.Hero().IsPlayerControl());
        // A screen that calls the completion twice completes the level-up once.
        screen->completion();
        screen->completion();
        EXPECT_TRUE(w.Hero().IsPlayerControl());
        EXPECT_EQ(w.ends, 1);
        EXPECT_TRUE(w.levels->LastLevelUpHadPerkChoice());
    }
}

TEST(LevelUpSequence, SeveralLevelsAtOnceAreOneSequenceAndOneHandOver) {
    LevelTestWorld w(true);
    PerkScreen screen;
    w.levels->AddXP(35.0f);
    w.Seconds(2.0);
    EXPECT_EQ(w.starts, 1);
    ASSERT_EQ(screen.handed.size(), 1u);
    EXPECT_EQ(screen.handed[0], std::make_pair(2, 2));
}

TEST(LevelUpSequence, TheGainAndTheLevelUpAreLoggedAndTheLevelKeptForTheReport) {
    LevelTestWorld w;
    engine::LogCapture log;
    w.ads.services.ClearCalls();
    w.levels->AddXP(31.0f);
    const std::vector<std::string> expected = {
        "hero gains 31 XP (now 31)", "hero levels up to level 3 (rank 'Boss'), 2 level(s) gained"};
    std::vector<std::string> ours;
    for (const std::string& line : log.Messages(engine::LogLevel::Info)) {
        if (line.rfind("hero ", 0) == 0) {
            ours.push_back(line);
        }
    }
    EXPECT_EQ(ours, expected);
    EXPECT_EQ(w.ads.services.reporter->TempLevelNum(), 2);
    EXPECT_EQ(w.ads.services.reporter->TempLevelName(), "Boss");
    // Nothing is sent until a perk is chosen; the context reads the level.
    EXPECT_TRUE(AnalyticsTestWorld::Calls().empty());
    EXPECT_NE(w.ads.services.reporter->GetShortContext().find("\"player_level\":2"),
              std::string::npos);
    // The perk choice that follows reports that level index (not the number shown) and rank.
    w.ads.services.reporter->OnModifierSelected({ModifierKey::MaxHp, 3.0f});
    const auto calls = AnalyticsTestWorld::Calls();
    ASSERT_EQ(calls.size(), 1u);
    const engine::Json& p = calls[0].parameters;
    ASSERT_GE(p.size(), 3u) << p.dump();
    EXPECT_EQ(p[0], "player_level_up");
    EXPECT_EQ(p[1], "Boss");
    EXPECT_EQ(p[2], 2);
}

TEST(LevelUpSequence, TheRisingTextIsMadeOnceAndRestartsAboveTheHero) {
    LevelTestWorld w;
    engine::SceneObject& prefab = engine::World::Current().CreateDetached("Level Up Text", nullptr);
    w.levels->textPrefab = engine::Ref<engine::Transform>(&prefab.GetTransform());
    w.levels->movingTime = 1.0f;
    w.levels->movingValue = 1.5f;
    w.levels->yOffsetPos = 2.0f;
    const glm::vec3 feet = w.Hero().GetPosition();
    w.levels->AddXP(10.0f);
    engine::Transform* text = w.levels->LvlUpText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->LocalScale(), glm::vec3(0.0f));
    w.Seconds(1.1);
    EXPECT_NEAR(text->WorldPosition().y, feet.y + 3.5f, 1e-3f);
    EXPECT_NEAR(text->LocalScale().x, 1.0f, 1e-3f);
    w.Seconds(2.0);
    w.levels->AddXP(20.0f);
    EXPECT_EQ(w.levels->LvlUpText(), text);
    EXPECT_EQ(text->LocalScale(), glm::vec3(0.0f));
    EXPECT_NEAR(text->WorldPosition().y, feet.y + 2.0f, 1e-3f);
}

TEST(LevelUpSequence, TheWorldTextShowsTheShownNumberAndIsGoneAfterThreeSeconds) {
    LevelTestWorld w;
    engine::SceneObject& o = engine::SceneObject::Create("World Text");
    LevelUpWorldText& text = o.Add<LevelUpWorldText>();
    text.content = o.Add<engine::CanvasGroup>();
    text.levelText =
        engine::SceneObject::Create("Label", &o.GetTransform()).Add<engine::TextLabel>();
    text.levelTextFormat = " {0} {1}";
    engine::Ref<engine::SceneObject> alive(&o);
    text.Setup(4, "King");
    EXPECT_EQ(text.levelText->VisibleText(), "");
    w.Seconds(0.55);
    EXPECT_EQ(text.levelText->VisibleText(), "LVL 5 King");
    EXPECT_EQ(text.content->Alpha(), 1.0f);
    w.Seconds(2.3);
    ASSERT_TRUE(alive);
    EXPECT_LT(text.content->Alpha(), 0.5f);
    w.Seconds(0.2);
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace game_tests
