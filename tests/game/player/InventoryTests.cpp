// The hero's inventory in its first form: counts per resource type, the add and remove events
// with the new count, removal below zero and the dropping of emptied entries; and the hero's
// access to it.

#include "tests/game/foundation/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/player/InventoryDataHolder.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

using Journal = std::vector<std::string>;

class InventoryTest : public ::testing::Test {
protected:
    InventoryTest() {
        holder.OnResourceAdd.Subscribe(holder, [this](int type, int count) {
            journal.push_back("add " + std::to_string(type) + "=" + std::to_string(count));
        });
        holder.OnResourceRemove.Subscribe(holder, [this](int type, int count) {
            journal.push_back("remove " + std::to_string(type) + "=" + std::to_string(count));
        });
    }

    GameTestWorld world;
    InventoryDataHolder& holder = engine::SceneObject::Create("Bag").Add<InventoryDataHolder>();
    Journal journal;
};

TEST_F(InventoryTest, ChangesRaiseTheNewCountAndEmptiedTypesDisappear) {
    struct Step {
        bool add;
        int type;
        int count;
        const char* event; // nullptr: no event
        int held;          // afterwards
        bool present;      // afterwards
    };
    const std::vector<Step> steps = {
        {true, 5, 5, "add 5=5", 5, true},
        {true, 5, 3, "add 5=8", 8, true},
        {false, 5, 3, "remove 5=5", 5, true},
        {false, 5, 5, "remove 5=0", 0, false},
        {false, 5, 1, nullptr, 0, false}, // not held: nothing happens
        {true, 2, 3, "add 2=3", 3, true},
        {false, 2, 5, "remove 2=-2", 0, false}, // below zero: reported, then dropped
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.type) + (s.add ? " +" : " -") + std::to_string(s.count));
        journal.clear();
        if (s.add) {
            holder.AddResource(s.type, s.count);
        } else {
            holder.RemoveResource(s.type, s.count);
        }
        EXPECT_EQ(journal, s.event != nullptr ? Journal{s.event} : Journal{});
        EXPECT_EQ(holder.GetResource(s.type), s.held);
        EXPECT_EQ(holder.GetAllResource().Contains(s.type), s.present);
    }
}

TEST_F(InventoryTest, TheHeroUsesItsEditorSetHolderOrElseTheOneOnItsObject) {
    engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
    PlayerController& hero = heroObject.Add<PlayerController>();
    EXPECT_EQ(hero.Inventory(), nullptr);
    InventoryDataHolder& own = heroObject.Add<InventoryDataHolder>();
    EXPECT_EQ(hero.Inventory(), &own) << "added after the hero woke";
    hero.inventoryDataHolder = &holder;
    EXPECT_EQ(hero.Inventory(), &holder);
}

} // namespace
} // namespace game_tests
