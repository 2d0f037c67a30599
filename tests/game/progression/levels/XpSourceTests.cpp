// The XP sources on the hero's level controller: a death pays once per life (hits on the body
// pay nothing more, a respawn or a heal arms the next death), a blocker pays at its opening, a
// deactivated source pays nothing, and every grant is saved at once; the region boss that turns
// defender switches its source off.

#include "tests/game/progression/levels/LevelTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "game/player/combat/Damagable.h"
#include "game/progression/levels/XpAdder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace game_tests {
namespace {

constexpr float Infinite = std::numeric_limits<float>::infinity();

// An enemy with 12 hit points whose death grants 10 XP.
struct Enemy {
    explicit Enemy(LevelTestWorld& w) : world(w) {
        engine::SceneObject& o = engine::SceneObject::Create("Enemy");
        hp = &o.Add<Damagable>();
        Respawn();
        xp = &o.Add<XpAdder>();
        xp->addXpValue = 10.0f;
        world.ads.world.StepFrames(1);
    }
    void Respawn() { hp->Initialization(nullptr, 2, 12.0f, 12.0f, Infinite, nullptr); }
    void Kill() { hp->Damage(&world.Hero().Object(), 50.0f, false); }

    LevelTestWorld& world;
    Damagable* hp = nullptr;
    XpAdder* xp = nullptr;
};

struct LifeCase {
    const char* name;
    std::function<void(Enemy&)> between; // between the first death and the second kill
    float xpAfter;
};

TEST(XpSources, ADeathPaysOncePerLife) {
    const std::vector<LifeCase> cases = {
        {"hits on the body", [](Enemy&) {}, 10.0f},
        {"respawned", [](Enemy& e) { e.Respawn(); }, 20.0f},
        {"healed", [](Enemy& e) { e.hp->Regeneration(5.0f); }, 20.0f},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelTestWorld w;
        Enemy enemy(w);
        enemy.Kill();
        EXPECT_EQ(w.data->PlayerXP(), 10.0f);
        // Attacks that go on against the body raise its death events again.
        for (int i = 0; i < 3; ++i) {
            enemy.hp->Damage(&w.Hero().Object(), 4.0f, false);
        }
        EXPECT_EQ(w.data->PlayerXP(), 10.0f);
        c.between(enemy);
        enemy.Kill();
        enemy.Kill();
        EXPECT_EQ(w.data->PlayerXP(), c.xpAfter);
    }
}

TEST(XpSources, EveryGrantIsSavedAtOnce) {
    LevelTestWorld w;
    Enemy enemy(w);
    enemy.Kill();
    w.ads.world.ReopenStore();
    auto reloaded = LevelTable();
    reloaded->Load();
    EXPECT_EQ(reloaded->PlayerXP(), 10.0f);
    EXPECT_EQ(reloaded->PlayerLevel(), 1);
}

TEST(XpSources, ADeactivatedSourcePaysNothing) {
    LevelTestWorld w;
    Enemy enemy(w);
    enemy.xp->DeactivateComponent();
    enemy.Kill();
    EXPECT_EQ(w.data->PlayerXP(), 0.0f);
}

TEST(XpSources, ABlockerPaysWhenItOpens) {
    LevelTestWorld w;
    engine::SceneObject& o = engine::SceneObject::Create("Gate");
    EmptyBlocker& blocker = o.Add<EmptyBlocker>();
    XpAdder& xp = o.Add<XpAdder>();
    xp.trigger = TriggerKey::OnBlockerUnlocked;
    xp.addXpValue = 35.0f;
    w.ads.world.StepFrames(1);
    EXPECT_EQ(w.data->PlayerXP(), 0.0f);
    blocker.OnUnlocked.Raise();
    EXPECT_EQ(w.data->PlayerXP(), 35.0f);
    EXPECT_EQ(w.data->PlayerLevel(), 2);
}

TEST(XpSources, WithoutItsLevelControllerTheHeroGainsNothingAndTheRecordStays) {
    LevelTestWorld w;
    Enemy enemy(w);
    enemy.Kill();
    engine::Destroy(*w.levels);
    w.ads.world.StepFrames(1);
    // Cleared in memory, the stored record untouched.
    EXPECT_EQ(w.data->PlayerXP(), 0.0f);
    enemy.Respawn();
    enemy.Kill();
    EXPECT_EQ(w.data->PlayerXP(), 0.0f);
    auto reloaded = LevelTable();
    reloaded->Load();
    EXPECT_EQ(reloaded->PlayerXP(), 10.0f);
}

} // namespace
} // namespace game_tests
