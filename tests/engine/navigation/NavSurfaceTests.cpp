// The surface's build from a scene's content: which colliders count, the log line, the build
// settings, several surfaces at once, the layer cache, and the release at unload.

#include "tests/engine/navigation/NavTestSupport.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavInstance.h"
#include "engine/physics/Physics.h"
#include "tests/support/TempFolder.h"

#include <memory>

namespace nav_test {
namespace {

// Two scenes: "Yard" holds a floor and the colliders below, each 2 x 2 x 2 and standing on it,
// with a surface; "Street" holds another floor far away with its own surface.
class SurfaceContent : public ::testing::Test {
protected:
    // The members already exist when this body runs, so the order here is types first, then files,
    // then the source. Both scenes name component types such as "Collider" and "NavMeshSurface",
    // and these must be registered before a test loads a scene.
    SurfaceContent() {
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        folder.Write("content/build.json", R"({
            "layers": [ { "index": 9, "name": "NoIncludeInNavMesh" } ],
            "scenes": [ { "index": 0, "name": "Yard", "path": "scenes/Yard.scene.json" },
                        { "index": 1, "name": "Street", "path": "scenes/Street.scene.json" } ] })");
        // The floor's centre is at y -0.5 and it is 1 thick, so its top is y = 0. The colliders
        // sit on a 5 m grid: a probe of the pillar runs from x = -8 to -2 at z = 5, inside the
        // floor's edge at -10 and short of the guard, which begins at x = -0.4. Keep that spacing
        // when adding one, or a neighbour may stop the ray.
        folder.Write("content/scenes/Yard.scene.json", R"({ "objects": [
            { "id": "floor", "name": "Floor", "position": [0, -0.5, 0], "components": [
                { "type": "Collider", "fields": { "size": [20, 1, 20] } } ] },
            { "id": "pillar", "name": "Pillar", "position": [-5, 1, 5], "components": [
                { "type": "Collider", "fields": { "size": [2, 2, 2] } } ] },
            { "id": "crate", "name": "Crate", "position": [5, 1, 5], "layer": "NoIncludeInNavMesh",
              "components": [ { "type": "Collider", "fields": { "size": [2, 2, 2] } } ] },
            { "id": "zone", "name": "Zone", "position": [-5, 1, -5], "components": [
                { "type": "Collider", "fields": { "size": [2, 2, 2], "isTrigger": true } } ] },
            { "id": "ball", "name": "Ball", "position": [5, 1, -5], "components": [
                { "type": "Rigidbody", "fields": { "useGravity": false } },
                { "type": "Collider", "fields": { "shape": "sphere", "radius": 1 } } ] },
            { "id": "lift", "name": "Lift", "position": [0, 1, -5], "components": [
                { "type": "Rigidbody", "fields": { "isKinematic": true } },
                { "type": "Collider", "fields": { "size": [2, 2, 2] } } ] },
            { "id": "guard", "name": "Guard", "position": [0, 0, 5], "components": [
                { "type": "NavMeshAgent" },
                { "type": "Collider", "fields": { "shape": "capsule", "radius": 0.4,
                                                  "height": 1.8, "center": [0, 0.9, 0] } } ] },
            { "id": "off", "name": "Switched off", "position": [5, 1, 0], "components": [
                { "type": "Collider", "enabled": false, "fields": { "size": [2, 2, 2] } } ] },
            { "id": "nav", "name": "Navigation", "components": [ { "type": "NavMeshSurface" } ] }
        ] })");
        // This floor covers x 95 to 105 and the yard's ends at x = 10, so no point lies on both.
        folder.Write("content/scenes/Street.scene.json", R"({ "objects": [
            { "id": "floor", "name": "Floor", "position": [100, -0.5, 0], "components": [
                { "type": "Collider", "fields": { "size": [10, 1, 10] } } ] },
            { "id": "nav", "name": "Navigation", "components": [ { "type": "NavMeshSurface" } ] }
        ] })");
        engine.Scenes().SetSource(
            std::make_shared<engine::ContentFolder>(folder.Path() / "content"));
    }
    // Layer names are reached through static calls, not through the engine object, so the one read
    // from build.json is cleared here before the next test.
    ~SurfaceContent() override { engine::Layers::Reset(); }

    // Whether a raycast across the spot, 3 m either side along x, is stopped by a cut there.
    static bool Cut(glm::vec3 spot) {
        // Raycast needs somewhere to put its hit; only the returned bool matters here.
        engine::NavMeshHit hit;
        return engine::NavMesh::Raycast(spot - glm::vec3(3, 0, 0), spot + glm::vec3(3, 0, 0), hit);
    }

    void Frames(int count) { engine.StepFrames(count, Frame); }

    // Declared before the engine, so it is destroyed after it: the engine's content source points
    // into this folder.
    test_support::TempFolder folder;
    engine::Engine engine;
};

