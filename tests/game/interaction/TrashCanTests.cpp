// Trash cans as content files describe them.

#include "tests/support/OneSceneContent.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTypes.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/trash/TrashCan.h"
#include "game/interaction/trash/TrashCanData.h"
#include "game/player/combat/Damagable.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKitGameConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Loads small JSON scenes and assets through the engine's content path and checks what the trash
// can, its drop table and the registered trash record hold afterwards. The two scene tests share
// one order: register the types, write the asset files, load the scene, step a frame, then read
// the components. The last test uses no scene: it puts remote text into the SDK settings and
// registers a record directly, since registration is when that text is applied.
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
    // The bare can goes through this frame too, so a can must get through it with neither a marker
    // nor a drop table.
    world.StepFrames(1);

    engine::SceneObject& can = test_support::RootNamed(scene, "can");
    TrashCan* canPart = can.Find<TrashCan>();
    ASSERT_NE(canPart, nullptr);
    ASSERT_TRUE(canPart->interactableObjectMarker);
    // The reference names an object id and a component type; comparing pointers shows it resolved
    // to the very component on the can, not to another of the same type.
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

// The scene sets none of the can's references to its parts, so each one checked below must come
// from a marker component on a descendant. The door, its open target and the trash parent sit
// under the model, two levels below the can, so looking at direct children alone would miss them.
TEST(TrashCanContent, ACanOfContentFindsItsTaggedChildrenAndReadsItsFields) {
    GameTestWorld world;
    RegisterGameTypes();
    // The puff object carries a ParticleEmitter, a type this call registers, so it has to come
    // before the scene is loaded.
    engine::RegisterRenderTypes(); // the particle emitter
    const auto& folder = world.Folder();
    // With a single row, resource 7 is the only one this can is able to drop, which makes the
    // marker's expected resource below unambiguous.
    folder.Write("content/data/CanDrops.json", R"({ "type": "DropTableData", "fields": {
        "dropCount": 2, "dropItems": [ { "resourceType": 7, "dropWeight": 1 } ] } })");
    folder.Write("content/data/Trash.json", R"({ "type": "TrashCanData", "fields": {
        "trashRegenerationTime": 4, "dropMultiplayer": 1.5 } })");
    // The registry object's Singleton queue is what registers the Trash.json record; the can has
    // no reference to it. The can turns off only the remote regeneration time, so the remote drop
    // multiplier still applies to it.
    engine::Scene& scene = test_support::LoadOneScene(world.Engine(), folder, R"([
        { "id": "registry", "name": "registry", "components": [ { "type": "Singleton",
            "fields": { "initializationQueue": [ { "asset": "data/Trash.json" } ] } } ] },
        { "id": "can", "name": "can", "components": [
            { "type": "Damagable" },
            { "type": "ItemInteractableObjectMarker", "fields": {
                "damagable": { "ref": "can", "component": "Damagable" } } },
            { "type": "TrashCan", "fields": {
                "maxHP": 20, "bandType": 3, "isRemoteRegenerationTime": false,
                "regenerationTime": 3, "isDropTrash": false, "hideCounterDelay": 2,
                "lootSounds": [ 202 ],
                "canDropTable": { "asset": "data/CanDrops.json" } } } ] },
        { "id": "model", "name": "model", "parent": "can",
          "components": [ { "type": "ModelMarker" } ] },
        { "id": "door", "name": "door", "parent": "model", "rotation": [0, 0, 0],
          "components": [ { "type": "TrashCanDoorMarker" } ] },
        { "id": "open", "name": "open", "parent": "model", "rotation": [-90, 0, 0],
          "components": [ { "type": "TrashCanDoorOpenTargetMarker" } ] },
        { "id": "trash", "name": "trash", "parent": "model",
          "components": [ { "type": "TrashCanTrashParrentMarker" } ] },
        { "id": "bag", "name": "bag", "parent": "trash", "position": [0, 0.5, 0] },
        { "id": "box", "name": "box", "parent": "trash", "position": [0, 0.2, 0] },
        { "id": "vfx", "name": "vfx", "parent": "can",
          "components": [ { "type": "TrashCanDamageVFXParrentMarker" } ] },
        { "id": "puff", "name": "puff", "parent": "vfx",
          "components": [ { "type": "ParticleEmitter" } ] },
        { "id": "block", "name": "block", "parent": "can",
          "components": [ { "type": "TrashCanInteractableBlockMarker" } ] } ])");
    world.StepFrames(1);

    engine::SceneObject& root = test_support::RootNamed(scene, "can");
    TrashCan* can = root.Find<TrashCan>();
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(can->door->Object().Name(), "door");
    EXPECT_EQ(can->doorOpenRotationTarget->Object().Name(), "open");
    EXPECT_EQ(can->trashParrent->Object().Name(), "trash");
    EXPECT_EQ(can->onDamageParticlesParrent->Object().Name(), "vfx");
    EXPECT_EQ(can->interactableBlock->Object().Name(), "block");
    EXPECT_EQ(can->model->Object().Name(), "model");
    EXPECT_EQ(can->InteractableObjectMarker(), root.Find<ItemInteractableObjectMarker>());
    ASSERT_EQ(can->Trash().size(), 2u);
    // The scene lists the bag (height 0.5) before the box (height 0.2), so finding the box first
    // proves sorting by height rather than scene order.
    EXPECT_EQ(can->Trash()[0]->Object().Name(), "box") << "lowest first";
    // The marker's fields name no resource; the 7 comes from the can's drop table.
    EXPECT_EQ(root.Find<ItemInteractableObjectMarker>()->collectableResource, 7);
    // The Damagable has no fields in the scene, so its 20 hit points and band type 3 are passed on
    // from the can's own fields.
    EXPECT_FLOAT_EQ(root.Find<Damagable>()->MaxHP(), 20.0f);
    EXPECT_EQ(root.Find<Damagable>()->BandType(), 3);
    EXPECT_FALSE(can->isDropTrash);
    EXPECT_FLOAT_EQ(can->hideCounterDelay, 2.0f);
    EXPECT_EQ(can->lootSounds, std::vector<AudioKey>{AudioKey::Loot_Item_02});
    const TrashCanData& trash = Singleton::GetSingleton<TrashCanData>();
    EXPECT_FLOAT_EQ(trash.trashRegenerationTime, 4.0f);
    EXPECT_FLOAT_EQ(trash.dropMultiplayer, 1.5f);
    // The registered record says 4, but isRemoteRegenerationTime is false, so the can's 3 stands.
    EXPECT_FLOAT_EQ(can->regenerationTime, 3.0f) << "the can keeps its own time";
    EXPECT_EQ(can->DropTableData()->dropCount, 3) << "2 x 1.5 from the registered asset";
    // The divisor is the multiplied count: 20 HP over 3 drops is about 6.67 damage per drop, where
    // the table's own count of 2 would give 10.
    EXPECT_FLOAT_EQ(can->DropEveryHP(), 20.0f / 3.0f);
}

