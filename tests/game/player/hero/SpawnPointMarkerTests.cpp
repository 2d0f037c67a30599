// The spawn-point marker's test visual, and the marker types as content files name them.

#include "tests/support/OneSceneContent.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/BandData.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/tools/PrefabHolder.h"
#include "game/player/hero/PlayerSpawnPointMarker.h"
#include "game/screens/QAConsole.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// A scene with the registry (template holder and gang table), a spawn point turned and moved,
// and one object of each marker kind.
class MarkerContent : public ::testing::Test {
protected:
    // Game types are registered and the files written before the scene is loaded, because the
    // scene names both the component types and the assets. Paths inside the JSON leave out the
    // leading content/ folder.
    void SetUp() override {
        RegisterGameTypes();
        const auto& folder = world.Folder();
        folder.Write("content/prefabs/Spawn.json",
                     R"({ "objects": [ { "id": "spawn", "name": "SpawnVisual" } ] })");
        folder.Write("content/data/Prefabs.json", R"({ "type": "PrefabHolder", "fields": {
            "spawnPointMarker": { "prefab": "prefabs/Spawn.json" } } })");
        // Only band 5 lists an enemy; band 2 has no entry, which lets a test check that hostility
        // goes one way.
        folder.Write("content/data/Bands.json", R"({ "type": "BandData", "fields": {
            "bandEnemesEditor": [ { "mainBand": 5, "enemesBand": [2] } ] } })");
        // The spawn point is both moved and turned, so a visual left at the origin or unturned
        // would be noticed. The can lists only its lid as a check point and refers to its own
        // LookPointController by object id.
        scene = &test_support::LoadOneScene(world.Engine(), folder, R"([
            { "id": "registry", "name": "registry", "components": [ { "type": "Singleton",
              "fields": { "initializationQueue": [ { "asset": "data/Prefabs.json" },
                                                   { "asset": "data/Bands.json" } ] } } ] },
            { "id": "spawn", "name": "spawn", "position": [3, 0, -4], "rotation": [0, 90, 0],
              "components": [ { "type": "PlayerSpawnPointMarker" } ] },
            { "id": "can", "name": "can", "components": [
                { "type": "ItemInteractableObjectMarker", "fields": { "isWork": false,
                  "collectableResource": 6, "bandType": 3,
                  "lookPointController": { "ref": "can", "component": "LookPointController" },
                  "objectCheckPoints": [ { "ref": "lid" } ] } },
                { "type": "LookPointController" } ] },
            { "id": "lid", "name": "lid", "parent": "can", "position": [0, 1, 0],
              "components": [ { "type": "ModelMarker" } ] },
            { "id": "boat", "name": "boat", "components": [
                { "type": "BoatInteractableObjectMarker",
                  "fields": { "isInteractable_Setted": false } } ] } ])");
        // Gives the loaded objects a frame to run before a test looks at them.
        world.StepFrames(1);
        marker = test_support::RootNamed(*scene, "spawn").Find<PlayerSpawnPointMarker>();
    }

    GameTestWorld world;
    // Both pointers only refer to objects of the loaded scene; the fixture does not own them. The
    // marker is null if the component was not found.
    engine::Scene* scene = nullptr;
    PlayerSpawnPointMarker* marker = nullptr;
};

TEST_F(MarkerContent, TheVisualIsMadeOnceAtTheSpawnPointAndThenOnlyShownOrHidden) {
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Visual(), nullptr) << "made on first need only";

    // The event is static, so the test raises it directly and needs no console object.
    QAConsole::OnSpawnPointVisualChange.Raise(true);
    engine::SceneObject* visual = marker->Visual();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->Name(), "SpawnVisual");
    EXPECT_EQ(visual->GetTransform().Parent(), &marker->GetTransform());
    EXPECT_LT(glm::distance(visual->GetTransform().WorldPosition(), glm::vec3(3, 0, -4)), 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // allows about half a degree; an unturned visual would give cos 45°, about 0.71, against the
    // marker's 90° turn.
    EXPECT_GT(std::abs(glm::dot(visual->GetTransform().WorldRotation(),
                                marker->GetTransform().WorldRotation())),
              1.0f - 1e-5f);
    EXPECT_TRUE(visual->IsActiveSelf());

    // Starts with hiding, as the visual is shown at this point. Comparing the pointer each time
    // proves that the first instance is reused and not replaced.
    for (bool show : {false, true, false}) {
        QAConsole::OnSpawnPointVisualChange.Raise(show);
        EXPECT_EQ(marker->Visual(), visual);
        EXPECT_EQ(visual->IsActiveSelf(), show);
    }
    // Four raises have gone by; a visual made again on any of them would show up as a further
    // child.
    EXPECT_EQ(marker->GetTransform().ChildCount(), 1u);
}

