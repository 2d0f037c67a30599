// The hero's state driver: the chain it builds from its editor list, the choice of the fall-back
// run state, swapping by class, the periodic evaluation and forcing a state for a while.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/characters/BandData.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/states/PlayerStates.h"
#include "game/regions/income/OfflineIncomeData.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace game_tests {
namespace {

class PlayerStateDriver : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton::CreateSingleton();
        // The chain reads the current location's collectable resources from the scene controller.
        Singleton::AddSingleton(engine::SceneObject::Create("Scene").Add<SceneController>());
        bands->bandEnemesEditor = {{BandData::PlayerBand, {2}}};
        Singleton::AddSingleton(*bands);
        Singleton::AddSingleton(*income);
        driver = &engine::SceneObject::Create("Hero").Add<PlayerStateController>();
        driver->possibleStates = {{StatesEnum::AttackMeelee, true},
                                  {StatesEnum::NewWeapon, false},
                                  {StatesEnum::Idle, true}};
        driver->Initialization(nullptr, nullptr, nullptr, nullptr, items, mellee, range);
    }
    PlayerRunState* Run() const { return dynamic_cast<PlayerRunState*>(driver->CurState()); }

    GameTestWorld world;
    std::shared_ptr<BandData> bands = std::make_shared<BandData>();
    std::shared_ptr<OfflineIncomeData> income = std::make_shared<OfflineIncomeData>();
    MarkerList items, mellee, range;
    PlayerStateController* driver = nullptr;
};

TEST_F(PlayerStateDriver, BuildsTheChainInListOrderAndFallsBackToRunning) {
    ASSERT_EQ(driver->States().size(), 3u);
    EXPECT_TRUE(dynamic_cast<PlayerMelleeAttackState*>(driver->States()[0].get()) != nullptr);
    EXPECT_TRUE(dynamic_cast<PlayerNewWeaponState*>(driver->States()[1].get()) != nullptr);
    EXPECT_FALSE(driver->States()[1]->IsStateAvailable()) << "as the editor list says";

    driver->CalculateState();
    ASSERT_NE(Run(), nullptr) << "no target anywhere: the last state answers for itself";
    EXPECT_EQ(Run()->StartCount(), 1);

    // The periodic evaluation finds the same class again and leaves it running.
    world.StepSeconds(1.0);
    driver->CalculateState();
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Run()->StartCount(), 1);
}

// No hero here, so no area refresh and no area events: whatever the driver does on its own clock
// is all there is.
TEST_F(PlayerStateDriver, ABuiltDriverWorksAndEvaluatesOnItsOwnEveryTenthOfASecond) {
    EXPECT_TRUE(driver->IsWork()) << "building the chain puts it to work";
    ASSERT_EQ(driver->CurState(), nullptr) << "nothing evaluated yet";
    world.StepSeconds(0.08);
    EXPECT_EQ(driver->CurState(), nullptr) << "not before 0.1 s";
    world.StepSeconds(0.04);
    ASSERT_NE(Run(), nullptr) << "the periodic evaluation chose the run state";
    EXPECT_EQ(Run()->StartCount(), 1);
}

TEST_F(PlayerStateDriver, ForcingAStateHoldsTheEvaluationForItsTime) {
    driver->CalculateState();
    driver->SetState(StatesEnum::Idle, 0.5f);
    EXPECT_FALSE(driver->UpdateTargetStateAvailable());
    world.StepSeconds(0.4);
    EXPECT_FALSE(driver->UpdateTargetStateAvailable());
    world.StepSeconds(0.2);
    EXPECT_TRUE(driver->UpdateTargetStateAvailable()) << "released after 0.5 s of game time";

    EXPECT_THROW(driver->SetState(StatesEnum::RunToTrader, 0.0f), std::logic_error);
}

TEST_F(PlayerStateDriver, AHoldShorterThanAFrameEndsAtTheNextFrame) {
    driver->CalculateState();
    driver->SetState(StatesEnum::Idle, 0.001f);
    EXPECT_FALSE(driver->UpdateTargetStateAvailable());
    world.StepFrames(1);
    EXPECT_TRUE(driver->UpdateTargetStateAvailable());
}

TEST_F(PlayerStateDriver, AnEmptyListIsRefused) {
    auto& empty = engine::SceneObject::Create("Other").Add<PlayerStateController>();
    EXPECT_THROW(empty.Initialization(nullptr, nullptr, nullptr, nullptr, items, mellee, range),
                 std::out_of_range);
}

} // namespace
} // namespace game_tests
