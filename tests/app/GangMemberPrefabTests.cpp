// The gang member of the bundled content, cloned from its prefab into the loaded demo location
// and shown as its tile's build shows it: it wakes with every part wired, builds its state chain
// and patrols its area at the patrol speed, without a warning or an error.

#include "tests/app/ScriptRun.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/characters/enemy_states/EnemyStates.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/characters/gangs/EnemySpawner.h"
#include "game/player/combat/Damagable.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace app_tests {
namespace {

// Tile 204 (the docks, open from the start), its northern half: away from the hero's paths.
constexpr glm::vec3 Placed{-24.0f, 0.0f, 5.0f};

TEST(GangMemberPrefab, AClonedMemberWakesWiredAndPatrolsItsArea) {
    TempFolder temp;
    engine::Ref<AICharacterController> member;
    std::vector<glm::vec3> walked;
    std::vector<std::string> states;
    float patrolSpeed = 0.0f;
    float hp = -1.0f;
    bool died = false;
    ScriptRun run(temp.Path() / "data", "", 14.0, [&] {
        const double now = engine::Engine::Get().GetClock().Time();
        if (!member && now > 2.0) {
            engine::ContentFolder* content = engine::ContentFolder::Current();
            ASSERT_NE(content, nullptr);
            engine::SceneObject& copy =
                engine::Clone(content->LoadPrefab("prefabs/GangMember.prefab.json"), Placed,
                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
            auto* character = copy.FindInChildren<AICharacterController>();
            ASSERT_NE(character, nullptr);
            member = engine::Ref<AICharacterController>(character);
            return;
        }
        AICharacterController* character = member.Get();
        if (character == nullptr) {
            return;
        }
        if (character->Inited() && walked.empty()) {
            character->BuildPartsImmediatly(); // as its open tile's build shows it
        }
        walked.push_back(character->GetPosition());
        hp = character->damagable->CurHPCount();
        died = died || character->IsDeath();
        if (StateBase* state = character->IEnemyStateController()->CurState()) {
            std::string name = StateData::ClassName(typeid(*state));
            if (states.empty() || states.back() != name) {
                states.push_back(name);
            }
        }
        if (engine::NavMeshAgent* agent = character->MoveController()->Agent()) {
            patrolSpeed = std::max(patrolSpeed, glm::length(agent->Velocity()));
        }
    });
    ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
    EXPECT_EQ(run.summary.errors, 0u) << run.problems;
    EXPECT_EQ(run.summary.warnings, 0u) << run.problems;
    ASSERT_FALSE(walked.empty()) << "the clone was made";

    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), "EnemyPatrullState");
    EXPECT_EQ(std::count(states.begin(), states.end(), "EnemyPatrullState"), 1)
        << "nothing hostile came near, so it never left its patrol";
    EXPECT_FALSE(run.Containing("Run area Patrol Area").empty()) << "it picked patrol points";

    // It walked, at the patrol speed (3.5 / 3.5), and stayed in its 6 m patrol square.
    float farthest = 0.0f;
    for (const glm::vec3& at : walked) {
        farthest = std::max(farthest, glm::distance(at, Placed));
        EXPECT_LE(std::abs(at.x - Placed.x), 3.5f);
        EXPECT_LE(std::abs(at.z - Placed.z), 3.5f);
    }
    EXPECT_GT(farthest, 0.5f);
    EXPECT_GT(patrolSpeed, 0.5f);
    EXPECT_LE(patrolSpeed, 1.05f);
    EXPECT_FALSE(died);
    EXPECT_EQ(hp, 8.0f) << "the gang's stats asset, at factor 1";
}

} // namespace
} // namespace app_tests