TEST_F(MarkerContent, ADestroyedMarkerStopsListening) {
    // The event is shared by the whole process, so the test compares with the count before the
    // destruction instead of expecting zero.
    std::size_t listening = QAConsole::OnSpawnPointVisualChange.HandlerCount();
    engine::Destroy(marker->Object());
    // The count is read after a frame, once the destruction has been carried out.
    world.StepFrames(1);
    EXPECT_EQ(QAConsole::OnSpawnPointVisualChange.HandlerCount(), listening - 1);
    QAConsole::OnSpawnPointVisualChange.Raise(true); // nothing left to call
}

TEST_F(MarkerContent, ContentFilesSetTheMarkersAndTheGangTable) {
    engine::SceneObject& can = test_support::RootNamed(*scene, "can");
    auto* item = can.Find<InteractableObjectMarkerBase>();
    // Looks the marker up by its base class, as code that does not know the kind would; the
    // dynamic cast then shows which type the content file created. The static cast below relies on
    // that assertion.
    ASSERT_NE(dynamic_cast<ItemInteractableObjectMarker*>(item), nullptr);
    auto& typed = static_cast<ItemInteractableObjectMarker&>(*item);
    EXPECT_FALSE(typed.IsCanInteractable());
    EXPECT_EQ(typed.GetRes(), 6);
    EXPECT_EQ(typed.BandType(), 3);
    EXPECT_EQ(typed.lookPointController.Get(), can.Find<LookPointController>());
    engine::Transform* lid = can.GetTransform().ChildAt(0);
    // The file lists one point, but the marker ends up with two: the listed lid first, then the
    // can's own transform added behind it.
    ASSERT_EQ(typed.objectCheckPoints.size(), 2u);
    EXPECT_EQ(typed.objectCheckPoints[0].Get(), lid);
    EXPECT_EQ(typed.objectCheckPoints[1].Get(), &can.GetTransform());
    EXPECT_NE(lid->Object().Find<ModelMarker>(), nullptr);
    EXPECT_EQ(typed.lookPointController->GetClossestPoint(can.GetTransform()), lid);

    auto* boat = test_support::RootNamed(*scene, "boat").Find<InteractableObjectMarkerBase>();
    ASSERT_NE(dynamic_cast<BoatInteractableObjectMarker*>(boat), nullptr);
    // The boat works and still cannot be interacted with, so isInteractable_Setted blocks
    // interaction on its own. For the can above, the file sets isWork to false instead.
    EXPECT_TRUE(boat->IsWork());
    EXPECT_FALSE(boat->IsCanInteractable());

    EXPECT_TRUE(Singleton::GetSingleton<BandData>().IsEnemy(5, 2));
    EXPECT_FALSE(Singleton::GetSingleton<BandData>().IsEnemy(2, 5));
}

// Each pass builds a new world and a new marker, so the single warning is counted afresh for both
// causes: no holder registered, then a holder without the template.
TEST(SpawnPointMarkerTest, WithoutAHolderOrTemplateTheSwitchDoesNothingAndLogsOnce) {
    for (bool withHolder : {false, true}) {
        GameTestWorld world;
        // Created outside the if so that it lives to the end of the pass, since AddSingleton is
        // given only a reference to the object.
        auto holder = std::make_shared<PrefabHolder>(); // its spawn-point template stays unset
        if (withHolder) {
            Singleton::AddSingleton(*holder);
        }
        auto& marker = engine::SceneObject::Create("spawn").Add<PlayerSpawnPointMarker>();
        world.StepFrames(1);
        // Capturing starts after the marker's first frame, so start-up messages are not counted.
        // Showing and then hiding must together give one warning, not two.
        engine::LogCapture log;
        QAConsole::OnSpawnPointVisualChange.Raise(true);
        QAConsole::OnSpawnPointVisualChange.Raise(false);
        EXPECT_EQ(marker.Visual(), nullptr);
        EXPECT_EQ(marker.GetTransform().ChildCount(), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "holder " << withHolder;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 withHolder ? "no spawnPointMarker" : "no PrefabHolder"));
    }
}

} // namespace
} // namespace game_tests
