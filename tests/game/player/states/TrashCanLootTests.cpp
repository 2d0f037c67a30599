// The hero's items state on a real trash can: each collect event hits the can's hit points with
// the hero's own object as the hit's owner, so the can pays its drops into the hero's inventory
// and counts them as the player's.

#include "tests/game/player/states/CollectWorld.h"
#include "tests/support/game/TrashCanRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace game_tests {
namespace {

using States = std::vector<PlayerStateController::PossibleState>;
const States ItemsChain = {{StatesEnum::LootTrash, true}, {StatesEnum::Idle, true}};

TEST(ItemsCollectTrashCan, TheHeroLootsARealCanIntoItsOwnInventory) {
    CollectWorld world(ItemsChain);
    ASSERT_TRUE(world.placed);
    TrashServices services(world.w.world.Engine());
    TrashCanOptions options;
    options.maxHP = 3.0f; // one drop per collect hit of 1
    options.dropCount = 3;
    TrashCanParts can =
        AddLootableTrashCan("Can", world.At(1.0f, 0.5f), services.counterTemplate, options);
    InventoryDataHolder& inventory = *world.w.rig->inventory;
    const int before = inventory.GetResource(1);
    std::vector<PlayerController*> collectedBy;
    can.can->OnCollectedByPlayer.Subscribe([&](int, int amount, PlayerController* hero) {
        collectedBy.insert(collectedBy.end(), static_cast<std::size_t>(amount), hero);
    });

    ASSERT_TRUE(world.StepUntilRunning<PlayerItemsCollectState>(0.5));
    EXPECT_EQ(world.RunningAs<PlayerItemsCollectState>()->Target(), can.marker);
    ASSERT_TRUE(world.w.StepUntil([&] { return can.can->IsEmpty(); }, 8.0));
    EXPECT_EQ(can.hp->lastDamagable.Get(), &inventory.Object())
        << "the object that carries the hero's inventory owns the hits";
    EXPECT_EQ(inventory.GetResource(1) - before, 3);
    EXPECT_EQ(collectedBy, std::vector<PlayerController*>(3, world.w.rig->hero));
    EXPECT_FALSE(can.marker->IsCanInteractable()) << "the emptied can closed";
    world.Step(3);
    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr) << "and the hero moved on";
}

} // namespace
} // namespace game_tests
