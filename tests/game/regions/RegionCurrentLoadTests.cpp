// The current region across real location loads: a region registers itself when it wakes in its
// location, and a later location without a region leaves no stale region behind.

#include "tests/support/game/LocationTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/foundation/startup/Singleton.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/capture/RegionInventoryDataHolder.h"
#include "game/regions/records/RegionDataController.h"

#include <gtest/gtest.h>

namespace location_tests {
namespace {

TEST(RegionCurrentLoad, ALocationWithoutARegionLeavesNoCurrentRegion) {
    LocationTestWorld world;
    world.LoadMain();
    ASSERT_TRUE(world.StepUntilLoaded());
    auto& records = Singleton::GetSingleton<RegionDataController>();
    ASSERT_EQ(records.CurrentRegion(), nullptr) << "Loc_A has no region of its own";

    // A region placed in the loaded location, as its scene would hold one.
    engine::Scene* location = world.Engine().Scenes().SceneByName("Loc_A");
    ASSERT_NE(location, nullptr);
    engine::SceneObject& object = engine::SceneObject::Create("Region");
    object.SetActive(false);
    auto& region = object.Add<RegionController>();
    region.regionType = 1;
    region.location = 2;
    region.uniqueIdentificator = "region-a";
    region.inventoryDataHolder = &object.Add<RegionInventoryDataHolder>();
    world.Engine().GetWorld().MoveToScene(object, *location);
    object.SetActive(true);
    world.StepFrames(1);
    ASSERT_EQ(records.CurrentRegion(), &region) << "it registered when it woke";

    world.Controller().LoadLocation(3);
    ASSERT_TRUE(world.StepUntilLoaded());

    EXPECT_EQ(world.Controller().curLocationKey, 3);
    EXPECT_EQ(records.CurrentRegion(), nullptr) << "Loc_B has no region; Loc_A's is gone";
}

} // namespace
} // namespace location_tests
