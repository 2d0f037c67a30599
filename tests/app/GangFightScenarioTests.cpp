// The shipped gang-fight script on the bundled content: five gang members patrol the docks (tile
// 204); the hero walks into the middle of them; each notices it, chases it and knifes it (the
// hero's hit points fall, and it lives); the hero's melee state kills them one after the other on
// its clip's hits; each death throws its loot, which lands after the delay although the remote
// settings switch the world map on (the map is never opened in a headless run); the hero walks
// back to tile 201, and each spawner brings its member back at its spawn point once 30 s have
// passed since the death. The sight check lets it at once: headless, a renderer is seen only when
// it draws something and the camera's flag says so, and the member's body and the spawn point's
// helper draw nothing (the wait for sight is the spawner tests' business). Each kill gives the
// hero 1 XP and, by the member's death drop, 1 resource straight into its inventory; each member's
// bar follows its hit points and every hit floats its number; the flash reaches the body, not the
// shadow or the bar.
//
// The gang member prefab is tuned for this fight: four check points 0.4 m round the body, so that
// the hero's area refresh keeps a member that touches its reach; the gang's knife (4 damage at 1 m
// reach, halved by data/CharactersData.asset.json's enemyAttackCoef 0.5) so that members stand well
// inside the hero's reach; 8 hit points; a death drop of 3 of resource 1 or 2 thrown with the delay
// always (dropWithDelay), since the remote settings switch the map on; and a body renderer without
// a mesh, the build part and the spawner's sight check.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/EnemySpawner.h"
#include "game/foundation/tools/SceneTools.h"
#include "game/player/combat/Damagable.h"
#include "game/player/combat/DamageText.h"
#include "game/player/combat/HpBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr int Members = 5;
// When the script lets the hero walk away from the fight.
constexpr double WalkAway = 30.0;

// What the run showed of one member, sampled every frame.
struct Watched {
    engine::Ref<EnemySpawner> spawner;
    std::optional<double> died;
    std::optional<double> respawned;
    glm::vec3 spawnPoint{0.0f};
    glm::vec3 respawnedAt{0.0f};
    // In the camera's sight (spawn point or body) in the last frame it was dead.
    bool seenWhileDead = false;
    // In the camera's sight in the frame it died, the hero beside it.
    bool seenAtDeath = true;
    bool wasDead = false;
    // The bar's red fill at its lowest while the member lived: the first hit's half (the bar
    // eases over 0.5 s, and the second hit kills).
    float lowestFillAlive = 1.0f;
    // The bar took part in the hit points: its baseline after the death.
    float barHpAtDeath = -1.0f;
    // Materials on the body and on the shadow once the member is up.
    int bodyMaterials = -1;
    int shadowMaterials = -1;
};

std::vector<EnemySpawner*> GangSpawners() {
    std::vector<EnemySpawner*> found;
    engine::Scene* scene = engine::Engine::Get().Scenes().SceneByName("Location_Slums");
    if (scene == nullptr) {
        return found;
    }
    for (engine::SceneObject* root : scene->RootObjects()) {
        if (root->Name() != "Tile 204 Docks") {
            continue;
        }
        if (engine::Transform* gang = root->GetTransform().FindChild("Characters")) {
            // The gang's five; the docks' cloth member has a spawner of its own beside them.
            for (EnemySpawner* spawner : gang->Object().FindAllInChildren<EnemySpawner>(true)) {
                if (spawner->Object().Name().rfind("Gang Spawner", 0) == 0) {
                    found.push_back(spawner);
                }
            }
        }
    }
    return found;
}

bool InSight(const EnemySpawner& spawner) {
    const VisibleChecker* point = spawner.SpawnPointVisibleChecker();
    const VisibleChecker* body = spawner.CharacterVisibleChecker();
    return (point != nullptr && point->IsVisibleInCamera()) ||
           (body != nullptr && body->IsVisibleInCamera());
}

std::string Member(int n) {
    return "character 'Gang Member " + std::to_string(n) + "': ";
}

class GangFightScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        run = new ScriptRun(temp->Path() / "data", "gang-fight.json", 50.0, [] { Sample(); });
    }
    static void TearDownTestSuite() {
        delete run;
        delete temp;
    }

    static void Sample() {
        const double now = engine::Engine::Get().GetClock().Time();
        if (spawnersFound == 0) {
            std::vector<EnemySpawner*> spawners = GangSpawners();
            for (std::size_t i = 0; i < spawners.size() && i < watched.size(); ++i) {
                watched[i].spawner = engine::Ref<EnemySpawner>(spawners[i]);
            }
            spawnersFound = static_cast<int>(spawners.size());
        }
        if (PlayerController* hero = Singleton::TryGetSingleton<PlayerController>()) {
            if (const Damagable* hp = hero->playerDamagable.Get()) {
                lowestHeroHp = std::min(lowestHeroHp, hp->CurHPCount());
            }
        }
        for (Watched& w : watched) {
            EnemySpawner* spawner = w.spawner.Get();
            AICharacterController* body = spawner != nullptr ? spawner->character.Get() : nullptr;
            if (body == nullptr) {
                continue;
            }
            if (const VisibleChecker* point = spawner->SpawnPointVisibleChecker()) {
                w.spawnPoint = point->GetTransform().WorldPosition();
            }
            if (const HpBar* bar = body->Object().FindInChildren<HpBar>(true)) {
                if (const engine::Image* fill = bar->targetFillImage.Get();
                    fill && !body->IsDeath()) {
                    w.lowestFillAlive = std::min(w.lowestFillAlive, fill->FillAmount());
                }
                if (body->IsDeath() && !w.died) {
                    w.barHpAtDeath = bar->curHP;
                }
            }
            for (const engine::Renderer* renderer :
                 body->Object().FindAllInChildren<engine::Renderer>(true)) {
                if (renderer->Object().Name() == "Body") {
                    w.bodyMaterials = renderer->MaterialCount();
                } else if (renderer->Object().Find<RemoveFromFlick>() != nullptr) {
                    w.shadowMaterials = renderer->MaterialCount();
                }
            }
            if (body->IsDeath()) {
                if (!w.died) {
                    w.died = now;
                    w.seenAtDeath = InSight(*spawner);
                }
                w.seenWhileDead = InSight(*spawner);
            } else if (w.wasDead && !w.respawned) {
                w.respawned = now;
                w.respawnedAt = body->GetPosition();
            }
            w.wasDead = body->IsDeath();
        }
        for (const DamageText* number : engine::FindAllOfType<DamageText>()) {
            if (number->damagetext && !number->damagetext->Text().empty()) {
                numbersShown.insert(number->damagetext->Text());
            }
        }
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* run = nullptr;
    static inline std::array<Watched, Members> watched{};
    static inline int spawnersFound = 0;
    static inline float lowestHeroHp = 1000.0f;
    static inline std::set<std::string> numbersShown;
};

TEST_F(GangFightScenario, TheRunEndsCleanWithEveryStepPlayed) {
    ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
    EXPECT_EQ(run->summary.errors, 0u) << run->problems;
    EXPECT_EQ(run->summary.warnings, 0u) << run->problems;
    EXPECT_EQ(run->Containing("input step").size(), 5u);
    EXPECT_EQ(spawnersFound, Members) << "five members with their spawners in the docks";
    ExpectNear(run->At(8.0), {-24.0f, 0.0f, 1.0f}, 0.2f, "standing in the middle of the gang");
}

TEST_F(GangFightScenario, FivePatrolThenNoticeChaseAndKnifeTheHeroWhoLives) {
    for (int n = 1; n <= Members; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(run->Containing(Member(n) + "state EnemyPatrullState").empty());
        EXPECT_FALSE(run->Containing(Member(n) + "state EnemyRunState").empty()) << "it chased";
        EXPECT_FALSE(run->Containing(Member(n) + "state EnemyMelleeAttackState").empty());
        const std::string by = "The hero is hit by 'Gang Member " + std::to_string(n) + "' for ";
        EXPECT_FALSE(run->Containing(by).empty()) << "it knifed the hero";
        for (const std::string& hit : run->Containing(by)) {
            EXPECT_NE(hit.find(by + "2,"), std::string::npos)
                << "the knife's 4 at the gang's attack factor 0.5: " << hit;
        }
    }
    EXPECT_LT(lowestHeroHp, 80.0f) << "the hero's hit points fell";
    EXPECT_GT(lowestHeroHp, 0.0f);
    EXPECT_TRUE(run->Containing("The hero died").empty());
    ASSERT_TRUE(run->summary.hero);
    EXPECT_EQ(run->summary.hero->hp, 100.0f) << "healed again by the end";
}

TEST_F(GangFightScenario, TheHerosMeleeKillsEachMemberOnceWithTwoKnifeHits) {
    std::vector<double> deaths;
    for (int n = 1; n <= Members; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::string> hits = run->Containing(Member(n) + "hit for 4,");
        ASSERT_EQ(hits.size(), 2u) << "8 hit points, the hero's knife takes 4 per hit";
        EXPECT_NE(hits[0].find("4 of 8 hit points left"), std::string::npos) << hits[0];
        EXPECT_NE(hits[1].find("0 of 8 hit points left"), std::string::npos) << hits[1];
        EXPECT_EQ(run->Containing(Member(n) + "died at").size(), 1u);
        EXPECT_EQ(run->Containing(Member(n) + "killed by 'Player'").size(), 1u);
        const Watched& w = watched[static_cast<std::size_t>(n - 1)];
        ASSERT_TRUE(w.died);
        EXPECT_LT(*w.died, WalkAway) << "killed in the fight, before the hero walks away";
        deaths.push_back(*w.died);
    }
    std::sort(deaths.begin(), deaths.end());
    for (std::size_t i = 1; i < deaths.size(); ++i) {
        EXPECT_GT(deaths[i], deaths[i - 1]) << "one after the other, never two at once";
    }
}

