// Trash cans as content files describe them.

#include "tests/support/OneSceneContent.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/interaction/TrashCan.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

TEST(TrashCanContent, TheCanHoldsItsMarkerAndDropTable) {
    GameTestWorld world;
    RegisterGameTypes();
    const auto& folder = world.Folder();
    folder.Write("content/data/CanDrops.json", R"({ "type": "DropTableData", "fields": {
        "dropCount": 3, "dropItems": [ { "resourceType": 4, "dropWeight": 0.75 },
                                       { "resourceType": 9, "dropWeight": 0.25 } ] } })");
    engine::Scene& scene = test_support::LoadOneScene(world.Engine(), folder, R"([
        { "id": "can", "name": "can", "components": [
            { "type": "ItemInteractableObjectMarker", "fields": { "collectableResource": 4 } },
            { "type": "TrashCan", "fields": {
                "interactableObjectMarker": { "ref": "can",
                                              "component": "ItemInteractableObjectMarker" },
                "canDropTable": { "asset": "data/CanDrops.json" } } } ] },
        { "id": "bare", "name": "bare", "components": [ { "type": "TrashCan" } ] } ])");
    world.StepFrames(1);

    engine::SceneObject& can = test_support::RootNamed(scene, "can");
    TrashCan* canPart = can.Find<TrashCan>();
    ASSERT_NE(canPart, nullptr);
    ASSERT_TRUE(canPart->interactableObjectMarker);
    EXPECT_EQ(canPart->interactableObjectMarker.Get(), can.Find<ItemInteractableObjectMarker>());
    EXPECT_TRUE(canPart->interactableObjectMarker->IsCanInteractable());
    ASSERT_NE(canPart->canDropTable, nullptr);
    EXPECT_EQ(canPart->canDropTable->dropCount, 3);
    ASSERT_EQ(canPart->canDropTable->dropItems.size(), 2u);
    EXPECT_EQ(canPart->canDropTable->dropItems[0].resourceType, 4);
    EXPECT_FLOAT_EQ(canPart->canDropTable->dropItems[1].dropWeight, 0.25f);

    TrashCan* bare = test_support::RootNamed(scene, "bare").Find<TrashCan>();
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->interactableObjectMarker) << "a can without a marker is left without one";
    EXPECT_EQ(bare->canDropTable, nullptr);
}

} // namespace
} // namespace game_tests