TEST_F(SurfaceContent, TheMeshIsBuiltFromTheScenesStaticSolidCollidersOnly) {
    // Capturing starts before the load, because the surface builds and logs during Load itself.
    engine::LogCapture log;
    engine.Scenes().Load("Yard");
    // Stop here if there is no mesh: the cases below would say nothing about which colliders were
    // collected.
    ASSERT_TRUE(engine::NavMesh::IsReady());
    struct Case {
        const char* name;
        glm::vec3 spot;
        bool inMesh;
    };
    const Case cases[] = {
        {"a solid collider", {-5, 0, 5}, true},
        {"a kinematic body's collider", {0, 0, -5}, true},
        {"a collider on the excluded layer", {5, 0, 5}, false},
        {"a trigger", {-5, 0, -5}, false},
        {"a dynamic body's collider", {5, 0, -5}, false},
        {"an agent's own collider", {0, 0, 5}, false},
        {"a disabled collider", {5, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT, so one wrong collider does not hide the results of the
        // others; the name tells which case failed.
        EXPECT_EQ(Cut(c.spot), c.inMesh) << c.name;
    }
    // The floor, the pillar and the lift.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "navigation mesh of 'Yard'"), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "from 3 colliders"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "polygons in 9 tiles"));
    // The build time is the machine's: a debug line, never part of the info line.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, " ms"));
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "navigation mesh of 'Yard': built in "), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SurfaceContent, EverySurfacesMeshIsQueriedAndEachGoesWithItsScene) {
    engine.Scenes().Load("Yard");
    // Additive keeps the yard loaded, so two surfaces hold a mesh at the same time.
    engine::Scene& street = engine.Scenes().Load("Street", engine::LoadMode::Additive);
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition({3, 0, 3}, 0.5f, hit)) << "the yard";
    EXPECT_TRUE(engine::NavMesh::SamplePosition({100, 0, 0}, 0.5f, hit)) << "the street";
    std::vector<glm::vec3> corners;
    // Both ends were just found on a mesh, so the failure comes from the gap between x = 10 and x
    // = 95, not from a bad end point.
    EXPECT_FALSE(engine::NavMesh::CalculatePath({3, 0, 3}, {100, 0, 0}, corners))
        << "the meshes are not linked";

    // The unload is finished by the frame stepped next; `street` is not used after this.
    engine.Scenes().UnloadAsync(street);
    Frames(1);
    EXPECT_FALSE(engine::NavMesh::SamplePosition({100, 0, 0}, 0.5f, hit)) << "released";
    EXPECT_TRUE(engine::NavMesh::SamplePosition({3, 0, 3}, 0.5f, hit));

    engine.Scenes().Load("Street"); // replaces the yard
    // No frame is stepped first: a replacing load has released the old mesh by the time it
    // returns.
    EXPECT_FALSE(engine::NavMesh::SamplePosition({3, 0, 3}, 0.5f, hit));
    EXPECT_TRUE(engine::NavMesh::SamplePosition({100, 0, 0}, 0.5f, hit));
}