TEST_F(GangFightScenario, EachDeathThrowsItsLootWhichLandsAfterTheDelayWithoutTheMap) {
    EXPECT_EQ(run->Containing("death drop: 3 of resource").size(), 5u) << "one drop per death";
    EXPECT_EQ(run->Containing("ready to pick up").size(), 5u) << "every drop landed";
    EXPECT_TRUE(run->Containing("no world map").empty());
    // Seed 1: none lands at the hero's feet during the fight; they land at (-26.23, 1.24),
    // (-23.71, 2.71), (-21.57, 0.07), (-23.84, -1.87) and (-25.39, 2.06). The one at (-21.57,
    // 0.07) lies 0.93 m from the line the hero walks out along (z = 1), within the pick-up
    // sphere's 1 m and the hero's 0.4 m capsule, and is picked up on the way out; the other four
    // lie 1.7 m or more from where the hero stands (-24, 1) and west of it or off that line, and
    // stay on the ground. (Where they land follows the run's one random source, which every
    // character of the location draws from, and the frame of each throw: the docks' cloth member,
    // which draws its area rescan timer at the start, moved them last.) On the way back the hero
    // also walks over the scrap pick-up north of tile 201's spawn point.
    EXPECT_EQ(run->Containing("pick-up 'Drop Item': collected by 'Player' (3 of resource").size(),
              1u);
    EXPECT_EQ(
        run->Containing("pick-up 'Scrap Pick-Up': collected by 'Player' (3 of resource 2)").size(),
        1u);
    // The loot was granted when each drop was thrown, picked up or not: 5 drops of 3, the 5
    // death drops of 1 and the scrap pick-up's 3.
    ASSERT_TRUE(run->summary.hero);
    int total = 0;
    for (const auto& [type, count] : run->summary.inventory) {
        EXPECT_TRUE(type == 1 || type == 2 || count == 0) << "the gang's tables drop 1 and 2";
        total += count;
    }
    EXPECT_EQ(total, 15 + 5 + 3);
}

TEST_F(GangFightScenario, EachKillGivesTheHeroOneXpAndOneResourceStraightIntoItsInventory) {
    for (int n = 1; n <= Members; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(run->Containing("death drop of 'Gang Member " + std::to_string(n) +
                                  "': 1 of resource 2 to 'Player'")
                      .size(),
                  1u)
            << "the kill table's one draw, given to the killer";
    }
    const std::vector<std::string> xp = run->Containing("hero gains");
    ASSERT_EQ(xp.size(), 5u) << "one grant per kill, none for the respawns";
    for (std::size_t i = 0; i < xp.size(); ++i) {
        EXPECT_NE(xp[i].find("hero gains 1 XP (now " + std::to_string(i + 1) + ")"),
                  std::string::npos)
            << xp[i];
    }
    ASSERT_TRUE(run->summary.hero);
    EXPECT_EQ(run->summary.hero->xp, 5.0f);
    EXPECT_EQ(run->summary.hero->level, 1) << "a gang fight stays below the first level-up";
}

TEST_F(GangFightScenario, EachBarFollowsItsMembersHitsAndEveryHitFloatsItsNumber) {
    for (int n = 1; n <= Members; ++n) {
        SCOPED_TRACE(n);
        const Watched& w = watched[static_cast<std::size_t>(n - 1)];
        EXPECT_NEAR(w.lowestFillAlive, 0.5f, 1e-3f) << "4 of 8 left after the first hit";
        EXPECT_EQ(w.barHpAtDeath, 0.0f) << "the bar's baseline followed the killing hit";
        EXPECT_EQ(w.bodyMaterials, 1) << "the body carries the flash material";
        EXPECT_EQ(w.shadowMaterials, 0) << "the shadow is kept out of the flash";
    }
    EXPECT_EQ(numbersShown, (std::set<std::string>{"-4"})) << "every knife hit takes 4";
    std::size_t created = 0;
    for (const auto& [name, count] : run->summary.components) {
        if (name == "DamageText") {
            created = count;
        }
    }
    EXPECT_GE(created, 1u) << "the numbers come from the pool, so a few serve all ten hits";
    EXPECT_LE(created, 10u);
}

TEST_F(GangFightScenario, EachSpawnerBringsItsMemberBackAfter30SecondsAtItsSpawnPoint) {
    EXPECT_EQ(run->Containing("respawned at").size(), 5u);
    for (int n = 1; n <= Members; ++n) {
        SCOPED_TRACE(n);
        const Watched& w = watched[static_cast<std::size_t>(n - 1)];
        ASSERT_TRUE(w.died);
        ASSERT_TRUE(w.respawned);
        EXPECT_GE(*w.respawned - *w.died, 30.0 - 1e-6);
        EXPECT_LT(*w.respawned - *w.died, 30.1) << "nothing in sight, so at once";
        EXPECT_GT(*w.respawned, WalkAway) << "the hero was away";
        // Not even beside the hero: nothing the spawner watches draws anything headless.
        EXPECT_FALSE(w.seenAtDeath);
        EXPECT_FALSE(w.seenWhileDead);
        ExpectNear(w.respawnedAt, w.spawnPoint, 0.2f, "back at its spawn point");
    }
}

} // namespace
} // namespace app_tests
