// The guard of the bundled slums location: a rival walks through its melee reach, and the guard's
// state chain attacks while the rival is inside and goes back to idling once it has left.

#include "tests/app/AppTestSupport.h"

#include "app/DemoComponents.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/enemy_states/EnemyStates.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace app_tests {
namespace {

enum class Seen { None, Idle, Melee, Other };

const char* NameOf(Seen seen) {
    switch (seen) {
    case Seen::None:
        return "none";
    case Seen::Idle:
        return "idle";
    case Seen::Melee:
        return "melee";
    case Seen::Other:
        return "other";
    }
    return "?";
}

Seen Classify(const StateBase* state) {
    if (state == nullptr) {
        return Seen::None;
    }
    if (dynamic_cast<const EnemyMelleeAttackState*>(state) != nullptr) {
        return Seen::Melee;
    }
    if (dynamic_cast<const EnemyIdleState*>(state) != nullptr) {
        return Seen::Idle;
    }
    return Seen::Other;
}

// One change of the guard's state, with where the rival was in the frame it was seen.
struct Change {
    Seen state = Seen::None;
    std::int64_t frame = 0;
    float rivalX = 0.0f;
    bool rivalInside = false;
};

// A direct child of the slums' start tile, once the location is loaded.
engine::SceneObject* OnStartTile(std::string_view name) {
    engine::Scene* scene = engine::Engine::Get().Scenes().SceneByName("Location_Slums");
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::SceneObject* root : scene->RootObjects()) {
        if (root->Name() == "Tile 201 Start") {
            engine::Transform* child = root->GetTransform().FindChild(name);
            return child != nullptr ? &child->Object() : nullptr;
        }
    }
    return nullptr;
}

TEST(StateChainScenario, TheGuardAttacksTheRivalOnlyWhileItIsInReach) {
    TempFolder temp;
    drifters::RunOptions options;
    options.content = DemoContent();
    options.data = temp.Path() / "data";
    options.seconds = 8;

    std::vector<Change> changes;
    std::optional<float> reachMinX;
    std::optional<float> reachMaxX;
    float rivalRadius = 0.0f;
    float rivalSpeed = 0.0f;
    const StateBase* lastState = nullptr;
    const CharacterInteractableObjectMarker* targetWhileInside = nullptr;
    const CharacterInteractableObjectMarker* rivalMarker = nullptr;
    options.afterFrame = [&](std::int64_t frame) {
        engine::SceneObject* guardObject = OnStartTile("Guard");
        engine::SceneObject* rival = OnStartTile("Rival");
        if (guardObject == nullptr || rival == nullptr) {
            return;
        }
        auto* guard = guardObject->Find<drifters::DemoGuard>();
        ASSERT_NE(guard, nullptr);
        ASSERT_TRUE(guard->meleeArea);
        if (!reachMinX) {
            // The reach is one box, as the content sets it up.
            const engine::Collider& box = *guard->meleeArea->Object().Find<engine::Collider>();
            float centre = box.GetTransform().WorldPosition().x + box.Center().x;
            reachMinX = centre - box.Size().x / 2.0f;
            reachMaxX = centre + box.Size().x / 2.0f;
            rivalRadius = rival->Find<engine::Collider>()->Radius();
            rivalMarker = rival->Find<CharacterInteractableObjectMarker>();
            rivalSpeed = rival->Find<drifters::DemoWalker>()->speed;
        }
        const StateBase* state = guard->CurrentState();
        float x = rival->GetTransform().WorldPosition().x;
        bool inside = x + rivalRadius > *reachMinX && x - rivalRadius < *reachMaxX;
        if (state != lastState || changes.empty()) {
            lastState = state;
            changes.push_back({Classify(state), frame, x, inside});
        }
        if (Classify(state) == Seen::Melee && state->Data() != nullptr) {
            targetWhileInside = state->Data()->Find<CharacterInteractableObjectMarker>();
        }
    };

    engine::LogCapture log;
    drifters::RunSummary summary;
    std::ostringstream errors;
    ASSERT_EQ(drifters::Run(options, summary, errors), drifters::ExitOk) << errors.str();
    EXPECT_EQ(summary.errors, 0u);
    EXPECT_EQ(summary.warnings, 0u);

    // Idle before the rival arrives, attacking while it is in reach, idle again after it left.
    std::vector<std::string> sequence;
    for (const Change& change : changes) {
        sequence.push_back(NameOf(change.state));
    }
    ASSERT_EQ(sequence, (std::vector<std::string>{"idle", "melee", "idle"}));
    EXPECT_FALSE(changes[0].rivalInside);
    EXPECT_EQ(targetWhileInside, rivalMarker) << "the rival is the one attacked";

    // The switches happen as the rival's sphere crosses the edges of the reach, give or take the
    // frame between a move and the physics step that reports it.
    ASSERT_GT(rivalSpeed, 0.0f);
    const float slack = 2.5f * rivalSpeed / static_cast<float>(options.fps);
    EXPECT_TRUE(changes[1].rivalInside);
    EXPECT_NEAR(changes[1].rivalX, *reachMinX - rivalRadius, slack);
    EXPECT_FALSE(changes[2].rivalInside);
    EXPECT_NEAR(changes[2].rivalX, *reachMaxX + rivalRadius, slack);

    // The runner's log tells the same story, in order.
    std::vector<std::string> logged;
    for (const std::string& line : log.Messages(engine::LogLevel::Info)) {
        if (line.rfind("guard 'Guard': ", 0) == 0) {
            logged.push_back(line);
        }
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"guard 'Guard': state EnemyIdleState",
                                                "guard 'Guard': state EnemyMelleeAttackState",
                                                "guard 'Guard': state EnemyIdleState"}));
}

} // namespace
} // namespace app_tests