TEST_F(SurfaceContent, AgentsOnAnUnloadedMeshLeaveItAndJoinAnotherBuiltUnderThem) {
    engine.Scenes().Load("Street");
    engine::SceneObject& kept = engine::SceneObject::Create("Walker");
    engine::KeepAcrossLoads(kept);
    // Placed before the agent is added, since the agent looks for a mesh under it as it is added;
    // the assertion below runs without a frame.
    kept.GetTransform().SetWorldPosition({100, 0, 0});
    auto& agent = kept.Add<engine::NavMeshAgent>();
    ASSERT_TRUE(agent.IsOnNavMesh());
    engine.Scenes().Load("Yard"); // the street goes
    // x = 100 is also far off the yard's floor, so the new mesh cannot take the agent in where it
    // stands.
    EXPECT_FALSE(agent.IsOnNavMesh());
    agent.GetTransform().SetWorldPosition({3, 0, 3});
    // Moving the transform is not enough for the agent to join; that happens in a frame.
    Frames(1);
    EXPECT_TRUE(agent.IsOnNavMesh()) << "on the yard's mesh now";
}

TEST_F(SurfaceContent, BuildingTheSameGeometryAgainReusesItsVoxelLayers) {
    engine.Scenes().Load("Street");
    const int polygons = engine::FindFirstOfType<engine::NavMeshSurface>()->PolygonCount();
    // Replaces the street, so loading it again has to make a new surface and a new mesh.
    engine.Scenes().Load("Yard");
    // Read after the yard's build, as only the difference from here on counts. Earlier builds,
    // including those of other tests, may have raised the number.
    const std::size_t voxelised = engine::nav_detail::VoxelisedBuilds();
    engine::Scene& street = engine.Scenes().Load("Street");
    EXPECT_EQ(engine::nav_detail::VoxelisedBuilds(), voxelised) << "the street's layers were kept";
    // The kept layers must also give the same mesh, not merely save the work.
    EXPECT_EQ(engine::FindFirstOfType<engine::NavMeshSurface>()->PolygonCount(), polygons);

    // Geometry never seen before: the street's floor 37 cm further east.
    street.RootObjects().front()->GetTransform().SetWorldPosition({100.37f, -0.5f, 0});
    // The floor is the first object in the street's file, so it was the one moved. The added
    // surface builds at once from its new place, while the street's own surface does not build
    // again: hence exactly one more.
    engine::SceneObject::Create("More navigation").Add<engine::NavMeshSurface>();
    EXPECT_EQ(engine::nav_detail::VoxelisedBuilds(), voxelised + 1);
}

TEST_F(NavTest, BadSurfaceSettingsAreLoggedAndReplacedByTheDefaults) {
    Floor({0, 0, 0}, 20, 20);
    engine::LogCapture log;
    engine::SceneObject& object = engine::SceneObject::Create("Navigation");
    // A surface builds when it wakes. Keeping the object inactive lets the fields be set first;
    // SetActive(true) below then runs the build with them.
    object.SetActive(false);
    auto& surface = object.Add<engine::NavMeshSurface>();
    surface.cellSize = -1.0f;
    surface.tileSize = 4;
    surface.agentMaxSlope = 120.0f;
    object.SetActive(true);
    EXPECT_TRUE(surface.IsBuilt());
    // One line covers all three bad fields. This must be an ASSERT, because front() below needs at
    // least one message.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    const std::string line = log.Messages(engine::LogLevel::Error).front();
    EXPECT_NE(line.find("'Navigation'"), std::string::npos) << line;
    for (const char* field : {"cellSize", "tileSize", "agentMaxSlope"}) {
        EXPECT_NE(line.find(field), std::string::npos) << field;
    }
    // The floor is 20 x 20 like the yard's, whose surface sets no fields and also logs 9 tiles, so
    // the tileSize of 4 was not used.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "polygons in 9 tiles")) << "the defaults";
}

TEST_F(NavTest, ASceneWithoutStaticGeometryBuildsNoMesh) {
    engine::LogCapture log;
    // Nothing was created before this, so the surface finds no collider. The component is still
    // added and can be asked for its state.
    engine::NavMeshSurface& surface = Build();
    EXPECT_FALSE(surface.IsBuilt());
    EXPECT_FALSE(engine::NavMesh::IsReady());
    // The empty scene is reported once, as a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no static geometry"), 1u);
}

} // namespace
} // namespace nav_test
