// A dungeon key's pick-up records its key in the collected-keys table: when the hero collects it,
// and again 0.1 s after the set-up of a pick-up whose own record says it was collected (the list
// entry lost, the pick-up's record kept).

#include "tests/support/game/DropRig.h"

#include "engine/core/SceneObject.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/interaction/keys/KeyCollectedItemsHelper.h"
#include "game/interaction/keys/RequiredCollectedItemsData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_tests {
namespace {

// Puts a key helper on a placed pick-up and watches the collected-keys table through its static
// query. One test brings the hero to the pick-up; the other saves the pick-up's record first and
// watches the key return while the hero stays far away. KeyPickupRig registers the table in its
// constructor, so the query has a table to read in both tests.
constexpr double Frame = 1.0 / 60.0;
const glm::vec3 Far{30.0f, 0.0f, 0.0f};

struct KeyPickupRig {
    KeyPickupRig() {
        table->dangeonKeysList = {"yard_key"};
        Singleton::AddSingleton(*table);
        rig.world.StepFrames(1);
    }
    KeyCollectedItemsHelper& Key(DropPredefinedItemPrefab& pickup) {
        auto& helper = pickup.Object().Add<KeyCollectedItemsHelper>();
        helper.keyIdentificator = "yard_key";
        return helper;
    }
    bool Recorded() const { return RequiredCollectedItemsData::IsCollectedKey("yard_key"); }

    DropRig rig;
    std::shared_ptr<RequiredCollectedItemsData> table =
        std::make_shared<RequiredCollectedItemsData>();
};

TEST(KeyPickup, TheKeyIsRecordedWhenTheHeroCollectsIt) {
    KeyPickupRig keys;
    engine::SceneObject& hero = keys.rig.Character("Hero", Far, true);
    DropPredefinedItemPrefab& pickup = keys.rig.Placed("yard_key_pickup", {}, 400, 1);
    keys.Key(pickup);
    // Two frames with the hero 30 units away show that the set-up of an uncollected pick-up
    // records nothing by itself.
    keys.rig.world.StepFrames(2);
    EXPECT_FALSE(keys.Recorded());
    hero.GetTransform().SetWorldPosition({0.0f, 0.0f, 0.0f});
    keys.rig.world.StepSeconds(2.0);
    EXPECT_EQ(keys.rig.HeroHas(400), 1);
    EXPECT_TRUE(keys.Recorded());
    EXPECT_EQ(keys.rig.world.Store().GetString(RequiredCollectedItemsData::SAVE_KEY),
              R"({"collectedKeys":["yard_key"]})");
}

TEST(KeyPickup, ACollectedPickUpRecordsItsKeyAgainJustAfterItsSetUp) {
    KeyPickupRig keys;
    keys.rig.Character("Hero", Far, true);
    // Saved under the pick-up's own id and before it is placed, so its set-up finds the record.
    SaveLoadSystem::Save("yard_key_pickup", DropPredefinedItemPrefab::SaveData{true});
    DropPredefinedItemPrefab& pickup = keys.rig.Placed("yard_key_pickup", {}, 400, 1);
    keys.Key(pickup);
    keys.rig.world.StepFrames(1);
    // One frame plus 0.1 s less two frames is about 0.083 s, a frame short of the replay. The
    // three frames further down bring the total to about 0.133 s, safely past it.
    keys.rig.world.StepSeconds(0.1 - 2 * Frame);
    EXPECT_FALSE(keys.Recorded()) << "not before the pick-up replays its collection";
    keys.rig.world.StepSeconds(3 * Frame);
    EXPECT_TRUE(keys.Recorded());
    EXPECT_EQ(keys.rig.HeroHas(400), 0) << "the replay gives nothing";
}

} // namespace
} // namespace game_tests
