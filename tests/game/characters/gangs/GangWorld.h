#pragma once
// Fixture of the gang-character tests: the location test world (the services a state chain
// takes from the registry) with a floor and a navigation mesh at y = 0, and gang characters built
// in code: a kinematic body with its collider, hit points, marker, state controller, movement on
// an agent, and four box areas around it (items 1, melee 2, range 6, look 12 units across).
// Other characters are bare markers with a collider, placed by one call.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharactersData.h"
#include "game/characters/enemy_states/EnemyStates.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/CharacterStats.h"
#include "game/player/combat/Damagable.h"
#include "game/regions/income/OfflineIncomeData.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"
#include "tests/support/game/LocationTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gang_tests {

using Rows = std::vector<AIEnemyStateController::PossibleStates>;

struct Gang {
    engine::SceneObject* root = nullptr;
    AICharacterController* character = nullptr;
    AIEnemyStateController* states = nullptr;
    AIEnemyMoveController* move = nullptr;
    Damagable* hp = nullptr;
    CharacterInteractableObjectMarker* marker = nullptr;
    engine::Collider* body = nullptr;
    std::vector<AnimationBuilderPart*> pieces;
};

struct GangOptions {
    Rows rows = {{StatesEnum::AttackMeelee, true},
                 {StatesEnum::RunToCharacter, true},
                 {StatesEnum::Patrol, true}};
    int band = 2;
    float hp = 30.0f;
    glm::vec3 at{0.0f};
    bool build = true; // shown at once after the start, as in an open tile
    // Build parts of unit scale; piece i stands at height 0.1 * ((3 * i) % 8).
    int pieces = 0;
    // Shown before its first frame, as a tile loaded open may show it.
    bool buildBeforeStart = false;
    // Hit points scaled by the registered factors.
    bool remoteStats = false;
    // Adds parts to the character before it wakes (its object is still inactive).
    std::function<void(Gang&)> beforeStart;
};

class GangWorld : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    void SetUp() override {
        ConfigureRemote("");
        world.LoadMain();
        ASSERT_TRUE(world.StepUntilLoaded());
        SetCoefficients("");
        income = std::make_shared<OfflineIncomeData>();
        income->OnlyIdleMoneyIncome = false; // gangs loot every kind of item
        Singleton::AddSingleton(*income);
        engine::SceneObject& floor = engine::SceneObject::Create("Floor");
        floor.GetTransform().SetWorldPosition({0.0f, -0.5f, 40.0f});
        auto& box = floor.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize({60.0f, 1.0f, 60.0f});
        engine::SceneObject::Create("Navigation").Add<engine::NavMeshSurface>();
        world.StepFrames(1);
    }

    // The remote "CharactersData" text, and a CharactersData registered over it: the record the
    // characters read when they start.
    void SetCoefficients(const std::string& text) {
        ConfigureRemote(text);
        auto record = std::make_shared<CharactersData>();
        Singleton::AddSingleton(*record);
        coefficients = std::move(record);
    }

    static void ConfigureRemote(const std::string& charactersData) {
        sdk::SdkSettings settings;
        settings.remoteSettings = ZellKitGameConfig{};
        settings.remoteSettings->CharactersData = charactersData;
        sdk::Configure(settings);
    }

    static InteractableAreaHelper& Area(engine::SceneObject& parent, const char* name, float size) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetParent(&parent.GetTransform(), engine::ParentMode::KeepLocal);
        object.Add<engine::Rigidbody>();
        auto& box = object.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize({size, 2.0f, size});
        box.SetTrigger(true);
        return object.Add<InteractableAreaHelper>();
    }

    Gang MakeGang(const std::string& name, const GangOptions& options = {}) {
        Gang g;
        g.root = &engine::SceneObject::Create(name);
        g.root->SetActive(false);
        g.root->GetTransform().SetWorldPosition(options.at);
        auto& rigid = g.root->Add<engine::Rigidbody>();
        rigid.SetKinematic(true);
        rigid.SetUseGravity(false);
        g.body = &g.root->Add<engine::Collider>();
        g.body->SetShape(engine::ColliderShape::Capsule);
        g.body->SetTrigger(true);
        g.hp = &g.root->Add<Damagable>();
        g.marker = &g.root->Add<CharacterInteractableObjectMarker>();
        g.marker->damagable = g.hp;
        g.states = &g.root->Add<AIEnemyStateController>();
        g.states->possibleStates = options.rows;
        auto& agent = g.root->Add<engine::NavMeshAgent>();
        g.move = &g.root->Add<AIEnemyMoveController>();
        g.move->navMeshAgent = &agent;
        g.character = &g.root->Add<AICharacterController>();
        AICharacterController& c = *g.character;
        c.bandType = options.band;
        c.isRemoteStats = options.remoteStats;
        auto stats = std::make_shared<CharacterStats>();
        stats->hp = options.hp;
        c.characterStats = stats;
        c.itemArea = &Area(*g.root, "Items Area", 1.0f);
        c.melleeArea = &Area(*g.root, "Melee Area", 2.0f);
        c.rangeArea = &Area(*g.root, "Range Area", 6.0f);
        c.lookArea = &Area(*g.root, "Look Area", 12.0f);
        c.aIEnemyStateController = g.states;
        c.aIEnemyMoveController = g.move;
        c.damagable = g.hp;
        c.myInteractableObject = g.marker;
        c.characterMainCollider = g.body;
        for (int i = 0; i < options.pieces; ++i) {
            engine::SceneObject& piece = engine::SceneObject::Create("Piece " + std::to_string(i));
            piece.GetTransform().SetParent(&g.root->GetTransform(), engine::ParentMode::KeepLocal);
            piece.GetTransform().SetLocalPosition(
                {0.0f, 0.1f * static_cast<float>((i * 3) % 8), 0.0f});
            g.pieces.push_back(&piece.Add<AnimationBuilderPart>());
            c.moveRenderers.emplace_back(g.pieces.back());
        }
        if (options.beforeStart) {
            options.beforeStart(g);
        }
        g.root->SetActive(true);
        if (options.buildBeforeStart) {
            c.BuildPartsImmediatly();
        }
        world.StepFrames(1); // starts: inert unless it was built
        if (options.build) {
            c.BuildPartsImmediatly();
            world.StepFrames(3); // the rescan's two steps and the trigger reports
        }
        return g;
    }

    // A character marker with a collider: what the areas notice.
    CharacterInteractableObjectMarker& Other(const std::string& name, int band, glm::vec3 at) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        auto& rigid = object.Add<engine::Rigidbody>();
        rigid.SetKinematic(true);
        rigid.SetUseGravity(false);
        auto& box = object.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize({0.4f, 0.4f, 0.4f});
        box.SetTrigger(true);
        auto& marker = object.Add<CharacterInteractableObjectMarker>();
        marker.SetBandType(band);
        return marker;
    }

    void StepSeconds(double seconds) { world.StepSeconds(seconds, Frame); }

    location_tests::LocationTestWorld world;
    std::shared_ptr<OfflineIncomeData> income;
    std::shared_ptr<CharactersData> coefficients;
};

// Whether the state is of that class.
template <class Kind>
bool IsA(const StateBase* state) {
    return dynamic_cast<const Kind*>(state) != nullptr;
}

inline bool Contains(const MarkerList& list, const InteractableObjectMarkerBase& marker) {
    for (const engine::Ref<InteractableObjectMarkerBase>& entry : list) {
        if (entry.Get() == &marker) {
            return true;
        }
    }
    return false;
}

} // namespace gang_tests