// Covers both directions of the remote text: reading it over a record's defaults, and writing a
// record back out as text that reads the same.
TEST(TrashCanDataRecord, TheRemoteTextOverwritesItAtRegistrationAndGetJsonWritesThatText) {
    GameTestWorld world;
    engine::LogCapture log;
    sdk::SdkSettings settings;
    settings.remoteSettings = ZellKitGameConfig{};
    settings.remoteSettings->TrashCanData = R"({"dropMultiplayer":2})";
    sdk::Configure(settings);
    // A bad text is reported once per run, so earlier reports are forgotten here; otherwise the
    // error expected at the end could be held back.
    RemoteSettings::ForgetReports();
    auto data = std::make_shared<TrashCanData>();
    Singleton::AddSingleton(*data);
    EXPECT_FLOAT_EQ(data->dropMultiplayer, 2.0f);
    EXPECT_FLOAT_EQ(data->trashRegenerationTime, 8.0f) << "a missing key keeps its default";

    // Changed after registration, so the 6.5 read back below can only come from the record's
    // current fields, not from the remote text or the default of 8.
    data->trashRegenerationTime = 6.5f;
    TrashCanData copy;
    EXPECT_TRUE(RemoteSettings::Overwrite("TrashCanData", data->GetJson(), copy));
    EXPECT_FLOAT_EQ(copy.trashRegenerationTime, 6.5f);
    EXPECT_FLOAT_EQ(copy.dropMultiplayer, 2.0f);
    EXPECT_NE(data->GetJson().find('\n'), std::string::npos) << "indented";

    settings.remoteSettings->TrashCanData = R"({"dropMultiplayer":"many"})";
    sdk::Configure(settings);
    // A fresh record still has its default multiplier of 1, so a refused text shows as 1 and
    // cannot be confused with the 2 read earlier.
    auto refused = std::make_shared<TrashCanData>();
    Singleton::AddSingleton(*refused);
    EXPECT_FLOAT_EQ(refused->dropMultiplayer, 1.0f) << "a text that does not read changes nothing";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'TrashCanData'"));
    // The report state outlives this test, so it is cleared again for whatever runs next in the
    // same process.
    RemoteSettings::ForgetReports();
}

} // namespace
} // namespace game_tests
