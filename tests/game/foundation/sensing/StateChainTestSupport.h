#pragma once
// Fixture of the state-chain tests: the location test world with location 2 loaded, a gang table
// where band 5 (the hero's chain) is hostile to 2 and 3, the offline-income settings registered,
// and markers of every kind placed along x by one call.

#include "game/characters/DropClothInteractableMarker.h"
#include "game/characters/TraderResourceLocationData.h"
#include "game/characters/enemy_states/EnemyStates.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/mechanics/TraderInteractableObjectMarker.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"
#include "game/regions/income/OfflineIncomeData.h"
#include "tests/support/game/LocationTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace chain_tests {

enum class Kind { Character, Item, Water, Cloth, LootBase, Trader };

struct MarkerSpec {
    std::string name;
    Kind kind = Kind::Character;
    float x = 0.0f;
    int band = 2;     // characters and cloth
    int resource = 0; // items
    bool usable = true;
};

// A state that needs what it is told, for cases that are about the chain, not a state class.
class ProbeState final : public StateBase {
public:
    std::vector<std::type_index> needs;
    int starts = 0;
    int ends = 0;
    std::vector<std::type_index> GetStateNeedInDataTypes() const override { return needs; }
    void StartState() override { ++starts; }
    void StateEnd(const std::function<void()>& callback) override {
        ++ends;
        StateBase::StateEnd(callback);
    }
};

class ChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadMain();
        ASSERT_TRUE(world.StepUntilLoaded());
        world.Bands().bandEnemesEditor = {{5, {2, 3}}, {3, {5}}};
        world.Bands().OnSingletonCreate();
        income = std::make_shared<OfflineIncomeData>();
        income->OnlyIdleMoneyIncome = false;
        Singleton::AddSingleton(*income);
        auto table = std::make_shared<TraderResourceLocationData>();
        table->collectableResOnLoc = {{2, {1, 2}}, {3, {1}}};
        world.Controller().traderCollectableResourceLocationData = table;
        hero = &engine::SceneObject::Create("hero").Add<PlayerStateController>();
        enemy = &engine::SceneObject::Create("enemy").Add<AIEnemyStateController>();
    }

    InteractableObjectMarkerBase& Place(const MarkerSpec& spec) {
        engine::SceneObject& object = engine::SceneObject::Create(spec.name);
        object.GetTransform().SetWorldPosition(glm::vec3(spec.x, 0.0f, 0.0f));
        InteractableObjectMarkerBase* marker = nullptr;
        auto damagable = [&](DamagableInteractableObjectMarker& m) {
            m.SetBandType(spec.band);
            marker = &m;
        };
        switch (spec.kind) {
        case Kind::Character:
            damagable(object.Add<CharacterInteractableObjectMarker>());
            break;
        case Kind::Item: {
            auto& item = object.Add<ItemInteractableObjectMarker>();
            item.InitRes(spec.resource);
            damagable(item);
            break;
        }
        case Kind::Water: {
            auto& item = object.Add<WaterItemInteractableObjectMarker>();
            item.InitRes(spec.resource);
            damagable(item);
            break;
        }
        case Kind::Cloth:
            damagable(object.Add<DropClothInteractableMarker>());
            break;
        case Kind::LootBase:
            marker = &object.Add<LootBaseInteractableObjectMarker>();
            break;
        case Kind::Trader:
            marker = &object.Add<TraderInteractableObjectMarker>();
            break;
        }
        marker->SetIsWork(spec.usable);
        return *marker;
    }

    MarkerList PlaceAll(const std::vector<MarkerSpec>& specs) {
        MarkerList list;
        for (const MarkerSpec& spec : specs) {
            list.emplace_back(&Place(spec));
        }
        return list;
    }

    // Initialises the state on the list and binds it to the hero driver or the enemy driver.
    void Bind(StateBase& state, const MarkerList& list, StateDataCheckType check, bool heroOwner,
              int band) {
        state.Initialization(list, band, check);
        if (heroOwner) {
            state.InitPlayerStateController(*hero);
        } else {
            state.InitEnemyStateController(*enemy);
        }
        state.SetIsStateAvailable(true);
    }

    // The name of the marker the bundle carries as its target, "" for none.
    static std::string TargetName(const StateBase& state) {
        if (state.Data() == nullptr || state.Data()->SendData().empty()) {
            return "";
        }
        const StateData::SendDataEntry& last = state.Data()->SendData().back();
        const auto* marker = static_cast<const InteractableObjectMarkerBase*>(last.address);
        return marker != nullptr ? marker->Object().Name() : "";
    }

    location_tests::LocationTestWorld world;
    std::shared_ptr<OfflineIncomeData> income;
    PlayerStateController* hero = nullptr;
    AIEnemyStateController* enemy = nullptr;
};

} // namespace chain_tests
