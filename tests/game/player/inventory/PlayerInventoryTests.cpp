// The hero's access to its inventory: the holder set in the editor, or else the one on its own
// object, also when that one is added after the hero woke.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

TEST(PlayerInventoryTest, TheHeroUsesItsEditorSetHolderOrElseTheOneOnItsObject) {
    GameTestWorld world;
    InventoryDataHolder& bag = engine::SceneObject::Create("Bag").Add<InventoryDataHolder>();
    engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
    PlayerController& hero = heroObject.Add<PlayerController>();
    EXPECT_EQ(hero.Inventory(), nullptr);
    InventoryDataHolder& own = heroObject.Add<InventoryDataHolder>();
    EXPECT_EQ(hero.Inventory(), &own) << "added after the hero woke";
    hero.inventoryDataHolder = &bag;
    EXPECT_EQ(hero.Inventory(), &bag);
}

} // namespace
} // namespace game_tests
